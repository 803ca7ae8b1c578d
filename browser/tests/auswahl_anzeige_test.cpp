#include "browser/auswahl_anzeige.h"
#include "common/protokoll.h"

#include <gtest/gtest.h>

namespace browser {
namespace {

TEST(AuswahlAnzeigeTest, HeaderItemsNoteAndKeyData)
{
    common::CProtokoll p;
    ASSERT_TRUE(p.Init("P1", "A", "1001"));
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
              "Lor Protokolle der Ma\xdfnahme: B 27, Auftraggeber: Land, Stadt");
}

TEST(AuswahlAnzeigeTest, LastRunOfEmptyItems)
{
    EXPECT_EQ(GetLetzteLeereStelle("a@b@@", '@', 4), 2);
    EXPECT_EQ(GetLetzteLeereStelle("a@@c@", '@', 4), 3);
    EXPECT_EQ(GetLetzteLeereStelle("a@b@c@d", '@', 4), 0);
    EXPECT_EQ(GetLetzteLeereStelle("a@@c@d", '@', 4), 1);
    EXPECT_EQ(GetLetzteLeereStelle("", '@', 4), 0);
}

} // namespace
} // namespace browser
