#include "common/caption_table.h"
#include "platform/core/cp1252_literal.h"
#include "platform/draw/recording_dc.h"
#include "testobjects/kornverteilung_diagramm.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace testobjects {
namespace {

using platform::Point;
using platform::RecordingDC;
using Kind = RecordingDC::Kind;

const platform::Pen kKornverteilungRahmen{platform::PenStyle::Solid, 20, platform::rgb(0, 0, 0)};
const platform::Pen kKornverteilungRaster{platform::PenStyle::Dot, 1, platform::rgb(0, 0, 0)};
const platform::Pen kKurve{platform::PenStyle::Solid, 30, platform::rgb(0, 0, 255)};
const platform::Font kKornverteilungSchrift{"Tahoma", 300, 0, 0, 0, 400};
const platform::Font kKornverteilungSenkrecht{"Tahoma", 300, 0, 2700, 0, 400};

// Plot area 10000 by 6000 units: grain sizes 0.001 to 100 mm, 2000 units a decade; percent
// passing 0 to 100, 60 units a percent.
const platform::Rect kKornverteilungPlot{2000, -1000, 12000, -7000};
constexpr const char* kKornverteilungAchsen = "0.001@0.01@0.1@1@10@100|0@20@40@60@80@100";

int xVon(double mm)
{
    return static_cast<int>(std::trunc(2000 + (std::log10(mm) + 3) * 2000));
}
int yVon(double prozent)
{
    return static_cast<int>(std::trunc(-7000 + prozent * 60));
}

std::string kornverteilungText(const std::string& rest)
{
    return std::string(kKornverteilungAchsen) + "|" + rest;
}

class KornverteilungDiagrammTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(captions.Load());
        dc.setMapMode(platform::MapMode::HiMetric);
    }

    void zeichne(const std::string& daten, bool bildschirm = false)
    {
        DrawKornverteilungDiagramm(&dc, kKornverteilungPlot, daten, &captions, &kKornverteilungRahmen,
                                   &kKornverteilungRaster, &kKornverteilungSchrift, &kKornverteilungSenkrecht,
                                   bildschirm);
    }

    // The curves alone, on the scale of the plot above, with their own pen.
    void kurven(const std::string& daten, int art = -1)
    {
        DIAGRAMMSKALA s;
        s.xMin = -3;
        s.xMax = 2;
        s.yMin = 0;
        s.yMax = 100;
        s.xScale = 2000;
        s.yScale = -60;
        s.markerGroesse = 80;
        DrawKornverteilungKurven(&dc, &kKornverteilungPlot, &kKurve, 0, 0, daten, art, &s);
    }

    std::vector<RecordingDC::Record> mit(Kind kind, const platform::Pen* stift = nullptr) const
    {
        std::vector<RecordingDC::Record> r;
        for (const auto& rec : dc.records()) {
            if (rec.kind == kind && (!stift || rec.pen == *stift)) {
                r.push_back(rec);
            }
        }
        return r;
    }

    std::vector<std::string> texte() const
    {
        std::vector<std::string> t;
        for (const auto& r : mit(Kind::Text)) {
            t.push_back(r.text);
        }
        return t;
    }

    common::CCaptionTable captions;
    RecordingDC dc;
};

TEST_F(KornverteilungDiagrammTest, WholeChartMatchesGolden)
{
    zeichne(std::string("0.001@0.002@0.006@0.02@0.06@0.2@0.6@2@6.3@20@63@200|0@10@20@30@40@50@60@70@80@90@100|") +
            "0.063@0.125@0.25@0.5@1@2@4@8@16|12.0@18.5@27.3@38.0@51.2@66.0@80.4@92.1@100.0|0.5@2@8|40@70@100|" +
            "0.5@2|10@50|1|12.00@S-3|0.063@0.0400@0.0200@0.0060@0.0020||12.00@10.50@8.00@5.20@2.10");
    const auto ok = platform::matchGolden(dc.dump(), LOR_TEST_DATA "/kornverteilung_diagramm.expected");
    EXPECT_TRUE(ok.ok()) << ok.error().message;
}

