/*
 * Checks the evaluation of light falling weight test points: three readings become a mean and an
 * Evd, and the points travel as text lines through the clipboard. A table of hand-worked cases
 * drives the single-point routine with both weights, then the ten-column routine is run on a
 * partly filled set. The evaluation writes normalised texts back into the point it reads, so
 * inputs and results share one object and stale results have to be overwritten. The clipboard
 * tests write points to lines, read them back and check that a refused file leaves the points as
 * they were.
 */
#include "pages/compaction/fallplatte_auswertung.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace pages::compaction {
namespace {

struct FallplattenFall {
    const char* s1;
    const char* s2;
    const char* s3;
    // Independent of the mean: the second case leaves it empty and still gets 0.510 and 44.1.
    const char* tv;
    // Expected normalised readings, mean, Evd with 10 kg and with 15 kg.
    const char* n1;
    const char* n2;
    const char* n3;
    const char* ntv;
    const char* mittel;
    // The case with mean 0.400 pins the rounding of ties: 22.5 / 0.400 = 56.25 must show 56.3,
    // where rounding half to even would show 56.2.
    const char* evd10;
    // Derived from the mean, not from the shown 10 kg value: 33.75 / 0.400 = 84.375 gives 84.4,
    // while 1.5 * 56.3 = 84.45 would not.
    const char* evd15;
};

// Worked by hand: mean = (s1 + s2 + s3) / 3 rounded to three decimals, Evd = 22.5 / mean or
// 33.75 / mean with one decimal, only for a rounded mean above 0.001.
const FallplattenFall kFaelle[] = {
    {"0,52", "0,50", "0,51", "12,345", "0.520", "0.500", "0.510", "12.35", "0.510", "44.1", "66.2"},
    {" 0.52 ", "0;5", "0:51", "", "0.520", "0.500", "0.510", "", "0.510", "44.1", "66.2"},
    {"0,002", "0,002", "0,002", "", "0.002", "0.002", "0.002", "", "0.002", "11250.0", "16875.0"},
    // The mean 0.001 gives no Evd, nor does 0 or a negative mean.
    {"0,001", "0,001", "0,001", "", "0.001", "0.001", "0.001", "", "0.001", "", ""},
    {"0", "0", "0", "", "0.000", "0.000", "0.000", "", "0.000", "", ""},
    {"-0,5", "-0,5", "-0,5", "", "-0.500", "-0.500", "-0.500", "", "-0.500", "", ""},
    // 0.0014 rounds to 0.001: none; 0.0016 to 0.002: Evd from the rounded mean.
    {"0,001", "0,001", "0,002", "", "0.001", "0.001", "0.002", "", "0.001", "", ""},
    {"0,002", "0,002", "0,001", "", "0.002", "0.002", "0.001", "", "0.002", "11250.0", "16875.0"},
    // The mean is rounded before Evd: (0.3 + 0.3 + 0.301) / 3 = 0.30033 -> 0.300 -> 75.0.
    {"0,3", "0,3", "0,301", "", "0.300", "0.300", "0.301", "", "0.300", "75.0", "112.5"},
    // 22.5 / 0.45 = 50.0, 33.75 / 0.45 = 75.0; 22.5 / 0.7 = 32.142..., 33.75 / 0.7 = 48.214...
    {"0,45", "0,45", "0,45", "1", "0.450", "0.450", "0.450", "1.00", "0.450", "50.0", "75.0"},
    {"0,7", "0,8", "0,6", "", "0.700", "0.800", "0.600", "", "0.700", "32.1", "48.2"},
    // A missing reading: no result, the others are still normalised.
    {"0,52", "", "0,51", "3", "0.520", "", "0.510", "3.00", "", "", ""},
    {"", "", "", "", "", "", "", "", "", "", ""},
    {"  ", "0,5", "0,5", "", "", "0.500", "0.500", "", "", "", ""},
    // Text that is no number reads 0 (as the page has always done).
    {"abc", "0,6", "0,6", "", "0.000", "0.600", "0.600", "", "0.400", "56.3", "84.4"},
};

TEST(FallplatteAuswertungTest, MeanAndEvdPerTestPoint)
{
    for (const FallplattenFall& f : kFaelle) {
        for (const bool kg15 : {false, true}) {
            // Built anew for both weights because the call rewrites the readings. "alt" stands in
            // for old results, so a case expecting "" fails if the routine merely skips the
            // assignment.
            FallplattePunkt p{f.s1, f.s2, f.s3, f.tv, "alt", "alt"};
            BerechneFallplattePunkt(p, kg15);
            SCOPED_TRACE(std::string(f.s1) + "/" + f.s2 + "/" + f.s3 + (kg15 ? " 15 kg" : " 10 kg"));
            EXPECT_EQ(p.s1, f.n1);
            EXPECT_EQ(p.s2, f.n2);
            EXPECT_EQ(p.s3, f.n3);
            EXPECT_EQ(p.tv, f.ntv);
            EXPECT_EQ(p.mittel, f.mittel);
            EXPECT_EQ(p.evd, kg15 ? f.evd15 : f.evd10);
        }
    }
}

TEST(FallplatteAuswertungTest, EvaluatesEveryColumnOnItsOwn)
{
    FallplattePunkte punkte;
    punkte[0] = {"0,52", "0,50", "0,51", "", "", ""};
    punkte[9] = {"0,002", "0,002", "0,002", "", "", ""};
    // A gap between filled columns, with old results in place: both must be emptied without
    // disturbing columns 0 and 9.
    punkte[4] = {"0,52", "", "0,51", "", "x", "y"};
    BerechneFallplatte(punkte, false);
    EXPECT_EQ(punkte[0].evd, "44.1");
    EXPECT_EQ(punkte[9].evd, "11250.0");
    EXPECT_EQ(punkte[4].mittel, "");
    EXPECT_EQ(punkte[4].evd, "");
    EXPECT_EQ(punkte[5].evd, "");
}

TEST(FallplatteAuswertungTest, TargetsTakeADecimalPointAndLoseBlanks)
{
    // Unlike a reading, a target stays text: "abc" does not turn into 0, no decimals are added,
    // and every comma is replaced, not just the first.
    const struct {
        const char* ein;
        const char* aus;
    } faelle[] = {{"45,5", "45.5"}, {"  80 ", "80"}, {"1,2,3", "1.2.3"}, {"", ""}, {"   ", ""}, {"abc", "abc"}};
    for (const auto& f : faelle) {
        EXPECT_EQ(NormalisiereEvdSoll(f.ein), f.aus) << f.ein;
    }
}

TEST(FallplatteAuswertungTest, SandIsTheDefaultMaterial)
{
    EXPECT_EQ(FallplatteAusgleichsmaterial(""), "Sand");
    EXPECT_EQ(FallplatteAusgleichsmaterial("Kies"), "Kies");
}

TEST(FallplatteAuswertungTest, ClipboardLinesCarryReadingsOfBothBlocks)
{
    FallplattePunkte punkte;
    for (int j = 0; j < kFallplatteSpalten; ++j) {
        const std::string n = std::to_string(j);
        // The digit before the point names the row and the one after it the column, so a swapped
        // value shows where it came from. "m" and "e" must not turn up in the lines.
        punkte[static_cast<std::size_t>(j)] = {"1." + n, "2." + n, "3." + n, "4." + n, "m", "e"};
    }
    const std::vector<std::string> zeilen = FallplatteZwischenablageZeilen(punkte);
    const std::vector<std::string> soll{"1.0|1.1|1.2|1.3|1.4", "2.0|2.1|2.2|2.3|2.4", "3.0|3.1|3.2|3.3|3.4",
                                        "4.0|4.1|4.2|4.3|4.4", "1.5|1.6|1.7|1.8|1.9", "2.5|2.6|2.7|2.8|2.9",
                                        "3.5|3.6|3.7|3.8|3.9", "4.5|4.6|4.7|4.8|4.9"};
    EXPECT_EQ(zeilen, soll);

    // Read back behind the version and the code (the clipboard service writes "," for ".").
    std::vector<std::string> datei{"1", "LD"};
    datei.insert(datei.end(), zeilen.begin(), zeilen.end());
    FallplattePunkte gelesen;
    ASSERT_TRUE(LeseFallplatteZwischenablage(datei, gelesen));
    // Mean and Evd are not compared, since the lines do not carry them.
    for (int j = 0; j < kFallplatteSpalten; ++j) {
        const auto& p = punkte[static_cast<std::size_t>(j)];
        const auto& g = gelesen[static_cast<std::size_t>(j)];
        EXPECT_EQ(g.s1, p.s1);
        EXPECT_EQ(g.s2, p.s2);
        EXPECT_EQ(g.s3, p.s3);
        EXPECT_EQ(g.tv, p.tv);
    }
}

TEST(FallplatteAuswertungTest, ShortClipboardLinesReadEmptyAndTooFewLinesChangeNothing)
{
    FallplattePunkte punkte;
    punkte[7].s1 = "9";
    // Ten entries, the smallest number accepted: two leading ones and eight data lines. The first
    // data line has two of its five items.
    const std::vector<std::string> datei{"1", "L5", "0,5|0,6", "", "", "", "", "", "", ""};
    ASSERT_TRUE(LeseFallplatteZwischenablage(datei, punkte));
    // The comma survives, as reading does not normalise; that is left to the evaluation.
    EXPECT_EQ(punkte[0].s1, "0,5");
    EXPECT_EQ(punkte[1].s1, "0,6");
    EXPECT_EQ(punkte[2].s1, "");
    // The old "9" is gone because the empty first line of the second block overwrites columns 5 to
    // 9.
    EXPECT_EQ(punkte[7].s1, "");

    punkte[7].s1 = "9";
    // The length has to be checked before anything is written: otherwise "1|2" would already have
    // replaced the "0,5" in column 0.
    EXPECT_FALSE(LeseFallplatteZwischenablage({"1", "LD", "1|2"}, punkte));
    EXPECT_EQ(punkte[7].s1, "9");
    EXPECT_EQ(punkte[0].s1, "0,5");
}

} // namespace
} // namespace pages::compaction
