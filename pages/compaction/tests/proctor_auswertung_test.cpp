#include "common/massnahmen_datei.h"
#include "common/testsupport/nan_inf.h"
#include "common/text_helpers.h"
#include "pages/compaction/proctor_auswertung.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace pages::compaction {
namespace {

using common::ParseDouble;

template <std::size_t N> std::string liste(const std::array<std::string, N>& t)
{
    std::string s;
    for (std::size_t i = 0; i < N; ++i)
        s += (i ? "@" : "") + t[i];
    return s;
}

// A mould of 100 mm and 4000 g and one specimen per call of setzeSpalte().
ProctorDaten leer()
{
    ProctorDaten d;
    d.zylinder[kForm] = "A";
    d.zylinder[kMasse] = "4000";
    d.zylinder[kDurchmesser] = "100";
    d.zylinder[kZylinderHoehe] = "120";
    d.korndichte = "2.65";
    for (auto& t : d.messwerte[kZylinder])
        t = "4000";
    return d;
}

void setzeSpalte(ProctorDaten& d, int c, const std::string& tara, const std::string& trocken, const std::string& feucht,
                 const std::string& hoehe, const std::string& zylFeucht)
{
    d.messwerte[kTara][c] = tara;
    d.messwerte[kTaraTrocken][c] = trocken;
    d.messwerte[kTaraFeucht][c] = feucht;
    d.messwerte[kHoehe][c] = hoehe;
    d.messwerte[kZylinderFeucht][c] = zylFeucht;
}

// A point (w, rho_d) made from masses: tare 0, dry 100, wet 100 (1 + w); height 120 mm gives
// V = 942.5 cm3 and the wet mass rho_d (1 + w) V.
void punkt(ProctorDaten& d, int c, double w, double rhoD)
{
    const double rhoF = std::round(rhoD * (1 + w) * 1000) / 1000;
    setzeSpalte(d, c, "0", "100", common::FormatDouble(100 * (1 + w), 3), "120",
                common::FormatDouble(4000 + rhoF * 942.5, 3));
}

// Five points symmetric about (0.12, 1.84).
void fuenfPunkte(ProctorDaten& d)
{
    punkt(d, 0, 0.08, 1.70);
    punkt(d, 1, 0.10, 1.80);
    punkt(d, 2, 0.12, 1.84);
    punkt(d, 3, 0.14, 1.80);
    punkt(d, 4, 0.16, 1.70);
}

void erwarteKeinInfNan(const ProctorDaten& d)
{
    auto pruefe = [](const std::string& t) { EXPECT_FALSE(testsupport::zeigtNanOderInf(t)) << t; };
    for (const auto* zeile : {&d.volumen, &d.feuchtdichte, &d.trockendichte, &d.porenanteil, &d.luftporen,
                              &d.wKorrigiert, &d.rhoKorrigiert, &d.zylinderTrocken, &d.messwerte[kWassergehalt]})
        for (const auto& t : *zeile)
            pruefe(t);
    for (const auto& t : d.ergebnisse.w)
        pruefe(t);
    for (const auto& t : d.ergebnisse.rho)
        pruefe(t);
    for (const auto& t : d.ergebnisse.n)
        pruefe(t);
    for (const auto& t : d.ergebnisse.na)
        pruefe(t);
    pruefe(ProctorGrafikText(d.kurve));
    for (const auto& t : ProctorKennwerte(d))
        pruefe(t);
}

TEST(ProctorAuswertungTest, OneColumnComputedByHand)
{
    ProctorDaten d = leer();
    setzeSpalte(d, 0, "20", "120,0", " 132.5 ", "120", "5885");
    CalcProctorWerte(d);
    EXPECT_EQ(d.messwerte[kTaraTrocken][0], "120.0");
    EXPECT_EQ(d.messwerte[kWassergehalt][0], "0.125"); // 112.5 / 100 - 1
    EXPECT_EQ(d.volumen[0], "942.5");                  // 942.477... rounded before use
    EXPECT_EQ(d.feuchtdichte[0], "2.000");             // 1885 / 942.5
    EXPECT_EQ(d.trockendichte[0], "1.778");            // 2.000 / 1.125
    EXPECT_EQ(d.zylinderTrocken[0], "5675.6");         // 4000 + 942.5 * 1.7778
    EXPECT_EQ(d.porenanteil[0], "0.329");              // 1 - 1.7778 / 2.65
    EXPECT_EQ(d.luftporen[0], "0.107");                // 0.3291 - 0.125 * 1.7778
    EXPECT_TRUE(d.wKorrigiert[0].empty());
    // One point: a chart with points but no Proctor density, and an empty density axis.
    EXPECT_TRUE(d.hatPunkte);
    EXPECT_EQ(d.kurve.punkteW, "0.125");
    EXPECT_EQ(d.kurve.punkteRho, "1.778");
    EXPECT_EQ(d.kurve.achseW, "0.12@0.14");
    EXPECT_EQ(d.kurve.achseRho, "");
    EXPECT_EQ(d.kurve.saettigungW, "0.000@0.100@0.150@0.200@0.250@0.300@0.350@0.400@0.450@0.500");
    EXPECT_EQ(common::GetToken(d.kurve.saettigungRho, '@', 0), "2.650");
    EXPECT_EQ(common::GetToken(d.kurve.saettigungRho, '@', 1), "2.095"); // 2.65 / 1.265
    EXPECT_TRUE(d.ergebnisse.rho[0].empty());
    EXPECT_FALSE(d.wOpt);
}

TEST(ProctorAuswertungTest, MissingInputsEndTheColumnEarly)
{
    ProctorDaten d = leer();
    setzeSpalte(d, 0, "20", "120", "132.5", "", "5885"); // no height
    setzeSpalte(d, 1, "20", "120", "132.5", "120", "");  // no mould + wet mass
    CalcProctorWerte(d);
    EXPECT_EQ(d.messwerte[kWassergehalt][0], "0.125");
    EXPECT_TRUE(d.volumen[0].empty());
    EXPECT_EQ(d.volumen[1], "942.5");
    EXPECT_TRUE(d.feuchtdichte[1].empty());
    EXPECT_TRUE(d.trockendichte[1].empty());
    EXPECT_FALSE(d.hatPunkte);
    EXPECT_TRUE(d.kurve.punkteW.empty());
}

struct Division {
    const char* name;
    const char* d1;
    const char* tara;
    const char* trocken;
    const char* w; // manual water content when set
    bool erwarteW, erwarteRhoF, erwarteRhoD;
};

class ProctorDivisionTest : public ::testing::TestWithParam<Division> {};

TEST_P(ProctorDivisionTest, LeavesTheResultEmpty)
{
    const Division& f = GetParam();
    ProctorDaten d = leer();
    d.zylinder[kDurchmesser] = f.d1;
    setzeSpalte(d, 0, f.tara, f.trocken, "132.5", "120", "5885");
    if (*f.w) {
        d.manuellerWassergehalt = true;
        d.messwerte[kWassergehalt][0] = f.w;
    }
    d.ueberkorn = "0.1";
    d.wUeberkorn = "0.02";
    d.rhoUeberkorn = "2.7";
    CalcProctorWerte(d);
    EXPECT_EQ(!d.messwerte[kWassergehalt][0].empty(), f.erwarteW);
    EXPECT_EQ(!d.feuchtdichte[0].empty(), f.erwarteRhoF);
    EXPECT_EQ(!d.trockendichte[0].empty(), f.erwarteRhoD);
    if (!f.erwarteRhoD) {
        EXPECT_TRUE(d.rhoKorrigiert[0].empty());
        EXPECT_TRUE(d.zylinderTrocken[0].empty());
        EXPECT_FALSE(d.hatPunkte);
    }
    erwarteKeinInfNan(d);
}

INSTANTIATE_TEST_SUITE_P(Faelle, ProctorDivisionTest,
                         ::testing::Values(Division{"MouldVolumeZero", "", "20", "120", "", true, false, false},
                                           Division{"DryMassZero", "100", "20", "20", "", false, true, false},
                                           Division{"WaterContentMinusOne", "100", "", "", "-1", true, true, false},
                                           Division{"Regular", "100", "20", "120", "", true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ProctorAuswertungTest, CurveMaximumLevelsAndResults)
{
    ProctorDaten d = leer();
    fuenfPunkte(d);
    CalcProctorWerte(d);
    ASSERT_EQ(d.kurve.punkteRho, "1.700@1.800@1.840@1.800@1.700");
    const auto& e = d.ergebnisse;
    const double rhoPr = ParseDouble(e.rho[0]);
    const double wOpt = ParseDouble(e.w[0]);
    // The curve runs through the points and is symmetric about the middle one.
    EXPECT_NEAR(rhoPr, 1.84, 0.005);
    EXPECT_NEAR(wOpt, 0.12, 0.001);
    EXPECT_EQ(e.rho[1], common::FormatDouble(0.98 * *d.rhoPr, 3));
    EXPECT_EQ(e.rho[2], common::FormatDouble(0.97 * *d.rhoPr, 3));
    EXPECT_EQ(e.rho[3], common::FormatDouble(0.95 * *d.rhoPr, 3));
    EXPECT_EQ(e.n[0], common::FormatDouble(1 - *d.rhoPr / 2.65, 3));
    EXPECT_EQ(e.n[3], common::FormatDouble(1 - 0.95 * *d.rhoPr / 2.65, 3));
    EXPECT_EQ(e.na[0], common::FormatDouble(1 - *d.rhoPr / 2.65 - *d.wOpt * *d.rhoPr, 3));
    // Each level is crossed once on each side, the lower levels further out, symmetrically.
    for (int s = 0; s < 3; ++s) {
        const double trocken = ParseDouble(e.w[1 + 2 * s]);
        const double nass = ParseDouble(e.w[2 + 2 * s]);
        EXPECT_LT(trocken, wOpt);
        EXPECT_GT(nass, wOpt);
        EXPECT_NEAR(trocken + nass, 2 * wOpt, 0.002);
        EXPECT_FALSE(e.na[1 + 2 * s].empty());
        if (s > 0) {
            EXPECT_LT(trocken, ParseDouble(e.w[2 * s - 1]));
            EXPECT_GT(nass, ParseDouble(e.w[2 * s]));
        }
    }
    // The 95 % level 1.748 lies between the points 1.70 and 1.80 on both sides.
    EXPECT_GT(ParseDouble(e.w[5]), 0.08);
    EXPECT_LT(ParseDouble(e.w[5]), 0.10);
    EXPECT_EQ(d.kurve.achseW, "0.08@0.10@0.12@0.14@0.16");
    EXPECT_EQ(common::GetToken(d.kurve.achseRho, '@', 0), "1.70");
    const auto kennwerte = ProctorKennwerte(d);
    EXPECT_EQ(kennwerte[3], "2.650");
    EXPECT_EQ(kennwerte[4], e.w[0]);
    EXPECT_EQ(kennwerte[5], e.rho[0]);
    EXPECT_EQ(kennwerte[6], "");
    EXPECT_EQ(kennwerte[0], "");

    // An evaluation that finds no maximum leaves no key result of an earlier one: the reference
    // list of Proctor tests must not offer a density that the protocol no longer shows. Two
    // points are left, then none.
    for (std::size_t c = 2; c < d.messwerte[kHoehe].size(); ++c)
        d.messwerte[kHoehe][c].clear();
    CalcProctorWerte(d);
    EXPECT_TRUE(d.ergebnisse.rho[0].empty());
    EXPECT_EQ(liste(ProctorKennwerte(d)), "@@@2.650@@@@");
    for (auto& h : d.messwerte[kHoehe])
        h.clear();
    CalcProctorWerte(d);
    EXPECT_EQ(liste(ProctorKennwerte(d)), "@@@2.650@@@@");
}

TEST(ProctorAuswertungTest, OverSizeCorrectionOfColumnsAndResults)
{
    ProctorDaten d = leer();
    setzeSpalte(d, 0, "20", "120", "132.5", "120", "5885");
    d.ueberkorn = "0,2";
    d.wUeberkorn = "0.02";
    d.rhoUeberkorn = "2.7";
    CalcProctorWerte(d);
    EXPECT_TRUE(d.korrektur);
    EXPECT_EQ(d.wKorrigiert[0], "0.104");   // 0.125 - 0.105 * 0.2
    EXPECT_EQ(d.rhoKorrigiert[0], "1.908"); // 0.8 * 1.7778 + 0.9 * 0.2 * 2.7
    EXPECT_EQ(d.porenanteil[0], "0.280");   // 1 - 1.9082 / 2.65
    EXPECT_EQ(d.kurve.punkteW, "0.104");
    EXPECT_EQ(d.kurve.unkorrigiertW, "0.125");

    ProctorDaten k = leer();
    fuenfPunkte(k);
    k.ueberkorn = "0.2";
    k.wUeberkorn = "0.02";
    k.rhoUeberkorn = "2.7";
    CalcProctorWerte(k);
    ASSERT_TRUE(k.rhoPr && k.rhoPrKorrigiert);
    EXPECT_NEAR(*k.rhoPrKorrigiert, 0.8 * *k.rhoPr + 0.486, 1e-12);
    EXPECT_NEAR(*k.wOptKorrigiert, 0.8 * *k.wOpt + 0.2 * 0.02, 1e-12);
    EXPECT_EQ(k.ergebnisse.rho[0], common::FormatDouble(*k.rhoPrKorrigiert, 3));
    EXPECT_EQ(k.ergebnisse.rho[1], common::FormatDouble(0.98 * *k.rhoPrKorrigiert, 3));
    // The level porosity uses the corrected level density, not 0.98 of the corrected rho_Pr.
    const double l98 = 0.8 * (*k.rhoPr * 0.98) + 0.486;
    EXPECT_EQ(k.ergebnisse.n[1], common::FormatDouble(1 - l98 / 2.65, 3));
    const auto kennwerte = ProctorKennwerte(k);
    EXPECT_EQ(kennwerte[0], "0.200");
    EXPECT_EQ(kennwerte[5], common::FormatDouble(*k.rhoPr, 3));
    EXPECT_EQ(kennwerte[7], common::FormatDouble(*k.rhoPrKorrigiert, 3));
    // The automatic axes hold the corrected points too: the driest w' = 0.8 * 0.08 + 0.004 lies
    // below every w, and a low over-size density puts a rho_d' below every rho_d.
    EXPECT_EQ(k.kurve.achseW, "0.06@0.08@0.10@0.12@0.14@0.16");
    k.rhoUeberkorn = "1.0";
    CalcProctorWerte(k);
    const double kleinstesRhoK = ParseDouble(common::GetToken(k.kurve.punkteRho, '@', 0));
    EXPECT_LT(kleinstesRhoK, ParseDouble(common::GetToken(k.kurve.unkorrigiertRho, '@', 0)));
    EXPECT_LE(ParseDouble(common::GetToken(k.kurve.achseRho, '@', 0)), kleinstesRhoK);
}

TEST(ProctorAuswertungTest, TinyOverSizeShareIsClearedAndNoCorrection)
{
    ProctorDaten d = leer();
    setzeSpalte(d, 0, "20", "120", "132.5", "120", "5885");
    d.ueberkorn = "0.0004";
    d.wUeberkorn = "0.02";
    d.rhoUeberkorn = "2.7";
    CalcProctorWerte(d);
    EXPECT_EQ(d.ueberkorn, "");
    EXPECT_FALSE(d.korrektur);
    EXPECT_TRUE(d.wKorrigiert[0].empty());
    EXPECT_TRUE(d.rhoKorrigiert[0].empty());
}

TEST(ProctorAuswertungTest, EqualWaterContentsGiveAFiniteCurve)
{
    ProctorDaten d = leer();
    punkt(d, 0, 0.10, 1.78);
    punkt(d, 1, 0.12, 1.86);
    punkt(d, 2, 0.12, 1.85);
    punkt(d, 3, 0.16, 1.76);
    CalcProctorWerte(d);
    ASSERT_FALSE(d.ergebnisse.rho[0].empty());
    const double rhoPr = ParseDouble(d.ergebnisse.rho[0]);
    const double wOpt = ParseDouble(d.ergebnisse.w[0]);
    EXPECT_GT(rhoPr, 1.84);
    EXPECT_LT(rhoPr, 1.95);
    // Not the wettest point, as a curve of nan samples would report.
    EXPECT_GT(wOpt, 0.10);
    EXPECT_LT(wOpt, 0.16);
    erwarteKeinInfNan(d);
}

TEST(ProctorAuswertungTest, FewerThanThreePointsGiveNoResults)
{
    ProctorDaten d = leer();
    punkt(d, 0, 0.10, 1.78);
    punkt(d, 1, 0.12, 1.86);
    CalcProctorWerte(d);
    for (const auto& t : d.ergebnisse.w)
        EXPECT_TRUE(t.empty());
    EXPECT_TRUE(d.ergebnisse.rho[0].empty());
    EXPECT_EQ(d.kurve.achseRho, "");
    EXPECT_EQ(d.kurve.punkteW, "0.100@0.120");
}

// Five specimens of a real curve, not symmetric; every expected text was computed from the
// masses by hand-written arithmetic outside this code (spline, maximum, level crossings).
void fuenfProben(ProctorDaten& d)
{
    setzeSpalte(d, 0, "20.0", "220.0", "236.4", "120.0", "5754.0");
    setzeSpalte(d, 1, "21.5", "221.5", "241.9", "120.0", "5859.5");
    setzeSpalte(d, 2, "19.8", "219.8", "244.0", "120.0", "5928.0");
    setzeSpalte(d, 3, "20.4", "220.4", "248.8", "120.0", "5911.0");
    setzeSpalte(d, 4, "20.0", "220.0", "253.2", "120.0", "5838.0");
}

std::string zeile(const SpaltenTexte& t, int anzahl)
{
    std::string s;
    for (int c = 0; c < anzahl; ++c)
        s += (c ? "@" : "") + t[static_cast<std::size_t>(c)];
    return s;
}

TEST(ProctorAuswertungTest, RealCurveResultsToTheLastDigit)
{
    const std::string saettigung = "0.000@0.100@0.150@0.200@0.250@0.300@0.350@0.400@0.450@0.500|"
                                   "2.650@2.095@1.896@1.732@1.594@1.476@1.375@1.286@1.209@1.140";
    {
        SCOPED_TRACE("without over-size correction");
        ProctorDaten d = leer();
        fuenfProben(d);
        CalcProctorWerte(d);
        EXPECT_EQ(zeile(d.messwerte[kWassergehalt], 5), "0.082@0.102@0.121@0.142@0.166");
        EXPECT_EQ(zeile(d.feuchtdichte, 5), "1.861@1.973@2.046@2.028@1.950");
        EXPECT_EQ(zeile(d.trockendichte, 5), "1.720@1.790@1.825@1.776@1.672");
        EXPECT_EQ(zeile(d.zylinderTrocken, 5), "5621.1@5687.4@5720.2@5673.7@5576.2");
        EXPECT_EQ(zeile(d.porenanteil, 5), "0.351@0.324@0.311@0.330@0.369");
        EXPECT_EQ(zeile(d.luftporen, 5), "0.210@0.142@0.090@0.078@0.091");
        // wopt, then 98, 97, 95 % dry / wet.
        EXPECT_EQ(liste(d.ergebnisse.w), "0.120@0.101@0.138@0.096@0.143@0.086@0.153");
        EXPECT_EQ(liste(d.ergebnisse.rho), "1.825@1.789@1.770@1.734");
        EXPECT_EQ(liste(d.ergebnisse.n), "0.311@0.325@0.332@0.346");
        EXPECT_EQ(liste(d.ergebnisse.na), "0.092@0.144@0.077@0.162@0.078@0.197@0.081");
        EXPECT_EQ(ProctorGrafikText(d.kurve), "0.08@0.10@0.12@0.14@0.16@0.18|1.65@1.70@1.75@1.80@1.85|"
                                              "0.082@0.102@0.121@0.142@0.166|1.720@1.790@1.825@1.776@1.672|"
                                              "0.082@0.102@0.121@0.142@0.166|1.720@1.790@1.825@1.776@1.672|" +
                                                  saettigung);
        EXPECT_EQ(liste(ProctorKennwerte(d)), "@@@2.650@0.120@1.825@@");
    }
    {
        SCOPED_TRACE("with over-size correction");
        ProctorDaten d = leer();
        fuenfProben(d);
        d.ueberkorn = "0.25";
        d.wUeberkorn = "0.015";
        d.rhoUeberkorn = "2.68";
        CalcProctorWerte(d);
        EXPECT_EQ(zeile(d.wKorrigiert, 5), "0.065@0.080@0.095@0.110@0.128");
        EXPECT_EQ(zeile(d.rhoKorrigiert, 5), "1.893@1.946@1.972@1.935@1.857");
        EXPECT_EQ(zeile(d.porenanteil, 5), "0.286@0.266@0.256@0.270@0.299");
        EXPECT_EQ(zeile(d.luftporen, 5), "0.162@0.110@0.070@0.057@0.061");
        EXPECT_EQ(liste(d.ergebnisse.w), "0.094@0.080@0.108@0.076@0.111@0.068@0.118");
        EXPECT_EQ(liste(d.ergebnisse.rho), "1.972@1.932@1.913@1.873");
        EXPECT_EQ(liste(d.ergebnisse.n), "0.256@0.266@0.271@0.282");
        EXPECT_EQ(liste(d.ergebnisse.na), "0.071@0.111@0.057@0.125@0.056@0.152@0.057");
        // The density axis runs from the smallest measured density to the corrected maximum; the
        // water-content axis begins at the driest corrected point (0.065), not at the driest
        // measured one (0.082), so that every drawn point lies on the chart.
        EXPECT_EQ(ProctorGrafikText(d.kurve),
                  "0.06@0.08@0.10@0.12@0.14@0.16@0.18|1.65@1.70@1.75@1.80@1.85@1.90@1.95@2.00|"
                  "0.065@0.080@0.095@0.110@0.128|1.893@1.946@1.972@1.935@1.857|"
                  "0.082@0.102@0.121@0.142@0.166|1.720@1.790@1.825@1.776@1.672|" +
                      saettigung);
        EXPECT_EQ(liste(ProctorKennwerte(d)), "0.250@0.015@2.680@2.650@0.120@1.825@0.094@1.972");
    }
}

// A dip on the dry side: the 97 % level is crossed falling and rising again before the maximum,
// so the later rising crossing is the dry side and the dip's falling crossing the wet side (the
// wet end stays above the level); the 98 % level is never crossed falling, so its wet side and
// air-void share stay empty.
TEST(ProctorAuswertungTest, LastCrossingOfEachKindAndASideWithoutCrossing)
{
    ProctorDaten d = leer();
    d.manuellerWassergehalt = true;
    const char* w[] = {"0.080", "0.100", "0.110", "0.130", "0.150", "0.170"};
    const char* m[] = {"5730.4", "5871.3", "5851.7", "5959.6", "5983.5", "6007.0"};
    for (int c = 0; c < 6; ++c) {
        setzeSpalte(d, c, "", "", "", "120.0", m[c]);
        d.messwerte[kWassergehalt][static_cast<std::size_t>(c)] = w[c];
    }
    CalcProctorWerte(d);
    ASSERT_EQ(zeile(d.trockendichte, 6), "1.700@1.805@1.770@1.840@1.830@1.820");
    EXPECT_EQ(liste(d.ergebnisse.w), "0.136@0.124@@0.120@0.104@0.087@");
    EXPECT_EQ(liste(d.ergebnisse.rho), "1.849@1.812@1.793@1.756");
    EXPECT_EQ(liste(d.ergebnisse.na), "0.051@0.092@@0.108@0.138@0.185@");
    EXPECT_EQ(d.kurve.achseRho, "1.70@1.75@1.80@1.85");
}

// With fewer than three points the maximum of the zero samples is 0, which bounds the density
// axis: a density near zero still gets its label, as the smallest density of the points.
TEST(ProctorAuswertungTest, FewerThanThreePointsEndTheDensityAxisAtZero)
{
    ProctorDaten d = leer();
    setzeSpalte(d, 0, "20", "120", "132.5", "120", "4000"); // wet mass 0
    CalcProctorWerte(d);
    ASSERT_EQ(d.trockendichte[0], "0.000");
    EXPECT_EQ(d.kurve.achseRho, "0.00");
    EXPECT_TRUE(d.ergebnisse.rho[0].empty());
    EXPECT_TRUE(d.ergebnisse.w[0].empty());
    EXPECT_EQ(liste(ProctorKennwerte(d)), "@@@2.650@@@@");

    setzeSpalte(d, 1, "20", "120", "132.5", "120", "4030"); // 30 / 942.5 / 1.125 = 0.028
    CalcProctorWerte(d);
    EXPECT_EQ(d.kurve.punkteRho, "0.000@0.028");
    EXPECT_EQ(d.kurve.achseRho, "0.00");
}

TEST(ProctorAuswertungTest, ManualWaterContentIsKept)
{
    ProctorDaten d = leer();
    setzeSpalte(d, 0, "20", "120", "132.5", "120", "5885");
    d.manuellerWassergehalt = true;
    d.messwerte[kWassergehalt][0] = "0,2";
    CalcProctorWerte(d);
    EXPECT_EQ(d.messwerte[kWassergehalt][0], "0.200");
    EXPECT_EQ(d.trockendichte[0], "1.667"); // 2.000 / 1.2
}

struct Achse {
    bool wasser;
    double von, bis;
    const char* erwartet;
};

class ProctorAchseTest : public ::testing::TestWithParam<Achse> {};

TEST_P(ProctorAchseTest, Labels)
{
    const Achse& a = GetParam();
    std::string text = "alt";
    (a.wasser ? MakeProctorAchseW : MakeProctorAchseRho)(text, a.von, a.bis);
    EXPECT_EQ(text, a.erwartet);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, ProctorAchseTest,
    ::testing::Values(
        Achse{true, 0.083, 0.171, "0.08@0.10@0.12@0.14@0.16@0.18"},
        Achse{false, 1.712, 1.893, "1.70@1.75@1.80@1.85@1.90"},
        Achse{true, 0.0, 0.30, "0.00@0.02@0.04@0.06@0.08@0.10@0.12@0.14@0.16@0.18@0.20@0.22@0.24@0.26@0.28@0.30"},
        Achse{false, 1.40, 2.10, "1.40@1.45@1.50@1.55@1.60@1.65@1.70@1.75@1.80@1.85@1.90@1.95@2.00@2.05@2.10"},
        Achse{false, 1.70, -999.9, ""}, Achse{true, 0.2, 0.1, ""},
        // No label is a negative zero: a smallest value just below 0, or steps from below 0.
        Achse{true, -0.01, 0.05, "0.00@0.02@0.04@0.06"}, Achse{true, -0.0199, 0.01, "0.00@0.02"},
        Achse{false, -0.03, 0.10, "0.00@0.05@0.10"}, Achse{false, -0.0499, 0.0, "0.00"},
        Achse{false, -0.30, 0.10, "-0.30@-0.25@-0.20@-0.15@-0.10@-0.05@0.00@0.05@0.10"},
        Achse{true, -0.06, 0.01, "-0.06@-0.04@-0.02@0.00@0.02"}));

// A tare + dry mass typed without a digit (21 for 121) gives a water content of 111.5: the water-
// content axis then runs far beyond any real one, but its labels, stored with the protocol in
// the chart text, must leave the protocol short enough for a record of the measure file.
TEST(ProctorAuswertungTest, MistypedMassStillLeavesAProtocolThatCanBeSaved)
{
    ProctorDaten d = leer();
    fuenfPunkte(d);
    setzeSpalte(d, 5, "20", "21", "132.5", "120", "6000");
    CalcProctorWerte(d);
    EXPECT_EQ(d.messwerte[kWassergehalt][5], "111.500");
    EXPECT_EQ(d.kurve.achseW.substr(0, 15), "0.08@0.10@0.12@");
    EXPECT_LT(ProctorGrafikText(d.kurve).size(), common::kMaxSatzLaenge / 4);
}

TEST(ProctorAuswertungTest, MouldVolumeOfThePrintedHeader)
{
    EXPECT_EQ(ProctorZylinderVolumen("100", "120"), "942.5");
    EXPECT_EQ(ProctorZylinderVolumen("", "120"), "0.0");
}

} // namespace
} // namespace pages::compaction
