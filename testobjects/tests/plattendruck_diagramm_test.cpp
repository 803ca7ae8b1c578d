#include "common/caption_table.h"
#include "platform/core/cp1252_literal.h"
#include "platform/draw/recording_dc.h"
#include "testobjects/plattendruck_diagramm.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace testobjects {
namespace {

using platform::Point;
using platform::RecordingDC;
using Kind = RecordingDC::Kind;

const platform::Pen kPlattendruckStift{platform::PenStyle::Solid, 20, platform::rgb(0, 0, 0)};
const platform::Pen kPlattendruckStift2{platform::PenStyle::Dot, 1, platform::rgb(160, 160, 160)};
const platform::Font kPlattendruckSchrift{"Tahoma", 300, 0, 1, 1, 400};
const platform::Font kPlattendruckSenkrecht{"Tahoma", 300, 0, 2700, 1, 400};

// Chart area 10000 by 8000 units: loads 0.0 to 0.5 (20000 units per MN/m2), settlements 0 to
// 400 (20 units per 0.01 mm, downward). (x, s) lies at (1300 + 20000 x, -1000 - 20 s).
const platform::Rect kPlattendruckFlaeche{1300, -1000, 11300, -9000};
constexpr const char* kPlattendruckAchsen = "0.0@0.1@0.2@0.3@0.4@0.5|0@50@100@150@200@250@300@350@400";

Point bei(double last, double setzung)
{
    return {static_cast<int>(1300 + 20000 * last), static_cast<int>(-1000 - 20 * setzung)};
}

std::string plattendruckText(const std::string& erst, const std::string& ent, const std::string& zweit,
                             const std::string& achsen = kPlattendruckAchsen)
{
    return achsen + "|" + erst + "|" + ent + "|" + zweit;
}

// A test of a sandy subgrade: first loading to 0.5, unloading to 0, second loading to 0.4.
const std::string kVersuch = plattendruckText("0.080@0.160@0.250@0.350@0.450@0.500|50@95@140@185@225@245",
                                              "0.000@0.125@0.250@0.500|150@170@195@245",
                                              "0.000@0.080@0.160@0.250@0.400|150@170@"
                                              "185@200@225");

class PlattendruckDiagrammTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(captions.Load());
        dc.setMapMode(platform::MapMode::HiMetric);
    }

    void zeichne(const std::string& daten)
    {
        dc.clear();
        DrawPlattendruckDiagramm(&dc, kPlattendruckFlaeche, daten, &captions, &kPlattendruckStift, &kPlattendruckStift2,
                                 &kPlattendruckSchrift, &kPlattendruckSenkrecht);
    }

    // Centres of the diagonal crosses (two lines of 140 units each way).
    std::vector<Point> kreuze() const
    {
        std::vector<Point> mitten;
        const auto& r = dc.records();
        for (std::size_t i = 0; i + 1 < r.size(); ++i) {
            if (r[i].kind != Kind::Line || r[i + 1].kind != Kind::Line) {
                continue;
            }
            const Point a = r[i].points[0], b = r[i].points[1];
            const Point c = r[i + 1].points[0], d = r[i + 1].points[1];
            if (b.x - a.x == 140 && b.y - a.y == -140 && c.x - d.x == 140 && d.y - c.y == -140 && c.x == b.x &&
                c.y == a.y) {
                mitten.push_back({a.x + 70, a.y - 70});
                ++i;
            }
        }
        return mitten;
    }

    // Lines of the solid pen that are neither frame nor tick (upright or level) nor cross: the
    // fitted curves, whose samples never make such a step.
    std::vector<RecordingDC::Record> kurven() const
    {
        std::vector<RecordingDC::Record> linien;
        for (const auto& r : dc.records()) {
            if (r.kind != Kind::Line || r.pen != kPlattendruckStift) {
                continue;
            }
            const int dx = r.points[1].x - r.points[0].x;
            const int dy = r.points[1].y - r.points[0].y;
            if (dx != 0 && dy != 0 && !(std::abs(dx) == 140 && std::abs(dy) == 140)) {
                linien.push_back(r);
            }
        }
        return linien;
    }

    // The number of curves drawn: runs of segments that each start where the one before ended.
    std::size_t kurvenAnzahl() const
    {
        std::size_t anzahl = 0;
        std::optional<Point> ende;
        for (const auto& l : kurven()) {
            if (!ende || !(l.points[0] == *ende)) {
                ++anzahl;
            }
            ende = l.points[1];
        }
        return anzahl;
    }

    std::vector<RecordingDC::Record> mitStift2() const
    {
        std::vector<RecordingDC::Record> linien;
        for (const auto& r : dc.records()) {
            if (r.kind == Kind::Line && r.pen == kPlattendruckStift2) {
                linien.push_back(r);
            }
        }
        return linien;
    }

    std::vector<std::string> texte() const
    {
        std::vector<std::string> t;
        for (const auto& r : dc.records()) {
            if (r.kind == Kind::Text) {
                t.push_back(r.text);
            }
        }
        return t;
    }

    common::CCaptionTable captions;
    RecordingDC dc;
};

