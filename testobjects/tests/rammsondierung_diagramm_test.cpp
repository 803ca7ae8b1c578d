/*
 * Draws a blow-count chart into a recording device context and checks the rectangles, lines and
 * texts it leaves there. Small helpers build a data text of five parts joined by '|', the fixture
 * passes it to the screen or the paper drawing, and filters over the records read the result. The
 * screen shows at most 30 rows from a given metre, the paper all 90 rows at once. Each drawing
 * clears the records first, so they must be read before the next one.
 */
#include "common/caption_table.h"
#include "platform/draw/recording_dc.h"
#include "testobjects/rammsondierung_diagramm.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace testobjects {
namespace {

using platform::RecordingDC;
using Kind = RecordingDC::Kind;

const platform::Pen kRammsondierungStift{platform::PenStyle::Solid, 20, platform::rgb(0, 0, 0)};
const platform::Pen kRammsondierungStift2{platform::PenStyle::Dot, 1, platform::rgb(160, 160, 160)};
const platform::Font kRammsondierungSchrift{"Tahoma", 300, 0, 1, 1, 400};
const platform::Font kRammsondierungSenkrecht{"Tahoma", 300, 0, 2700, 1, 400};

// A control 6300 units wide: the chart from x 1300 to 6000, 4700 units for 0 to 50 blows
// (94 units per blow, ticks every 470 units).
const platform::Rect kRammsondierungFlaeche{1300, -1000, 6000, -9000};
// The paper rectangle: 9000 units high, 100 units per row.
const platform::Rect kPapier{1300, -1000, 6000, -10000};

const std::string kRammsondierungAchsen = "0@5@10@15@20@25@30@35@40@45@50";

std::string tiefenAchse()
{
    std::string t = "0";
    for (int z = 1; z <= 90; ++z) {
        t += "@" + std::to_string(z / 10) + "." + std::to_string(z % 10);
    }
    return t;
}

std::string rammsondierungText(const std::string& schlaege, const std::string& achse = kRammsondierungAchsen)
{
    return achse + "|" + tiefenAchse() + "|" + schlaege + "|0.1@0.2|12";
}

// Counts 1 to 35 in the first 35 rows, then 60 (above the last label) in row 35.
std::string schlaege36()
{
    std::string s;
    // Each count is followed by '@', so the closing 60 becomes the 36th entry instead of running
    // into the 35.
    for (int k = 1; k <= 35; ++k) {
        s += std::to_string(k) + "@";
    }
    return s + "60";
}

class RammsondierungDiagrammTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, so nothing is drawn with captions
        // that did not load.
        ASSERT_TRUE(captions.Load());
        dc.setMapMode(platform::MapMode::HiMetric);
    }

    void bildschirm(const std::string& daten, int startMeter)
    {
        dc.clear();
        DrawRammsondierungDiagramm(&dc, kRammsondierungFlaeche, daten, &captions, &kRammsondierungStift,
                                   &kRammsondierungStift2, &kRammsondierungSchrift, &kRammsondierungSenkrecht,
                                   startMeter);
    }
    void papier(const std::string& daten)
    {
        dc.clear();
        DrawRammsondierungDiagrammDruck(&dc, kPapier, daten, &captions, &kRammsondierungStift, &kRammsondierungStift2,
                                        &kRammsondierungSchrift, &kRammsondierungSenkrecht);
    }

    std::vector<platform::Rect> balken() const
    {
        // Relies on the bars being the only Rectangle records; the frame is drawn as four lines.
        // Records keep the drawing order, so an index here is a row of the section.
        std::vector<platform::Rect> b;
        for (const auto& r : dc.records()) {
            if (r.kind == Kind::Rectangle) {
                b.push_back(r.rect);
            }
        }
        return b;
    }
    std::vector<RecordingDC::Record> texte() const
    {
        std::vector<RecordingDC::Record> t;
        for (const auto& r : dc.records()) {
            if (r.kind == Kind::Text) {
                t.push_back(r);
            }
        }
        return t;
    }
    std::size_t linien() const
    {
        std::size_t n = 0;
        for (const auto& r : dc.records()) {
            n += r.kind == Kind::Line ? 1 : 0;
        }
        return n;
    }

    common::CCaptionTable captions;
    RecordingDC dc;
};

