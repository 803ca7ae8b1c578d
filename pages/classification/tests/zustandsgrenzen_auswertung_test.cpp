#include "common/feld_strings.h"
#include "common/massnahmen_datei.h"
#include "pages/classification/zustandsgrenzen_auswertung.h"

#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <utility>

namespace pages::classification {
namespace {

void fuelleSpalte(ZustandsgrenzenDaten& d, int c, const char* tara, const char* feucht, const char* trocken)
{
    auto& s = d.spalten[static_cast<std::size_t>(c)];
    s[kZgTara] = tara;
    s[kZgTaraFeucht] = feucht;
    s[kZgTaraTrocken] = trocken;
}

void leereSpalte(ZustandsgrenzenDaten& d, int c)
{
    fuelleSpalte(d, c, "", "", "");
}

// A clay, typed the way a user types: commas, missing decimals, a blow count with a fraction.
//   liquid limit  w = (mT+mf - mT) / (mT+md - mT) - 1:
//     c0 25.30 / 17.50 - 1 = 0.44571 -> 0.446 at N 15 (15.4 reads 15)
//     c1 26.70 / 18.60 - 1 = 0.43548 -> 0.435 at N 22
//     c2 25.10 / 17.60 - 1 = 0.42614 -> 0.426 at N 29
//     c3 25.70 / 18.20 - 1 = 0.41209 -> 0.412 at N 36
//   natural       c7 50.00 / 40.00 - 1 = 0.250, c8 54.50 / 43.40 - 1 = 0.25576 -> 0.256; mean 0.253
//   plastic limit c10 8.50 / 7.10 - 1 = 0.197, c11 8.80 / 7.35 - 1 = 0.197, c12 9.40 / 7.80 - 1 = 0.205;
//                 wp = 0.599 / 3 = 0.19967 -> 0.200
//   over-size     u = 50 / 500 = 0.100; w' = (0.253 - 0.1 * 0.05) / 0.9 = 0.27556 -> 0.276
ZustandsgrenzenDaten beispiel()
{
    ZustandsgrenzenDaten d;
    fuelleSpalte(d, 0, "20", "45,3", "37.5");
    fuelleSpalte(d, 1, "21.5", "48.2", "40.1");
    fuelleSpalte(d, 2, "19.8", "44.9", "37.4");
    fuelleSpalte(d, 3, "20.4", "46.1", "38.6");
    d.schlagzahlen = {"15.4", "22", "29", "36", "", "", ""};
    fuelleSpalte(d, 7, "30", "80", "70");
    fuelleSpalte(d, 8, "31.2", "85.7", "74.6");
    fuelleSpalte(d, 10, "10", "18.5", "17.1");
    fuelleSpalte(d, 11, "10.5", "19.3", "17.85");
    fuelleSpalte(d, 12, "11", "20.4", "18.8");
    d.md = "500";
    d.mue = "50";
    d.wue = "0,05";
    return d;
}

constexpr const char* kAchsen = "15@20@25@30@35@40";
constexpr const char* kAusroll = "0@10@20@30@40@50@60@70@80@90@100";
constexpr const char* kKonsistenz = "2.0@1.75@1.5@1.25@1.0@0.75@0.5@0.25@0@-0.25@-0.5";

TEST(ZustandsgrenzenAuswertungTest, HandComputedExample)
{
    ZustandsgrenzenDaten d = beispiel();
    CalcZustandsgrenzen(d);

    // Inputs normalised: masses 2 decimals, blow counts none, wu 3 decimals.
    EXPECT_EQ(d.spalten[0][kZgTaraFeucht], "45.30");
    EXPECT_EQ(d.spalten[0][kZgTara], "20.00");
    EXPECT_EQ(d.spalten[11][kZgTaraTrocken], "17.85");
    EXPECT_EQ(d.schlagzahlen[0], "15");
    EXPECT_EQ(d.md, "500.00");
    EXPECT_EQ(d.wue, "0.050");

    const char* w[kZgSpalten] = {"0.446", "0.435", "0.426", "0.412", "",      "", "", "0.250",
                                 "0.256", "",      "0.197", "0.197", "0.205", "", ""};
    for (int c = 0; c < kZgSpalten; ++c)
        EXPECT_EQ(d.spalten[static_cast<std::size_t>(c)][kZgW], w[c]) << "column " << c;
    EXPECT_EQ(d.wMittel, "0.253");
    EXPECT_EQ(d.ue, "0.100");
    EXPECT_EQ(d.wKorrigiert, "0.276");

    // Flow curve by least squares over (log10 N, w): b = -0.086016, a = 0.548823;
    // wL = a + b log10 25 = 0.428577; w(15) = 0.447660, w(40) = 0.411019, so the axis runs
    // from 0.41 to 0.45 in steps of 0.01 and the line from (15, 0.448) to (40, 0.411).
    // Ip = 0.428577 - 0.199667 = 0.228910; Ic = (0.428577 - 0.275556) / 0.228910 = 0.668478
    // with the corrected water content; IL = 1 - Ic = 0.331522.
    const std::array<std::string, kZgErgebnisse> ergebnisse{"0.253", "0.429", "0.200", "0.229", "0.668", "0.332", ""};
    EXPECT_EQ(d.ergebnisse, ergebnisse);
    EXPECT_EQ(ZustandsgrenzenGrafikText(d), std::string(kAchsen) +
                                                "|0.41@0.42@0.43@0.44@0.45|15.000@22.000@29.000@36.000|"
                                                "0.446@0.435@0.426@0.412|15.000@0.448@40.000@0.411|0.429||" +
                                                kAusroll + "|0.200|0.429|0.229||" + kKonsistenz +
                                                "|0.668||0.429|0.229");
}

struct ZustandsgrenzenFall {
    const char* name;
    std::function<void(ZustandsgrenzenDaten&)> aendern;
    std::array<std::string, kZgErgebnisse> ergebnisse;
    std::string wMittel;
    std::string wKorrigiert;
    // Chart items 1 to 4 (axis labels, blow counts, water contents, line); unchecked when empty.
    std::array<std::string, 4> fliesskurve{};
};

// The flow curve without the fourth determination: over (15, 0.446), (22, 0.435), (29, 0.426)
// wL = 0.430726, w(15) = 0.446171, w(40) = 0.416514; Ip = 0.430726 - 0.199667 = 0.231059,
// Ic = (0.430726 - 0.275556) / 0.231059 = 0.671560.
const std::array<std::string, kZgErgebnisse> kOhneVierte{"0.253", "0.431", "0.200", "0.231", "0.672", "0.328", ""};
const std::array<std::string, 4> kOhneVierteKurve{"0.41@0.42@0.43@0.44@0.45", "15.000@22.000@29.000",
                                                  "0.446@0.435@0.426", "15.000@0.446@40.000@0.417"};
// Only the first natural water content, 0.250: w' = (0.25 - 0.005) / 0.9 = 0.272222,
// Ic = (0.428577 - 0.272222) / 0.228910 = 0.683039.
const std::array<std::string, kZgErgebnisse> kEinNatuerlicher{"0.250", "0.429", "0.200", "0.229", "0.683", "0.317", ""};

void PrintTo(const ZustandsgrenzenFall& f, std::ostream* os)
{
    *os << f.name;
}

class ZustandsgrenzenFallTest : public ::testing::TestWithParam<ZustandsgrenzenFall> {};

TEST_P(ZustandsgrenzenFallTest, Results)
{
    const ZustandsgrenzenFall& f = GetParam();
    ZustandsgrenzenDaten d = beispiel();
    f.aendern(d);
    CalcZustandsgrenzen(d);
    EXPECT_EQ(d.ergebnisse, f.ergebnisse);
    EXPECT_EQ(d.wMittel, f.wMittel);
    EXPECT_EQ(d.wKorrigiert, f.wKorrigiert);
    for (int i = 0; i < 4; ++i) {
        if (!f.fliesskurve[static_cast<std::size_t>(i)].empty()) {
            EXPECT_EQ(d.grafik[static_cast<std::size_t>(1 + i)], f.fliesskurve[static_cast<std::size_t>(i)])
                << "chart item " << 1 + i;
        }
    }
    // The chart repeats the results page.
    EXPECT_EQ(d.grafik[5], d.ergebnisse[kZgErgWl]);
    EXPECT_EQ(d.grafik[8], d.ergebnisse[kZgErgWp]);
    EXPECT_EQ(d.grafik[9], d.ergebnisse[kZgErgWl]);
    EXPECT_EQ(d.grafik[10], d.ergebnisse[kZgErgIp]);
    EXPECT_EQ(d.grafik[13], d.ergebnisse[kZgErgIc]);
    EXPECT_EQ(d.grafik[15], d.ergebnisse[kZgErgWl]);
    EXPECT_EQ(d.grafik[16], d.ergebnisse[kZgErgIp]);
}

INSTANTIATE_TEST_SUITE_P(
    Randfaelle, ZustandsgrenzenFallTest,
    ::testing::Values(
        // A dry mass equal to the tare (within 0.0001 g, which 2 decimals make equal) gives no w
        // and leaves the determination out of the flow curve and its point lists.
        ZustandsgrenzenFall{"DryMassEqualsTare", [](auto& d) { fuelleSpalte(d, 3, "20.4", "46.1", "20.40004"); },
                            kOhneVierte, "0.253", "0.276", kOhneVierteKurve},
        // A w without a blow count, with a blow count 0 or a negative one (which would have no
        // logarithm): the same.
        ZustandsgrenzenFall{"NoBlowCount", [](auto& d) { d.schlagzahlen[3] = ""; }, kOhneVierte, "0.253", "0.276",
                            kOhneVierteKurve},
        ZustandsgrenzenFall{"BlowCountZero", [](auto& d) { d.schlagzahlen[3] = "0,3"; }, kOhneVierte, "0.253", "0.276",
                            kOhneVierteKurve},
        ZustandsgrenzenFall{"NegativeBlowCount", [](auto& d) { d.schlagzahlen[3] = "-36"; }, kOhneVierte, "0.253",
                            "0.276", kOhneVierteKurve},
        // A blow count without a w is no determination either.
        ZustandsgrenzenFall{"BlowCountWithoutW",
                            [](auto& d) {
                                fuelleSpalte(d, 3, "", "", "");
                                d.schlagzahlen[4] = "40";
                            },
                            kOhneVierte, "0.253", "0.276", kOhneVierteKurve},
        // Two plastic-limit values give no wp and so no Ip, Ic, IL.
        ZustandsgrenzenFall{"TwoPlasticLimitValues",
                            [](auto& d) { leereSpalte(d, 12); },
                            {"0.253", "0.429", "", "", "", "", ""},
                            "0.253",
                            "0.276"},
        // Five: (0.197 + 0.197 + 0.205 + 0.2 + 0.19) / 5 = 0.1978 -> 0.198; Ip = 0.230777,
        // Ic = (0.428577 - 0.275556) / 0.230777 = 0.663071.
        ZustandsgrenzenFall{"FivePlasticLimitValues",
                            [](auto& d) {
                                fuelleSpalte(d, 13, "10", "22", "20");   // 12 / 10 - 1 = 0.2
                                fuelleSpalte(d, 14, "10", "21.9", "20"); // 11.9 / 10 - 1 = 0.19
                            },
                            {"0.253", "0.429", "0.198", "0.231", "0.663", "0.337", ""},
                            "0.253",
                            "0.276"},
        // u = 100 / 400 = 0.25 exactly: no correction, Ic from the mean,
        // (0.428577 - 0.253) / 0.228910 = 0.767012.
        ZustandsgrenzenFall{"QuarterOverSizeIsNotCorrected",
                            [](auto& d) {
                                d.md = "400";
                                d.mue = "100";
                            },
                            {"0.253", "0.429", "0.200", "0.229", "0.767", "0.233", ""},
                            "0.253",
                            ""},
        // Without wu the over-size grains count dry: 0.253 / 0.9 = 0.28111,
        // Ic = (0.428577 - 0.281111) / 0.228910 = 0.644206.
        ZustandsgrenzenFall{"OverSizeWithoutWaterContent",
                            [](auto& d) { d.wue = ""; },
                            {"0.253", "0.429", "0.200", "0.229", "0.644", "0.356", ""},
                            "0.253",
                            "0.281"},
        // Natural water content in one column only: the mean is that value; a second column
        // whose dry mass equals its tare does not count.
        ZustandsgrenzenFall{"OneNaturalWaterContent", [](auto& d) { leereSpalte(d, 8); }, kEinNatuerlicher, "0.250",
                            "0.272"},
        ZustandsgrenzenFall{"NaturalColumnWithoutDryMass", [](auto& d) { fuelleSpalte(d, 8, "31.2", "85.7", "31.2"); },
                            kEinNatuerlicher, "0.250", "0.272"},
        ZustandsgrenzenFall{"NaturalWaterContentInTheLastColumn",
                            [](auto& d) {
                                leereSpalte(d, 7);
                                leereSpalte(d, 8);
                                fuelleSpalte(d, 9, "30", "80", "70");
                            },
                            kEinNatuerlicher, "0.250", "0.272"},
        // Without natural water content w, Ic and IL stay empty although wL and wp exist.
        ZustandsgrenzenFall{"NoNaturalWaterContent",
                            [](auto& d) {
                                leereSpalte(d, 7);
                                leereSpalte(d, 8);
                            },
                            {"", "0.429", "0.200", "0.229", "", "", ""},
                            "",
                            ""},
        // A wide flow curve, (15, 0.795) to (40, 0.512): 0.51 to 0.80 is more than 0.25, so the
        // labels step by 0.1 (and stop below 0.80). wL = 0.647611, Ip = 0.447944,
        // Ic = (0.647611 - 0.275556) / 0.447944 = 0.830584.
        ZustandsgrenzenFall{"WideRangeStepsByATenth",
                            [](auto& d) {
                                fuelleSpalte(d, 0, "10", "189.5", "110"); // 0.795
                                fuelleSpalte(d, 1, "10", "161.2", "110"); // 0.512
                                leereSpalte(d, 2);
                                leereSpalte(d, 3);
                                d.schlagzahlen = {"15", "40", "", "", "", "", ""};
                            },
                            {"0.253", "0.648", "0.200", "0.448", "0.831", "0.169", ""},
                            "0.253",
                            "0.276",
                            {"0.51@0.61@0.71", "15.000@40.000", "0.795@0.512", "15.000@0.795@40.000@0.512"}},
        // 0.41 to 0.49: 8 hundredths, by 0.02. wL on the line through (15, 0.483), (40, 0.412):
        // 0.483 - 0.071 log10(25/15) / log10(40/15) = 0.446022; Ip = 0.246356,
        // Ic = (0.446022 - 0.275556) / 0.246356 = 0.691954.
        ZustandsgrenzenFall{"MediumRangeStepsByTwoHundredths",
                            [](auto& d) {
                                fuelleSpalte(d, 0, "10", "158.3", "110"); // 0.483
                                fuelleSpalte(d, 1, "10", "151.2", "110"); // 0.412
                                leereSpalte(d, 2);
                                leereSpalte(d, 3);
                                d.schlagzahlen = {"15", "40", "", "", "", "", ""};
                            },
                            {"0.253", "0.446", "0.200", "0.246", "0.692", "0.308", ""},
                            "0.253",
                            "0.276",
                            {"0.41@0.43@0.45@0.47@0.49", "", "", ""}},
        // 0.41 to 0.59 by 0.05 (wL 0.493942, Ic 0.742116); 0.41 to 0.66 is exactly five steps
        // of 0.05 and stays by 0.05 (wL 0.528443, Ic 0.769178).
        ZustandsgrenzenFall{"RangeStepsByFiveHundredths",
                            [](auto& d) {
                                fuelleSpalte(d, 0, "10", "168.3", "110"); // 0.583
                                fuelleSpalte(d, 1, "10", "151.2", "110"); // 0.412
                                leereSpalte(d, 2);
                                leereSpalte(d, 3);
                                d.schlagzahlen = {"15", "40", "", "", "", "", ""};
                            },
                            {"0.253", "0.494", "0.200", "0.294", "0.742", "0.258", ""},
                            "0.253",
                            "0.276",
                            {"0.41@0.46@0.51@0.56", "", "", ""}},
        ZustandsgrenzenFall{"QuarterRangeStaysByFiveHundredths",
                            [](auto& d) {
                                fuelleSpalte(d, 0, "10", "175.5", "110"); // 0.655
                                fuelleSpalte(d, 1, "10", "151.2", "110"); // 0.412
                                leereSpalte(d, 2);
                                leereSpalte(d, 3);
                                d.schlagzahlen = {"15", "40", "", "", "", "", ""};
                            },
                            {"0.253", "0.528", "0.200", "0.329", "0.769", "0.231", ""},
                            "0.253",
                            "0.276",
                            {"0.41@0.46@0.51@0.56@0.61@0.66", "", "", ""}},
        // A failed fit (one determination, or equal blow counts): no wL and no line, the axis
        // has the single label 0.00, the points are still listed.
        ZustandsgrenzenFall{"SingleDeterminationGivesNoFit",
                            [](auto& d) {
                                for (int c = 1; c <= 3; ++c)
                                    leereSpalte(d, c);
                            },
                            {"0.253", "", "0.200", "", "", "", ""},
                            "0.253",
                            "0.276",
                            {"0.00", "15.000", "0.446", ""}},
        ZustandsgrenzenFall{"EqualBlowCountsGiveNoFit",
                            [](auto& d) { d.schlagzahlen = {"25", "25", "25", "25", "", "", ""}; },
                            {"0.253", "", "0.200", "", "", "", ""},
                            "0.253",
                            "0.276",
                            {"0.00", "25.000@25.000@25.000@25.000", "0.446@0.435@0.426@0.412", ""}},
        // wL = wp (a flat line at 0.300 and three plastic-limit values of 0.300): Ip reads 0,
        // and Ic and IL, which would not be finite, stay empty.
        ZustandsgrenzenFall{"PlasticityIndexZeroLeavesIcEmpty",
                            [](auto& d) {
                                fuelleSpalte(d, 0, "10", "140", "110"); // 0.300
                                fuelleSpalte(d, 1, "10", "140", "110");
                                leereSpalte(d, 2);
                                leereSpalte(d, 3);
                                d.schlagzahlen = {"15", "40", "", "", "", "", ""};
                                for (int c = 10; c <= 12; ++c)
                                    fuelleSpalte(d, c, "10", "140", "110");
                            },
                            {"0.253", "0.300", "0.300", "0.000", "", "", ""},
                            "0.253",
                            "0.276"}),
    [](const ::testing::TestParamInfo<ZustandsgrenzenFall>& info) { return std::string(info.param.name); });

// A blow count below one blow, negative ones included, is cleared on the page; the other three
// determinations still give wL.
TEST(ZustandsgrenzenAuswertungTest, BlowCountsBelowOneBlowAreCleared)
{
    const std::pair<const char*, const char*> faelle[] = {{"-30", ""}, {"-0,4", ""}, {"0,3", ""}, {"0,6", "1"}};
    for (const auto& [getippt, danach] : faelle) {
        ZustandsgrenzenDaten d = beispiel();
        d.schlagzahlen[3] = getippt;
        CalcZustandsgrenzen(d);
        EXPECT_EQ(d.schlagzahlen[3], danach) << getippt;
        if (*danach == '\0')
            EXPECT_EQ(d.ergebnisse[kZgErgWl], "0.431") << getippt;
    }
}

TEST(ZustandsgrenzenAuswertungTest, PlasticityIndexZeroReadsZero)
{
    ZustandsgrenzenDaten d = beispiel();
    fuelleSpalte(d, 0, "10", "140", "110");
    fuelleSpalte(d, 1, "10", "140", "110");
    leereSpalte(d, 2);
    leereSpalte(d, 3);
    d.schlagzahlen = {"15", "40", "", "", "", "", ""};
    for (int c = 10; c <= 12; ++c)
        fuelleSpalte(d, c, "10", "140", "110");
    CalcZustandsgrenzen(d);
    // Ip is formed; only the quotient is not.
    ASSERT_FALSE(d.ergebnisse[kZgErgIp].empty());
    EXPECT_EQ(std::stod(d.ergebnisse[kZgErgIp]), 0.0);
    EXPECT_EQ(d.grafik[13], "");
}

// Equal water contents give a flat flow curve whose slope is only rounding noise: its line runs
// at that water content from N = 15 to N = 40, wherever the noise puts w(15) against the axis.
TEST(ZustandsgrenzenAuswertungTest, FlatFlowCurveRunsFrom15To40)
{
    struct Fall {
        int spalten;
        const char* feucht; // tare 10, dry 20
        const char* w;
    };
    for (const Fall& f :
         {Fall{2, "23.5", "0.350"}, Fall{6, "23.5", "0.350"}, Fall{6, "27", "0.700"}, Fall{7, "23", "0.300"}}) {
        ZustandsgrenzenDaten d;
        for (int c = 0; c < f.spalten; ++c) {
            fuelleSpalte(d, c, "10", f.feucht, "20");
            d.schlagzahlen[static_cast<std::size_t>(c)] = std::to_string(15 + 4 * c);
        }
        CalcZustandsgrenzen(d);
        const std::string w(f.w);
        EXPECT_EQ(d.grafik[4], "15.000@" + w + "@40.000@" + w) << f.spalten << " " << f.w;
        EXPECT_EQ(d.ergebnisse[kZgErgWl], w) << f.spalten << " " << f.w;
    }
}

TEST(ZustandsgrenzenAuswertungTest, EmptyInputsGiveTheFixedItemsOnly)
{
    ZustandsgrenzenDaten d;
    CalcZustandsgrenzen(d);
    EXPECT_EQ(ZustandsgrenzenGrafikText(d),
              std::string(kAchsen) + "|0.00||||||" + kAusroll + "|||||" + kKonsistenz + "||||");
    EXPECT_EQ(d.ergebnisse, (std::array<std::string, kZgErgebnisse>{}));
    EXPECT_TRUE(d.ue.empty());
    EXPECT_TRUE(d.wKorrigiert.empty());
}

// A tare + dry mass typed almost as the tare (20.01) makes one liquid-limit water content 2529
// and the regression's water-content axis thousands of steps long: its labels, stored with the
// protocol in the chart text, must leave the protocol short enough for a record of the measure
// file.
TEST(ZustandsgrenzenAuswertungTest, MistypedMassStillLeavesAProtocolThatCanBeSaved)
{
    ZustandsgrenzenDaten d = beispiel();
    fuelleSpalte(d, 0, "20", "45,3", "20.01");
    CalcZustandsgrenzen(d);
    EXPECT_FALSE(d.ergebnisse[1].empty());
    EXPECT_LT(ZustandsgrenzenGrafikText(d).size(), common::kMaxSatzLaenge / 4);
}

TEST(ZustandsgrenzenAuswertungTest, RecomputesEverythingFromTheInputs)
{
    // A second run on changed inputs leaves nothing of the first.
    ZustandsgrenzenDaten d = beispiel();
    CalcZustandsgrenzen(d);
    for (int c = 0; c < kZgSpalten; ++c)
        leereSpalte(d, c);
    d.md.clear();
    CalcZustandsgrenzen(d);
    EXPECT_EQ(d.ergebnisse, (std::array<std::string, kZgErgebnisse>{}));
    EXPECT_TRUE(d.grafik[2].empty());
    EXPECT_TRUE(d.grafik[4].empty());
    EXPECT_TRUE(d.wMittel.empty());
    EXPECT_TRUE(d.ue.empty());
}

TEST(ZustandsgrenzenAuswertungTest, OverSizeShareOnlyFromADryMass)
{
    const struct {
        const char* md;
        const char* mue;
        const char* ue;
    } faelle[] = {
        {"500", "50", "0.100"}, {"", "50", ""}, {"500", "", ""}, {"0", "50", ""}, {"0,00001", "50", ""},
    };
    for (const auto& f : faelle) {
        ZustandsgrenzenDaten d = beispiel();
        d.md = f.md;
        d.mue = f.mue;
        CalcZustandsgrenzen(d);
        EXPECT_EQ(d.ue, f.ue) << f.md << " " << f.mue;
        // Without a share the mean stands uncorrected.
        EXPECT_EQ(d.wKorrigiert.empty(), d.ue.empty()) << f.md;
    }
}

TEST(ZustandsgrenzenAuswertungTest, MeansAreFormedFromTheShownWaterContents)
{
    // Natural: 25.27 / 20.21 - 1 = 0.250371 -> 0.250 and twice 28.95 / 23.15 - 1 = 0.250540 ->
    // 0.251; the shown ones give 0.752 / 3 = 0.250667 -> 0.251 (the unrounded 0.250484 would
    // give 0.250).
    // Plastic: twice 6.05 / 5.04 - 1 = 0.200397 -> 0.200 and 6.92 / 5.76 - 1 = 0.201389 ->
    // 0.201; the shown ones give 0.601 / 3 = 0.200333 -> 0.200 (the unrounded 0.200728 would
    // give 0.201).
    ZustandsgrenzenDaten d = beispiel();
    fuelleSpalte(d, 7, "10", "35.27", "30.21");
    fuelleSpalte(d, 8, "10", "38.95", "33.15");
    fuelleSpalte(d, 9, "10", "38.95", "33.15");
    fuelleSpalte(d, 10, "10", "16.05", "15.04");
    fuelleSpalte(d, 11, "10", "16.05", "15.04");
    fuelleSpalte(d, 12, "10", "16.92", "15.76");
    d.md.clear();
    CalcZustandsgrenzen(d);
    EXPECT_EQ(d.spalten[7][kZgW], "0.250");
    EXPECT_EQ(d.spalten[8][kZgW], "0.251");
    EXPECT_EQ(d.spalten[12][kZgW], "0.201");
    EXPECT_EQ(d.wMittel, "0.251");
    EXPECT_EQ(d.ergebnisse[kZgErgW], "0.251");
    EXPECT_EQ(d.ergebnisse[kZgErgWp], "0.200");
    EXPECT_EQ(d.grafik[8], "0.200");
}

// A test object's data text as the pages keep it.
class Versuch : public common::CVersuchData {
public:
    const std::string& text() const { return daten_speziell; }
};

TEST(ZustandsgrenzenAuswertungTest, StoresTheFieldLayout)
{
    ZustandsgrenzenDaten d = beispiel();
    CalcZustandsgrenzen(d);
    Versuch v;
    SpeichereZustandsgrenzen(d, v);

    // Field 2: the inputs as normalised.
    EXPECT_EQ(v.GetSpeziellWert(2, 0), "20.00@21.50@19.80@20.40@@@@30.00@31.20@@10.00@10.50@11.00");
    EXPECT_EQ(v.GetSpeziellWert(2, 1), "45.30@48.20@44.90@46.10@@@@80.00@85.70@@18.50@19.30@20.40");
    EXPECT_EQ(v.GetSpeziellWert(2, 2), "37.50@40.10@37.40@38.60@@@@70.00@74.60@@17.10@17.85@18.80");
    EXPECT_EQ(v.GetSpeziellWert(2, 3), "");
    EXPECT_EQ(v.GetSpeziellWert(2, 4), "15@22@29@36");
    EXPECT_EQ(v.GetSpeziellWert(2, 5), "500.00");
    EXPECT_EQ(v.GetSpeziellWert(2, 6), "50.00");
    EXPECT_EQ(v.GetSpeziellWert(2, 7), "0.050");

    // Field 4: copies of the inputs, the w of every column and the results, 6 and 14 unused.
    for (int i = 0; i <= 2; ++i)
        EXPECT_EQ(v.GetSpeziellWert(4, i), v.GetSpeziellWert(2, i)) << i;
    EXPECT_EQ(v.GetSpeziellWert(4, 3), "0.446@0.435@0.426@0.412@@@@0.250@0.256@@0.197@0.197@0.205");
    EXPECT_EQ(v.GetSpeziellWert(4, 4), "15@22@29@36");
    EXPECT_EQ(v.GetSpeziellWert(4, 5), "0.253");
    const char* ergebnisse[] = {"0.253", "0.429", "0.200", "0.229", "0.668", "0.332", ""};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(v.GetSpeziellWert(4, 7 + i), ergebnisse[i]) << 7 + i;
    EXPECT_EQ(v.GetSpeziellWert(4, 6), "");
    EXPECT_EQ(v.GetSpeziellWert(4, 14), "");
    EXPECT_EQ(v.GetSpeziellWert(4, 15), "500.00");
    EXPECT_EQ(v.GetSpeziellWert(4, 16), "50.00");
    EXPECT_EQ(v.GetSpeziellWert(4, 17), "0.050");
    EXPECT_EQ(v.GetSpeziellWert(4, 18), "0.100");
    EXPECT_EQ(v.GetSpeziellWert(4, 19), "0.276");

    // Field 5: the chart text with its "@" kept.
    EXPECT_EQ(v.GetSpeziellFeld(5), ZustandsgrenzenGrafikText(d));

    // Read back, evaluated and stored again: the same text.
    ZustandsgrenzenDaten wieder;
    LadeZustandsgrenzen(v, wieder);
    CalcZustandsgrenzen(wieder);
    Versuch v2;
    SpeichereZustandsgrenzen(wieder, v2);
    EXPECT_EQ(v2.text(), v.text());
    Versuch v3 = v;
    SpeichereZustandsgrenzen(wieder, v3);
    EXPECT_EQ(v3.text(), v.text());
}

TEST(ZustandsgrenzenAuswertungTest, ClipboardLines)
{
    ZustandsgrenzenDaten d = beispiel();
    CalcZustandsgrenzen(d);
    const std::vector<std::string> zeilen = ZustandsgrenzenZwischenablage(d);
    const std::vector<std::string> erwartet{
        "1",
        "20.00|21.50|19.80|20.40|||",
        "45.30|48.20|44.90|46.10|||",
        "37.50|40.10|37.40|38.60|||",
        "15|22|29|36|||",
        "10.00|10.50|11.00||", // plastic limit, columns 10 to 14
        "18.50|19.30|20.40||",
        "17.10|17.85|18.80||",
        "30.00|31.20|", // natural water content, columns 7 to 9
        "80.00|85.70|",
        "70.00|74.60|",
    };
    EXPECT_EQ(zeilen, erwartet);

    // Pasted into an empty page the masses and blow counts come back where they were; the
    // over-size inputs, which the file does not hold, stay as they are.
    ZustandsgrenzenDaten neu;
    neu.md = "123";
    ZustandsgrenzenAusZwischenablage(zeilen, neu);
    EXPECT_EQ(neu.md, "123");
    neu.md = d.md;
    neu.mue = d.mue;
    neu.wue = d.wue;
    CalcZustandsgrenzen(neu);
    EXPECT_EQ(neu.spalten, d.spalten);
    EXPECT_EQ(neu.schlagzahlen, d.schlagzahlen);
    EXPECT_EQ(neu.ergebnisse, d.ergebnisse);

    // Fewer than 11 lines change nothing.
    ZustandsgrenzenDaten kurz;
    ZustandsgrenzenAusZwischenablage({"1", "1|2", "3|4"}, kurz);
    EXPECT_TRUE(kurz.spalten[0][kZgTara].empty());
}

} // namespace
} // namespace pages::classification