TEST_F(PlattendruckDiagrammTest, WholeChartMatchesGolden)
{
    zeichne(kVersuch);
    const auto ok = platform::matchGolden(dc.dump(), LOR_TEST_DATA "/plattendruck_diagramm.expected");
    EXPECT_TRUE(ok.ok()) << ok.error().message;
}

TEST_F(PlattendruckDiagrammTest, MarksEveryReadingOnceWhereItLies)
{
    zeichne(kVersuch);
    // Six first-loading readings, five of the second loading (its start point included), and
    // the unloading without its two ends.
    const std::vector<Point> soll{bei(0.08, 50), bei(0.16, 95),   bei(0.25, 140), bei(0.35, 185), bei(0.45, 225),
                                  bei(0.5, 245), bei(0, 150),     bei(0.08, 170), bei(0.16, 185), bei(0.25, 200),
                                  bei(0.4, 225), bei(0.125, 170), bei(0.25, 195)};
    EXPECT_EQ(kreuze(), soll);
    // Spot checks of the scale: settlement 0 on the top edge, the last label on the bottom.
    EXPECT_EQ(bei(0.25, 140), (Point{6300, -3800}));
    EXPECT_EQ(bei(0.5, 400).y, kPlattendruckFlaeche.bottom);
}

TEST_F(PlattendruckDiagrammTest, CaptionsTicksAndLabelsStandWhereTheLayoutPutsThem)
{
    zeichne(kVersuch);
    const auto& r = dc.records();
    ASSERT_GE(r.size(), 5u);
    // Frame first.
    EXPECT_EQ(r[0].points, (std::vector<Point>{{1300, -1000}, {11300, -1000}}));
    const auto t = texte();
    ASSERT_EQ(t.size(), 2u + 6u + 9u);
    EXPECT_EQ(t[0], cp1252<"Normalspannung [MN/m²]">);
    EXPECT_EQ(t[1], "Setzung [0,01mm]");
    EXPECT_EQ(t[2], "0.0");
    EXPECT_EQ(t[7], "0.5");
    EXPECT_EQ(t[8], "0");
    EXPECT_EQ(t[16], "400");
    for (const auto& rec : r) {
        if (rec.kind != Kind::Text) {
            continue;
        }
        if (rec.text == cp1252<"Normalspannung [MN/m²]">) {
            EXPECT_EQ(rec.reference, (Point{11300, -300}));
        } else if (rec.text == "Setzung [0,01mm]") {
            EXPECT_EQ(rec.reference, (Point{400, -2950}));
            EXPECT_EQ(rec.font.escapement, 2700);
        } else if (rec.text == "0.3") {
            EXPECT_EQ(rec.reference, (Point{1300 + 3 * 2000, -740}));
        } else if (rec.text == "350") {
            EXPECT_EQ(rec.reference, (Point{1140, -1000 + 7 * -1000 - 100}));
        }
    }
}

