/*
 * Checks how grain-size points become a curve and how characteristic values are read from it. A
 * curve holds base-ten logarithms of the size against the percentage passing; its steps yield
 * diameters at fixed percentages and percentages at fixed sizes, from which shares and
 * coefficients follow. The tests take these stages one at a time and then run CalcKornkennwerte on
 * complete data texts. A value of -1 means not determined, which is a different result from 0.
 */
#include "testobjects/siebkurve.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace testobjects {
namespace {

// A grain-size data text with the sieve lists in items 2 and 3 and the sedimentation lists
// (largest diameter first) in items 10 and 12.
std::string kornText(const std::string& sieb, const std::string& durchgang, const std::string& sedD = "",
                     const std::string& sedP = "")
{
    // The position in this array is the item number, so the empty entries must stay; item 11 is a
    // filler between the two sedimentation lists.
    const std::string items[] = {"1@2", "0@100", sieb, durchgang, "", "", "", "", "0", "", sedD, "x", sedP};
    std::string text;
    for (const std::string& item : items) {
        // The loop variable is a reference, so its address identifies the first item. With a copy
        // the comparison would fail and the text would start with a separator, moving every item
        // by one.
        text += (text.empty() && &item == &items[0] ? "" : "|") + item;
    }
    return text;
}

double lg(double v)
{
    return std::log10(v);
}

// Fixes the order in which the reckoned curves below list their expected values: 23 of them, from
// d10 to langHuder. A field added, removed or moved here needs the same change in each of those
// lists.
std::vector<double> alleWerte(const KORNKENNWERTE& e)
{
    return {e.d10,           e.d15,        e.d17,        e.d30,         e.d50,      e.d60,
            e.d85,           e.kBeyer,     e.kHazen,     e.U,           e.Cc,       e.p0002,
            e.p001,          e.p02,        e.p2,         e.p63,         e.p0063,    e.tonanteil,
            e.schluffanteil, e.sandanteil, e.kiesanteil, e.steinanteil, e.langHuder};
}

TEST(LoadSieblinieTest, BuildsTheCurveRecord)
{
    struct Fall {
        const char* name;
        const char* groessen;
        const char* durchgaenge;
        bool nullpunkt;
        std::vector<double> x; // real points, then the two spare points
        std::vector<double> y;
        double xErster, xLetzter;
    };
    // The anchor is an extra point at 0 %, put in front of the curves that start at 0.063 mm and
    // ask for it. The curve starting at 0.0008 mm gets none, since the anchor would lie to the
    // right of its first point.
    const double anker = lg(0.00099);
    // Sizes have to rise strictly. In the first case the second 0.125 and the 0.09 are dropped
    // together with their percentages 11 and 12, so 60 still belongs to 2 mm. xErster is the first
    // size taken from the list, not the anchor.
    const Fall faelle[] = {
        {"anchored, repeated and smaller sizes skipped",
         "0.063@0.125@0.125@0.09@2",
         "5@10@11@12@60",
         true,
         {anker, lg(0.063), lg(0.125), lg(2), -2, -2},
         {0, 5, 10, 60, 0, 0},
         lg(0.063),
         lg(2)},
        {"no anchor below a first size of 0.001 mm",
         "0.0008@0.063",
         "1@5",
         true,
         {lg(0.0008), lg(0.063), -2, -2},
         {1, 5, 0, 0},
         lg(0.0008),
         lg(0.063)},
        {"no anchor when not asked",
         "0.063@2",
         "5@60",
         false,
         {lg(0.063), lg(2), -2, -2},
         {5, 60, 0, 0},
         lg(0.063),
         lg(2)},
        {"first size 0 is refused",
         "0@0.063@2",
         "1@5@60",
         true,
         {anker, lg(0.063), lg(2), -2, -2},
         {0, 5, 60, 0, 0},
         lg(0.063),
         lg(2)},
        {"negative size and trailing separator",
         "0.063@-1@2@",
         "5@7@60@",
         false,
         {lg(0.063), lg(2), -2, -2},
         {5, 60, 0, 0},
         lg(0.063),
         lg(2)},
        {"empty", "", "", true, {-2, -2}, {0, 0}, 0, 0},
    };
    for (const Fall& f : faelle) {
        SIEBLINIE s;
        // Filled beforehand to show that loading discards what xKurve held.
        s.xKurve = {1, 2};
        s.LoadSieblinie(f.groessen, f.durchgaenge, f.nullpunkt);
        ASSERT_EQ(s.x.size(), f.x.size()) << f.name;
        EXPECT_EQ(s.anzahl, static_cast<int>(f.x.size()) - 2) << f.name;
        for (std::size_t i = 0; i < f.x.size(); ++i) {
            EXPECT_DOUBLE_EQ(s.x[i], f.x[i]) << f.name << " " << i;
            EXPECT_DOUBLE_EQ(s.y[i], f.y[i]) << f.name << " " << i;
        }
        EXPECT_DOUBLE_EQ(s.xErster, f.xErster) << f.name;
        EXPECT_DOUBLE_EQ(s.xLetzter, f.xLetzter) << f.name;
        EXPECT_TRUE(s.xKurve.empty()) << f.name;
    }
}

TEST(GetSieblinieTest, ReversesTheSedimentationLists)
{
    std::string groessen, durchgaenge;
    // Both lists are turned round together, so 0.002 mm keeps its 10 %. The result has an '@'
    // after the last value too, a form that LoadSieblinie accepts, as its case with a trailing
    // separator shows.
    GetSieblinie(CDruckDaten(kornText("", "", "0.06@0.02@0.002", "40@25@10")), groessen, durchgaenge);
    EXPECT_EQ(groessen, "0.002@0.02@0.06@");
    EXPECT_EQ(durchgaenge, "10@25@40@");
}

TEST(KornkennwerteAbschnittTest, EveryPercentageInASteepStepGetsItsDiameter)
{
    // Step from 0.1 mm (5 %) to 1 mm (35 %): 10, 15, 17 and 30 all lie inside.
    // d(P) = 1 - (1 - 0.1) * (35 - P) / (30 + 1e-5), linear in the size.
    KORNKENNWERTE e;
    // The step is given by logarithms of the size, yet the diameters are read linear in the size
    // itself: about 0.25, 0.4, 0.46 and 0.85 mm for 10, 15, 17 and 30 %.
    e.CalcKornkennwerteAbschnitt(lg(0.1), lg(1), 5, 35);
    // The 1e-5 has to appear here as well; leaving it out would shift the results by far more than
    // EXPECT_DOUBLE_EQ allows.
    const double nenner = 30 + 1e-5;
    EXPECT_DOUBLE_EQ(e.d10, 1 - 0.9 * 25 / nenner);
    EXPECT_DOUBLE_EQ(e.d15, 1 - 0.9 * 20 / nenner);
    EXPECT_DOUBLE_EQ(e.d17, 1 - 0.9 * 18 / nenner);
    EXPECT_DOUBLE_EQ(e.d30, 1 - 0.9 * 5 / nenner);
    EXPECT_EQ(e.d50, -1);
    // 0.2 mm lies in [0.1, 1) mm: p = 35 - 30 * (0 - lg 0.2) / 1, linear in the logarithm.
    EXPECT_DOUBLE_EQ(e.p02, 35 - 30 * (0 - lg(0.2)));
    EXPECT_EQ(e.p0063, -1);
    EXPECT_EQ(e.p2, -1);
}

TEST(KornkennwerteAbschnittTest, FractionLimitCountsAtTheStepStartOnly)
{
    // [a, b): a limit at the start of the step takes p1, at its end nothing.
    KORNKENNWERTE e;
    e.CalcKornkennwerteAbschnitt(lg(0.063), lg(0.2), 20, 30);
    EXPECT_NEAR(e.p0063, 20, 1e-12);
    // 0.2 mm is left to the step that starts there, so two neighbouring steps do not both set the
    // same limit.
    EXPECT_EQ(e.p02, -1);
}

TEST(KornanteileTest, SharesAndLangHuder)
{
    struct Fall {
        const char* name;
        double p0002, p001, p0063, p02, p2, p63;
        double ton, schluff, sand, kies, langHuder;
    };
    // Silt, sand and gravel are each the difference of two limits: 20 - 5 = 15, 60 - 20 = 40 and
    // 95 - 60 = 35 in the first case. For sand and gravel a missing upper limit counts as 100 %,
    // so without p2 the sand is 100 - 20 = 80, and without p63 the gravel is 100 - 60 = 40. A
    // missing lower limit leaves the share at -1.
    const Fall faelle[] = {
        // Lang & Huder: (8 - 5)/5 + 5/7 + (30 - 8)/3 + (100 - 30)/2.5.
        {"all limits", 5, 8, 20, 30, 60, 95, 5, 15, 40, 35, 0.6 + 5.0 / 7 + 22.0 / 3 + 28},
        {"no clay", -1, -1, 20, 30, 60, 95, -1, -1, 40, 35, -1},
        {"no gravel limit", 5, 8, 20, 30, -1, -1, 5, 15, 80, -1, 0.6 + 5.0 / 7 + 22.0 / 3 + 28},
        {"no stone limit", -1, -1, -1, -1, 60, -1, -1, -1, -1, 40, -1},
        {"all below 0.002 mm", 100, 100, 100, 100, 100, 100, 100, 0, 0, 0, 100.0 / 7},
        // A curve flat from 2 to 63 mm: the stones above 63 mm are no gravel as well.
        {"no gravel between 2 and 63 mm", 5, 8, 20, 30, 60, 60, 5, 15, 40, 0, 0.6 + 5.0 / 7 + 22.0 / 3 + 28},
    };
    for (const Fall& f : faelle) {
        KORNKENNWERTE e;
        e.p0002 = f.p0002;
        e.p001 = f.p001;
        e.p0063 = f.p0063;
        e.p02 = f.p02;
        e.p2 = f.p2;
        e.p63 = f.p63;
        e.CalcKornanteile();
        EXPECT_DOUBLE_EQ(e.tonanteil, f.ton) << f.name;
        EXPECT_DOUBLE_EQ(e.schluffanteil, f.schluff) << f.name;
        EXPECT_DOUBLE_EQ(e.sandanteil, f.sand) << f.name;
        EXPECT_DOUBLE_EQ(e.kiesanteil, f.kies) << f.name;
        EXPECT_DOUBLE_EQ(e.langHuder, f.langHuder) << f.name;
    }
}

// The cases are filled by position, so the order of these fields is the order of the numbers in
// the table.
struct KennwertFall {
    const char* name;
    const char* sedD;
    const char* sedP;
    // Expected values; -1 = not determined.
    double d10, d15, d17, d30, d50, d60, d85, U, Cc, kHazen, kBeyer;
    double p0002, p001, p02, ton, langHuder;
};

TEST(CalcKornkennwerteTest, SedimentationCurveAlone)
{
    // Without sieve values only the linearly resampled sedimentation curve counts. It runs straight
    // in the logarithm of the size between its two points, so between (0.002 mm, p0) and
    // (0.06 mm, p1): d(P) = 0.002 * 30^((P - p0)/(p1 - p0)) and p(L) = p0 + (p1 - p0) lg(L/0.002)/lg 30.
    // The d-values are read linear in the size inside each of the 319 steps: within 1e-4 relative.
    const double lg30 = lg(30);
    // Diameter at p on the straight line between the two points. Halfway, at 25 between 10 and 40,
    // it is 0.002 * sqrt(30), about 0.01095 mm.
    auto d = [](double p, double p0, double p1) { return 0.002 * std::pow(30, (p - p0) / (p1 - p0)); };
    const double u70 = d(60, 10, 70) / 0.002;
    const double hazen = 0.0116 * 0.002 * 0.002;
    // Only p02 known: p0002 = p02/5, p001 = p02/2; shares and Lang & Huder follow.
    const double p02 = 20 + 40 * lg(2) / lg(5);
    const double lh = (p02 / 2 - p02 / 5) / 5 + p02 / 5 / 7 + (p02 - p02 / 2) / 3 + (100 - p02) / 2.5;
    // Which values appear depends on the percentages the curve reaches. Up to 40 % there is a d10
    // and so kHazen, but no d60 and hence no U, Cc or kBeyer. Up to 70 % these follow too, with Cc
    // = d30 * d30 / (d60 * d10) = 30^(2/3 - 5/6) = 30^(-1/6). A curve starting at 20 % has no d10
    // and so none of the four.
    const KennwertFall faelle[] = {
        {"up to 40 %", "0.06@0.002", "40@10", 0.002, d(15, 10, 40), d(17, 10, 40), d(30, 10, 40), -1, -1, -1, -1, -1,
         hazen, -1, 10, 10 + 30 * lg(5) / lg30, -1, 10, -1},
        {"up to 70 %: U, Cc, Hazen and Beyer", "0.06@0.002", "70@10", 0.002, d(15, 10, 70), d(17, 10, 70),
         d(30, 10, 70), d(50, 10, 70), d(60, 10, 70), -1, u70, std::pow(30, -1.0 / 6), hazen,
         std::pow(u70, -0.201) * 0.0116 * 0.8 * 0.002 * 0.002, 10, 10 + 60 * lg(5) / lg30, -1, 10, -1},
        {"never 10 %", "0.06@0.002", "8@2", -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 2, 2 + 6 * lg(5) / lg30, -1, 2,
         -1},
        {"only the 0.2 mm value", "0.5@0.1", "60@20", -1, -1, -1, 0.1 * std::pow(5, 10.0 / 40),
         0.1 * std::pow(5, 30.0 / 40), 0.5, -1, -1, -1, -1, -1, p02 / 5, p02 / 2, p02, p02 / 5, lh},
    };
    // The -1 is a marker and compared exactly. Other values get a relative tolerance: kHazen is
    // near 4.6e-8 while percentages lie in the tens, so a fixed 1e-4 would accept almost any small
    // value.
    auto nahe = [](double ist, double soll, const char* was, const char* name) {
        if (soll == -1) {
            EXPECT_EQ(ist, -1) << name << " " << was;
        } else {
            EXPECT_NEAR(ist, soll, std::fabs(soll) * 1e-4) << name << " " << was;
        }
    };
    for (const KennwertFall& f : faelle) {
        KORNKENNWERTE e;
        // The flags start set, so the check at the end proves that the calculation clears them and
        // does not just find them at a default.
        e.sternFlags.fill(true);
        CalcKornkennwerte(kornText("", "", f.sedD, f.sedP), &e);
        nahe(e.d10, f.d10, "d10", f.name);
        nahe(e.d15, f.d15, "d15", f.name);
        nahe(e.d17, f.d17, "d17", f.name);
        nahe(e.d30, f.d30, "d30", f.name);
        nahe(e.d50, f.d50, "d50", f.name);
        nahe(e.d60, f.d60, "d60", f.name);
        nahe(e.d85, f.d85, "d85", f.name);
        nahe(e.U, f.U, "U", f.name);
        nahe(e.Cc, f.Cc, "Cc", f.name);
        nahe(e.kHazen, f.kHazen, "kHazen", f.name);
        nahe(e.kBeyer, f.kBeyer, "kBeyer", f.name);
        nahe(e.p0002, f.p0002, "p0002", f.name);
        nahe(e.p001, f.p001, "p001", f.name);
        nahe(e.p02, f.p02, "p02", f.name);
        nahe(e.tonanteil, f.ton, "ton", f.name);
        nahe(e.langHuder, f.langHuder, "langHuder", f.name);
        EXPECT_EQ(e.sternFlags, (std::array<bool, 7>{})) << f.name;
    }
}

TEST(CalcKornkennwerteTest, SteepUniformSandHasEveryDiameter)
{
    // From 2 % to 98 % between the 0.2 and the 0.25 mm sieve: the interpolated steps there are
    // several percent high, so single steps span 15 and 17 %; each still gets its diameter and
    // U and Cc are computed from determined values only.
    KORNKENNWERTE e;
    CalcKornkennwerte(kornText("0.063@0.1@0.2@0.25@0.5@1@2", "0@0@2@98@100@100@100"), &e);
    // Listed by rising percentage, so each diameter must be at least as large as the one before.
    // An undetermined -1 already fails the lower bound of 0.2.
    const double d[] = {e.d10, e.d15, e.d17, e.d30, e.d50, e.d60, e.d85};
    for (int i = 0; i < 7; ++i) {
        EXPECT_GE(d[i], 0.2) << i;
        EXPECT_LE(d[i], 0.5) << i;
        if (i > 0) {
            EXPECT_GE(d[i], d[i - 1]) << i;
        }
    }
    EXPECT_DOUBLE_EQ(e.U, e.d60 / e.d10);
    EXPECT_DOUBLE_EQ(e.Cc, e.d30 * e.d30 / e.d60 / e.d10);
    EXPECT_GT(e.kBeyer, 0);
    // The curve starts at the anchor (0.00099 mm, 0 %): the fine limits lie on its rising foot.
    EXPECT_GE(e.p0063, 0);
    EXPECT_NEAR(e.p2, 100, 1e-9);
    EXPECT_NEAR(e.kiesanteil, 0, 1e-9);
}

TEST(CalcKornkennwerteTest, SedimentationBelowTheBoundarySieveAbove)
{
    // Sieve curve from 0.063 mm at 45 % upward, sedimentation below 0.06 mm: the fine
    // diameters come from the sedimentation alone, the coarse ones from the sieve curve.
    KORNKENNWERTE nurSed;
    // The run with sedimentation alone supplies the reference. The sieve curve begins at 45 %, so
    // adding it must not move d10 or d30, while d50 and the larger diameters come from the sieves.
    CalcKornkennwerte(kornText("", "", "0.06@0.002", "40@10"), &nurSed);
    KORNKENNWERTE beide;
    CalcKornkennwerte(kornText("0.063@0.125@0.25@0.5@1@2", "45@55@68@80@93@100", "0.06@0.002", "40@10"), &beide);
    EXPECT_DOUBLE_EQ(beide.d10, nurSed.d10);
    EXPECT_DOUBLE_EQ(beide.d30, nurSed.d30);
    EXPECT_GT(beide.d50, 0.063);
    EXPECT_GT(beide.d85, beide.d60);
    EXPECT_GT(beide.U, 0);
    EXPECT_GT(beide.Cc, 0);
    // The percentage at 0.063 mm is the sieve's 45, not the sedimentation's 40 at 0.06 mm. The
    // silt share joins both sources: 45 from the sieve less 10 from the sedimentation at 0.002 mm.
    EXPECT_NEAR(beide.p0063, 45, 1e-9);
    EXPECT_NEAR(beide.schluffanteil, 45 - 10, 1e-9);
    EXPECT_NEAR(beide.sandanteil, 100 - 45, 1e-6);
}

TEST(CalcKornkennwerteTest, AgreesWithAReckoningByHand)
{
    // Every value of four curves as reckoned apart from this code, step by step along the
    // spline with its support points, the resampled sedimentation curve and the shares. In
    // the order of alleWerte; -1 = not determined. The sieve-only curves are anchored at
    // (0.00099 mm, 0 %).
    struct Fall {
        const char* name;
        std::string text;
        std::vector<double> werte;
    };
    // The values of a case hang together and can be checked against each other. In the first one U
    // is 4.2632 / 0.15569 = 27.383 and the silt share 4.2071 - 0.2590 = 3.948. Its p63 is -1, so
    // the gravel share is 100 - 47.6041 = 52.3959.
    const Fall faelle[] = {
        {"sandy gravel",
         kornText("0.063@0.125@0.25@0.5@1@2@4@8@16@31.5@63", "4.2@7.9@15.3@27.5@38.0@47.6@58.9@71.2@85.4@96.0@100.0"),
         {0.15568874003116484,    0.24403797175232589,
          0.27657961638630979,    0.58646180623004163,
          2.3262926873990266,     4.2632144416386977,
          15.684386922206516,     0.00011564554556933282,
          0.00028117221176090286, 27.382933671280998,
          0.51818529546148051,    0.25904635938365556,
          1.2826680907343284,     12.660036054647689,
          47.60409608457973,      -1,
          4.2070558023143381,     0.25904635938365556,
          3.9480094429306827,     43.397040282265394,
          52.39590391542027,      -1,
          38.970172535151271}},
        {"gravel without fines",
         kornText("0.063@0.125@0.25@0.5@1@2@4@8", "0.0@0.0@12.0@12.0@40.0@85.0@100.0@100.0"),
         {0.21323872303524372,
          0.57303947771811636,
          0.60608801926503086,
          0.82053224824359328,
          1.1632851412718561,
          1.3503808012319576,
          2.0042218705102535,
          0.00029117929885009449,
          0.00052746073481973598,
          6.3327184763189992,
          2.3381317560908013,
          0,
          0,
          8.6859368821523937,
          84.884564139425905,
          100,
          0,
          -1,
          -1,
          -1, // nothing passes 0.063 mm: no sand share
          15.115435860574095,
          0,
          -1}},
        {"silty sand",
         kornText("0.063@0.125@0.25@0.5@1@2", "62.0@70.5@81.0@90.2@97.5@100.0"),
         {0.0018939238822827463,
          0.0026222973054011943,
          0.0029876335611269292,
          0.0070195541051561181,
          0.027084379734772752,
          0.054607344430003431,
          0.33556086841061367,
          1.6936958421155013e-08,
          4.1608592993819013e-08,
          28.832914005068254,
          0.47643699190061528,
          10.838593518631964,
          35.320399917276809,
          77.60962105761719,
          -1,
          -1,
          61.998179970896231,
          10.838593518631964,
          51.159586452264264,
          38.001820029103769,
          -1,
          -1,
          29.49729040612393}},
        {"sandy gravel with sedimentation",
         kornText("0.063@0.125@0.25@0.5@1@2@4@8@11.2@16@22.4@31.5",
                  "3.8@6.1@8.0@12.3@20.3@30.4@43.1@59.8@75.7@84.2@93.7@100.0",
                  "0.063@0.0580@0.0420@0.0300@0.0190@0.0110@0.0079@0.0056@0.0040@0.0028@0.0014",
                  "3.80@3.50@3.10@2.67@2.23@1.79@1.52@1.27@1.06@0.84@0.58"),
         {0.35645894292263497,   0.64100139390702726,
          0.76196949348873844,   1.9488407806502857,
          5.5342279707066782,    8.0259760713817752,
          16.468294376991629,    0.0006305461066521119,
          0.0014739305446784588, 22.515849947756017,
          1.3275330511564767,    0.71378902493573693,
          1.7122621721091422,    7.3322092764640256,
          30.409664998051962,    -1,
          3.7999999999999998,    0.71378902493573693,
          3.086210975064263,     26.609664998051962,
          69.590335001948034,    -1,
          39.242096481005802}},
    };
    for (const Fall& f : faelle) {
        KORNKENNWERTE e;
        CalcKornkennwerte(f.text, &e);
        const std::vector<double> ist = alleWerte(e);
        ASSERT_EQ(ist.size(), f.werte.size());
        for (std::size_t i = 0; i < ist.size(); ++i) {
            // The tolerance is 1e-9 absolute for values up to 1 and relative for larger ones.
            EXPECT_NEAR(ist[i], f.werte[i], 1e-9 * std::max(1.0, std::fabs(f.werte[i]))) << f.name << ", value " << i;
        }
    }
}

TEST(CalcKornkennwerteTest, NothingIsInfiniteOrNotANumber)
{
    // These texts push single rules to their limits: sizes of 0, numbers near the ends of the
    // double range, sizes that nearly or fully coincide, falling percentages, and empty lists or
    // items. Whatever cannot be reckoned still has to end as a finite number, for which -1 serves.
    const std::string texte[] = {
        kornText("0@0@0", "1@2@3"),
        kornText("1e308@1e-308@5e-324", "1e308@-1e308@50"),
        kornText("0.063@0.0630000001@63", "0@100@100"),
        kornText("1@1.001@1.002@1000000", "10@11@12@13"),
        kornText("0.1@1@10", "100@50@0"),
        kornText("", "", "1e-300@1e-310", "10@90"),
        kornText("0.063@2", "10@90", "0.06@0.06@0.06", "1@2@3"),
        "",
        "|||||||||||||||",
    };
    for (const std::string& text : texte) {
        KORNKENNWERTE e;
        CalcKornkennwerte(text, &e);
        for (double v : alleWerte(e)) {
            EXPECT_TRUE(std::isfinite(v)) << text;
        }
        // Two undetermined diameters would give -1 / -1 = 1, a finite and plausible quotient, so a
        // U that is present must rest on positive diameters.
        if (e.U != -1) {
            EXPECT_GT(e.d60, 0) << text;
            EXPECT_GT(e.d10, 0) << text;
        }
        // Squaring hides a d30 of -1, so its sign needs a check of its own.
        if (e.Cc != -1) {
            EXPECT_GT(e.d30, 0) << text;
        }
    }
}

} // namespace
} // namespace testobjects