TEST_F(KornverteilungDiagrammTest, WithoutHeadTheRectangleStays)
{
    zeichne(kornverteilungText("||||||0"));
    const auto linien = mit(Kind::Line, &kKornverteilungRahmen);
    ASSERT_GE(linien.size(), 4u);
    EXPECT_EQ(linien[0].points, (std::vector<Point>{{2000, -1000}, {12000, -1000}}));
    EXPECT_EQ(linien[2].points, (std::vector<Point>{{12000, -7000}, {2000, -7000}}));
    // Ticks every decade, percent ticks every 1200 units from the top.
    EXPECT_EQ(linien[5].points, (std::vector<Point>{{4000, -7000}, {4000, -7160}}));
    EXPECT_EQ(linien[10].points, (std::vector<Point>{{2000, -1000}, {1840, -1000}}));
    EXPECT_EQ(linien[11].points, (std::vector<Point>{{2000, -2200}, {1840, -2200}}));
    const auto t = texte();
    EXPECT_EQ(std::count(t.begin(), t.end(), "Ton"), 0);
    EXPECT_EQ(t[0], "Siebweite [mm]");
    EXPECT_EQ(t[1], "Durchgangssumme [%]");
}

TEST_F(KornverteilungDiagrammTest, HeadShrinksThePlotAndUsesTheFractionLimits)
{
    zeichne(kornverteilungText("||||||1"));
    // Bands from 2.2 mm above the top down 13 mm, rows at 4.33 and 8.67 mm; the plot begins
    // 13 mm below the top it was given.
    // The band lines are drawn with the pen selected on entry, the frame with its own.
    const auto linien = mit(Kind::Line);
    const auto hatLinie = [&linien](Point a, Point b) {
        return std::any_of(linien.begin(), linien.end(), [&](const auto& r) {
            return r.points == std::vector<Point>{a, b};
        });
    };
    EXPECT_TRUE(hatLinie({2000, -780}, {12000, -780}));
    EXPECT_TRUE(hatLinie({2000, -1213}, {12000, -1213}));
    EXPECT_TRUE(hatLinie({2000, -1646}, {12000, -1646}));
    EXPECT_TRUE(hatLinie({2000, -2300}, {12000, -2300}));
    // The line between "Ton" and "Schluffkorn" at 0.002 mm runs from the second row down.
    EXPECT_TRUE(hatLinie({xVon(0.002), -1213}, {xVon(0.002), -2080}));
    // Percent ticks now 940 units apart.
    EXPECT_TRUE(hatLinie({2000, -3240}, {1840, -3240}));

    const auto t = texte();
    for (const char* name :
         {cp1252<"Schlämmkorn">, "Siebkorn", "Ton", "Schluffkorn", "Sandkorn", "Kieskorn", "Steine"}) {
        EXPECT_EQ(std::count(t.begin(), t.end(), name), 1) << name;
    }
    EXPECT_EQ(std::count(t.begin(), t.end(), "Fein"), 3);
    // The fraction limits label the axis instead of the axis list.
    EXPECT_EQ(std::count(t.begin(), t.end(), "6.3"), 1);
    EXPECT_EQ(std::count(t.begin(), t.end(), "10"), 0);
    for (const auto& r : mit(Kind::Text)) {
        if (r.text == "Ton") {
            EXPECT_EQ(r.reference, (Point{(2000 + xVon(0.002)) / 2, -1646 + 108}));
        }
        if (r.text == "100") {
            EXPECT_EQ(r.reference.y, -2300 - 100);
        }
    }
}

TEST_F(KornverteilungDiagrammTest, AxisValueZeroStandsAtTheLeftEdge)
{
    zeichne("0@0.01@1@100|0@100");
    const auto linien = mit(Kind::Line, &kKornverteilungRahmen);
    EXPECT_EQ(linien[4].points, (std::vector<Point>{{2000, -7000}, {2000, -7160}}));
    EXPECT_EQ(linien[5].points, (std::vector<Point>{{4000, -7000}, {4000, -7160}}));
}

