/*
 * Checks the filter-stability evaluation of three grain-size curves, with the soil at index 0 and
 * the two filters after it. CalcFilterstabilitaet works in place on one TerzaghiDaten: it rewrites
 * the inputs in display form, derives four times d15 and four times d85 from the rewritten values,
 * judges neighbouring curves against each other and assembles the chart text. Storing comes after
 * that calculation, because the protocol receives the rounded inputs together with the results. An
 * undetermined diameter travels through as an empty string and leaves whatever depends on it
 * empty.
 */
#include "common/protokoll.h"
#include "common/text_helpers.h"
#include "pages/classification/terzaghi_auswertung.h"

#include <gtest/gtest.h>
#include <string>

namespace pages::classification {
namespace {

// The result has no label and no sieve rows, so assigning it to a curve also discards those
// already entered there.
TerzaghiKurve kurve(const char* d15, const char* d50, const char* d85)
{
    TerzaghiKurve k;
    k.d15 = d15;
    k.d50 = d50;
    k.d85 = d85;
    return k;
}

// The diameters are indexed by curve. The results run pairwise: retention then permeability for
// soil against filter 1, then the same two for filter 1 against filter 2. An empty result means
// not judged, which differs from kNichtErfuellt.
struct Bedingungen {
    const char* name;
    std::array<const char*, 3> d15;
    std::array<const char*, 3> d85;
    std::array<const char*, 4> ergebnis;
};

class TerzaghiBedingungTest : public ::testing::TestWithParam<Bedingungen> {};

TEST_P(TerzaghiBedingungTest, RetentionAndPermeability)
{
    const Bedingungen& f = GetParam();
    TerzaghiDaten d;
    // d50 stays empty in every case, so the expected verdicts also show that no condition depends
    // on it.
    for (std::size_t k = 0; k < 3; ++k)
        d.kurven[k] = kurve(f.d15[k], "", f.d85[k]);
    CalcFilterstabilitaet(d);
    for (std::size_t b = 0; b < 4; ++b)
        EXPECT_EQ(d.ergebnis[b], f.ergebnis[b]) << "condition " << b;
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, TerzaghiBedingungTest,
    ::testing::Values(
        // Soil d85 0.25 -> A' 1.000 >= filter 1 d15 1.0 (equal meets it); soil A 0.2 <= 1.0.
        // Filter 1 d85 3.1 -> A' 12.4 >= 4.5; filter 1 A 4.0 <= 4.5.
        Bedingungen{
            "AlleErfuellt", {"0.05", "1", "4.5"}, {"0.25", "3.1", "9"}, {kErfuellt, kErfuellt, kErfuellt, kErfuellt}},
        // Soil A' 0.8 < 1.0; filter 1 A 4.0 > 3.999.
        Bedingungen{"Verfehlt",
                    {"0.05", "1", "3.999"},
                    {"0.2", "3.1", "9"},
                    {kNichtErfuellt, kErfuellt, kErfuellt, kNichtErfuellt}},
        // The soil's d15 undetermined: its permeability is not judged; filter 2 missing.
        Bedingungen{"OhneBodenD15", {"", "1", ""}, {"0.25", "3.1", ""}, {kErfuellt, "", "", ""}},
        // The shown 3-decimal values are compared: soil A' 4 * 0.250 = 1.000 and filter 1
        // d15 1.000 meet the retention condition (0.99996 against 1.0004 would not); soil
        // A 1.000 equal to filter 1 d15 meets the permeability condition.
        Bedingungen{"GleichNachRundung", {"0.25", "1.0004", ""}, {"0.24999", "", ""}, {kErfuellt, kErfuellt, "", ""}},
        Bedingungen{"NichtsGeladen", {"", "", ""}, {"", "", ""}, {"", "", "", ""}}),
    [](const auto& info) { return std::string(info.param.name); });

// The factor is applied to the rounded diameter: 0.0125 becomes 0.013 and then 0.052, where the
// unrounded value would give 0.050. The first input also shows a comma read as the decimal point.
TEST(TerzaghiTest, FactorsFourAndEmptyWithoutDiameter)
{
    TerzaghiDaten d;
    d.kurven[0] = kurve("0,0125", "0.1", "0.2");
    d.kurven[1] = kurve("", "", "1.2345");
    CalcFilterstabilitaet(d);
    EXPECT_EQ(d.kurven[0].d15, "0.013");
    EXPECT_EQ(d.kurven[0].a, "0.052");
    EXPECT_EQ(d.kurven[0].aStrich, "0.800");
    EXPECT_EQ(d.kurven[1].a, "");
    EXPECT_EQ(d.kurven[1].d85, "1.235"); // half away from zero
    EXPECT_EQ(d.kurven[1].aStrich, "4.940");
    EXPECT_EQ(d.kurven[2].a, "");
    EXPECT_EQ(d.kurven[2].aStrich, "");
}

TEST(TerzaghiTest, ChartTextCurvesCutAtFirstEmptyRowAndMarkers)
{
    TerzaghiDaten d;
    // The sixth row has a sieve but no passing value, so the curve ends at sieve 1 and the
    // complete row 4/100 after the gap is not drawn.
    const char* siebe[] = {"0.063", "0.125", "0.25", "0.5", "1", "2", "4"};
    const char* durch[] = {"5", "12.34", "30", "55", "80", "", "100"};
    for (std::size_t j = 0; j < 7; ++j) {
        d.kurven[0].sieb[j] = siebe[j];
        d.kurven[0].durchgang[j] = durch[j];
    }
    d.kurven[1].sieb[0] = "2.0";
    d.kurven[1].durchgang[0] = "10";
    // The braces replace the whole curve, so label and rows are passed through again; the strings
    // after them are d15, d50, d85, a and aStrich.
    d.kurven[0] = {d.kurven[0].label, d.kurven[0].sieb, d.kurven[0].durchgang, "0.1", "", "0.6", "", ""};
    d.kurven[1].d15 = "1";
    d.marker = {true, false};
    CalcFilterstabilitaet(d);
    EXPECT_EQ(d.kurven[0].durchgang[1], "12.3");
    // Tokens 4 to 7 are empty and token 8 is the head flag. In the last token each curve has its
    // marker switch, then a and aStrich; filter 1 keeps its 4.000 although its switch is 0.
    EXPECT_EQ(d.diagramm, std::string(kTerzaghiXAchse) + "|" + kTerzaghiYAchse +
                              "|(0.063@0.125@0.25@0.5@1),(2),()|(5.0@12.3@30.0@55.0@80.0),(10.0),()|||||0|"
                              "(1@0.400@2.400),(0@4.000@),(0@@)");

    // The x labels and the head flag stay as they were.
    common::SetToken(d.diagramm, '|', 0, "0.06@0.063@20");
    common::SetToken(d.diagramm, '|', 8, "1");
    CalcFilterstabilitaet(d);
    EXPECT_EQ(common::GetToken(d.diagramm, '|', 0), "0.06@0.063@20");
    EXPECT_EQ(common::GetToken(d.diagramm, '|', 8), "1");
}

// The three curve positions stay in the text even when empty, so a curve's place does not depend
// on which others are loaded.
TEST(TerzaghiTest, NothingLoadedGivesDefaultAxesAndNoCurves)
{
    TerzaghiDaten d;
    CalcFilterstabilitaet(d);
    EXPECT_EQ(d.diagramm,
              std::string(kTerzaghiXAchse) + "|" + kTerzaghiYAchse + "|(),(),()|(),(),()|||||0|(0@@),(0@@),(0@@)");
}

TEST(TerzaghiTest, StoreAndLoadKeepTheLayout)
{
    TerzaghiDaten d;
    d.kurven[1].label = "KV-3";
    d.kurven[1].sieb[0] = "0.063";
    d.kurven[1].durchgang[0] = "4.5";
    d.kurven[1].sieb[20] = "63";
    d.kurven[1].durchgang[20] = "100";
    d.kurven[0] = kurve("0.05", "0.12", "0.25");
    // Set singly, because assigning kurve() here would wipe the label and sieve rows entered
    // above.
    d.kurven[1].d15 = "1";
    d.marker = {true, true};
    CalcFilterstabilitaet(d);
    common::CProtokoll v;
    SpeichereTerzaghi(d, v);
    // Field 2 interleaves sieve and passing, so row 20 lands at 40 and 41; field 4 keeps them in
    // separate lists indexed by row.
    EXPECT_EQ(v.GetSpeziellUnterwert(2, 2, 0), "0.063");
    EXPECT_EQ(v.GetSpeziellUnterwert(2, 2, 1), "4.5");
    EXPECT_EQ(v.GetSpeziellUnterwert(2, 2, 40), "63");
    EXPECT_EQ(v.GetSpeziellUnterwert(2, 2, 41), "100.0");
    EXPECT_EQ(v.GetSpeziellUnterwert(2, 4, 0), "0.050");
    EXPECT_EQ(v.GetSpeziellUnterwert(2, 4, 4), "1");
    EXPECT_EQ(v.GetSpeziellUnterwert(2, 6, 4), "0"); // filter 2 has no markers
    EXPECT_EQ(v.GetSpeziellUnterwert(2, 5, 5), "KV-3");
    EXPECT_EQ(v.GetSpeziellUnterwert(4, 2, 0), "0.063");
    EXPECT_EQ(v.GetSpeziellUnterwert(4, 3, 20), "100.0");
    EXPECT_EQ(v.GetSpeziellUnterwert(4, 6, 4), "0.200");
    EXPECT_EQ(v.GetSpeziellUnterwert(4, 6, 5), "1.000");
    EXPECT_EQ(v.GetSpeziellUnterwert(4, 7, 6), "KV-3");
    EXPECT_EQ(v.GetSpeziellUnterwert(4, 14, 0), kErfuellt);
    // Filter 1 has no d85, so its retention against filter 2 cannot be judged.
    EXPECT_EQ(v.GetSpeziellUnterwert(4, 14, 2), "");
    EXPECT_EQ(v.GetSpeziellFeld(5), d.diagramm);

    TerzaghiDaten zurueck;
    LadeTerzaghi(zurueck, v.GetDatenSpeziell());
    // The chart and verdicts are compared after a fresh calculation, so their equality shows that
    // the stored inputs suffice to rebuild them.
    CalcFilterstabilitaet(zurueck);
    EXPECT_EQ(zurueck.diagramm, d.diagramm);
    EXPECT_EQ(zurueck.ergebnis, d.ergebnis);
    EXPECT_EQ(zurueck.kurven[1].label, "KV-3");
    EXPECT_EQ(zurueck.marker, d.marker);
}

struct Achse {
    const char* von;
    const char* bis;
    const char* labels;
};

TEST(TerzaghiTest, AxisLabelsFromTheSieveList)
{
    // The axis consists of both bounds and the listed sieves between them. 0.06 and 0.063 are
    // 0.003 apart, so both stay, while 0.3 to 0.4 encloses no sieve and leaves just the bounds.
    const Achse faelle[] = {
        {"0.06", "20", "0.06@0.063@0.125@0.25@0.5@1@2@4@8@20"},
        {"0.02", "90", "0.02@0.063@0.125@0.25@0.5@1@2@4@8@22.4@32@63@90"},
        // Within 0.0001 of a sieve the bound is that sieve; within 0.001 above the last, too.
        {"0.06295", "8.0005", "0.063@0.125@0.25@0.5@1@2@4@8"},
        {"0.5", "100", "0.5@1@2@4@8@22.4@32@63@90@100"},
        {"0.3", "0.4", "0.3@0.4"},
    };
    for (const Achse& f : faelle)
        EXPECT_EQ(TerzaghiAchse(f.von, f.bis), f.labels) << f.von << " " << f.bis;
}

} // namespace
} // namespace pages::classification
