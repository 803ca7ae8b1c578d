#include "common/caption_table.h"
#include "platform/draw/recording_dc.h"
#include "testobjects/wasserdlkb_diagramm.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace testobjects {
namespace {

using platform::RecordingDC;
using Kind = RecordingDC::Kind;

const platform::Pen kWasserdlkbRahmen{platform::PenStyle::Solid, 20, platform::rgb(0, 0, 0)};
const platform::Pen kWasserdlkbGitter{platform::PenStyle::Dot, 1, platform::rgb(160, 160, 160)};
const platform::Font kWasserdlkbSchrift{"Tahoma", 300, 0, 1, 1, 400};
const platform::Font kWasserdlkbSenkrecht{"Tahoma", 300, 0, 2700, 1, 400};

// 4800 units for 0 to 48 h (100 per hour), 3000 units for three decades (1000 per decade).
const platform::Rect kWasserdlkbFlaeche{2300, -500, 7100, -3500};

class WasserdlkbDiagrammTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(captions.Load());
        dc.setMapMode(platform::MapMode::HiMetric);
    }
    void zeichne(const std::string& daten)
    {
        dc.clear();
        DrawWasserdlkbDiagramm(&dc, kWasserdlkbFlaeche, daten, &captions, &kWasserdlkbRahmen, &kWasserdlkbGitter,
                               &kWasserdlkbSchrift, &kWasserdlkbSenkrecht, true);
    }
    std::vector<const RecordingDC::Record*> alle(Kind art) const
    {
        std::vector<const RecordingDC::Record*> r;
        for (const auto& x : dc.records())
            if (x.kind == art)
                r.push_back(&x);
        return r;
    }
    const RecordingDC::Record* text(const std::string& t) const
    {
        for (const auto* r : alle(Kind::Text))
            if (r->text == t)
                return r;
        return nullptr;
    }
    // The centres of the cross markers: each is two strokes crossing in its middle; the first
    // rises from the lower left.
    std::vector<platform::Point> kreuze() const
    {
        std::vector<platform::Point> p;
        for (const auto* l : alle(Kind::Polygon))
            if (l->points.size() == 2 && l->points[0].x < l->points[1].x && l->points[0].y < l->points[1].y)
                p.push_back({(l->points[0].x + l->points[1].x) / 2, (l->points[0].y + l->points[1].y) / 2});
        return p;
    }

    common::CCaptionTable captions;
    RecordingDC dc;
};

const std::string kZeit = "0@24@48|1.0E-9@1.0E-8@1.0E-7@1.0E-6|12@48@50|2.0E-8@1.0E-6@1.0E-6|1";

TEST_F(WasserdlkbDiagrammTest, ChartOfTimeAndReadingNumberMatchesGolden)
{
    zeichne(kZeit);
    std::string aufnahme = "time\n" + dc.dump();
    zeichne("0@5@10@15@20|1.0E-8@1.0E-7@1.0E-6@1.0E-5|1@2@2@2@3|3.0E-8@5.0E-7@6.0E-7@7.0E-7@2.0E-6|0");
    aufnahme += "number\n" + dc.dump();
    const auto ok = platform::matchGolden(aufnahme, LOR_TEST_DATA "/wasserdlkb_diagramm.expected");
    EXPECT_TRUE(ok.ok()) << ok.error().message;
}

TEST_F(WasserdlkbDiagrammTest, DivisionsAndPointsSitOnTheScale)
{
    zeichne(kZeit);
    // Three horizontal divisions at the left edge, the middle and the right edge.
    for (const auto& [marke, x] : std::vector<std::pair<std::string, int>>{{"0", 2300}, {"24", 4700}, {"48", 7100}}) {
        const auto* t = text(marke);
        ASSERT_NE(t, nullptr) << marke;
        EXPECT_EQ(t->reference.x, x);
        EXPECT_EQ(t->reference.y, -3500 - 460);
    }
    // Four vertical divisions evenly spaced, the label 160 left of the axis and 100 below.
    for (const auto& [marke, y] : std::vector<std::pair<std::string, int>>{
             {"1.0E-9", -3500}, {"1.0E-8", -2500}, {"1.0E-7", -1500}, {"1.0E-6", -500}}) {
        const auto* t = text(marke);
        ASSERT_NE(t, nullptr) << marke;
        EXPECT_NEAR(t->reference.y, y - 100, 1) << marke;
        EXPECT_EQ(t->reference.x, 2300 - 160);
    }
    EXPECT_NE(text("Zeit [ h ]"), nullptr);
    EXPECT_EQ(text("Nr"), nullptr);
    EXPECT_NE(text("beiwert [ m/s ]"), nullptr);
    // The point at 48 h with 1e-6 is drawn at the top right corner; the one at 50 h is not.
    const auto p = kreuze();
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[1].x, 7100);
    EXPECT_NEAR(p[1].y, -500, 1);
    EXPECT_EQ(p[0].x, 2300 + 1200);
}