// Stored axes that give no scale draw the frame alone instead of dividing by zero.
TEST_F(KornverteilungDiagrammTest, AxesWithoutAScaleDrawTheFrameOnly)
{
    const char* faelle[] = {
        "0.001@100|50|0.1@1|20@50",      // one percent value
        "0.001@100|50@50|0.1@1|20@50",   // no percent range
        "0.001@0|0@100|0.1@1|20@50",     // last grain size 0
        "0.001@-5|0@100|0.1@1|20@50",    // last grain size below 0
        "0.001@0.001|0@100|0.1@1|20@50", // no grain-size range
    };
    for (const char* fall : faelle) {
        dc.clear();
        zeichne(fall);
        const auto linien = mit(Kind::Line);
        ASSERT_EQ(dc.records().size(), 4u) << fall;
        EXPECT_EQ(linien[0].points, (std::vector<Point>{{2000, -1000}, {12000, -1000}})) << fall;
    }
    dc.clear();
    zeichne("100|0@100|0.1@1|20@50");
    EXPECT_TRUE(dc.records().empty());
}

TEST_F(KornverteilungDiagrammTest, ArrowsOnlyStrictlyInsideTheAxis)
{
    kurven("||||0.001@0.1@100|50@60@70|1|20");
    const auto pfeile = mit(Kind::Polygon);
    ASSERT_EQ(pfeile.size(), 2u);
    EXPECT_EQ(pfeile[0].points, (std::vector<Point>{{6000, -3400}, {5900, -3250}, {6100, -3250}}));
    EXPECT_EQ(pfeile[1].points, (std::vector<Point>{{8000, -5800}, {7900, -5950}, {8100, -5950}}));
    EXPECT_EQ(pfeile[0].brush, platform::solidBrush(0));
}

TEST_F(KornverteilungDiagrammTest, SieveCurveRunsFromItsFirstSieveAndNeverFalls)
{
    kurven("||0.063@0.25@1@4@16|5@15@35@65@90");
    const auto linien = mit(Kind::Line, &kKurve);
    ASSERT_GT(linien.size(), 50u);
    EXPECT_GE(linien.front().points[0].x, xVon(0.063));
    EXPECT_LT(linien.front().points[0].x, xVon(0.063) + 40);
    for (const auto& l : linien) {
        EXPECT_GE(l.points[1].y, l.points[0].y);
        EXPECT_GE(l.points[0].y, kKornverteilungPlot.bottom);
        EXPECT_LE(l.points[1].y, kKornverteilungPlot.top);
    }
    // Smoothed on beyond the last sieve.
    EXPECT_GT(linien.back().points[1].x, xVon(16));

    // Circles at the measured points, 0.15 mm right and below; the anchor at 0.00099 mm lies
    // left of the axis and gets none.
    const auto kreise = mit(Kind::Ellipse);
    ASSERT_EQ(kreise.size(), 5u);
    EXPECT_EQ(kreise[0].rect,
              (platform::Rect{xVon(0.063) + 15 - 80, yVon(5) - 15 - 80, xVon(0.063) + 15 + 80, yVon(5) - 15 + 80}));
}

// A gap-graded soil passes the same share at several sieves: the curve runs level there, without
// a gap, from its first measured sieve on.
TEST_F(KornverteilungDiagrammTest, PlateauOfTheCurveIsDrawnWithoutAGap)
{
    kurven("||0.063@0.125@0.25@0.5@1@2@4|5@10@10@10@30@60@100");
    const auto linien = mit(Kind::Line, &kKurve);
    ASSERT_GT(linien.size(), 50u);
    for (std::size_t i = 1; i < linien.size(); ++i) {
        EXPECT_EQ(linien[i].points[0], linien[i - 1].points[1]) << i;
    }
    int ebenVon = INT_MAX, ebenBis = INT_MIN;
    for (const auto& l : linien) {
        if (l.points[0].y == yVon(10) && l.points[1].y == yVon(10)) {
            ebenVon = std::min(ebenVon, l.points[0].x);
            ebenBis = std::max(ebenBis, l.points[1].x);
        }
    }
    EXPECT_LE(ebenVon, xVon(0.125) + 40);
    EXPECT_GE(ebenBis, xVon(0.5) - 40);
}

