#include "testobjects/kurven_numerik.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <ostream>

namespace testobjects {
namespace {

void expectWerte(const Werte& ist, const Werte& soll, double toleranz)
{
    ASSERT_EQ(ist.size(), soll.size());
    for (std::size_t i = 0; i < soll.size(); ++i) {
        EXPECT_NEAR(ist[i], soll[i], toleranz) << "index " << i;
    }
}

bool alleEndlich(const Werte& w)
{
    for (double v : w) {
        if (!std::isfinite(v)) {
            return false;
        }
    }
    return true;
}

TEST(ResampleKurveTest, AppendsLinearlyInterpolatedPoints)
{
    // Three points, n = 4: step = (3 - 1) / (4 - 1) = 2/3, so f = 0, 2/3, 4/3, 2, 8/3.
    // f = 8/3 lies beyond the last point; k = 2 and k2 = min(3, 2) = 2 keep it at the last point.
    const Werte x{0, 1, 2, -2, -2};
    const Werte y{0, 10, 30, 0, 0};
    Werte xo{99}, yo{99};
    ASSERT_TRUE(ResampleKurve(x, y, 0, 3, 4, xo, yo));
    expectWerte(xo, {99, 0, 2.0 / 3, 4.0 / 3, 2, 2}, 1e-12);
    expectWerte(yo, {99, 0, 20.0 / 3, 10 + 20.0 / 3, 30, 30}, 1e-12);
}

TEST(ResampleKurveTest, RefusesWhatHasNoStep)
{
    const Werte x{0, 1, 2, -2, -2};
    const Werte y{0, 10, 30, 0, 0};
    struct Fall {
        int von, bis, n;
    };
    for (const Fall& f : {Fall{0, 3, 1}, Fall{0, 3, 0}, Fall{0, 3, -5}, Fall{0, 0, 320}, Fall{2, 1, 320}}) {
        Werte xo, yo;
        EXPECT_FALSE(ResampleKurve(x, y, f.von, f.bis, f.n, xo, yo)) << f.von << " " << f.bis << " " << f.n;
        EXPECT_TRUE(xo.empty());
        EXPECT_TRUE(yo.empty());
    }
    // One point: every sample is that point.
    Werte xo, yo;
    ASSERT_TRUE(ResampleKurve(x, y, 0, 1, 3, xo, yo));
    expectWerte(xo, {0, 0, 0, 0}, 0);
}

TEST(InterpolateProctorKurveTest, FollowsTheLaboratorysSpline)
{
    // Points (0,0), (1,1), (2,0) and a spare point; K = 3, F = 2, G = 6, teiler 6.
    // End point: dx1 = dx0 = 1, rx = 1, x3 = 3; dy1 = -1, dy0 = 1, ry = -1 < 0, y3 = 0 + (-1/1)*1 = -1.
    // h = 1, 1, 1; D1 = 2*(2-0) = 4, D2 = 2*(3-1) = 4; slopes s1 = 1, s2 = -1.
    // R1 = 6*(s2 - s1) = -12, R2 keeps s2 = -1; no elimination row (2 .. K-2 is empty).
    // M2 = R2/D2 = -0.25, M1 = (R1 - h1*M2)/D1 = -2.9375.
    // Abscissas 0, .5, 1, 1.5, 2 (up to the last point); at t = .5:
    //   v(.5)  = .5 + .5*(-.5)*(1.5*M1)/6 = .5 + 1.1015625/6
    //   v(1.5) = 1 - .5 + .5*(-.5)*(1.5*M2 + 1.5*M1)/6 = .5 + 1.1953125/6
    // A textbook natural spline would be symmetric here; this one is not.
    const Werte x{0, 1, 2, 0};
    const Werte y{0, 1, 0, 0};
    Werte xo, yo;
    ASSERT_TRUE(InterpolateProctorKurve(x, y, 0, 3, 4, 6, xo, yo));
    expectWerte(xo, {0, 0.5, 1, 1.5, 2}, 1e-12);
    expectWerte(yo, {0, 0.5 + 1.1015625 / 6, 1, 0.5 + 1.1953125 / 6, 0}, 1e-12);
}

TEST(InterpolateProctorKurveTest, EliminationOverFourPoints)
{
    // Points (0,0), (1,1), (2,1), (3,0): K = 4. End point: rx = 1, x4 = 4; dy0 = 0 counts as 1,
    // ry = -1, y4 = -1. D = 4, 4, 4, 2*(0-3) = -6; slopes 1, 0, -1, -1.
    // R1 = 6*(0-1) = -6, R2 = 6*(-1-0) = -6, R3 keeps -1.
    // Elimination row 2 only: R2 = -6 - (-6)*1/4 = -4.5, D2 = 4 - 1/4 = 3.75.
    // M3 = -1/4, M2 = (-4.5 + 0.25)/3.75 = -17/15, M1 = (-6 + 17/15)/4 = -73/60.
    // At t = .5 the curvature term is -0.0625*(M[i] + M[i+1]):
    //   v(.5) = .5 + 73/960, v(1.5) = 1 + 141/960, v(2.5) = .5 + 83/960.
    const Werte x{0, 1, 2, 3, 0};
    const Werte y{0, 1, 1, 0, 0};
    Werte xo, yo;
    ASSERT_TRUE(InterpolateProctorKurve(x, y, 0, 4, 6, 6, xo, yo));
    expectWerte(xo, {0, 0.5, 1, 1.5, 2, 2.5, 3}, 1e-12);
    expectWerte(yo, {0, 0.5 + 73.0 / 960, 1, 1 + 141.0 / 960, 1, 0.5 + 83.0 / 960, 0}, 1e-12);
}

TEST(InterpolateProctorKurveTest, WithoutACurveGivesZeros)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Fall {
        const char* name;
        Werte x, y;
        int bis;
    };
    const Fall faelle[] = {
        {"two points", {0.1, 0.2, 0}, {1.8, 1.9, 0}, 2},
        {"equal water contents", {0.1, 0.12, 0.12, 0.14, 0}, {1.8, 1.9, 1.95, 1.85, 0}, 4},
        {"value not a number", {0.1, nan, 0.14, 0.16, 0}, {1.8, 1.9, 1.95, 1.85, 0}, 4},
        {"spare element missing", {0.1, 0.12, 0.14}, {1.8, 1.9, 1.95}, 3},
    };
    for (const Fall& f : faelle) {
        Werte xo, yo;
        EXPECT_FALSE(InterpolateProctorKurve(f.x, f.y, 0, f.bis, 320, 6, xo, yo)) << f.name;
        ASSERT_EQ(xo.size(), 321u) << f.name;
        ASSERT_EQ(yo.size(), 321u) << f.name;
        EXPECT_EQ(xo, Werte(321, 0.0)) << f.name;
        EXPECT_EQ(yo, Werte(321, 0.0)) << f.name;
    }
}

TEST(InterpolateSieblinieTest, RunsToTheExtrapolatedEndAndNeverFalls)
{
    // Points (0,10), (1,50), (2,90) and the spare point (-2,0). Support test at S = 2:
    // sPrev = 40/1.001 and sNext = (0-90)/(-2-2+0.001) are both >= 1, so no support points; K = 3.
    // End point: rx = 1, x3 = 3; ry = 40/40 = 1, y3 = 90 + 1*40 = 130.
    // F = 4: D1 = 4*(2-0) = 8, D2 = 4*(3-1) = 8 equals D1 and becomes 8 + 1e-11; slopes all 40.
    // G = 12: R1 = 12*(40-40) = 0, R2 = 40. M2 = 40/D2 ~ 5, M1 = (0 - M2)/8 ~ -0.625.
    // Abscissas run to x3 = 3 in steps of .5; teiler 15:
    //   v(.5)  = 30 - .25*1.5*M1/15        = 30.015625
    //   v(1.5) = 70 - .25*1.5*(M1 + M2)/15 = 69.890625
    //   v(2.5) = 110 - .25*1.5*M2/15       = 109.875
    // At u = 3 no point lies beyond, so the interval is 0: t = 3 gives 129 > y1 = 50, which is cut
    // back to y0 = 10 and then raised to the value before, 109.875.
    const Werte x{0, 1, 2, -2, -2};
    const Werte y{10, 50, 90, 0, 0};
    Werte xo, yo;
    ASSERT_TRUE(InterpolateSieblinie(x, y, 0, 3, 6, 15, xo, yo));
    expectWerte(xo, {0, 0.5, 1, 1.5, 2, 2.5, 3}, 1e-12);
    expectWerte(yo, {10, 30.015625, 50, 69.890625, 90, 109.875, 109.875}, 1e-9);
}

TEST(InterpolateSieblinieTest, InsertsSupportPointWhereTheCurveIsFlat)
{
    // (0,10), (1,10.5), (2,90): before (2,90) the slope 0.5/1.001 is below 1, so the support point
    // (1 + 1/10, 10.5 + 79.5/35) follows (1,10.5); after it the slope to the spare point (-2,0) is
    // 90/3.999, no support point. The last three points (1,10.5), (1.1,12.77), (2,90) give
    // rx = 0.9/0.1 = 9 and the end point x = 2 + 9*0.9 = 10.1. With n = 101 the samples step by
    // 0.1 and meet the knots at 1 and 1.1, where the spline takes the knots' values.
    const Werte x{0, 1, 2, -2, -2};
    const Werte y{10, 10.5, 90, 0, 0};
    Werte xo, yo;
    ASSERT_TRUE(InterpolateSieblinie(x, y, 0, 3, 101, 15, xo, yo));
    ASSERT_EQ(xo.size(), 102u);
    EXPECT_NEAR(xo.back(), 10.1, 1e-9);
    EXPECT_NEAR(yo[10], 10.5, 1e-9);
    EXPECT_NEAR(yo[11], 10.5 + 79.5 / 35, 1e-9);
    EXPECT_NEAR(yo[20], 90, 1e-9);
    for (std::size_t j = 1; j < yo.size(); ++j) {
        ASSERT_GE(yo[j], yo[j - 1]) << j;
    }
}

TEST(InterpolateSieblinieTest, RealisticCurveRisesThroughItsSieves)
{
    // A sandy gravel, sizes as log10 mm, with a flat part where support points are inserted.
    const Werte x{std::log10(0.00099),
                  std::log10(0.063),
                  std::log10(0.125),
                  std::log10(0.25),
                  std::log10(0.5),
                  std::log10(1),
                  std::log10(2),
                  std::log10(4),
                  std::log10(8),
                  std::log10(16),
                  std::log10(31.5),
                  -2,
                  -2};
    const Werte y{0, 3, 6, 15, 31, 42, 48, 49, 60, 78, 100, 0, 0};
    Werte xo, yo;
    ASSERT_TRUE(InterpolateSieblinie(x, y, 0, 11, 320, 15, xo, yo));
    ASSERT_EQ(xo.size(), 321u);
    EXPECT_DOUBLE_EQ(xo.front(), x.front());
    EXPECT_GT(xo.back(), x[10]);
    EXPECT_TRUE(alleEndlich(yo));
    for (std::size_t j = 1; j < yo.size(); ++j) {
        ASSERT_GE(yo[j], yo[j - 1]) << j;
    }
    EXPECT_DOUBLE_EQ(yo.front(), 0);
}

TEST(InterpolateSieblinieTest, DegenerateCurves)
{
    Werte xo, yo;
    EXPECT_FALSE(InterpolateSieblinie({1, -2}, {50, 0}, 0, 0, 320, 15, xo, yo));
    EXPECT_TRUE(xo.empty());
    // Two points: not enough for a spline.
    EXPECT_FALSE(InterpolateSieblinie({0, 1, -2}, {10, 90, 0}, 0, 2, 320, 15, xo, yo));
    EXPECT_EQ(xo, Werte(321, 0.0));
    EXPECT_EQ(yo, Werte(321, 0.0));
}

struct ClipFall {
    const char* name;
    Werte x, y;
    int strecken;
    Werte erwartet; // x1, y1, x2, y2 of each segment
};

void PrintTo(const ClipFall& fall, std::ostream* os)
{
    *os << fall.name;
}

class ClipPolylinieTest : public testing::TestWithParam<ClipFall> {};

TEST_P(ClipPolylinieTest, ClipsToTheRectangle)
{
    // Rectangle [0, 10] x [0, 10]; worked crossings in the case names' comments below.
    const ClipFall& f = GetParam();
    Werte x1, y1, x2, y2;
    int strecken = -1;
    ClipPolylinie(0, 10, 0, 10, f.x, f.y, static_cast<int>(f.x.size()), x1, y1, x2, y2, strecken);
    ASSERT_EQ(strecken, f.strecken);
    ASSERT_EQ(x1.size(), f.x.size() + 2);
    for (int k = 1; k <= strecken; ++k) {
        const auto b = static_cast<std::size_t>(k - 1) * 4;
        EXPECT_NEAR(x1[k], f.erwartet[b], 1e-9) << k;
        EXPECT_NEAR(y1[k], f.erwartet[b + 1], 1e-9) << k;
        EXPECT_NEAR(x2[k], f.erwartet[b + 2], 1e-9) << k;
        EXPECT_NEAR(y2[k], f.erwartet[b + 3], 1e-9) << k;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, ClipPolylinieTest,
    testing::Values(ClipFall{"inside", {1, 2}, {1, 5}, 1, {1, 1, 2, 5}},
                    // (-5,0) -> (5,10): m = 1, P outside moving right: y at xMin = 5, crossing (0, 5).
                    ClipFall{"entering", {-5, 5}, {0, 10}, 1, {0, 5, 5, 10}},
                    // (5,5) -> (15,25): m = .5, P inside moving right: y at xMax = 15 clamped to 10, x = 7.5.
                    ClipFall{"leaving", {5, 15}, {5, 25}, 1, {5, 5, 7.5, 10}},
                    // Level steps inside keep their part over the window, so a plateau leaves no gap;
                    // on an edge the frame draws them.
                    ClipFall{"level step is drawn", {1, 5, 9}, {2, 5, 5}, 2, {1, 2, 5, 5, 5, 5, 9, 5}},
                    ClipFall{"level step cut at both sides", {-5, 15}, {4, 4}, 1, {0, 4, 10, 4}},
                    ClipFall{"level step leaving backwards", {3, 2, -4}, {1, 6, 6}, 2, {3, 1, 2, 6, 2, 6, 0, 6}},
                    ClipFall{"level step on the top edge", {1, 5}, {10, 10}, 0, {}},
                    ClipFall{"level step above", {1, 5}, {11, 11}, 0, {}},
                    ClipFall{"level step beside", {12, 14}, {5, 5}, 0, {}},
                    ClipFall{"wholly outside", {-5, -1}, {-5, -1}, 0, {}},
                    // (2,-4) -> (14,8), y = x - 6: enters at (6, 0), leaves at (10, 4).
                    ClipFall{"across a corner", {2, 14}, {-4, 8}, 1, {6, 0, 10, 4}},
                    // (2,-4) -> (8,14), y = 3x - 10, both ends with x inside and y outside: (10/3, 0) to (20/3, 10).
                    ClipFall{"two points through", {2, 8}, {-4, 14}, 1, {10.0 / 3, 0, 20.0 / 3, 10}},
                    ClipFall{"same step in a longer curve", {2, 8, 9}, {-4, 14, 20}, 0, {}},
                    ClipFall{"point not a number", {1, std::numeric_limits<double>::quiet_NaN(), 3}, {1, 2, 3}, 0, {}},
                    // Steps from beside one edge to beside the next whose line misses the corner between
                    // them: they cross only the edges' extensions, so nothing is drawn.
                    ClipFall{"beside bottom left corner", {-5, 3}, {3, -5}, 0, {}},
                    ClipFall{"beside bottom right corner", {7, 15}, {-5, 3}, 0, {}},
                    ClipFall{"beside top right corner", {15, 7}, {7, 15}, 0, {}},
                    ClipFall{"beside top left corner", {-5, 3}, {7, 15}, 0, {}},
                    // x + y = 19 cuts the top right corner: (9, 10) to (10, 9), whichever way it runs.
                    ClipFall{"cutting a corner", {5, 14}, {14, 5}, 1, {9, 10, 10, 9}},
                    ClipFall{"cutting a corner backwards", {14, 5}, {5, 14}, 1, {10, 9, 9, 10}},
                    // x + y = 20 meets the window only in its corner, which belongs to it.
                    ClipFall{"touching a corner", {5, 15}, {15, 5}, 1, {10, 10, 10, 10}},
                    ClipFall{"through a corner", {5, 15}, {5, 15}, 1, {5, 5, 10, 10}},
                    // Beside the window on both ends, the line meets it at the top right corner only
                    // (y at x = 10 rounds to 10): no piece along the top edge out to x = 20.
                    ClipFall{"nearly level past a corner", {1e97, 20}, {0, 10}, 0, {}},
                    // Both ends above the window or both left of it: only the prolonged line would meet it.
                    ClipFall{"two points above", {8, 9}, {12, 17}, 0, {}},
                    ClipFall{"two points left", {-5, -3}, {2, 8}, 0, {}},
                    // Out past the top edge, beside the top right corner, back in over the right edge.
                    ClipFall{"leaving and coming back beside a corner",
                             {5, 9, 12, 8},
                             {5, 12, 9.5, 5},
                             2,
                             {5, 5, 55.0 / 7, 10, 10, 7.25, 8, 5}}),
    [](const testing::TestParamInfo<ClipFall>& fall) {
        std::string name = fall.param.name;
        for (char& c : name) {
            if (c == ' ') {
                c = '_';
            }
        }
        return name;
    });

TEST(ClipStreckeTest, NudgesEqualCoordinatesAndRefusesAZeroSegment)
{
    // Vertical segment (5,-5) -> (5,5): x1 is nudged to 5.000005 and the crossing lies at y = 0.
    double x1 = 5, y1 = -5, x = -1, y = -1;
    ASSERT_TRUE(ClipStrecke(0, 10, 0, 10, x1, 5, y1, 5, x, y));
    EXPECT_DOUBLE_EQ(x1, 5 * 1.000001);
    EXPECT_NEAR(x, 5, 1e-5);
    EXPECT_DOUBLE_EQ(y, 0);
    // A segment from the origin to itself has no direction: nothing, and no NaN anywhere.
    double ox = 0, oy = 0;
    x = -1;
    y = -1;
    EXPECT_FALSE(ClipStrecke(0, 10, 0, 10, ox, 0, oy, 0, x, y));
    EXPECT_EQ(x, -1);
    EXPECT_EQ(y, -1);
}

TEST(ClipStreckeTest, ANearlyLevelStepLeavesThroughTheSideItself)
{
    // A spline step whose two y differ in the last digits only (1.7 to 1.7 - 2.9e-13 over 156
    // units): its crossing with the right side lies on that side, not where the rounding of y,
    // times the step's steep factor, would put it (0.18 with the factor taken back).
    double x1 = 0.062, y1 = 1.7, x = -1, y = -1;
    ASSERT_TRUE(ClipStrecke(0.04, 0.14, 0, 2, x1, 156.72430625000001, y1, 1.699999999999712, x, y));
    EXPECT_DOUBLE_EQ(x, 0.14);
    EXPECT_NEAR(y, 1.7, 1e-12);
    // From outside towards the inside: the left side.
    double ax = -10, ay = 1.0000000000001;
    ASSERT_TRUE(ClipStrecke(0.04, 0.14, 0, 2, ax, 0.1, ay, 1.0, x, y));
    EXPECT_DOUBLE_EQ(x, 0.04);
    // A crossing of the top or bottom keeps its computed x.
    double sx = 0, sy = 1;
    ASSERT_TRUE(ClipStrecke(0, 10, 0, 2, sx, 4, sy, 5, x, y));
    EXPECT_DOUBLE_EQ(y, 2);
    EXPECT_DOUBLE_EQ(x, 1);
}

struct ParabelFall {
    const char* name;
    Werte x, y;
    double a0, a1, a2;
};

TEST(FitParabelTest, FitsTheLeastSquaresParabola)
{
    const ParabelFall faelle[] = {
        {"exact", {0, 1, 2, 3}, {1, 6, 17, 34}, 1, 2, 3},
        // n = 4, Sx = 6, Sxx = 14, Sx3 = 36, Sx4 = 98, Sy = 3, Sxy = 6, Sxxy = 18:
        // A = 15, B = 5, C = 3; a2 = (3*1.5 - 7.5)/(3*15 - 49) = .75, a1 = (1.5 - .75*15)/5 = -1.95,
        // a0 = (3 - (-1.95*6 + 14*.75))/4 = 1.05.
        {"least squares", {0, 1, 2, 3}, {1, 0, 0, 2}, 1.05, -1.95, 0.75},
        // Abscissas symmetric about 0 make A = 0; the parabola is still determined.
        {"symmetric abscissas", {-1, 0, 1}, {0, 0, 2}, 0, 1, 1},
        // Plate-load form: origin and three readings on s = 1.6 p - 0.001 p^2.
        {"through origin", {0, 100, 200, 300}, {0, 150, 280, 390}, 0, 1.6, -0.001},
    };
    for (const ParabelFall& f : faelle) {
        double a0 = 0, a1 = 0, a2 = 0;
        ASSERT_TRUE(FitParabel(f.x, f.y, 0, static_cast<int>(f.x.size()), &a0, &a1, &a2)) << f.name;
        EXPECT_NEAR(a0, f.a0, 1e-6) << f.name;
        EXPECT_NEAR(a1, f.a1, 1e-8) << f.name;
        EXPECT_NEAR(a2, f.a2, 1e-10) << f.name;
    }
}

// Readings that do not change lie on the horizontal line: slope and curvature are exactly 0, not
// the rounding noise of the normal equations that a modulus would divide by.
TEST(FitParabelTest, EqualOrdinatesGiveTheHorizontalLine)
{
    const Werte x{0.08, 0.16, 0.24, 0.32, 0.40};
    const Werte y(x.size(), 100.0);
    double a0 = 7, a1 = 7, a2 = 7;
    ASSERT_TRUE(FitParabel(x, y, 0, static_cast<int>(x.size()), &a0, &a1, &a2));
    EXPECT_EQ(a0, 100.0);
    EXPECT_EQ(a1, 0.0);
    EXPECT_EQ(a2, 0.0);
}

TEST(FitParabelTest, ReportsThatNoParabolaExists)
{
    struct Fall {
        const char* name;
        Werte x, y;
        int von, bis;
    };
    const Fall faelle[] = {
        {"two points", {1, 2}, {1, 4}, 0, 2},
        {"two different abscissas", {1, 1, 2, 2}, {1, 2, 4, 5}, 0, 4},
        {"one abscissa", {3, 3, 3}, {1, 2, 3}, 0, 3},
        {"range beyond the arrays", {1, 2, 3}, {1, 4, 9}, 0, 4},
        {"negative start", {1, 2, 3}, {1, 4, 9}, -1, 3},
        {"value not a number", {1, 2, 3}, {1, std::numeric_limits<double>::infinity(), 9}, 0, 3},
    };
    for (const Fall& f : faelle) {
        double a0 = 7, a1 = 7, a2 = 7;
        EXPECT_FALSE(FitParabel(f.x, f.y, f.von, f.bis, &a0, &a1, &a2)) << f.name;
        EXPECT_EQ(a0, 7) << f.name;
        EXPECT_EQ(a1, 7) << f.name;
        EXPECT_EQ(a2, 7) << f.name;
    }
}

} // namespace
} // namespace testobjects