TEST_F(WasserdlkbDiagrammTest, EqualReadingsAreMovedApartAndTheNumberAxisIsCaptionedNr)
{
    // Three equal horizontal values 1, 1, 1 become 1, 1.02, 1.
    zeichne("0@10|1.0E-8@1.0E-6|1@1@1|1.0E-7@1.0E-7@1.0E-7|");
    const auto p = kreuze();
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[0].x, 2300 + 480);
    EXPECT_EQ(p[1].x, 2300 + 489); // 1.02 * 480
    EXPECT_EQ(p[2].x, 2300 + 480);
    EXPECT_NE(text("Nr"), nullptr);
    EXPECT_EQ(text("Zeit [ h ]"), nullptr);
}

// Reading numbers rounded to whole labels repeat ("1@2@2@2@3" for 1 to 3 in steps of 0.5); each
// stands on the place of its value, so a label equal to its neighbour is drawn once, with one
// tick and one grid line. Labels apart that are equal are both drawn.
TEST_F(WasserdlkbDiagrammTest, ALabelEqualToItsNeighbourIsDrawnOnce)
{
    const struct {
        const char* marken;
        std::vector<std::pair<std::string, int>> gezaehlt; // label, times drawn
        std::size_t striche;                               // horizontal ticks and grid lines
    } faelle[] = {
        {"1@2@2@2@3", {{"1", 1}, {"2", 1}, {"3", 1}}, 3 + 1},
        {"0@0@1@2@2", {{"0", 1}, {"1", 1}, {"2", 1}}, 3 + 2},
        {"1@2@1@2", {{"1", 2}, {"2", 2}}, 4 + 2},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.marken);
        zeichne(std::string(f.marken) + "|1.0E-8@1.0E-7@1.0E-6|1|1.0E-7|0");
        for (const auto& [marke, mal] : f.gezaehlt) {
            const auto texte = alle(Kind::Text);
            EXPECT_EQ(std::count_if(texte.begin(), texte.end(), [&](auto* r) { return r->text == marke; }), mal)
                << marke;
        }
        // Besides the frame (4), the three vertical ticks and the one vertical grid line.
        EXPECT_EQ(alle(Kind::Line).size(), 4 + 3 + 1 + f.striche);
    }
}

TEST_F(WasserdlkbDiagrammTest, AxesWithoutAScaleDrawTheFrameAndCaptionsOnly)
{
    struct Fall {
        const char* name;
        std::string daten;
        std::size_t linien; // the frame or nothing
    };
    const std::vector<Fall> faelle{
        {"empty", "", 0},
        {"one horizontal division", "0|1.0E-9@1.0E-6|1|1.0E-7|1", 0},
        {"one vertical division", "0@48|1.0E-9|1|1.0E-7|1", 0},
        {"equal horizontal ends", "5@5|1.0E-9@1.0E-6|5|1.0E-7|1", 4},
        {"equal vertical ends", "0@48|1.0E-6@1.0E-6|5|1.0E-6|1", 4},
        {"vertical division 0", "0@48|0@1.0E-6|5|1.0E-7|1", 4},
        {"negative vertical division", "0@48|1.0E-9@-1|5|1.0E-7|1", 4},
    };
    for (const Fall& f : faelle) {
        zeichne(f.daten);
        EXPECT_EQ(alle(Kind::Line).size(), f.linien) << f.name;
        EXPECT_EQ(text("5"), nullptr) << f.name;
        EXPECT_EQ(text("Zeit [ h ]") != nullptr, f.linien > 0) << f.name;
    }
}

} // namespace
} // namespace testobjects
