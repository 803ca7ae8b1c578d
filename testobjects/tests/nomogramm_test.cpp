#include "testobjects/nomogramm.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace testobjects {
namespace {

TEST(BodenaustauschTest, RelationMatchesItsKnownPoints)
{
    // P(30, 0) = 1.267e-5*27000 - 0.00822*900 + 1.68053*30 = 43.35999;
    // P(150, 0) = 42.76125 - 184.95 + 252.0795 = 109.89075.
    EXPECT_NEAR(BodenaustauschRelation(30, 0), 43.35999, 1e-9);
    EXPECT_NEAR(BodenaustauschRelation(150, 0), 109.89075, 1e-9);
    // On a subgrade that already reaches the target hardly any layer is needed.
    for (int x = 1; x <= 180; ++x) {
        const double p = BodenaustauschRelation(x, x);
        EXPECT_GE(p, -0.11) << x;
        EXPECT_LE(p, 1.67) << x;
        int dicke = -1;
        ASSERT_TRUE(CalcEinbaustaerke(x, x, &dicke)) << x;
        EXPECT_TRUE(dicke >= 0 && dicke <= 2) << x << ": " << dicke;
    }
}

TEST(BodenaustauschTest, ThicknessFromTargetAndSubgrade)
{
    struct Fall {
        double soll, unterlage;
        int dicke;
    };
    // P(100, 40) = (0.08 + 0.004 - 1.6804)*40 + (0.00811 - 0.002)*1600 + (12.67 - 82.2 + 168.053)
    //            = -63.856 + 9.776 + 98.523 = 44.443 -> trunc(44.943) = 44.
    // P(30, 100) = -167.2 + 75.1 + 43.36 = -48.74 -> trunc(-48.24) = -48 (toward zero).
    for (const Fall& f : {Fall{100, 40, 44}, Fall{30, 100, -48}}) {
        int dicke = 12345;
        ASSERT_TRUE(CalcEinbaustaerke(f.soll, f.unterlage, &dicke));
        EXPECT_EQ(dicke, f.dicke) << f.soll << " " << f.unterlage;
    }
    const double inf = std::numeric_limits<double>::infinity();
    for (double schlecht : {0.0, 1e-7, -5.0, inf, std::numeric_limits<double>::quiet_NaN()}) {
        int dicke = 12345;
        EXPECT_FALSE(CalcEinbaustaerke(schlecht, 40, &dicke)) << schlecht;
        EXPECT_FALSE(CalcEinbaustaerke(100, schlecht, &dicke)) << schlecht;
        EXPECT_EQ(dicke, 12345);
    }
}

TEST(BodenaustauschTest, TargetAndSubgradeSearches)
{
    // P(99, 40) = 43.99 <= 44 < P(100, 40) = 44.44: the reachable target is 99.
    EXPECT_EQ(CalcEv2Soll(40, 44), 99);
    // 1000 cm reach even 180 MN/m².
    EXPECT_EQ(CalcEv2Soll(40, 1000), -999);
    // P(0, 300) = -504.12 + 729.9 = 225.78 > 10 already at x = 0.
    EXPECT_EQ(CalcEv2Soll(300, 10), -1);
    // trunc(P(100, y) + 0.5) for y = 40, 41: 44, 43; the first y with 44 > it is 41.
    EXPECT_EQ(CalcEv2Unterlage(100, 44), 40);
    // 200 cm exceed P(100, 0) = 98.5: already y = 0 qualifies.
    EXPECT_EQ(CalcEv2Unterlage(100, 200), -1);
    // P(150, y) stays above 4 cm for every y up to 120: a 0.5 cm layer finds nothing.
    EXPECT_EQ(CalcEv2Unterlage(150, 0.5), 0);
    for (double schlecht : {0.0, 1e-7, -1.0, std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_EQ(CalcEv2Soll(schlecht, 44), 5);
        EXPECT_EQ(CalcEv2Soll(40, schlecht), 5);
        EXPECT_EQ(CalcEv2Unterlage(schlecht, 44), 5);
        EXPECT_EQ(CalcEv2Unterlage(100, schlecht), 5);
    }
}

TEST(BindemittelTest, RecommendationAndAnswers)
{
    struct Fall {
        const char* name;
        double rhoPr, wOpt;
        const char* wNat;
        const char* temperatur;
        const char* wasserzugabe;
        double faktor;
        const char* erwartet;
    };
    // Values found by carrying out the search by hand on the formulas: with rhoPr 1.9, wOpt 12,
    // wNat 18, factor 1 and T = 15 the coarse search first holds at 5.9 and the fine search
    // from 5.8 at 5.90; at T = 0 at 6.1 and 6.03. With T = 1, wNat 10, wOpt 9.9908, rhoPr 2 the
    // condition already holds at 0 %, and the fine search from -0.10 first holds at -0.04.
    const Fall faelle[] = {
        {"empty temperature is 15 degrees", 1.9, 12, "18", "", "", 1.0, "5.90"},
        {"freezing point", 1.9, 12, "18", "0", "", 1.0, "6.03"},
        {"with water addition", 1.9, 12, "18", "20", "50", 1.0, "5.86"},
        {"negative recommendation", 2.0, 9.9908, "10", "1", "", 1.0, "-0.04"},
        {"Proctor density below 1", 0.9, 12, "18", "", "", 1.0, ""},
        {"Proctor density of exactly 1", 1.0, 12, "18", "", "", 1.0, "5.90"},
        // wopt equal to the water content after the addition is already enough water.
        {"soil at the optimum", 1.9, 18, "18", "", "", 1.0, "Wasserzugabe!"},
        {"no natural water content", 1.9, 12, "", "", "", 1.0, "Wnat?"},
        {"too cold before anything else", 1.9, 20, "18", "-1", "", 1.0, "zu kalt!"},
        {"dry soil", 1.9, 12, "11", "", "20", 1.0, "Wasserzugabe!"},
        {"binder that binds nothing", 1.9, 12, "18", "", "", 0.0, "nicht anwendbar"},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(CalcBindemittelmenge(f.rhoPr, f.wOpt, f.wNat, f.temperatur, f.wasserzugabe, f.faktor), f.erwartet)
            << f.name;
    }
}

} // namespace
} // namespace testobjects
