#include "platform/draw/recording_dc.h"
#include "testobjects/diagramm_helfer.h"

#include <gtest/gtest.h>
#include <limits>

namespace testobjects {
namespace {

using platform::Brush;
using platform::Point;
using platform::RecordingDC;
using platform::Rect;
using Kind = RecordingDC::Kind;

constexpr platform::Color kRot = platform::rgb(255, 0, 0);
const Brush kGelb = platform::solidBrush(platform::rgb(255, 255, 0));

TEST(DrawMarkerTest, SixKindsAroundTheCentre)
{
    struct Fall {
        int art;
        Kind kind;
        std::vector<std::vector<Point>> punkte; // per record, for lines and polygons
        bool box;                               // the record's rectangle is the box
        Brush brush;                            // brush of the record
    };
    // Centre (1000, -2000), half-width 50: box (950, -2050) to (1050, -1950).
    const Fall faelle[] = {
        {0, Kind::Ellipse, {}, true, kGelb},
        {1, Kind::Polygon, {{{950, -2050}, {1050, -1950}}, {{950, -1950}, {1050, -2050}}}, false, kGelb},
        {2, Kind::Rectangle, {}, true, kGelb},
        {3, Kind::Ellipse, {}, true, platform::solidBrush(kRot)},
        {4, Kind::Polygon, {{{950, -2050}, {1000, -1950}, {1050, -2050}}}, false, kGelb},
        {5, Kind::FillRect, {}, true, platform::solidBrush(kRot)},
    };
    for (const Fall& f : faelle) {
        RecordingDC dc;
        dc.selectBrush(kGelb);
        DrawMarker(dc, f.art, kRot, 1000, -2000, 50);
        const auto& r = dc.records();
        const std::size_t anzahl = f.punkte.empty() ? 1 : f.punkte.size();
        ASSERT_EQ(r.size(), anzahl) << f.art;
        for (std::size_t i = 0; i < anzahl; ++i) {
            EXPECT_EQ(r[i].kind, f.kind) << f.art;
            EXPECT_EQ(r[i].brush, f.brush) << f.art;
            if (f.box) {
                EXPECT_EQ(r[i].rect, (Rect{950, -2050, 1050, -1950})) << f.art;
            } else {
                EXPECT_EQ(r[i].points, f.punkte[i]) << f.art;
            }
        }
        // Whatever the marker, the caller's brush is selected afterwards.
        EXPECT_EQ(dc.brush(), kGelb) << f.art;
    }
}

TEST(DrawMarkerTest, HollowBrushGivesOutlinesAndUnknownKindsNothing)
{
    RecordingDC dc;
    dc.selectBrush(platform::nullBrush());
    DrawMarker(dc, 2, kRot, 0, 0, 10);
    DrawMarker(dc, 3, kRot, 0, 0, 10);
    ASSERT_EQ(dc.records().size(), 2u);
    EXPECT_EQ(dc.records()[0].brush, platform::nullBrush());
    EXPECT_EQ(dc.records()[1].brush, platform::solidBrush(kRot));
    dc.clear();
    DrawMarker(dc, 6, kRot, 0, 0, 10);
    DrawMarker(dc, -1, kRot, 0, 0, 10);
    EXPECT_TRUE(dc.records().empty());
}

TEST(DrawMarkerLinieTest, MarkerLineMarker)
{
    RecordingDC dc;
    DrawMarkerLinie(dc, 2, kRot, 100, -100, 900, -300, 20);
    const auto& r = dc.records();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].kind, Kind::Rectangle);
    EXPECT_EQ(r[0].rect, (Rect{80, -120, 120, -80}));
    EXPECT_EQ(r[1].kind, Kind::Line);
    EXPECT_EQ(r[1].points, (std::vector<Point>{{100, -100}, {900, -300}}));
    EXPECT_EQ(r[2].kind, Kind::Rectangle);
    EXPECT_EQ(r[2].rect, (Rect{880, -320, 920, -280}));
}

TEST(DiagrammSkalaTest, MapsAndTruncatesTowardZero)
{
    // Plot from x -100 to 100 and y 0 (top) down to -200; both axes 0 .. 3.
    // x = 1: -100 + 200/3 = -33.3 -> -33 (not -34); y = 1: -200 + 200/3 = -133.3 -> -133.
    const Rect plot{-100, 0, 100, -200};
    const auto skala = DiagrammSkala::aus(plot, 0, 3, 0, 3);
    ASSERT_TRUE(skala);
    EXPECT_DOUBLE_EQ(skala->yScale, -200.0 / 3);
    EXPECT_EQ(skala->punkt(plot, 1, 1), (Point{-33, -133}));
    EXPECT_EQ(skala->punkt(plot, 0, 0), (Point{-100, -200}));
    EXPECT_EQ(skala->punkt(plot, 3, 3), (Point{100, 0}));
    EXPECT_FALSE(skala->punkt(plot, std::numeric_limits<double>::quiet_NaN(), 1));
    EXPECT_FALSE(skala->punkt(plot, 1e300, 1));
    EXPECT_FALSE(DiagrammSkala::aus(plot, 2, 2, 0, 3));
    EXPECT_FALSE(DiagrammSkala::aus(plot, 0, 3, 1, 1));
}

TEST(ReadProctorKurveTest, ScaleFromTheAxisLabels)
{
    const Rect plot{1000, 9000, 11000, 1000};
    PROCTORSKALA s;
    ASSERT_TRUE(ReadProctorKurve(&plot, "0.10@0.12@0.14@0.16|1.8@1.9@2.0|0.11@0.13|1.85@1.95|||0@0.1@0.2", &s));
    EXPECT_EQ(s.aufloesung, 320);
    EXPECT_EQ(s.nX, 3);
    EXPECT_EQ(s.nY, 2);
    EXPECT_EQ(s.nItem2, 2);
    EXPECT_EQ(s.nItem6, 3);
    EXPECT_DOUBLE_EQ(s.xMin, 0.10);
    EXPECT_DOUBLE_EQ(s.xMax, 0.16);
    EXPECT_DOUBLE_EQ(s.yMin, 1.8);
    EXPECT_DOUBLE_EQ(s.yMax, 2.0);
    EXPECT_DOUBLE_EQ(s.xScale, 10000 / (0.16 - 0.10));
    EXPECT_DOUBLE_EQ(s.yScale, -8000 / (2.0 - 1.8));
}

TEST(ReadProctorKurveTest, RefusesTextsWithoutAScale)
{
    const Rect plot{1000, 9000, 11000, 1000};
    PROCTORSKALA s;
    s.nX = 77;
    EXPECT_FALSE(ReadProctorKurve(&plot, "", &s));
    EXPECT_EQ(s.nX, 77);

    // One x label: the counts are stored, nothing else.
    EXPECT_FALSE(ReadProctorKurve(&plot, "0.10|1.8@2.0|0.11@0.12@0.13", &s));
    EXPECT_EQ(s.nX, 0);
    EXPECT_EQ(s.nY, 1);
    EXPECT_EQ(s.nItem2, 3);
    EXPECT_EQ(s.aufloesung, 0);

    // Equal first and last labels would divide by zero.
    PROCTORSKALA t;
    EXPECT_FALSE(ReadProctorKurve(&plot, "0.10@0.10|1.8@2.0", &t));
    EXPECT_EQ(t.xScale, 0);
}

} // namespace
} // namespace testobjects
