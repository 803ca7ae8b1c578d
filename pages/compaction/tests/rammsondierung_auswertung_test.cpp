/*
 * Pins the texts that ninety counts become for a chart and for the clipboard, along with the
 * helpers that map a row to its step, limit a scroll position and shorten a remark. The counts sit
 * in one array indexed by step 0 to 89, and step k ends at depth (k + 1) / 10. The chart text
 * joins its parts with "|" and the values inside a part with "@", so position alone ties a count
 * to its depth. The clipboard line uses "|" and is read back into the same array type.
 */
#include "common/text_helpers.h"
#include "pages/compaction/rammsondierung_auswertung.h"
#include "platform/core/cp1252_literal.h"

#include <gtest/gtest.h>
#include <string>

namespace pages::compaction {
namespace {

TEST(RammsondierungAuswertungTest, WindowRowsShowTheirStepAndLowerDepth)
{
    // The step is (meter + gruppe) * 10 + zeile and the label is the lower edge of that step: 4,
    // 2, 9 gives 60 + 9 = 69, and 70 / 10 is shown as "7,0". The label has a decimal comma, while
    // the chart texts use a point.
    const struct {
        int meter, gruppe, zeile, schritt;
        const char* label;
    } faelle[] = {
        {4, 2, 9, 69, "7,0"}, {0, 0, 0, 0, "0,1"},  {0, 0, 8, 8, "0,9"},  {0, 0, 9, 9, "1,0"},
        {0, 1, 0, 10, "1,1"}, {6, 2, 9, 89, "9,0"}, {6, 0, 0, 60, "6,1"}, {3, 1, 4, 44, "4,5"},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(RammsondierungSchritt(f.meter, f.gruppe, f.zeile), f.schritt);
        EXPECT_EQ(RammsondierungTiefenLabel(f.meter, f.gruppe, f.zeile), f.label);
    }
}

TEST(RammsondierungAuswertungTest, ScrollingStaysWithinZeroToSix)
{
    using S = RammsondierungScroll;
    // Position 6 is the last one because its third group ends at step (6 + 2) * 10 + 9 = 89. Page
    // codes move by one just like line codes. Only Ziehen reads the thumb value, clamped to the
    // range: 9 becomes 6 and -1 becomes 0, while Sonst with thumb 1 leaves 4 alone.
    const struct {
        int pos;
        S code;
        int daumen;
        int neu;
    } faelle[] = {
        {6, S::ZeileRechts, 0, 6}, {6, S::SeiteRechts, 0, 6}, {0, S::ZeileLinks, 0, 0}, {0, S::SeiteLinks, 0, 0},
        {3, S::ZeileRechts, 0, 4}, {3, S::SeiteRechts, 0, 4}, {3, S::ZeileLinks, 0, 2}, {3, S::SeiteLinks, 0, 2},
        {0, S::Ziehen, 6, 6},      {6, S::Ziehen, 0, 0},      {2, S::Ziehen, 5, 5},     {2, S::Ziehen, 9, 6},
        {2, S::Ziehen, -1, 0},     {4, S::Sonst, 1, 4},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(RammsondierungScrollPosition(f.pos, f.code, f.daumen), f.neu) << f.pos << " " << f.daumen;
    }
}

TEST(RammsondierungAuswertungTest, RemarksAreCutToFifteenCharacters)
{
    std::string lang = "Schluff, tonig, steinig"; // 23 characters
    // The return value tells whether anything was cut, so a text of exactly fifteen characters
    // gives false. The cut goes by length alone and leaves the trailing comma.
    EXPECT_TRUE(KuerzeRammsondierungBemerkung(lang));
    EXPECT_EQ(lang, "Schluff, tonig,");
    std::string genau = "Sand, kiesig 15";
    EXPECT_FALSE(KuerzeRammsondierungBemerkung(genau));
    EXPECT_EQ(genau, "Sand, kiesig 15");
    std::string zwanzig(20, 'x');
    EXPECT_TRUE(KuerzeRammsondierungBemerkung(zwanzig));
    EXPECT_EQ(zwanzig.size(), 15u);
    EXPECT_STREQ(kRammsondierungBemerkungMeldung, kRammsondierungBemerkungMeldung);
}

TEST(RammsondierungAuswertungTest, ChartAxesAsThePageWritesThem)
{
    EXPECT_EQ(RammsondierungSchlagAchse(), "0@5@10@15@20@25@30@35@40@45@50");
    const std::string tiefen = RammsondierungTiefenAchse();
    // This axis starts with the surface value "0", so token k is k / 10 and there are 91 of them.
    // The step depths below have no such start: token k is (k + 1) / 10, which makes 90.
    EXPECT_EQ(common::CountTokensStr(tiefen, "@"), 91);
    EXPECT_EQ(tiefen.substr(0, 24), "0@0.1@0.2@0.3@0.4@0.5@0.");
    EXPECT_EQ(common::GetToken(tiefen, '@', 10), "1.0");
    EXPECT_EQ(common::GetToken(tiefen, '@', 69), "6.9");
    EXPECT_EQ(common::GetToken(tiefen, '@', 90), "9.0");
    const std::string schritte = RammsondierungSchrittTiefen();
    EXPECT_EQ(common::CountTokensStr(schritte, "@"), 90);
    EXPECT_EQ(common::GetToken(schritte, '@', 0), "0.1");
    EXPECT_EQ(common::GetToken(schritte, '@', 89), "9.0");
}

TEST(RammsondierungAuswertungTest, ChartTextDropsTrailingEmptySteps)
{
    RammsondierungSchlaege schlaege;
    EXPECT_EQ(RammsondierungSchlagListe(schlaege), "");
    for (int k = 0; k < 5; ++k) {
        schlaege[static_cast<std::size_t>(k)] = std::to_string(k + 3);
    }
    EXPECT_EQ(RammsondierungSchlagListe(schlaege), "3@4@5@6@7");
    // An empty step before a filled one stays.
    schlaege[7] = "12";
    // Steps 5 and 6 are empty, hence three separators between "7" and "12". Dropping them would
    // draw the 12 at step 5.
    EXPECT_EQ(RammsondierungSchlagListe(schlaege), "3@4@5@6@7@@@12");
    schlaege[89] = "60";
    EXPECT_EQ(common::CountTokensStr(RammsondierungSchlagListe(schlaege), "@"), 90);

    const std::string text = RammsondierungDiagrammText(schlaege);
    EXPECT_EQ(common::GetToken(text, '|', 0), RammsondierungSchlagAchse());
    EXPECT_EQ(common::GetToken(text, '|', 1), RammsondierungTiefenAchse());
    EXPECT_EQ(common::GetToken(text, '|', 2), RammsondierungSchlagListe(schlaege));
    EXPECT_EQ(common::GetToken(text, '|', 3), RammsondierungSchrittTiefen());
    EXPECT_EQ(common::GetToken(text, '|', 4), "12");
    EXPECT_EQ(common::CountTokensStr(text, "|"), 5);
}

// A "|" or "@" typed into a count is stored as "#": in the chart text and the clipboard line
// it must not split the count and move every later count one step deeper.
TEST(RammsondierungAuswertungTest, SeparatorsTypedIntoACountKeepEveryCountAtItsDepth)
{
    RammsondierungSchlaege schlaege;
    schlaege[0] = "4";
    schlaege[3] = "7@30";
    schlaege[5] = "1|2";
    schlaege[6] = "{9}";
    schlaege[8] = "11";
    const std::string text = RammsondierungDiagrammText(schlaege);
    EXPECT_EQ(common::CountTokensStr(text, "|"), 5);
    // Steps 1, 2, 4 and 7 are empty and keep their separators. Braces are replaced as well: "{9}"
    // becomes "(9)".
    EXPECT_EQ(common::GetToken(text, '|', 2), "4@@@7#30@@1#2@(9)@@11");
    EXPECT_EQ(common::GetToken(text, '|', 4), "12");

    const RammsondierungSchlaege zurueck =
        LeseRammsondierungZwischenablage(RammsondierungZwischenablageZeile(schlaege));
    EXPECT_EQ(zurueck[3], "7#30");
    EXPECT_EQ(zurueck[5], "1#2");
    EXPECT_EQ(zurueck[8], "11");
}

TEST(RammsondierungAuswertungTest, ClipboardLineCarriesAllNinetyCounts)
{
    RammsondierungSchlaege schlaege;
    // Each count is followed by its own "|", the last included, so trailing empty steps stay here,
    // unlike in the chart list.
    EXPECT_EQ(RammsondierungZwischenablageZeile(schlaege), std::string(90, '|'));
    schlaege[0] = "4";
    schlaege[89] = "17";
    const std::string zeile = RammsondierungZwischenablageZeile(schlaege);
    EXPECT_EQ(zeile, "4" + std::string(89, '|') + "17|");
    EXPECT_EQ(LeseRammsondierungZwischenablage(zeile), schlaege);

    // A short line fills the rest with empty texts.
    const RammsondierungSchlaege kurz = LeseRammsondierungZwischenablage("1|2|3");
    EXPECT_EQ(kurz[0], "1");
    EXPECT_EQ(kurz[2], "3");
    EXPECT_EQ(kurz[3], "");
    EXPECT_EQ(kurz[89], "");
    EXPECT_EQ(LeseRammsondierungZwischenablage(""), RammsondierungSchlaege{});
}

} // namespace
} // namespace pages::compaction
