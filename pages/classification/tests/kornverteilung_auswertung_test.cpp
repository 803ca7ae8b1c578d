#include "common/testsupport/nan_inf.h"
#include "common/text_helpers.h"
#include "pages/classification/kornverteilung_auswertung.h"
#include "pages/classification/kornverteilung_baender.h"
#include "testobjects/versuche.h"

#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace pages::classification {
namespace {

// A row: sieve size and mass 1.
struct Sieb {
    std::string weite;
    std::string masse;
};

Siebanalyse mitSieben(const std::vector<Sieb>& siebe, const std::string& einwaage, bool berechnet = true)
{
    Siebanalyse s;
    for (std::size_t r = 0; r < siebe.size(); ++r) {
        s.zeilen[r].weite = siebe[r].weite;
        s.zeilen[r].masse[0] = siebe[r].masse;
    }
    s.einwaage = einwaage;
    s.schaleBerechnet = berechnet;
    return s;
}

std::vector<std::string> spaltenWerte(const Siebanalyse& s, std::string SiebZeile::*feld, int zeilen)
{
    std::vector<std::string> werte;
    for (int r = 0; r < zeilen; ++r) {
        werte.push_back(s.zeilen[static_cast<std::size_t>(r)].*feld);
    }
    return werte;
}

// The sum of pan share and residues as shown, in tenths.
long long summeInZehnteln(const Siebanalyse& s)
{
    long long z = std::llround(common::ParseDouble(s.schaleAnteil) * 10);
    for (const SiebZeile& zeile : s.zeilen) {
        z += std::llround(common::ParseDouble(zeile.rueckstand) * 10);
    }
    return z;
}

using V = std::vector<std::string>;

// Five sieves, 950 g retained of 1000 g: pan 50 g = 5.0 %, residues 10/20/30/25/10 %,
// passing 5.0, 15.0, 35.0, 65.0, 90.0 going up from the finest sieve.
TEST(SiebanalyseTest, ComputedPanContentByHand)
{
    Siebanalyse s = mitSieben({{"0.063", "100"}, {"0.25", "200"}, {"1", "300"}, {"4", "250"}, {"16", "100"}}, "1000");
    const SiebAnzeige a = s.CalcSieblinie({});
    EXPECT_EQ(s.einwaage, "1000.0");
    EXPECT_EQ(s.schaleSumme, "50.0");
    EXPECT_EQ(s.schaleAnteil, "5.0");
    EXPECT_EQ(s.siebverlust, "");
    EXPECT_EQ(spaltenWerte(s, &SiebZeile::summe, 6), (V{"100.0", "200.0", "300.0", "250.0", "100.0", ""}));
    EXPECT_EQ(spaltenWerte(s, &SiebZeile::rueckstand, 6), (V{"10.0", "20.0", "30.0", "25.0", "10.0", ""}));
    EXPECT_EQ(spaltenWerte(s, &SiebZeile::durchgang, 6), (V{"5.0", "15.0", "35.0", "65.0", "90.0", ""}));
    EXPECT_FALSE(a.schaleRot);
    EXPECT_FALSE(a.verlustOrange);
    EXPECT_EQ(common::GetToken(a.kurvenText, '|', 2), "0.063@0.25@1@4@16");
    EXPECT_EQ(common::GetToken(a.kurvenText, '|', 3), "5.0@15.0@35.0@65.0@90.0");
    EXPECT_EQ(common::GetToken(a.kurvenText, '|', 0), kStandardXAchse);
    EXPECT_EQ(common::GetToken(a.kurvenText, '|', 1), kYAchse);
    EXPECT_EQ(common::GetToken(a.kurvenText, '|', 8), "0");
    EXPECT_EQ(common::CountTokens(a.kurvenText, '|'), 13);
}

TEST(SiebanalyseTest, NewProtocolShowsAnEmptyPanAndNoShares)
{
    Siebanalyse s;
    const SiebAnzeige a = s.CalcSieblinie({});
    EXPECT_EQ(s.schaleSumme, "0.0");
    EXPECT_EQ(s.schaleAnteil, "");
    EXPECT_EQ(s.siebverlust, "");
    EXPECT_FALSE(a.rueckstandHinweis);
    for (const SiebZeile& z : s.zeilen) {
        EXPECT_EQ(z.rueckstand, "");
        EXPECT_EQ(z.durchgang, "");
    }
    for (const std::string& e : s.ergebnisse) {
        EXPECT_EQ(e, "");
    }
}

struct PanCase {
    const char* name;
    bool berechnet;
    std::string einwaage;
    std::string schale;
    std::string letzteMasse; // of five sieves, the others 100, 200, 300, 250
    std::string schaleSumme;
    std::string schaleAnteil;
    std::string siebverlust;
    bool rot;
    bool orange;
};

class PanTest : public ::testing::TestWithParam<PanCase> {};

// Computed mode: the pan takes what the sieves leave of "Einwaage"; weighed mode: the
// reference is the pan plus the sieves, and "Einwaage" minus that is the sieve loss.
TEST_P(PanTest, PanShareAndSieveLoss)
{
    const PanCase& c = GetParam();
    Siebanalyse s = mitSieben({{"0.063", "100"}, {"0.25", "200"}, {"1", "300"}, {"4", "250"}, {"16", c.letzteMasse}},
                              c.einwaage, c.berechnet);
    s.schale[0] = c.schale;
    const SiebAnzeige a = s.CalcSieblinie({});
    EXPECT_EQ(s.schaleSumme, c.schaleSumme);
    EXPECT_EQ(s.schaleAnteil, c.schaleAnteil);
    EXPECT_EQ(s.siebverlust, c.siebverlust);
    EXPECT_EQ(a.schaleRot, c.rot);
    EXPECT_EQ(a.verlustOrange, c.orange);
    if (!s.schaleAnteil.empty()) {
        EXPECT_EQ(summeInZehnteln(s), 1000);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PanTest,
                         ::testing::Values(
                             // 1010 g on the sieves of 1000 g: -10 g in the pan, -1.0 % in red.
                             PanCase{"Overfull", true, "1000", "", "160", "-10.0", "-1.0", "", true, false},
                             // The pan masses are cleared in computed mode whatever was typed.
                             PanCase{"TypedPanIgnored", true, "1000", "77", "100", "50.0", "5.0", "", false, false},
                             // 50 + 940 = 990 weighed of 1000: loss 10.0; shares of 990.
                             PanCase{"Weighed", false, "1000", "50", "90", "50.0", "5.1", "10.0", false, false},
                             // A reference of 1010 above "Einwaage" gives a negative loss, shown empty.
                             PanCase{"WeighedNegativeLoss", false, "1000", "70", "90", "70.0", "6.9", "", false, false},
                             // 100.1 g lost is orange, 100.0 g is not.
                             PanCase{"LossOrange", false, "1090.1", "50", "90", "50.0", "5.1", "100.1", false, true},
                             PanCase{"LossAtLimit", false, "1090", "50", "90", "50.0", "5.1", "100.0", false, false},
                             // A difference of exactly zero is 0.0, never -0.0 from binary fractions.
                             PanCase{"ExactZero", true, "950.3", "", "100.3", "0.0", "0.0", "", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Rounded residues that add up to 99.9 or 100.1 with the pan share are corrected on the row
// with the largest total; among equal totals the coarser row takes it.
TEST(SiebanalyseTest, RoundingRemainderGoesToTheLargestRow)
{
    Siebanalyse drei = mitSieben({{"0.5", "100"}, {"1", "100"}, {"2", "100"}, {"8", ""}}, "300");
    drei.CalcSieblinie({});
    EXPECT_EQ(spaltenWerte(drei, &SiebZeile::rueckstand, 4), (V{"33.3", "33.3", "33.4", "0.0"}));
    EXPECT_EQ(spaltenWerte(drei, &SiebZeile::durchgang, 4), (V{"0.0", "33.3", "66.6", "100.0"}));
    EXPECT_EQ(summeInZehnteln(drei), 1000);

    // 16.67 + 16.67 + 66.66 round to 100.1: the 666.6 g row gives 0.1 back.
    Siebanalyse hoch = mitSieben({{"0.5", "166.7"}, {"1", "666.6"}, {"2", "166.7"}}, "1000");
    hoch.CalcSieblinie({});
    EXPECT_EQ(spaltenWerte(hoch, &SiebZeile::rueckstand, 3), (V{"16.7", "66.6", "16.7"}));
    EXPECT_EQ(summeInZehnteln(hoch), 1000);
}

// Without a reference mass nothing was computed, so there is no remainder to hand out: the
// row with the largest total does not show a residue of 100.0.
TEST(SiebanalyseTest, EmptyEinwaageShowsNoResidueAtAll)
{
    Siebanalyse s = mitSieben({{"0.063", "100"}, {"0.25", "200"}, {"1", "300"}}, "");
    s.CalcSieblinie({});
    EXPECT_EQ(s.schaleAnteil, "");
    for (const SiebZeile& z : s.zeilen) {
        EXPECT_EQ(z.rueckstand, "");
        EXPECT_EQ(z.durchgang, "");
    }
    EXPECT_EQ(s.zeilen[2].summe, "300.0");
}

TEST(SiebanalyseTest, ZeroFillFollowsTheCoarsestMassOfAColumn)
{
    std::vector<Sieb> siebe;
    for (const char* w : {"0.063", "0.125", "0.25", "0.5", "1", "2", "4", "8", "16", "31.5"}) {
        siebe.push_back({w, ""});
    }
    Siebanalyse s = mitSieben(siebe, "1000");
    s.zeilen[5].masse[0] = "40";
    s.CalcSieblinie({});
    EXPECT_EQ(spaltenWerte(s, &SiebZeile::summe, 7), (V{"0.0", "0.0", "0.0", "0.0", "0.0", "40.0", ""}));
    for (int r = 0; r < 5; ++r) {
        EXPECT_EQ(s.zeilen[static_cast<std::size_t>(r)].masse[0], "0.0") << r;
        EXPECT_EQ(s.zeilen[static_cast<std::size_t>(r)].masse[1], "") << r;
    }

    s.zeilen[5].masse[0].clear();
    s.CalcSieblinie({});
    for (int r = 0; r < 5; ++r) {
        EXPECT_EQ(s.zeilen[static_cast<std::size_t>(r)].masse[0], "") << r;
    }

    // The two coarsest rows are left as typed: a mass on row 15 does not fill row 14.
    Siebanalyse voll;
    for (int r = 0; r < kSiebe; ++r) {
        voll.zeilen[static_cast<std::size_t>(r)].weite = common::FormatInt(r + 1);
    }
    voll.zeilen[15].masse[0] = "10";
    voll.CalcSieblinie({});
    EXPECT_EQ(voll.zeilen[14].masse[0], "");
    EXPECT_EQ(voll.zeilen[13].masse[0], "");
}

TEST(SiebanalyseTest, ResidueNoticeComesOnceWhenTheTopSieveGetsResidue)
{
    Siebanalyse s = mitSieben({{"0.063", "10"}, {"0.25", "20"}, {"1", "30"}, {"4", "40"}, {"16", ""}}, "1000");
    // The flag starts set: loading a protocol with residue on the top sieve shows nothing.
    s.zeilen[4].masse[0] = "5";
    EXPECT_FALSE(s.CalcSieblinie({}).rueckstandHinweis);

    s.zeilen[4].masse[0].clear();
    EXPECT_FALSE(s.CalcSieblinie({}).rueckstandHinweis);
    s.zeilen[4].masse[0] = "5";
    EXPECT_TRUE(s.CalcSieblinie({}).rueckstandHinweis);
    EXPECT_FALSE(s.CalcSieblinie({}).rueckstandHinweis);

    // With sixteen sieves all holding residue the condition never holds.
    Siebanalyse voll;
    for (int r = 0; r < kSiebe; ++r) {
        voll.zeilen[static_cast<std::size_t>(r)].weite = common::FormatInt(r + 1);
        voll.zeilen[static_cast<std::size_t>(r)].masse[0] = r == 15 ? "" : "1";
    }
    voll.einwaage = "100";
    EXPECT_FALSE(voll.CalcSieblinie({}).rueckstandHinweis);
    voll.zeilen[15].masse[0] = "1";
    EXPECT_FALSE(voll.CalcSieblinie({}).rueckstandHinweis);
}

struct BandCase {
    const char* name;
    std::string minimum;
    std::string maximum;
    std::string abweichung; // of the row with passing 8.0
};

class DeviationTest : public ::testing::TestWithParam<BandCase> {};

// Row 1 (0.25 mm) passes 8.0 % in this sample: 20 g of 1000 in the pan, 60 g on 0.063 mm.
TEST_P(DeviationTest, DeviationFromTheBand)
{
    const BandCase& c = GetParam();
    Siebanalyse s = mitSieben({{"0.063", "60"}, {"0.25", "920"}, {"2", ""}}, "1000");
    s.zeilen[1].minimum = c.minimum;
    s.zeilen[1].maximum = c.maximum;
    s.CalcSieblinie({});
    ASSERT_EQ(s.zeilen[1].durchgang, "8.0");
    EXPECT_EQ(s.zeilen[1].abweichung, c.abweichung);
}

INSTANTIATE_TEST_SUITE_P(Cases, DeviationTest,
                         ::testing::Values(BandCase{"BelowMinimum", "10", "", "-2.0"},
                                           BandCase{"BelowMinimumWithMaximum", "10", "90", "-2.0"},
                                           BandCase{"AboveMaximum", "", "5", "+3.0"},
                                           BandCase{"InsideBand", "5", "90", ""},
                                           BandCase{"EqualToMinimum", "8.0", "", ""},
                                           BandCase{"RoundsToZero", "8.04", "", ""}, BandCase{"NoLimits", "", "", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SiebanalyseTest, RowWithoutPassingIsComparedAsHundred)
{
    // 35.0 % in the pan, 95.0 % pass 2 mm, 100.0 % pass 4 mm; 8 mm, above the sieve after the
    // coarsest residue, has no passing value.
    Siebanalyse s = mitSieben({{"0.063", "600"}, {"2", "50"}, {"4", ""}, {"8", ""}}, "1000");
    s.zeilen[3].minimum = "10";
    s.zeilen[3].maximum = "90";
    s.CalcSieblinie({});
    EXPECT_EQ(spaltenWerte(s, &SiebZeile::durchgang, 4), (V{"35.0", "95.0", "100.0", ""}));
    EXPECT_EQ(s.zeilen[3].abweichung, "+10.0");
}

TEST(SiebanalyseTest, MaximumOfNinetyAndPassingOfNinetyFive)
{
    Siebanalyse s = mitSieben({{"0.063", "100"}, {"2", "850"}, {"4", "50"}}, "1000");
    s.zeilen[2].maximum = "90";
    s.CalcSieblinie({});
    ASSERT_EQ(s.zeilen[2].durchgang, "95.0");
    EXPECT_EQ(s.zeilen[2].abweichung, "+5.0");
}

struct GrenzCase {
    const char* name;
    std::vector<Sieb> siebe;
    std::string grenzkorn;
    std::string erwartet;
};

class BoundaryPassingTest : public ::testing::TestWithParam<GrenzCase> {};

TEST_P(BoundaryPassingTest, InterpolatedAtTheBoundarySize)
{
    const GrenzCase& c = GetParam();
    Siebanalyse s = mitSieben(c.siebe, "100");
    SiebUmfeld u;
    u.grenzkorn = c.grenzkorn;
    s.CalcSieblinie(u);
    EXPECT_EQ(s.grenzDurchgang, c.erwartet);
}

// 20 g in the pan and 20 g on 0.063 mm of 100 g: passing 20.0 at 0.063 mm and 40.0 at 0.25 mm.
// (40 - 20) / (0.25 - 0.063) * (0.125 - 0.063) + 20 = 26.631.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoundaryPassingTest,
    ::testing::Values(GrenzCase{"Between", {{"0.063", "20"}, {"0.25", "60"}, {"2", ""}}, "0.125", "26.63"},
                      // At a sieve: that sieve's passing.
                      GrenzCase{"AtASieve", {{"0.063", "20"}, {"0.25", "60"}, {"2", ""}}, "0.25", "40.00"},
                      // Below the finest sieve: extrapolated from the two finest, 20 - 20/0.187 * 0.023.
                      GrenzCase{"Extrapolated", {{"0.063", "20"}, {"0.25", "60"}, {"2", ""}}, "0.04", "17.54"},
                      // Beyond every sieve: none.
                      GrenzCase{"AboveAll", {{"0.063", "20"}, {"0.25", "60"}, {"2", ""}}, "5", ""},
                      // Two rows of the same size would divide by zero: none.
                      GrenzCase{"EqualSizes", {{"0.125", "20"}, {"0.125", "20"}, {"2", "40"}}, "0.125", ""},
                      // No boundary size (the sedimentation values were cleared): none.
                      GrenzCase{"NoBoundarySize", {{"0.063", "20"}, {"0.25", "60"}, {"2", ""}}, "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SiebanalyseTest, ResultTextsInTheirForms)
{
    testobjects::KORNKENNWERTE e;
    e.d10 = 0.01234;
    e.d60 = 1.0;
    e.d30 = 0;
    e.d85 = 12.345;
    e.U = 81.03;
    e.Cc = 0.98765;
    e.kHazen = 1.7552e-6;
    e.kBeyer = 0;
    e.tonanteil = 0;
    e.langHuder = 33.333;
    EXPECT_EQ(KennwertText(10, e), "0.0123");
    EXPECT_EQ(KennwertText(15, e), "1.0");
    EXPECT_EQ(KennwertText(13, e), "0.0000");
    EXPECT_EQ(KennwertText(16, e), "12.3");
    EXPECT_EQ(KennwertText(11, e), "");
    EXPECT_EQ(KennwertText(6, e), "81.0");
    EXPECT_EQ(KennwertText(7, e), "0.9877");
    EXPECT_EQ(KennwertText(9, e), "1.755e-6");
    EXPECT_EQ(KennwertText(8, e), "");
    EXPECT_EQ(KennwertText(0, e), "0.0");
    EXPECT_EQ(KennwertText(17, e), "33.3");
    EXPECT_EQ(KennwertText(1, e), "");
}

TEST(SiebanalyseTest, ResultsComeFromTheEvaluatedCurve)
{
    Siebanalyse s = mitSieben({{"0.063", "50"}, {"0.25", "150"}, {"1", "300"}, {"4", "300"}, {"16", "150"}}, "1000");
    const SiebAnzeige a = s.CalcSieblinie({});
    testobjects::KORNKENNWERTE e;
    testobjects::CalcKornkennwerte(a.kurvenText, &e);
    for (int k = 0; k < kKennwerte; ++k) {
        EXPECT_EQ(s.ergebnisse[static_cast<std::size_t>(k)], KennwertText(k, e)) << k;
    }
    // Passing 5, 10, 25, 55 and 85 %: d50 lies between 1 and 4 mm, d10 near 0.25 mm and d60
    // between 4 and 16 mm, so U exists.
    EXPECT_FALSE(s.ergebnisse[14].empty());
    EXPECT_FALSE(s.ergebnisse[6].empty());
}

// Whole analyses from masses to the eighteen result texts. The expected texts come from a
// separate implementation of the evaluation (masses to passing values, the grading curve with
// its support points and laboratory spline on 321 points, the sedimentation curve joined below
// the boundary size, shares and Lang & Huder); no value lies within 0.01 of a rounding step.
struct KornGanzerFall {
    const char* name;
    std::vector<Sieb> siebe;
    const char* einwaage;
    std::array<std::string, 4> sedimentation; // items 9 to 12 of the curve text
    std::vector<std::string> durchgaenge;
    const char* grenzDurchgang;
    std::array<std::string, kKennwerte> ergebnisse;
};

class KornGanzerFallTest : public ::testing::TestWithParam<KornGanzerFall> {};

TEST_P(KornGanzerFallTest, ResultTextsOfAWholeAnalysis)
{
    const KornGanzerFall& f = GetParam();
    Siebanalyse s = mitSieben(f.siebe, f.einwaage);
    SiebUmfeld u;
    u.sedimentation = f.sedimentation;
    s.CalcSieblinie(u);
    EXPECT_EQ(spaltenWerte(s, &SiebZeile::durchgang, static_cast<int>(f.durchgaenge.size())), f.durchgaenge);
    EXPECT_EQ(s.grenzDurchgang, f.grenzDurchgang);
    for (int k = 0; k < kKennwerte; ++k) {
        EXPECT_EQ(s.ergebnisse[static_cast<std::size_t>(k)], f.ergebnisse[static_cast<std::size_t>(k)])
            << kennwerte()[static_cast<std::size_t>(k)].name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, KornGanzerFallTest,
    ::testing::Values(
        // 969.4 g on eleven sieves of 1000 g: pan 30.6 g = 3.1 %. Without sedimentation the curve
        // starts at (0.00099 mm, 0 %): no clay or silt share, no Lang & Huder value.
        KornGanzerFall{"SandigerKies",
                       {{"0.063", "42.3"},
                        {"0.125", "61.7"},
                        {"0.25", "88.4"},
                        {"0.5", "120.9"},
                        {"1", "98.2"},
                        {"2", "110.6"},
                        {"4", "135.0"},
                        {"8", "142.8"},
                        {"16", "118.3"},
                        {"31.5", "51.2"},
                        {"63", ""}},
                       "1000.0",
                       {},
                       {"3.1", "7.3", "13.5", "22.3", "34.4", "44.2", "55.3", "68.8", "83.1", "94.9", "100.0"},
                       "7.30",
                       {"", "3.1", "", "41.1", "55.8", "", "29.8", "0.6877", "1.380e-4", "3.415e-4", "0.1716", "0.2839",
                        "0.3345", "0.7772", "2.9", "5.1", "17.7", ""}},
        // A sedimentation taken over at 33.60 % below 0.125 mm: below the boundary size only its
        // curve counts, so the share below 0.063 mm is 29.8 (its curve), not the sieve's 23.2.
        KornGanzerFall{"SchluffigerSandMitSedimentation",
                       {{"0.063", "58.0"},
                        {"0.125", "41.8"},
                        {"0.25", "98.3"},
                        {"0.5", "121.5"},
                        {"1", "76.4"},
                        {"2", "34.2"},
                        {"4", ""}},
                       "560.0",
                       {"33.60@SE-7",
                        "0.125@0.0612@0.0441@0.0318@0.0226@0.0162@0.0116@0.0083@0.0059@0.0042@0.0030@0.0021@0.0014",
                        "@88.20@79.75@70.10@61.30@53.15@45.60@38.80@32.05@26.90@21.20@16.85@12.60",
                        "33.60@29.64@26.80@23.55@20.60@17.86@15.32@13.04@10.77@9.04@7.12@5.66@4.23"},
                       {"23.2", "33.6", "41.1", "58.7", "80.3", "93.9", "100.0"},
                       "33.60",
                       {"5.5", "29.8", "24.3", "64.1", "6.1", "", "102.8", "1.6134", "9.408e-8", "2.984e-7", "0.0051",
                        "0.0111", "0.0145", "0.0653", "0.3622", "0.5212", "1.2", "35.2"}}),
    [](const ::testing::TestParamInfo<KornGanzerFall>& i) { return std::string(i.param.name); });

TEST(SiebanalyseTest, PanModeRemembersThePanMasses)
{
    Siebanalyse s = mitSieben({{"0.063", "100"}, {"2", "800"}}, "1000", false);
    s.schale = {"50", "", ""};
    s.UpdateSchaleninhalt();
    s.CalcSieblinie({});
    EXPECT_EQ(s.schale[0], "50.0");

    s.schaleBerechnet = true;
    s.UpdateSchaleninhalt();
    s.CalcSieblinie({});
    EXPECT_EQ(s.schale[0], "");
    EXPECT_EQ(s.schaleSumme, "100.0");

    s.schaleBerechnet = false;
    s.UpdateSchaleninhalt();
    s.CalcSieblinie({});
    EXPECT_EQ(s.schale[0], "50.0");
    EXPECT_EQ(s.siebverlust, "50.0");
}

TEST(SiebanalyseTest, TowerChoiceMovesMassesWithTheirSieves)
{
    Siebanalyse s = mitSieben({{"0.063", "10"}, {"0.25", "20"}, {"2", "30"}}, "100");
    s.zeilen[1].masse[2] = "7";
    EXPECT_EQ(s.SiebturmText(), "0.063|0.25|2|" + std::string(13, '|'));
    s.SiebturmUebernehmen("0.125|0.25|1|2");
    EXPECT_EQ(spaltenWerte(s, &SiebZeile::weite, 5), (V{"0.125", "0.25", "1", "2", ""}));
    EXPECT_EQ(s.zeilen[0].masse[0], "");
    EXPECT_EQ(s.zeilen[1].masse[0], "20");
    EXPECT_EQ(s.zeilen[1].masse[2], "7");
    EXPECT_EQ(s.zeilen[2].masse[0], "");
    EXPECT_EQ(s.zeilen[3].masse[0], "30");
}

TEST(SiebanalyseTest, LimitDisplayColumns)
{
    EXPECT_EQ(MinMaxSpalten(0, 70), (std::array<int, 4>{0, 20, 40, 70}));
    EXPECT_EQ(MinMaxSpalten(0, 75), (std::array<int, 4>{0, 20, 40, 75}));
    EXPECT_EQ(MinMaxSpalten(5, 75), (std::array<int, 4>{5, 25, 45, 75}));
}

TEST(SiebanalyseTest, ScreenOrderStartsWithUAndTheDValues)
{
    std::vector<int> reihenfolge;
    for (int p = 0; p < kKennwerte; ++p) {
        reihenfolge.push_back(kennwertAnPosition(p));
    }
    EXPECT_EQ(reihenfolge, (std::vector<int>{6, 10, 11, 12, 13, 14, 15, 16, 1, 0, 2, 3, 4, 5, 17, 7, 8, 9}));
}

} // namespace
} // namespace pages::classification

namespace pages::classification {
namespace {

// Masses beyond any scale give no value rather than "inf".
TEST(SiebanalyseTest, MassesBeyondAnyScaleShowNoValue)
{
    Siebanalyse s = mitSieben({{"0.063", "1e308"}, {"0.25", "1e308"}, {"1", "10"}}, "1e308");
    s.CalcSieblinie({});
    auto endlich = [](const std::string& t) { EXPECT_FALSE(testsupport::zeigtNanOderInf(t)) << t; };
    endlich(s.schaleSumme);
    endlich(s.schaleAnteil);
    for (const SiebZeile& z : s.zeilen) {
        endlich(z.summe);
        endlich(z.rueckstand);
        endlich(z.durchgang);
    }
}

} // namespace
} // namespace pages::classification