TEST_F(KornverteilungDiagrammTest, GroupsSedimentationAndRangeBars)
{
    std::vector<std::string> items(13);
    items[2] = "(0.063@0.25@1),(0.1@1@10)";
    items[3] = "(10@40@80),(5@50@95)";
    items[9] = "(0@0@0),(1@0.1@10)";
    items[10] = "0.063@0.02@0.006@0.002";
    items[12] = "30@20@10@5";
    std::string daten = items[0];
    for (std::size_t i = 1; i < items.size(); ++i) {
        daten += "|" + items[i];
    }
    kurven(daten);
    // Curve 0 circles, curve 1 crosses, the sedimentation squares.
    EXPECT_EQ(mit(Kind::Ellipse).size(), 3u);
    const auto kreuze = mit(Kind::Polygon);
    EXPECT_EQ(kreuze.size(), 3u * 2 + 2u * 2);
    const auto quadrate = mit(Kind::Rectangle);
    ASSERT_EQ(quadrate.size(), 4u);
    EXPECT_EQ(quadrate[0].rect.left, xVon(0.002) + 15 - 80);

    // The bar of curve 1 at 15 % from 0.1 to 10 mm with crosses at both ends.
    const auto balken = mit(Kind::Line, &kKurve);
    EXPECT_TRUE(std::any_of(balken.begin(), balken.end(), [](const auto& r) {
        return r.points == std::vector<Point>{{6000, yVon(15)}, {10000, yVon(15)}};
    }));

    // The sedimentation curve is straight and ends at its largest diameter.
    int rechts = 0;
    for (const auto& l : balken) {
        if (l.points[0].x < xVon(0.063) && l.points[0].y < yVon(31)) {
            rechts = std::max(rechts, l.points[1].x);
        }
    }
    EXPECT_LE(rechts, xVon(0.063));
    EXPECT_GT(rechts, xVon(0.05));
}

// A range whose end is not determined draws no bar: an empty A or A' is no 0.01 mm.
TEST_F(KornverteilungDiagrammTest, RangeWithAnUndeterminedEndDrawsNoBar)
{
    std::vector<std::string> items(10);
    items[2] = "(0.063@0.25@1)";
    items[3] = "(10@40@80)";
    std::string daten = items[0];
    for (std::size_t i = 1; i < items.size(); ++i) {
        daten += "|" + items[i];
    }
    const auto balken = [this](const std::string& text) {
        dc.clear();
        kurven(text);
        return mit(Kind::Ellipse).size();
    };
    const std::size_t ohne = balken(daten);
    EXPECT_EQ(balken(daten + "(1@0.1@1.000)"), ohne + 2);
    EXPECT_EQ(balken(daten + "(1@@1.000)"), ohne);
    EXPECT_EQ(balken(daten + "(1@0.1@)"), ohne);
}

TEST_F(KornverteilungDiagrammTest, ScreenCurvesAreBlue)
{
    zeichne(kornverteilungText("0.063@0.25@1@4@16|5@15@35@65@90|0.5|50"), true);
    const auto pfeile = mit(Kind::Polygon);
    ASSERT_EQ(pfeile.size(), 1u);
    EXPECT_EQ(pfeile[0].brush, platform::solidBrush(0x00FF0000u));
    const auto kreise = mit(Kind::Ellipse);
    ASSERT_FALSE(kreise.empty());
    EXPECT_EQ(kreise[0].rect.right - kreise[0].rect.left, 200);
}

} // namespace
} // namespace testobjects