TEST_F(PlattendruckDiagrammTest, FirstLoadingCurveRunsFromTheOriginToItsHighestLoad)
{
    // Settlement = 400 x + 400 x^2 through the origin: exact, so the samples lie on it.
    zeichne(plattendruckText("0.1@0.2@0.3@0.4@0.5|44@96@156@224@300", "|", "|"));
    const auto linien = kurven();
    ASSERT_FALSE(linien.empty());
    EXPECT_EQ(linien.front().points[0], bei(0, 0));
    const Point ende = linien.back().points[1];
    EXPECT_NEAR(ende.x, bei(0.5, 300).x, 1);
    EXPECT_NEAR(ende.y, bei(0.5, 300).y, 1);
}

struct AstFall {
    const char* name;
    std::string daten;
    std::size_t kreuze;     // crosses drawn
    bool kurveZweit;        // a second parabola beside the first one
    std::size_t entlastung; // pieces of the unloading line
};

class PlattendruckAstTest : public PlattendruckDiagrammTest, public ::testing::WithParamInterface<AstFall> {};

TEST_P(PlattendruckAstTest, DrawsWhatTheBranchHolds)
{
    const AstFall& f = GetParam();
    zeichne(f.daten);
    EXPECT_EQ(kreuze().size(), f.kreuze);
    EXPECT_EQ(mitStift2().size(), f.entlastung);
    EXPECT_EQ(kurvenAnzahl(), f.kurveZweit ? 2u : 1u);
}

const std::string kErst = "0.1@0.2@0.3|40@90@150";

INSTANTIATE_TEST_SUITE_P(
    Aeste, PlattendruckAstTest,
    ::testing::Values(
        // An empty second loading counts as one reading at 0: a cross at the origin, no curve.
        AstFall{"LeereZweitbelastung", plattendruckText(kErst, "|", "|"), 4, false, 0},
        // A second loading of two readings is no parabola: its crosses only.
        AstFall{"ZweiWerte", plattendruckText(kErst, "|", "0.0@0.3|100@140"), 5, false, 0},
        // Equal loads determine no parabola either.
        AstFall{"GleicheLasten", plattendruckText(kErst, "|", "0.2@0.2@0.2|100@110@120"), 6, false, 0},
        AstFall{"DreiWerte", plattendruckText(kErst, "|", "0.0@0.15@0.3|100@120@140"), 6, true, 0},
        // An unloading of two values is a line between the loading branches, no cross.
        AstFall{"EntlastungZweiWerte", plattendruckText(kErst, "0.0@0.3|100@150", "|"), 4, false, 1},
        AstFall{"EntlastungDreiWerte", plattendruckText(kErst, "0.0@0.1@0.3|100@120@150", "|"), 5, false, 2},
        // More unloading and second loading readings than the first loading has: every one is
        // drawn, none is cut off.
        AstFall{"LangeAeste",
                plattendruckText(kErst, "0.0@0.02@0.04@0.06@0.08@0.1@0.3|100@102@104@106@108@120@150",
                                 "0.0@0.05@0.1@0.15@0.2@0.25@0.3|100@110@115@120@125@130@140"),
                3 + 5 + 7, true, 6}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlattendruckDiagrammTest, ReadingOnTheLastLabelIsMarkedOneBeyondIsNot)
{
    zeichne(plattendruckText("0.1@0.2@0.5@0.51|50@100@400@100", "|", "|"));
    // 0.5/400 lies on the corner; 0.51 is right of the window. The empty second loading adds
    // the cross at the origin.
    EXPECT_EQ(kreuze(), (std::vector<Point>{bei(0.1, 50), bei(0.2, 100), bei(0.5, 400), bei(0, 0)}));
    zeichne(plattendruckText("0.1@0.2@0.3|50@100@401", "|", "|"));
    EXPECT_EQ(kreuze().size(), 3u);
}

TEST_F(PlattendruckDiagrammTest, WithoutAScaleOnlyFrameCaptionsTicksAndLabels)
{
    const struct {
        const char* achsen;
        std::size_t labels;
    } faelle[] = {
        {"0.0|0@50@100", 4},        // one load label
        {"0.0@0.5|0", 3},           // one settlement label
        {"0.5@0.5|0@50@100", 5},    // equal ends
        {"0.0@0.5|100@100@100", 5}, // equal ends
        {"|", 0},                   // one empty label each, which prints nothing
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.achsen);
        zeichne(plattendruckText(kErst, "0.0@0.3|100@150", "0.0@0.1@0.3|100@120@140", f.achsen));
        EXPECT_EQ(texte().size(), 2 + f.labels);
        EXPECT_TRUE(kreuze().empty());
        EXPECT_TRUE(kurven().empty());
        EXPECT_TRUE(mitStift2().empty());
    }
}