TEST_F(RammsondierungDiagrammTest, ThreeScreenSectionsMatchGolden)
{
    // The dump is appended before the next drawing clears the records. With 36 counts the three
    // sections hold 30, 6 and no bars, so a full, a partly filled and an empty section enter the
    // comparison.
    std::string alle;
    for (const int meter : {0, 3, 6}) {
        bildschirm(rammsondierungText(schlaege36()), meter);
        alle += "section " + std::to_string(meter) + "\n" + dc.dump();
    }
    papier(rammsondierungText(schlaege36()));
    alle += "paper\n" + dc.dump();
    const auto ok = platform::matchGolden(alle, LOR_TEST_DATA "/rammsondierung_diagramm.expected");
    EXPECT_TRUE(ok.ok()) << ok.error().message;
}

TEST_F(RammsondierungDiagrammTest, BarsEndAtTheirCountAndAboveTheLastLabelAtTheRightEdge)
{
    bildschirm(rammsondierungText(schlaege36()), 3);
    const auto b = balken();
    // Section 3 to 6 m: rows 30 to 35 of the counts (31 ... 35 and 60).
    ASSERT_EQ(b.size(), 6u);
    // Row 30 + k holds the count 31 + k, because the counts start at 1. For k = 0 the bar ends at
    // 1300 + 94 * 31 = 4214 and spans y -1000 to -1279, one screen row of 279 units.
    for (int k = 0; k < 5; ++k) {
        const auto& r = b[static_cast<std::size_t>(k)];
        EXPECT_EQ(r.left, 1316);
        EXPECT_EQ(r.right, 1300 + 94 * (31 + k));
        EXPECT_EQ(r.top, -1000 - 279 * k);
        EXPECT_EQ(r.bottom, -1000 - 279 * (k + 1));
    }
    // At 94 units per blow a count of 60 would reach 6940; the bar stops at the chart's right edge
    // instead.
    EXPECT_EQ(b[5].right, 6000);
    // The first boundary of the section is labelled 3.0, then one label per boundary.
    bool dreiNull = false;
    for (const auto& t : texte()) {
        if (t.text == "3.0") {
            dreiNull = true;
            EXPECT_EQ(t.reference.x, 1300 - 260);
            EXPECT_EQ(t.reference.y, -1000 - 110);
        }
        // Six bars have seven boundaries, 3.0 to 3.6. A label 2.9 would belong to the section
        // above, and 3.7 would lie one past the last bar.
        EXPECT_NE(t.text, "2.9");
        EXPECT_NE(t.text, "3.7");
    }
    EXPECT_TRUE(dreiNull);
}

TEST_F(RammsondierungDiagrammTest, SectionBeyondTheLastEntryHasNoBars)
{
    bildschirm(rammsondierungText(schlaege36()), 6);
    EXPECT_TRUE(balken().empty());
    std::vector<std::string> tiefen;
    for (const auto& t : texte()) {
        if (t.text.find('.') != std::string::npos) {
            tiefen.push_back(t.text);
        }
    }
    EXPECT_EQ(tiefen, std::vector<std::string>{"6.0"});
    // Frame 4, 11 blow-count ticks, one depth tick, 9 grid lines.
    EXPECT_EQ(linien(), 4u + 11u + 1u + 9u);
}

TEST_F(RammsondierungDiagrammTest, ScreenFrameEndsThirtyRowsDownAndDrawsAtMostThirtyRows)
{
    std::string voll;
    for (int k = 0; k < 90; ++k) {
        voll += (k > 0 ? "@" : "") + std::to_string(k % 50);
    }
    bildschirm(rammsondierungText(voll), 0);
    EXPECT_EQ(balken().size(), 30u);
    bool unten = false;
    for (const auto& r : dc.records()) {
        // Thirty rows of 279 units make 8370, which puts the bottom line at y -9370, below the
        // -9000 of the given rectangle: the rows set the height of the frame, not the rectangle.
        if (r.kind == Kind::Line && r.points[0].y == -1000 - 8370 && r.points[1].y == -1000 - 8370) {
            unten = true;
        }
    }
    EXPECT_TRUE(unten);
}

