/*
 * Checks the texts shown for a selected protocol, the window title and the search for the last run
 * of empty items. The tests with a protocol fill a CProtokoll through Init and SetDaten and
 * compare what MakeAuswahlAnzeige derives from it; the others pass null or literals. Each test
 * builds its own input, so their order does not matter.
 */
#include "browser/auswahl_anzeige.h"
#include "common/protokoll.h"
#include "platform/core/cp1252_literal.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace browser {
namespace {

TEST(AuswahlAnzeigeTest, HeaderItemsNoteAndKeyData)
{
    common::CProtokoll p;
    ASSERT_TRUE(p.Init("P1", "A", "1001"));
    // Of the second brace field, items 0 to 7 become zeile1 and items 8 to 15 zeile3; the number
    // 0042 gains the prefix and a hyphen, and 20240131 is turned into day.month.year.
    p.SetDaten("{x}{B|0+100|S|L|Ton|Grube|nass|Bem|0042|20240131|8:00|9:00|Huber|Maier|e|f}{Notiz|rest}",
               "{0}{1}{2}{3}{4}{5}{Dichte_1,85__Rest_x}");
    const AuswahlAnzeige a = MakeAuswahlAnzeige(&p, "1234");
    EXPECT_EQ(a.zeile1, (std::array<std::string, 8>{"B", "0+100", "S", "L", "Ton", "Grube", "nass", "Bem"}));
    EXPECT_EQ(a.zeile3,
              (std::array<std::string, 8>{"1234-0042", "31.01.2024", "8:00", "9:00", "Huber", "Maier", "e", "f"}));
    EXPECT_EQ(a.notiz, "Notiz");
    // The empty third item ends the key data.
    ASSERT_EQ(a.eckdaten.size(), 1u);
    EXPECT_EQ(a.eckdaten[0], (std::pair<std::string, std::string>{"Dichte", "1,85"}));
}

TEST(AuswahlAnzeigeTest, KeyDataAreNameAndValuePairsOnly)
{
    struct Fall {
        const char* feld6;
        std::vector<std::pair<std::string, std::string>> eckdaten;
    };
    // The underscore at the end of the second case must not add a third, empty pair.
    const Fall faelle[] = {
        {"Ev2/Ev1:_2.05", {{"Ev2/Ev1:", "2.05"}}},
        {"Ev1_45.2_Ev2_98.7_", {{"Ev1", "45.2"}, {"Ev2", "98.7"}}},
        // A comparison keeps its curves' chart texts there: no key data.
        {"0.06@0.08@0.10#1.80@1.85#0.062@0.081##", {}},
        {"", {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.feld6);
        common::CProtokoll p;
        ASSERT_TRUE(p.Init("P1", "A", "1018"));
        p.SetDaten("{x}{B}{}", std::string("{0}{1}{2}{3}{4}{5}{") + f.feld6 + "}");
        EXPECT_EQ(MakeAuswahlAnzeige(&p, "1234").eckdaten, f.eckdaten);
    }
}

TEST(AuswahlAnzeigeTest, MissingProtocolAndEmptyPrefix)
{
    const AuswahlAnzeige a = MakeAuswahlAnzeige(nullptr, "");
    EXPECT_EQ(a.zeile3[0], "-");
    EXPECT_EQ(a.zeile1[0], "");
    EXPECT_EQ(a.notiz, "");
    EXPECT_TRUE(a.eckdaten.empty());
}

TEST(AuswahlAnzeigeTest, WindowTitle)
{
    EXPECT_EQ(MakeFensterTitel("", "Land"), "Lor");
    EXPECT_EQ(MakeFensterTitel("B 27", "Land, Stadt"),
              cp1252<"Lor Protokolle der Maßnahme: B 27, Auftraggeber: Land, Stadt">);
}

TEST(AuswahlAnzeigeTest, LastRunOfEmptyItems)
{
    // The result is the index where the last run of empty items starts: in "a@@c@" item 3, not
    // item 1. A 0 stands both for no empty item and for a run that starts at the first.
    EXPECT_EQ(GetLetzteLeereStelle("a@b@@", '@', 4), 2);
    EXPECT_EQ(GetLetzteLeereStelle("a@@c@", '@', 4), 3);
    EXPECT_EQ(GetLetzteLeereStelle("a@b@c@d", '@', 4), 0);
    EXPECT_EQ(GetLetzteLeereStelle("a@@c@d", '@', 4), 1);
    EXPECT_EQ(GetLetzteLeereStelle("", '@', 4), 0);
}

} // namespace
} // namespace browser
