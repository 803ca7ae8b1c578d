#include "common/caption_table.h"
#include "common/pfade.h"
#include "platform/draw/recording_dc.h"
#include "testobjects/proctor_diagramm.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace testobjects {
namespace {

using platform::Point;
using platform::RecordingDC;
using Kind = RecordingDC::Kind;

const platform::Pen kProctorStift{platform::PenStyle::Solid, 20, platform::rgb(0, 0, 0)};
const platform::Pen kProctorRaster{platform::PenStyle::Dot, 1, platform::rgb(0, 0, 0)};
const platform::Font kProctorSchrift{"Tahoma", 300, 0, 0, 0, 400};
const platform::Font kProctorSenkrecht{"Tahoma", 300, 0, 2700, 0, 400};

// Plot area 10000 by 6000 units: water content 0.04 to 0.14 in five steps of 2000 units,
// dry density 1.80 to 2.00 in four steps of 1500 units.
const platform::Rect kProctorPlot{2000, -1000, 12000, -7000};
constexpr const char* kProctorDiagrammAchsen = "0.04@0.06@0.08@0.10@0.12@0.14|1.80@1.85@1.90@1.95@2.00";

// The saturation line for a grain density of 2.65 as the graph page writes it.
constexpr const char* kSaettigung = "|0@0.10@0.15@0.20@0.25@0.30@0.35@0.40@0.45@0.50|"
                                    "2.650@2.095@1.896@1.732@1.594@1.476@1.375@1.286@1.209@1.140";

// Device points are truncated from floating point: a unit either way is no fault.
void erwartePunkte(const std::vector<Point>& ist, const std::vector<Point>& soll)
{
    ASSERT_EQ(ist.size(), soll.size());
    for (std::size_t i = 0; i < ist.size(); ++i) {
        EXPECT_NEAR(ist[i].x, soll[i].x, 1) << i;
        EXPECT_NEAR(ist[i].y, soll[i].y, 1) << i;
    }
}

std::string chartText(const std::string& punkte, const std::string& rest = "||||")
{
    return std::string(kProctorDiagrammAchsen) + "|" + punkte + "|" + rest;
}

// Restores the user's share setting whatever a test sets.
class ProctorAnteilSetting {
public:
    explicit ProctorAnteilSetting(bool prozent) : m_vorher(common::g_pfade.m_anteilAlsProzent)
    {
        common::g_pfade.m_anteilAlsProzent = prozent;
    }
    ~ProctorAnteilSetting() { common::g_pfade.m_anteilAlsProzent = m_vorher; }

private:
    bool m_vorher;
};

class ProctorDiagrammTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(captions.Load());
        dc.setMapMode(platform::MapMode::HiMetric);
    }

    void zeichne(const std::string& daten, bool bildschirm = false)
    {
        DrawProctorDiagramm(&dc, kProctorPlot, daten, &captions, &kProctorStift, 0, &kProctorRaster, &kProctorSchrift,
                            &kProctorSenkrecht, bildschirm);
    }

    // Lines drawn with the solid pen strictly inside the plot area: the curves.
    std::vector<RecordingDC::Record> kurvenLinien() const
    {
        std::vector<RecordingDC::Record> linien;
        for (const auto& r : dc.records()) {
            if (r.kind != Kind::Line || r.pen != kProctorStift) {
                continue;
            }
            const Point a = r.points.front();
            const Point b = r.points.back();
            const bool rand = a.x == b.x ? (a.x == kProctorPlot.left || a.x == kProctorPlot.right)
                                         : (a.y == b.y && (a.y == kProctorPlot.top || a.y == kProctorPlot.bottom));
            const bool tick = a.y < kProctorPlot.bottom || a.x < kProctorPlot.left || b.y < kProctorPlot.bottom ||
                              b.x < kProctorPlot.left;
            if (!rand && !tick) {
                linien.push_back(r);
            }
        }
        return linien;
    }

    // Centres of the crosses of the given half-width.
    std::vector<Point> kreuze(int groesse) const
    {
        std::vector<Point> mitten;
        const auto& r = dc.records();
        for (std::size_t i = 0; i + 1 < r.size(); i += 1) {
            if (r[i].kind == Kind::Polygon && r[i].points.size() == 2 &&
                r[i].points[1].x - r[i].points[0].x == 2 * groesse) {
                mitten.push_back({r[i].points[0].x + groesse, r[i].points[0].y + groesse});
                ++i;
            }
        }
        return mitten;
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

TEST_F(ProctorDiagrammTest, WholeChartMatchesGolden)
{
    ProctorAnteilSetting anteil(false);
    zeichne(chartText("0.062@0.081@0.098@0.115@0.132|1.842@1.901@1.935@1.912@1.861|"
                      "0.062@0.081@0.098@0.115@0.132|1.842@1.901@1.935@1.912@1.861") +
            kSaettigung);
    const auto ok = platform::matchGolden(dc.dump(), LOR_TEST_DATA "/proctor_diagramm.expected");
    EXPECT_TRUE(ok.ok()) << ok.error().message;
}

TEST_F(ProctorDiagrammTest, UnusableTextsDrawNothing)
{
    const char* faelle[] = {
        "",
        "0.04|1.80@2.00|0.08|1.9",      // one water-content label
        "0.04@0.14|1.80|0.08|1.9",      // one density label
        "|1.80@2.00|0.08|1.9",          // no water-content labels at all
        "0.04@0.04|1.80@2.00|0.08|1.9", // no range on the water-content axis
    };
    for (const char* text : faelle) {
        dc.clear();
        PROCTORSKALA skala;
        EXPECT_FALSE(DrawProctorAchsen(&dc, &kProctorPlot, text, &captions, &kProctorStift, &kProctorRaster,
                                       &kProctorSchrift, &kProctorSenkrecht, false, &skala))
            << text;
        zeichne(text);
        EXPECT_TRUE(dc.records().empty()) << text;
    }
}

TEST_F(ProctorDiagrammTest, CurveDependsOnThePointCount)
{
    struct Fall {
        const char* punkte;
        std::size_t kreuzeGross;
        bool gerade; // one straight segment
        bool spline; // many segments
    };
    const Fall faelle[] = {
        {"0.08|1.90||", 1, false, false}, // without uncorrected points: only the large cross
        {"0.08|1.90|0.08|1.90", 1, false, false},
        {"0.06@0.10|1.85@1.95|0.06@0.10|1.85@1.95", 2, true, false},
        {"0.06@0.08@0.10|1.85@1.93@1.88|0.06@0.08@0.10|1.85@1.93@1.88", 3, false, true},
    };
    for (const Fall& f : faelle) {
        dc.clear();
        zeichne(chartText(f.punkte, ""));
        EXPECT_EQ(kreuze(100).size(), f.kreuzeGross) << f.punkte;
        const auto linien = kurvenLinien();
        if (f.gerade) {
            ASSERT_EQ(linien.size(), 1u) << f.punkte;
            erwartePunkte(linien[0].points, {{4000, -5500}, {8000, -2500}});
        } else if (f.spline) {
            EXPECT_GT(linien.size(), 100u) << f.punkte;
            // From the first to the last point's water content.
            EXPECT_NEAR(linien.front().points.front().x, 4000, 1);
            EXPECT_NEAR(linien.back().points.back().x, 8000, 1);
        } else {
            EXPECT_TRUE(linien.empty()) << f.punkte;
        }
    }
}

TEST_F(ProctorDiagrammTest, SegmentPassingBesideTheWindowIsNotDrawn)
{
    // From right of the window to above it, missing its top right corner: nothing of it lies
    // inside, so no piece of it may be drawn outside the frame either.
    zeichne("0.04@0.115|1.842@1.866|1.2@0.081|1.842@1.901||");
    EXPECT_TRUE(kurvenLinien().empty());
    for (const auto& r : dc.records()) {
        if (r.kind == Kind::Line && r.pen == kProctorStift) {
            EXPECT_LE(r.points.back().x, kProctorPlot.right);
        }
    }
}

TEST_F(ProctorDiagrammTest, MarkersOnTheEndLabelsButNotBeyond)
{
    // On the first and last label of either axis: marked (an automatic axis ends on the
    // driest and wettest test point when they are whole steps); beyond them: not.
    const std::string punkte = "0.04@0.08@0.10@0.14@0.15|1.90@1.80@2.00@1.90@1.85";
    zeichne(chartText(punkte, punkte));
    erwartePunkte(kreuze(100), {{2000, -4000}, {6000, -7000}, {8000, -1000}, {12000, -4000}});
    erwartePunkte(kreuze(70), {{2000, -4000}, {6000, -7000}, {8000, -1000}, {12000, -4000}});
}

TEST_F(ProctorDiagrammTest, EqualWaterContentsAreMovedApartAndKeepTheCurve)
{
    // Three equal water contents in a row are drawn at w, w + 0.02 and w.
    zeichne(chartText("0.08@0.08@0.08|1.85@1.90@1.95", ""));
    erwartePunkte(kreuze(100), {{6000, -5500}, {8000, -4000}, {6000, -2500}});

    // Two equal neighbours among more points still give a whole curve, not a failed one.
    dc.clear();
    zeichne(chartText("0.06@0.08@0.08@0.12|1.85@1.92@1.93@1.86", ""));
    const auto linien = kurvenLinien();
    ASSERT_GT(linien.size(), 100u);
    EXPECT_NEAR(linien.front().points.front().x, 4000, 1);
    EXPECT_NEAR(linien.back().points.back().x, 10000, 1);
    for (const auto& l : linien) {
        for (const Point& p : l.points) {
            EXPECT_GE(p.x, kProctorPlot.left);
            EXPECT_LE(p.x, kProctorPlot.right);
            EXPECT_LE(p.y, kProctorPlot.top);
            EXPECT_GE(p.y, kProctorPlot.bottom);
        }
    }
}

TEST_F(ProctorDiagrammTest, SaturationLineNeedsThreePointsAndADensity)
{
    const std::string punkte = "||||";
    zeichne(chartText(punkte, "|0.10@0.15|1.865@1.591"));
    EXPECT_TRUE(kurvenLinien().empty());
    dc.clear();
    zeichne(chartText(punkte, "|0@0.10@0.15@0.20|0@0@0@0"));
    EXPECT_TRUE(kurvenLinien().empty());
    dc.clear();
    zeichne(std::string(kProctorDiagrammAchsen) + "||||" + kSaettigung);
    EXPECT_GT(kurvenLinien().size(), 10u);
    // The saturation line carries no markers.
    EXPECT_TRUE(kreuze(100).empty());
}

TEST_F(ProctorDiagrammTest, SharesAsPercentOnPaperOnly)
{
    ProctorAnteilSetting anteil(true);
    zeichne(chartText("0.08|1.90|0.08|1.90"), false);
    auto t = texte();
    EXPECT_NE(std::find(t.begin(), t.end(), "Wassergehalt [%]"), t.end());
    EXPECT_NE(std::find(t.begin(), t.end(), "8.0"), t.end());
    EXPECT_NE(std::find(t.begin(), t.end(), "1.90"), t.end()); // densities never converted

    dc.clear();
    zeichne(chartText("0.08|1.90|0.08|1.90"), true);
    t = texte();
    EXPECT_NE(std::find(t.begin(), t.end(), "Wassergehalt [%]"), t.end());
    EXPECT_NE(std::find(t.begin(), t.end(), "0.08"), t.end());
    EXPECT_EQ(std::find(t.begin(), t.end(), "8.0"), t.end());
}

} // namespace
} // namespace testobjects