TEST_F(PlattendruckDiagrammTest, FewerThanThreeFirstLoadingReadingsDrawNoBranch)
{
    zeichne(plattendruckText("0.1@0.2|40@90", "0.0@0.2|80@90", "0.0@0.1@0.2|80@85@90"));
    EXPECT_TRUE(kreuze().empty());
    EXPECT_TRUE(kurven().empty());
    EXPECT_TRUE(mitStift2().empty());
    EXPECT_EQ(texte().size(), 2u + 6u + 9u);
}

TEST_F(PlattendruckDiagrammTest, LinesStayOnTheChartWhateverTheReadings)
{
    // Readings far beyond the axes and a curve that leaves the window at the bottom.
    zeichne(plattendruckText("0.1@0.3@0.9@5|100@300@900@30000", "0.0@0.5@5|100@200@30000", "0.0@2@5|100@20000@30000"));
    for (const auto& l : kurven()) {
        for (const Point& p : l.points) {
            EXPECT_GE(p.x, kPlattendruckFlaeche.left);
            EXPECT_LE(p.x, kPlattendruckFlaeche.right);
            EXPECT_LE(p.y, kPlattendruckFlaeche.top);
            EXPECT_GE(p.y, kPlattendruckFlaeche.bottom);
        }
    }
    for (const auto& l : mitStift2()) {
        for (const Point& p : l.points) {
            EXPECT_GE(p.x, kPlattendruckFlaeche.left);
            EXPECT_LE(p.x, kPlattendruckFlaeche.right);
        }
    }
}

TEST_F(PlattendruckDiagrammTest, LabelsThatDoNotStartAtZeroStillScaleTheFrame)
{
    // A damaged text: the axes run from 0.1 to 0.5 and from 100 to 500.
    zeichne(plattendruckText("0.1@0.3@0.5|100@300@500", "|", "|", "0.1@0.3@0.5|100@300@500"));
    const std::vector<Point> k = kreuze();
    ASSERT_EQ(k.size(), 3u);
    EXPECT_EQ(k[0], (Point{1300, -1000}));
    EXPECT_EQ(k[2], (Point{11300, -9000}));
}

TEST(CheckPlattendruckAstTest, CountsTheValuesOfEachBranch)
{
    const std::string daten = "0@1|0@50|1@2@3|1@2@3|1|1|1@2|1@2";
    EXPECT_TRUE(CheckPlattendruckAst(daten, 0));
    EXPECT_FALSE(CheckPlattendruckAst(daten, 1)); // an item of one value
    EXPECT_FALSE(CheckPlattendruckAst(daten, 2));
    EXPECT_TRUE(CheckPlattendruckAst(daten, 7));
    EXPECT_FALSE(CheckPlattendruckAst("0@1|0@50|1@2|x", 0));
    EXPECT_TRUE(CheckPlattendruckAst("0@1|0@50|||||1@@|", 2)); // an empty value still counts
}

} // namespace
} // namespace testobjects
