/*
 * Checks how averaged upper and lower readings become water content, dry density and moist
 * density, and how these results travel on. The mode decides which two of the three quantities the
 * readings stand for; the third is derived from their means. CalcTroxlerDichte writes the results
 * into the column, TroxlerGradEingang hands them to CalcVerdichtungsgrad, so the calls must run in
 * that order. Storing and the clipboard are tested as round trips, with line breaks, separators
 * and an unknown stored mode as the edge cases.
 */
#include "pages/compaction/troxler_auswertung.h"
#include "testobjects/versuche.h"

#include <gtest/gtest.h>
#include <string>

namespace pages::compaction {
namespace {

// The meaning of oben and unten follows modus: WT reads water content and dry density, WF water
// content and moist density, FT moist density and dry density. The last three members are the
// expected texts, where "" means that the cell must stay empty.
struct TroxlerFall {
    const char* name;
    int modus;
    std::array<std::string, 3> oben, unten;
    const char *w, *rhoD, *rhoF;
};

TEST(TroxlerDichte, MeansAndTheDerivedValueOfEachMode)
{
    // Empty readings are left out of the mean, and a decimal comma is accepted. WT multiplies, WF
    // gives 2.000 / 1.100 = 1.818, FT gives 2.000 / 1.800 - 1 = 0.111. WF and FT divide, so a
    // divisor of 0 leaves the derived cell empty while both means are still shown.
    const TroxlerFall faelle[] = {
        // (0.100 + 0.120) / 2, (1.800 + 1.820 + 1.840) / 3, 1.110 * 1.820 = 2.0202.
        {"WT", kModusWT, {"0.1", "0,12", ""}, {"1.8", "1.82", "1.84"}, "0.110", "1.820", "2.020"},
        {"WF", kModusWF, {"0.100", "", ""}, {"2.000", "", ""}, "0.100", "1.818", "2.000"},
        {"FT", kModusFT, {"2.000", "", ""}, {"1.800", "", ""}, "0.111", "1.800", "2.000"},
        {"no lower reading", kModusWT, {"0.100", "", ""}, {"", "", ""}, "0.100", "", ""},
        {"no lower reading FT", kModusFT, {"2.000", "", ""}, {"", "", ""}, "", "", "2.000"},
        {"FT dry density 0", kModusFT, {"2.000", "", ""}, {"0", "", ""}, "", "0.000", "2.000"},
        {"WF 1 + w = 0", kModusWF, {"-1", "", ""}, {"2.000", "", ""}, "-1.000", "", "2.000"},
        {"unknown mode is WT", 7, {"0.1", "0.12", ""}, {"1.8", "1.82", "1.84"}, "0.110", "1.820", "2.020"},
        // A reading that is not a number counts as 0 and as filled.
        {"not a number", kModusWT, {"x", "0.2", ""}, {"1.8", "", ""}, "0.100", "1.800", "1.980"},
        // The derived value comes from the means as shown: 1.102 * 1.802 = 1.98580 (the unrounded
        // means 0.102333 and 1.802333 would give 1.98677).
        {"WT shown", kModusWT, {"0.101", "0.102", "0.104"}, {"1.801", "1.802", "1.804"}, "0.102", "1.802", "1.986"},
        // 2.002 / 1.102 = 1.81670 (unrounded 2.002333 / 1.102333 = 1.81645).
        {"WF shown", kModusWF, {"0.101", "0.102", "0.104"}, {"2.001", "2.002", "2.004"}, "0.102", "1.817", "2.002"},
        // 2.103 / 1.845 - 1 = 0.13984 (unrounded 2.102667 / 1.845333 - 1 = 0.13945).
        {"FT shown", kModusFT, {"2.114", "2.176", "2.018"}, {"1.860", "1.789", "1.887"}, "0.140", "1.845", "2.103"},
    };
    for (const TroxlerFall& f : faelle) {
        SCOPED_TRACE(f.name);
        TroxlerSpalten spalten;
        // The case sits in column 3, so the check on column 0 also shows that a column without
        // readings gets no result.
        spalten[3].oben = f.oben;
        spalten[3].unten = f.unten;
        spalten[3].feuchtdichte = "9.999"; // the results are replaced every time
        CalcTroxlerDichte(spalten, f.modus);
        EXPECT_EQ(spalten[3].wassergehalt, f.w);
        EXPECT_EQ(spalten[3].trockendichte, f.rhoD);
        EXPECT_EQ(spalten[3].feuchtdichte, f.rhoF);
        EXPECT_EQ(spalten[0].feuchtdichte, "");
    }
}

TEST(TroxlerDichte, ModeSwitchReadsTheSameReadingsAnew)
{
    TroxlerSpalten spalten;
    spalten[0].oben = {"0.100", "0.120", ""};
    spalten[0].unten = {"1.800", "1.820", "1.840"};
    GradSpalten grad;
    grad[0].proctordichte = "1.900";
    // Works on the outer spalten and grad, so each call starts from what the previous one left.
    // The inputs for the degree are taken after CalcTroxlerDichte, otherwise they would carry the
    // results of the former mode.
    const auto rechne = [&](int modus) {
        CalcTroxlerDichte(spalten, modus);
        std::array<GradEingang, kVerdichtungSpalten> eingang;
        for (std::size_t k = 0; k < eingang.size(); ++k)
            eingang[k] = TroxlerGradEingang(spalten[k]);
        CalcVerdichtungsgrad(grad, eingang);
    };
    rechne(kModusWT);
    EXPECT_EQ(grad[0].verdichtungsgrad, "95.8"); // 1.820 / 1.900
    rechne(kModusFT);
    // The water contents now are moist densities 0.110: w = 0.110 / 1.820 - 1.
    EXPECT_EQ(spalten[0].feuchtdichte, "0.110");
    EXPECT_EQ(spalten[0].wassergehalt, "-0.940");
    EXPECT_EQ(grad[0].wassergehalt, "-0.940");
    // The lower readings are dry densities in FT as in WT, so 1.820 / 1.900 is unchanged by the
    // switch. Only the upper readings change their meaning, which makes the water content
    // negative: 0.110 / 1.820 - 1 = -0.9396.
    EXPECT_EQ(grad[0].verdichtungsgrad, "95.8");
    EXPECT_EQ(grad[0].wasserporen, "");
}

TEST(TroxlerSpeichern, StoredModeAgainstTheDefault)
{
    testobjects::CV_troxler v;
    TroxlerSpalten spalten;
    TroxlerGeraet geraet;
    // Starts at -1 so that the value checked below can only come from LadeTroxler.
    int modus = -1;
    LadeTroxler(v, spalten, geraet, modus, kModusFT);
    EXPECT_EQ(modus, kModusFT); // a new protocol takes the profile's mode

    spalten[1].station = "0+110\r\nrechts";
    spalten[1].oben = {"2.000", "", ""};
    spalten[1].unten = {"1.800", "", ""};
    CalcTroxlerDichte(spalten, kModusFT);
    geraet = {"S1", "3440", "Cs-137", "Am-241"};
    // Saved as WF although the results were calculated as FT. Saving does not recalculate: 0.111
    // and 2.000 below are still the FT results, and only the mode entries, stored as "1" in two
    // places, follow the argument.
    SpeichereTroxler(v, spalten, geraet, kModusWF);
    EXPECT_EQ(v.GetSpeziellWert(2, 24), "1");
    EXPECT_EQ(v.GetSpeziellWert(4, 36), "1");
    EXPECT_EQ(v.GetSpeziellWert(2, 21), "3440");
    EXPECT_EQ(v.GetSpeziellWert(4, 34), "Am-241");
    EXPECT_EQ(v.GetSpeziellUnterwert(4, 0, 1), "0+110#CRLF#rechts");
    EXPECT_EQ(v.GetSpeziellUnterwert(4, 6, 1), "0.111");
    EXPECT_EQ(v.GetSpeziellUnterwert(4, 35, 1), "2.000");

    TroxlerSpalten gelesen;
    TroxlerGeraet geraet2;
    LadeTroxler(v, gelesen, geraet2, modus, kModusWT);
    EXPECT_EQ(modus, kModusWF); // the stored mode wins over the default
    EXPECT_EQ(geraet2, geraet);
    EXPECT_EQ(gelesen[1].station, "0+110\r\nrechts");
    EXPECT_EQ(gelesen[1].oben[0], "2.000");
    // "9" is no known mode and loads as WT although the default passed is FT. The default serves
    // only a protocol that has no stored mode yet.
    v.SetSpeziellWert(2, 24, "9");
    LadeTroxler(v, gelesen, geraet2, modus, kModusFT);
    EXPECT_EQ(modus, kModusWT);
}

TEST(TroxlerZwischenablage, TenLinesNamedByMode)
{
    TroxlerSpalten spalten;
    GradSpalten grad;
    spalten[0].oben = {"0.100", "0.110", "0.120"};
    spalten[4].unten[2] = "1.840";
    grad[2].korndichte = "2.650";
    grad[4].soll = "97";
    // Each line holds one kind of value for all five columns, with four separators between them
    // and none at the end. Column 0 therefore stands before the first "|", and the value of column
    // 4 ends the line, as in "||||1.840".
    const auto zeilen = TroxlerZwischenablage(spalten, grad, kModusFT);
    ASSERT_EQ(zeilen.size(), 10u);
    EXPECT_EQ(zeilen[1], "FT");
    EXPECT_EQ(zeilen[2], "0.100||||");
    EXPECT_EQ(zeilen[4], "0.120||||");
    EXPECT_EQ(zeilen[7], "||||1.840");
    EXPECT_EQ(zeilen[8], "||2.650||");
    EXPECT_EQ(zeilen[9], "||||97");
    EXPECT_EQ(TroxlerModusKuerzel(kModusWT), "WT");
    EXPECT_EQ(TroxlerModusKuerzel(kModusWF), "WF");

    TroxlerSpalten ziel;
    GradSpalten zielGrad;
    TroxlerEinfuegen(zeilen, ziel, zielGrad);
    EXPECT_EQ(ziel[0].oben[1], "0.110");
    EXPECT_EQ(ziel[4].unten[2], "1.840");
    EXPECT_EQ(zielGrad[2].korndichte, "2.650");
    EXPECT_EQ(zielGrad[4].soll, "97");
}

// A "|" typed into a value whose edit still has the focus when the copy command comes from the
// menu must not split the value: every later column would take its neighbour's value on paste.
TEST(TroxlerZwischenablage, SeparatorTypedIntoAValueKeepsEveryColumnInPlace)
{
    TroxlerSpalten spalten;
    GradSpalten grad;
    // Every value names its column and its line, for example "21", "22" and "23" in column 2, so a
    // value that slips into a neighbouring column is noticed.
    for (std::size_t k = 0; k < spalten.size(); ++k) {
        spalten[k].oben[0] = std::to_string(k) + "1";
        spalten[k].unten[2] = std::to_string(k) + "2";
        grad[k].korndichte = std::to_string(k) + "3";
    }
    spalten[1].oben[0] = "0.1|2";
    spalten[0].unten[2] = "1|8";
    grad[2].korndichte = "2|65";
    TroxlerSpalten ziel;
    GradSpalten zielGrad;
    TroxlerEinfuegen(TroxlerZwischenablage(spalten, grad, kModusWT), ziel, zielGrad);
    // The slips sit in a different column for each line, and only that column is left out of the
    // exact comparison. The columns behind a slip are the ones that would move.
    for (std::size_t k = 0; k < spalten.size(); ++k) {
        if (k != 1) {
            EXPECT_EQ(ziel[k].oben[0], spalten[k].oben[0]) << k;
        }
        if (k != 0) {
            EXPECT_EQ(ziel[k].unten[2], spalten[k].unten[2]) << k;
        }
        if (k != 2) {
            EXPECT_EQ(zielGrad[k].korndichte, grad[k].korndichte) << k;
        }
    }
    // The value with the slip stays one value of its own column.
    EXPECT_EQ(ziel[1].oben[0].substr(0, 3), "0.1");
    EXPECT_EQ(ziel[0].unten[2].substr(0, 1), "1");
    EXPECT_EQ(zielGrad[2].korndichte.substr(0, 1), "2");
    // The prefix check above would also accept a value cut off at the separator; this one demands
    // that something of the rest survives.
    EXPECT_NE(zielGrad[2].korndichte, "2");
}

} // namespace
} // namespace pages::compaction
