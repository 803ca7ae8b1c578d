#include "pages/classification/glueverlust_auswertung.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace pages::classification {
namespace {

struct Tiegel {
    const char* m1;
    const char* m2;
    const char* m3;
    const char* m4;
    const char* vgl;
};

struct GlueverlustFall {
    const char* name;
    std::vector<Tiegel> spalten; // inputs and the expected m4 and Vgl
    std::string mittel;
};

class GlueverlustFallTest : public ::testing::TestWithParam<GlueverlustFall> {};

TEST_P(GlueverlustFallTest, MassLossLossOnIgnitionAndMean)
{
    const GlueverlustFall& f = GetParam();
    GlueverlustDaten d;
    for (std::size_t c = 0; c < f.spalten.size(); ++c) {
        d.werte[c][kGvM1] = f.spalten[c].m1;
        d.werte[c][kGvM2] = f.spalten[c].m2;
        d.werte[c][kGvM3] = f.spalten[c].m3;
        d.werte[c][kGvM4] = d.werte[c][kGvVgl] = "alt";
    }
    d.mittelwert = "alt";
    CalcGlueverlustWerte(d);
    for (std::size_t c = 0; c < kGlueverlustSpalten; ++c) {
        EXPECT_EQ(d.werte[c][kGvM4], c < f.spalten.size() ? f.spalten[c].m4 : "") << c;
        EXPECT_EQ(d.werte[c][kGvVgl], c < f.spalten.size() ? f.spalten[c].vgl : "") << c;
    }
    EXPECT_EQ(d.mittelwert, f.mittel);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, GlueverlustFallTest,
    ::testing::Values(
        // 0.5 / 7 = 0.0714 and 0.5 / 9 = 0.0556: the mean of the unrounded values is 0.0635,
        // 0.063 (the shown ones would give 0.064).
        GlueverlustFall{
            "Beispiel", {{"10", "17", "16.5", "0.50", "0.071"}, {"10,00", "19", "18.5", "0.50", "0.056"}}, "0.063"},
        GlueverlustFall{"Leer", {{"", "", "", "", ""}}, ""},
        // m1 missing: m4 shows, Vgl does not, and the column does not count.
        GlueverlustFall{"OhneM1", {{"", "17", "16.5", "0.50", ""}, {"10", "19", "18.5", "0.50", "0.056"}}, "0.056"},
        // m2 equal to m3: m4 is 0.00 and Vgl 0.000, which counts.
        GlueverlustFall{
            "OhneVerlust", {{"10", "17", "17.00", "0.00", "0.000"}, {"10", "19", "18.5", "0.50", "0.056"}}, "0.028"},
        // m3 above m2, and m1 above m2: negative results count.
        GlueverlustFall{
            "Negativ", {{"10", "17", "17.5", "-0.50", "-0.071"}, {"20", "17", "16.5", "0.50", "-0.167"}}, "-0.119"},
        // A loss just below zero: -0.01 / 100 reads "-0.000", as "%.3f" writes it.
        GlueverlustFall{"FastNull", {{"0", "100", "100.01", "-0.01", "-0.000"}}, "-0.000"},
        // No sample (m2 equal to m1): no Vgl, out of the mean.
        GlueverlustFall{"OhneProbe", {{"10", "10", "9.5", "0.50", ""}}, ""}),
    [](const ::testing::TestParamInfo<GlueverlustFall>& i) { return std::string(i.param.name); });

TEST(GlueverlustTest, InputsAreNormalisedAndCrucibleNumbersKept)
{
    GlueverlustDaten d;
    d.werte[0] = {"T 12", "10", "17,5", "x", "", ""};
    CalcGlueverlustWerte(d);
    EXPECT_EQ(d.werte[0][kGvTiegel], "T 12");
    EXPECT_EQ(d.werte[0][kGvM1], "10.00");
    EXPECT_EQ(d.werte[0][kGvM2], "17.50");
    EXPECT_EQ(d.werte[0][kGvM3], "0.00");
}

TEST(GlueverlustTest, StoredFieldAndClipboard)
{
    GlueverlustDaten d;
    LadeGlueverlust(d, "{}{}{T1@T2|10.00|17.00@19.00|16.50|0.50|0.071}");
    EXPECT_EQ(d.werte[1][kGvTiegel], "T2");
    EXPECT_EQ(d.werte[1][kGvM2], "19.00");
    EXPECT_EQ(d.werte[0][kGvM4], ""); // computed rows are not read

    const auto zeilen = GlueverlustZwischenablage(d);
    ASSERT_EQ(zeilen.size(), 5u);
    EXPECT_EQ(zeilen[2], "10.00||||");
    EXPECT_EQ(zeilen[3], "17.00|19.00|||");
    EXPECT_EQ(zeilen[4], "16.50||||");

    GlueverlustEinfuegen(d, {"1", "GV", "1", "2", "3|4"});
    EXPECT_EQ(d.werte[0][kGvM1], "1");
    EXPECT_EQ(d.werte[1][kGvM2], "");
    EXPECT_EQ(d.werte[1][kGvM3], "4");
    EXPECT_EQ(d.werte[1][kGvTiegel], "T2");
    GlueverlustEinfuegen(d, {"1", "GV", "9", "9"}); // four lines: nothing
    EXPECT_EQ(d.werte[0][kGvM1], "1");
}

} // namespace
} // namespace pages::classification