TEST_F(RammsondierungDiagrammTest, PaperLabelsEverySecondBoundaryAndLongTicksEveryMetre)
{
    std::string voll;
    for (int k = 0; k < 90; ++k) {
        voll += (k > 0 ? "@" : "") + std::to_string(k % 50);
    }
    papier(rammsondierungText(voll));
    EXPECT_EQ(balken().size(), 90u);
    std::vector<std::string> tiefen;
    for (const auto& t : texte()) {
        // This x position marks a depth label on paper. The label 0.2 lies two rows of 100 units
        // down, at y = -1000 - 105 - 200 = -1305, so the sum checked below is -200, a multiple of
        // 200.
        if (t.reference.x == 1300 - 320) {
            tiefen.push_back(t.text);
            EXPECT_EQ((t.reference.y + 1000 + 105) % 200, 0) << t.text;
        }
    }
    ASSERT_EQ(tiefen.size(), 46u);
    EXPECT_EQ(tiefen.front(), "0");
    EXPECT_EQ(tiefen[1], "0.2");
    EXPECT_EQ(tiefen.back(), "9.0");
    int lang = 0;
    for (const auto& r : dc.records()) {
        if (r.kind == Kind::Line && r.points[0].x == 1300 && r.points[1].x == 1300 - 320) {
            ++lang;
        }
    }
    EXPECT_EQ(lang, 10); // 0, 1, ..., 9 m
}

// A label list with fewer than two values or equal ends gives no scale: frame and captions
// only, nothing divided by zero.
TEST_F(RammsondierungDiagrammTest, LabelsWithoutScaleDrawFrameAndCaptionsOnly)
{
    // The counts are valid in each round, so missing bars can only come from the labels: none, a
    // single one, equal ends or no numbers.
    for (const std::string achse : {"", "50", "10@10", "0@0@0", "abc@xyz"}) {
        for (const bool druck : {false, true}) {
            const std::string daten = rammsondierungText("5@10@60", achse);
            druck ? papier(daten) : bildschirm(daten, 0);
            SCOPED_TRACE(achse + (druck ? " paper" : " screen"));
            EXPECT_EQ(linien(), 4u);
            EXPECT_TRUE(balken().empty());
            const auto t = texte();
            ASSERT_EQ(t.size(), 2u);
            EXPECT_EQ(t[0].text, captions.GetItem("DIA_ACHS_BESCHR_RAMMSONDE", 0));
            EXPECT_EQ(t[1].text, captions.GetItem("DIA_ACHS_BESCHR_RAMMSONDE", 1));
        }
    }
}

TEST_F(RammsondierungDiagrammTest, EmptyCountsDrawOutlinesAlongTheLeftEdge)
{
    // An empty entry still takes up its row: two bars end on the left edge, and the 7 stays in the
    // third row, ending at 1958.
    bildschirm(rammsondierungText("@@7"), 0);
    const auto b = balken();
    ASSERT_EQ(b.size(), 3u);
    EXPECT_EQ(b[0].right, 1300);
    EXPECT_EQ(b[1].right, 1300);
    EXPECT_EQ(b[2].right, 1300 + 94 * 7);
}

TEST_F(RammsondierungDiagrammTest, NegativeCountsDrawNoBarOverTheDepthLabels)
{
    // Taken at face value, -20 would end its bar at 1300 - 1880 = -580 and -0.5 at 1253. Both stop
    // at the left edge, and the 7 after them is drawn as usual.
    const std::string daten = rammsondierungText("-20@-0.5@7");
    for (const bool druck : {false, true}) {
        SCOPED_TRACE(druck ? "paper" : "screen");
        if (druck) {
            papier(daten);
        } else {
            bildschirm(daten, 0);
        }
        const auto b = balken();
        ASSERT_EQ(b.size(), 3u);
        EXPECT_EQ(b[0].right, 1300);
        EXPECT_EQ(b[1].right, 1300);
        EXPECT_EQ(b[2].right, 1300 + 94 * 7);
        // Nothing but the depth ticks reaches left of the frame; no outline runs into the labels.
        for (const auto& r : dc.records()) {
            if (r.kind == Kind::Line) {
                for (const auto& p : r.points) {
                    EXPECT_GE(p.x, 1300 - 320);
                }
            }
        }
    }
}

} // namespace
} // namespace testobjects
