#include "browser/protokolle.h"
#include "browser/spalten_filter.h"
#include "browser/tests/browser_test_support.h"
#include "browser/tests/spalten_titel.h"
#include "platform/core/cp1252_literal.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace browser {
namespace {

using testing::MassnahmeFixture;
using testing::TempFolder;
using testing::writeBytes;

struct Bedingung {
    int op;
    const char* wert;
    const char* zelle;
    bool erwartet;
};

class BedingungTest : public ::testing::TestWithParam<Bedingung> {};

TEST_P(BedingungTest, HoldsAsExpected)
{
    const Bedingung& b = GetParam();
    EXPECT_EQ(CheckBedingung(b.op, b.wert, b.zelle), b.erwartet) << b.op << " '" << b.wert << "' '" << b.zelle << "'";
}

INSTANTIATE_TEST_SUITE_P(
    Operatoren, BedingungTest,
    ::testing::Values(Bedingung{0, "ACH", "ACHSE", true}, Bedingung{0, "X", "ACHSE", false},
                      Bedingung{1, "ACH", "ACHSE", false}, Bedingung{1, "X", "ACHSE", true},
                      // Numbers compare as numbers, with either decimal point.
                      Bedingung{2, "9", "10", true}, Bedingung{4, "9", "10", false}, Bedingung{2, "1.8", "1,85", true},
                      Bedingung{3, "10,0", "10", true}, Bedingung{5, "-2", "-3", true},
                      // Texts byte by byte; a number against a text is a text comparison too.
                      Bedingung{2, "A", "B", true}, Bedingung{4, cp1252<"Ä">, "Z", true},
                      Bedingung{2, "9", "ABC", true},
                      // Stored test dates against typed day.month.year dates, and stored against stored.
                      Bedingung{2, "31.12.2023", "20240105", true}, Bedingung{4, "5.1.2024", "20240105", false},
                      Bedingung{5, "05.01.2024", "20240105", true}, Bedingung{4, "20240201", "20240131", true},
                      // A year typed with two digits (or one) lies in 1930 to 2029, as in the date fields.
                      Bedingung{3, "21.03.24", "20240321", true}, Bedingung{3, "21.03.24", "20240320", false},
                      Bedingung{4, "1.4.24", "20240331", true}, Bedingung{2, "31.12.99", "20000101", true},
                      Bedingung{4, "1.1.30", "20240101", false}, Bedingung{2, "1.1.5", "20050101", false},
                      // A stored date against a year, or a year and month, typed as digits.
                      Bedingung{2, "2025", "20240105", false}, Bedingung{2, "2023", "20240105", true},
                      Bedingung{2, "2024", "20240105", false}, Bedingung{3, "2024", "20240105", true},
                      Bedingung{4, "2025", "20240105", true}, Bedingung{5, "2024", "20240105", true},
                      Bedingung{4, "2024", "20240105", false}, Bedingung{2, "202401", "20240215", true},
                      // An empty value always holds; an unknown operator never.
                      Bedingung{2, "", "1", true}, Bedingung{7, "1", "1", false}));

TEST(FilterTest, JoinOfTwoConditions)
{
    // "oder" with one empty value: the empty condition holds, so every cell passes.
    EXPECT_TRUE(CheckFilter("1|0|XYZ|0|", "ABC"));
    // "und" with one empty value: the other condition decides.
    EXPECT_FALSE(CheckFilter("0|0|XYZ|0|", "ABC"));
    EXPECT_TRUE(CheckFilter("0|0|AB|0|", "ABC"));
    // A range: greater than 5 and less than 12.
    EXPECT_TRUE(CheckFilter("0|2|5|4|12", "10"));
    EXPECT_FALSE(CheckFilter("0|2|5|4|12", "12"));
    EXPECT_TRUE(CheckFilter("1|4|5|2|12", "13"));
    EXPECT_TRUE(CheckFilter("", "was auch immer"));
}

TEST(FilterTest, DefinitionIsTrimmedUpperCaseAndEmptyWithoutValues)
{
    EXPECT_EQ(MakeFilterDefinition(1, 2, cp1252<"  abcä ">, 4, ""), cp1252<"1|2|ABCÄ|4|">);
    EXPECT_EQ(MakeFilterDefinition(0, 3, " ", 5, "\t"), "");
    // A value typed in lower case matches a cell, which the list hands over in upper case.
    EXPECT_TRUE(CheckFilter(MakeFilterDefinition(0, 0, "damm", 0, ""), "BEREICH DAMM"));

    const FilterDefinition d = ParseFilterDefinition("1|4|20|3|X");
    EXPECT_EQ(d.oder, 1);
    EXPECT_EQ(d.op1, 4);
    EXPECT_EQ(d.wert1, "20");
    EXPECT_EQ(d.op2, 3);
    EXPECT_EQ(d.wert2, "X");
    const FilterDefinition leer = ParseFilterDefinition("");
    EXPECT_EQ(leer.oder, 0);
    EXPECT_EQ(leer.op1, 0);
    EXPECT_EQ(leer.wert1, "");

    FilterListe filter{};
    EXPECT_FALSE(IstFilterAktiv(filter));
    filter[18] = "0|0|A|0|";
    EXPECT_TRUE(IstFilterAktiv(filter));
    EXPECT_EQ(MakeFilterSpalten(filter), "||||||||||||||||||1|");
    // The dialog's caption of every column, and none outside them.
    std::vector<std::string> titel{"LEER", "ART"};
    for (const std::string& t : testing::gemeinsameSpaltenTitel())
        titel.push_back(t);
    for (int spalte = -1; spalte <= kFilterAnzahl; ++spalte)
        EXPECT_EQ(FilterSpaltenTitel(spalte),
                  spalte < 0 || spalte >= kFilterAnzahl ? "" : titel[static_cast<std::size_t>(spalte)])
            << spalte;
}

// The fixture's measure with three protocols that carry measurements.
class MessungsZeilenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        writeBytes(temp.path() / "u.m2p.xml", fixture.uebergabe("0", false));
        ASSERT_TRUE(protokolle.LoadUebersicht(temp.path() / "u.m2p.xml"));
        // Header station "0+999" differs from every measurement's own station.
        add("M1", "A", "1001", "Damm Nord|0+999|S|links|||||0020|20240105", {{"1", "0+100"}, {"2", "0+300"}});
        add("M2", "C", "1002", cp1252<"Damm Süd|0+999|S|links|||||0021|20240301">, {{"1", "0+200"}});
        add("M3", "D", "1001", "Kurz", {{"1", "5+000"}});
    }
    void add(const std::string& id, const std::string& titel, const std::string& art, const std::string& feld1,
             const std::vector<std::pair<std::string, std::string>>& messungen)
    {
        auto p = testing::makeProtokoll(id, titel, art, feld1);
        for (const auto& [lfd, station] : messungen) {
            common::MESSUNG m;
            m.lfdNr = lfd;
            m.station = station;
            m.schicht = "lage " + lfd;
            p->AddMessung(m);
        }
        protokolle.AddProtokoll(std::move(p));
    }
    std::vector<std::string> zeilen(const std::string& art, const FilterListe* filter) const
    {
        std::vector<std::string> ergebnis;
        for (const auto& [i, m] : MessungsZeilen(protokolle, art, filter)) {
            common::MESSUNG messung;
            protokolle.GetProtokoll(i)->GetMessung(m, messung);
            ergebnis.push_back(protokolle.GetProtokoll(i)->GetID() + "/" + messung.lfdNr);
        }
        return ergebnis;
    }

    TempFolder temp;
    MassnahmeFixture fixture{temp.path() / "massnahmen"};
    CProtokolle protokolle;
};

