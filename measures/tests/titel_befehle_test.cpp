#include "measures/tests/test_support.h"
#include "measures/titel_befehle.h"
#include "platform/core/cp1252_literal.h"

#include <functional>

namespace measures {
namespace {

using namespace testing;

std::vector<std::string> namenUndEbenen(const std::vector<std::string>& liste)
{
    std::vector<std::string> r;
    for (const std::string& e : liste)
        r.push_back(TitelTeile(e)[1] + TitelTeile(e)[2]);
    return r;
}

const std::vector<std::string> kBaum = {"a|A|1|Planum vor Frostschutz, Achse 3|4 links", "a1|A1|2| Lage 1|2",
                                        "a2|A2|2|", "b|B|1|"};

TEST(TitelbaumTest, MovesOnTheTreeAA1A2B)
{
    using Zug = std::function<int(std::vector<std::string>&, int)>;
    struct Fall {
        const char* knopf;
        Zug zug;
        int auswahl;
        std::vector<std::string> danach; // empty: unchanged
        int neu;
    };
    const Fall faelle[] = {
        {"1070 on A", titelbaum::MitGeschwisterDrunter, 0, {"B1", "A1", "A12", "A22"}, 1},
        {"1111 on A2", titelbaum::MitGeschwisterDrueber, 2, {"A1", "A22", "A12", "B1"}, 1},
        {"1112 on A1", titelbaum::EbeneHoeher, 1, {"A1", "A22", "A11", "B1"}, 2},
        {"1069 on B", titelbaum::EbeneTiefer, 3, {"A1", "A12", "A22", "B2"}, 3},
        {"1111 on B", titelbaum::MitGeschwisterDrueber, 3, {"B1", "A1", "A12", "A22"}, 0},
        {"1070 on A1", titelbaum::MitGeschwisterDrunter, 1, {"A1", "A22", "A12", "B1"}, 2},
        {"1112 on A2 (last child)", titelbaum::EbeneHoeher, 2, {"A1", "A12", "A21", "B1"}, 2},
        {"1069 on A2", titelbaum::EbeneTiefer, 2, {"A1", "A12", "A23", "B1"}, 2},
        // Nothing to do: the list stays.
        {"1111 on the first sub-title", titelbaum::MitGeschwisterDrueber, 1, {}, -1},
        {"1070 on the last sub-title", titelbaum::MitGeschwisterDrunter, 2, {}, -1},
        {"1070 on the last title", titelbaum::MitGeschwisterDrunter, 3, {}, -1},
        {"1112 on a top-level title", titelbaum::EbeneHoeher, 0, {}, -1},
        {"1069 on the first entry", titelbaum::EbeneTiefer, 0, {}, -1},
        {"1069 on the first sub-title", titelbaum::EbeneTiefer, 1, {}, -1},
        {"no selection", titelbaum::EbeneTiefer, -1, {}, -1},
    };
    for (const Fall& f : faelle) {
        std::vector<std::string> liste = kBaum;
        EXPECT_EQ(f.zug(liste, f.auswahl), f.neu) << f.knopf;
        EXPECT_EQ(namenUndEbenen(liste), f.danach.empty() ? namenUndEbenen(kBaum) : f.danach) << f.knopf;
        EXPECT_TRUE(titelbaum::GleicheTitel(liste, titelbaum::IDs(kBaum))) << f.knopf;
    }
    // The note and the name travel with the entry, every "|" of the note with them; only the
    // level is rewritten.
    std::vector<std::string> liste = kBaum;
    titelbaum::MitGeschwisterDrunter(liste, 0);
    EXPECT_EQ(liste[1], "a|A|1|Planum vor Frostschutz, Achse 3|4 links");
    liste = kBaum;
    titelbaum::EbeneHoeher(liste, 1);
    EXPECT_EQ(liste[2], "a1|A1|1| Lage 1|2");
    titelbaum::EbeneTiefer(liste, 2);
    EXPECT_EQ(liste[2], "a1|A1|2| Lage 1|2");
}

TEST(TitelbaumTest, AnyMovesKeepEveryTitleOnceAndBadListsAreRefused)
{
    std::vector<std::string> liste = {"a|A|1|", "a1|A1|2|", "a11|A11|3|", "a2|A2|2|", "b|B|1|", "c|C|1|"};
    const auto ids = titelbaum::IDs(liste);
    const std::function<int(std::vector<std::string>&, int)> zuege[] = {titelbaum::MitGeschwisterDrueber,
                                                                        titelbaum::MitGeschwisterDrunter,
                                                                        titelbaum::EbeneHoeher, titelbaum::EbeneTiefer};
    unsigned x = 7;
    for (int i = 0; i < 500; ++i) {
        x = x * 1103515245u + 12345u;
        (void)zuege[(x >> 8) % 4](liste, int((x >> 16) % liste.size()));
        ASSERT_TRUE(titelbaum::GleicheTitel(liste, ids)) << i;
        EXPECT_EQ(TitelEbene(liste[0]), 1);
        for (std::size_t k = 1; k < liste.size(); ++k)
            EXPECT_LE(TitelEbene(liste[k]), TitelEbene(liste[k - 1]) + 1) << i;
    }
    EXPECT_FALSE(titelbaum::GleicheTitel({"a|A|1|", "a|A|1|"}, {"a", "b"}));
    EXPECT_FALSE(titelbaum::GleicheTitel({"a|A|1|"}, {"a", "b"}));
    EXPECT_FALSE(titelbaum::GleicheTitel({"a|A|1|", "x|B|1|"}, {"a", "b"}));
    // A level that is not a number counts as 0: one level up finds nothing to do.
    std::vector<std::string> kaputt = {"a|A|x|", "b|B|1|"};
    EXPECT_EQ(titelbaum::EbeneHoeher(kaputt, 0), -1);
    EXPECT_EQ(kaputt.size(), 2u);
}

TEST(TitelbaumTest, DisplayIndentsSevenBlanksPerLevel)
{
    EXPECT_EQ(titelbaum::Anzeige("x|Planum|3|"), std::string(14, ' ') + cp1252<"·Planum">);
    EXPECT_EQ(titelbaum::Anzeige("x|A|1|"), cp1252<"·A">);
    EXPECT_EQ(titelbaum::Anzeige("x|A|0|"), cp1252<"·A">);
}

TEST(TitelIDTest, NextSecondAndFreeIdentifiers)
{
    struct Fall {
        const char* vorher;
        const char* nachher;
    };
    const Fall faelle[] = {
        {"240131093015", "240131093016"},
        {"240131093059", "240131093100"},
        {"241231235959", "250101000000"},
        {"240228235959", "240229000000"},
        {"230228235959", "230301000000"},
        {"24013109301", ""},
        {"24013109301x", ""},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(FolgeSekunde(f.vorher), f.nachher) << f.vorher;

    CMassnahme m(kRechnerA);
    m.InsertTitel("0", "240131093016", "B", "1", "");
    m.InsertTitel("0", "240131093015", "A", "1", "");
    EXPECT_EQ(FreieTitelID(m, "240131093015"), "240131093017");
    EXPECT_EQ(FreieTitelID(m, "240131093020"), "240131093020");
}

TEST(TitelnameTest, BarsBecomeBlanksAndTheNameIsTrimmed)
{
    EXPECT_EQ(BereinigeTitelname("  Damm|Planum \t"), "Damm Planum");
    EXPECT_EQ(BereinigeTitelname("|"), "");
    EXPECT_EQ(BereinigeTitelname("Schicht 2"), "Schicht 2");
}

class TitelEntfernenTest : public TempFolderTest {};

TEST_F(TitelEntfernenTest, RefusalsInTheirOrder)
{
    createMeasureFile(dir(), "m.lor", 1); // P0 lies under T1
    CMassnahme m(kRechnerA);
    ASSERT_TRUE(m.Open((dir() / "m.lor").string()));
    m.InsertTitel("T2", "T21", "Leer", "2", "");
    m.InsertTitel("T21", "T211", "Leer", "3", "");
    EXPECT_EQ(TitelEntfernenVerweigert(m, "0"), kMassnahmeNichtEntfernbar);
    EXPECT_EQ(TitelEntfernenVerweigert(m, "T1"), kTitelHatProtokolle);
    EXPECT_EQ(TitelEntfernenVerweigert(m, "T2"), kTitelHatUntertitel) << "only empty sub-titles";
    EXPECT_EQ(TitelEntfernenVerweigert(m, "T21"), kTitelHatUntertitel);
    EXPECT_EQ(TitelEntfernenVerweigert(m, "T211"), "");
    EXPECT_EQ(titelbaum::Eintraege(m),
              (std::vector<std::string>{"T1|Lager|1|", "T2|Damm|1|", "T21|Leer|2|", "T211|Leer|3|"}));
}

} // namespace
} // namespace measures
