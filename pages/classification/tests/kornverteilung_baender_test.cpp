#include "pages/classification/kornverteilung_baender.h"
#include "platform/core/cp1252_literal.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace pages::classification {
namespace {

using V = std::vector<std::string>;

// Comment lines, an empty pair of brackets, an indented line and three bands: exactly the
// three bands, in file order.
TEST(KornsummenBaenderTest, ReadsTheBandsInFileOrder)
{
    const auto baender = ReadKornsummenBaender(LOR_TEST_DATA "/kornverteilung_kornsummenanford.db");
    ASSERT_TRUE(baender);
    const std::vector<std::string>& b = baender.value();
    ASSERT_EQ(b.size(), 3u);
    EXPECT_EQ(b[0], "1|Frostschutz 0/32|0|32|GW@0.063@@5|GW@2@20@50|GW@32@90@100");
    EXPECT_EQ(b[1], "2|Schotter 0/45|||GW@45@90@");
    EXPECT_EQ(b[2], cp1252<"4|Kies ähnlich 2/8|2|8|XY@1@2|GW@8@85@100">);
}

TEST(KornsummenBaenderTest, MissingFileIsAnError)
{
    EXPECT_FALSE(ReadKornsummenBaender(LOR_TEST_DATA "/gibt_es_nicht.db"));
}

TEST(KornsummenBaenderTest, ListColumnsAndDisplayText)
{
    EXPECT_EQ(BandSiebe("1|Frostschutz|0|32|GW@2@20@50"), "0/32");
    EXPECT_EQ(BandSiebe("2|Schotter|||GW@45@90@"), "");
    EXPECT_EQ(BandAnzeige("1|Frostschutz|0|32"), "Frostschutz 0/32");
    // Without sieves the display text ends in a blank and a slash.
    EXPECT_EQ(BandAnzeige("2|Schotter|||GW@45@90@"), "Schotter /");
}

TEST(KornsummenBaenderTest, LimitListsKeepEmptySides)
{
    const Grenzwerte g = GrenzwertEintraege("1|Band|0|32|GW@0.063@@15|XY@4@1@2|GW@2@20@50");
    EXPECT_EQ(g.siebe, (V{"0.063", "2"}));
    EXPECT_EQ(g.minima, (V{"", "20"}));
    EXPECT_EQ(g.maxima, (V{"15", "50"}));

    const Grenzwerte ohne = GrenzwertEintraege("1|Band|0|32|XY@4@1@2");
    EXPECT_TRUE(ohne.siebe.empty());
}

// A damaged band line of many thousand requirements is read in one pass, not item by item from
// the line's start (which took longer than ctest waits at this size).
TEST(KornsummenBaenderTest, BandOfManyRequirementsIsReadWhole)
{
    constexpr std::size_t kAnforderungen = 400000;
    std::string zeile = "1|Band|0|32";
    for (std::size_t i = 0; i < kAnforderungen; ++i)
        zeile += "|GW@2@20@50";
    EXPECT_EQ(GrenzwertEintraege(zeile).siebe.size(), kAnforderungen);
    EXPECT_EQ(BuildGrenzkurven(zeile).size(), 10 * kAnforderungen - 1); // "2@2...|50@50...|2@2...|20@20..."
}

TEST(KornsummenBaenderTest, LimitCurvesAsArrowLists)
{
    EXPECT_EQ(BuildGrenzkurven("1|Band|0|32|GW@0.063@@15|GW@2@20@50|GW@32@90@"), "0.063@2|15@50|2@32|20@90");
    EXPECT_EQ(BuildGrenzkurven("1|Band|0|32"), "|||");
    // Requirements count from item 4 on only.
    EXPECT_EQ(BuildGrenzkurven("GW@1@2@3|Band|GW@1@2@3|x|GW@8@1@"), "||8|1");
}

TEST(KornsummenBaenderTest, StoredFormTurnsBack)
{
    const std::string zeile = "1|Band|0|32|GW@0.063@@15";
    const std::string gespeichert = BandGespeichert(zeile);
    EXPECT_EQ(gespeichert, cp1252<"1²Band²0²32²GW³0.063³³15">);
    EXPECT_EQ(BandAusGespeichert(gespeichert), zeile);
}

} // namespace
} // namespace pages::classification