TEST_F(MessungsZeilenTest, TestTypeChoiceAndFiltersSelectTheRows)
{
    using V = std::vector<std::string>;
    EXPECT_EQ(zeilen("", nullptr), (V{"M1/1", "M1/2", "M2/1", "M3/1"}));
    EXPECT_EQ(zeilen("1001", nullptr), (V{"M1/1", "M1/2", "M3/1"}));
    EXPECT_EQ(zeilen("1018", nullptr), V{});

    FilterListe filter{};
    // Station tests the measurement's own value, not the header's "0+999".
    filter[4] = MakeFilterDefinition(0, 0, "0+", 1, "0+300");
    EXPECT_EQ(zeilen("", &filter), (V{"M1/1", "M2/1"}));
    // A protocol of another type contributes nothing even when its rows pass.
    EXPECT_EQ(zeilen("1002", &filter), V{"M2/1"});

    // The test date compares the stored year-month-day text; as a date also against 1.2.2024.
    filter = {};
    filter[12] = MakeFilterDefinition(0, 2, "1.2.2024", 0, "");
    EXPECT_EQ(zeilen("", &filter), V{"M2/1"});
    filter[12] = MakeFilterDefinition(0, 0, "202401", 0, "");
    EXPECT_EQ(zeilen("", &filter), (V{"M1/1", "M1/2"}));

    // The title path, in upper case; and a header item the short header of M3 lacks.
    filter = {};
    filter[2] = MakeFilterDefinition(0, 0, "bauwerk", 0, "");
    EXPECT_EQ(zeilen("", &filter), V{"M2/1"});
    filter = {};
    filter[3] = MakeFilterDefinition(0, 0, cp1252<"süd">, 0, "");
    EXPECT_EQ(zeilen("", &filter), V{"M2/1"});
    filter[3].clear();
    filter[13] = MakeFilterDefinition(0, 1, "X", 0, "");
    EXPECT_EQ(zeilen("", &filter).size(), 4u);
    // Filters of columns 0 and 1 are never tested.
    filter = {};
    filter[0] = filter[1] = MakeFilterDefinition(0, 0, "NIE", 0, "");
    EXPECT_EQ(zeilen("", &filter).size(), 4u);
}

TEST_F(MessungsZeilenTest, SuggestionsComeFromEveryProtocol)
{
    const auto titel = FilterVorschlaege(protokolle, 2);
    EXPECT_EQ(titel, (std::vector<std::string>{"Achse", "Achse -> Bauwerk", "Achse -> Bauwerk -> Consol", "Damm"}));
    // Station suggestions are the header items, unchanged in case.
    const auto stationen = FilterVorschlaege(protokolle, 4);
    EXPECT_NE(std::find(stationen.begin(), stationen.end(), "0+999"), stationen.end());
    EXPECT_EQ(std::find(stationen.begin(), stationen.end(), "0+300"), stationen.end());
    EXPECT_EQ(FilterVorschlaege(protokolle, 3).front(), "Bereich 0");
    EXPECT_TRUE(FilterVorschlaege(protokolle, 1).empty());
}

} // namespace
} // namespace browser
