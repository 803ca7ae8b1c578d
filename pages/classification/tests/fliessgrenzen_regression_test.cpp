#include "pages/classification/fliessgrenzen_regression.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace pages::classification {
namespace {

TEST(FliessgrenzenRegressionTest, FitsTheLineThroughThePairs)
{
    struct Fall {
        std::vector<double> n;
        std::vector<double> w;
        double a;
        double b;
    };
    const Fall faelle[] = {
        {{10, 100}, {50, 40}, 60, -10},
        // On a line: reproduced, in any order, and extra water contents are ignored.
        {{15, 22, 31, 40},
         {50 - 8 * std::log10(15.0), 50 - 8 * std::log10(22.0), 50 - 8 * std::log10(31.0), 50 - 8 * std::log10(40.0)},
         50,
         -8},
        {{40, 15, 31, 22},
         {50 - 8 * std::log10(40.0), 50 - 8 * std::log10(15.0), 50 - 8 * std::log10(31.0), 50 - 8 * std::log10(22.0),
          999},
         50,
         -8},
        // Equal water contents: a flat line.
        {{12, 25, 38}, {33.3, 33.3, 33.3}, 33.3, 0},
    };
    for (const Fall& f : faelle) {
        CFliessgrenzenRegression r;
        ASSERT_TRUE(r.Calc(f.n, f.w)) << f.a;
        EXPECT_NEAR(r.a, f.a, 1e-9);
        EXPECT_NEAR(r.b, f.b, 1e-9);
    }
}

TEST(FliessgrenzenRegressionTest, LiquidLimitAndBlowCountOfTheExample)
{
    CFliessgrenzenRegression r;
    ASSERT_TRUE(r.Calc({10, 100}, {50, 40}));
    EXPECT_NEAR(r.GetWassergehalt(25), 46.0206, 5e-5);
    EXPECT_NEAR(r.GetSchlagzahl(45), 31.6228, 5e-5);
    // A flat line has no blow count for any other water content.
    ASSERT_TRUE(r.Calc({12, 25}, {30, 30}));
    EXPECT_FALSE(std::isfinite(r.GetSchlagzahl(31)));
}

TEST(FliessgrenzenRegressionTest, FailedFitKeepsThePreviousLine)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        std::vector<double> n;
        std::vector<double> w;
    } faelle[] = {
        {{}, {}},
        {{25}, {40}},                 // a single pair
        {{25, 25, 25}, {40, 42, 44}}, // equal blow counts
        {{20, 30}, {40}},             // fewer water contents than blow counts
        {{0, 30}, {40, 38}},          // no logarithm of zero
        {{-5, 30}, {40, 38}},
        {{20, 30}, {nan, 38}}, // not a number
    };
    for (const auto& f : faelle) {
        CFliessgrenzenRegression r;
        ASSERT_TRUE(r.Calc({10, 100}, {50, 40}));
        EXPECT_FALSE(r.Calc(f.n, f.w)) << f.n.size();
        EXPECT_EQ(r.a, 60);
        EXPECT_EQ(r.b, -10);
    }
}

} // namespace
} // namespace pages::classification
