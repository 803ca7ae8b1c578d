#include "platform/draw/device_context.h"
#include "platform/draw/recording_dc.h"

#include <cmath>
#include <gtest/gtest.h>

namespace platform {
namespace {

using Kind = RecordingDC::Kind;

// Em 300 in the recording metrics: cell 360, ascent 288, descent 72, 150 per character.
const Font kFont{.face = "Tahoma", .height = -300};

const RecordingDC::Record& lastText(const RecordingDC& dc)
{
    for (auto it = dc.records().rbegin(); it != dc.records().rend(); ++it) {
        if (it->kind == Kind::Text) {
            return *it;
        }
    }
    throw std::runtime_error("no text recorded");
}

TEST(DeviceContextTest, HiMetricMapsTenthsOfMillimetresUpwardWithOrigins)
{
    RecordingDC dc; // 600 dpi
    dc.setMapMode(MapMode::HiMetric);
    EXPECT_EQ(dc.logicalToDevice({2540, -2540}), (Point{600, 600}));
    EXPECT_EQ(dc.deviceToLogical({600, 600}), (Point{2540, -2540}));
    dc.setViewportOrg(100, 50);
    dc.setWindowOrg(254, 0);
    EXPECT_EQ(dc.logicalToDevice({254 + 2540, 2540}), (Point{700, -550}));
    EXPECT_EQ(dc.devicePixelsToHiMetric({600, 300}), (Size{2540, 1270}));

    dc.setMapMode(MapMode::Text);
    EXPECT_EQ(dc.logicalToDevice({254 + 10, 20}), (Point{110, 70}));
}

TEST(DeviceContextTest, TextAlignmentPlacesTheBaselineStart)
{
    const struct {
        MapMode mode;
        unsigned align;
        int escapement;
        Point base;
    } cases[] = {
        {MapMode::HiMetric, kTaLeft | kTaTop, 0, {1000, -1288}},
        {MapMode::HiMetric, kTaCenter | kTaBaseline, 0, {850, -1000}},
        {MapMode::HiMetric, kTaRight | kTaBottom, 0, {700, -928}},
        {MapMode::Text, kTaLeft | kTaTop, 0, {1000, -712}},
        {MapMode::Text, kTaRight | kTaBottom, 0, {700, -1072}},
        // Turned: the escapement counts counter-clockwise on the y-down device, so with y upward
        // 2700 runs up the page ("below" the text is to its right) and 900 runs down.
        {MapMode::HiMetric, kTaLeft | kTaTop, 2700, {1288, -1000}},
        {MapMode::HiMetric, kTaRight | kTaTop, 2700, {1288, -1300}},
        {MapMode::HiMetric, kTaLeft | kTaTop, 900, {712, -1000}},
        {MapMode::HiMetric, kTaRight | kTaTop, 900, {712, -700}},
        {MapMode::Text, kTaLeft | kTaTop, 900, {1288, -1000}},
        {MapMode::Text, kTaRight | kTaTop, 900, {1288, -700}},
    };
    for (const auto& c : cases) {
        RecordingDC dc;
        dc.setMapMode(c.mode);
        Font f = kFont;
        f.escapement = c.escapement;
        dc.selectFont(f);
        dc.setTextAlign(c.align);
        dc.textOut(1000, -1000, "AB");
        EXPECT_EQ(lastText(dc).points.front(), c.base)
            << "align " << c.align << " escapement " << c.escapement << " mode " << int(c.mode);
    }
}

TEST(DeviceContextTest, UpdateCpDrawsAtAndAdvancesTheCurrentPosition)
{
    RecordingDC dc;
    dc.setMapMode(MapMode::HiMetric);
    dc.selectFont(kFont);
    dc.setTextAlign(kTaLeft | kTaBaseline | kTaUpdateCp);
    dc.moveTo(100, -100);
    dc.textOut(5000, 5000, "AB");
    dc.textOut(5000, 5000, "C");
    ASSERT_EQ(dc.records().size(), 2u);
    EXPECT_EQ(dc.records()[0].points.front(), (Point{100, -100}));
    EXPECT_EQ(dc.records()[1].points.front(), (Point{400, -100}));
    EXPECT_EQ(dc.currentPosition(), (Point{550, -100}));

    // Turned text advances along its baseline: up the page in the 2700 font.
    Font up = kFont;
    up.escapement = 2700;
    dc.selectFont(up);
    dc.textOut(0, 0, "AB");
    EXPECT_EQ(dc.currentPosition(), (Point{550, 200}));
}

TEST(DeviceContextTest, TextExtentAndDefaultFont)
{
    RecordingDC dc;
    dc.setMapMode(MapMode::HiMetric);
    dc.selectFont(kFont);
    EXPECT_EQ(dc.textExtent("12,5"), (Size{600, 360}));
    EXPECT_EQ(dc.textExtent(""), (Size{0, 360}));
    dc.selectFont(Font{.face = "Tahoma", .height = 300});
    EXPECT_EQ(dc.textMetrics().height, 300); // a positive height is the cell height
    dc.selectFont(Font{});
    EXPECT_EQ(dc.textMetrics().height, 508); // 12 pt character height, 4.23 mm
}

struct DrawTextCase {
    const char* name;
    std::string text;
    Rect rect;
    unsigned format;
    int height;
    std::vector<std::string> lines;
    std::vector<Point> bases;
};

// Em 100: cell 120, ascent 96, 50 per character; y upward.
TEST(DeviceContextTest, DrawTextLaysOutLines)
{
    const DrawTextCase cases[] = {
        {"word break",
         "aaaa bbbb cccc",
         {0, 0, 500, -10000},
         kDtWordBreak,
         240,
         {"aaaa bbbb", "cccc"},
         {{0, -96}, {0, -216}}},
        {"word wider than the box stays whole",
         "abcdefghijklmnop",
         {0, 0, 500, -10000},
         kDtWordBreak,
         120,
         {"abcdefghijklmnop"},
         {{0, -96}}},
        {"line breaks",
         "a\r\nbb\nc",
         {0, 0, 500, -1000},
         kDtCenter,
         360,
         {"a", "bb", "c"},
         {{225, -96}, {200, -216}, {225, -336}}},
        {"single line centred vertically",
         "ab",
         {0, 0, 1000, -1000},
         kDtSingleLine | kDtVCenter | kDtRight,
         560,
         {"ab"},
         {{900, -536}}},
        {"single line at the bottom", "ab", {0, 0, 1000, -1000}, kDtSingleLine | kDtBottom, 1000, {"ab"}, {{0, -976}}},
        {"end ellipsis", "abcdefghij", {0, 0, 300, -1000}, kDtSingleLine | kDtEndEllipsis, 120, {"abc..."}, {{0, -96}}},
        {"prefix", "&Datei a&&b", {0, 0, 1000, -1000}, kDtSingleLine, 120, {"Datei a&b"}, {{0, -96}}},
        {"no prefix", "&Datei", {0, 0, 1000, -1000}, kDtSingleLine | kDtNoPrefix, 120, {"&Datei"}, {{0, -96}}},
        {"tabs", "a\tb", {0, 0, 1000, -1000}, kDtSingleLine | kDtExpandTabs, 120, {"a       b"}, {{0, -96}}},
    };
    for (const auto& c : cases) {
        RecordingDC dc;
        dc.setMapMode(MapMode::HiMetric);
        dc.selectFont(Font{.face = "Arial", .height = -100});
        Rect r = c.rect;
        EXPECT_EQ(dc.drawText(c.text, r, c.format), c.height) << c.name;
        EXPECT_EQ(r, c.rect) << c.name;
        std::vector<std::string> lines;
        std::vector<Point> bases;
        for (const auto& rec : dc.records()) {
            if (rec.kind == Kind::Text) {
                EXPECT_TRUE(rec.drawTextLine);
                lines.push_back(rec.text);
                bases.push_back(rec.points.front());
            }
        }
        EXPECT_EQ(lines, c.lines) << c.name;
        EXPECT_EQ(bases, c.bases) << c.name;
    }
}

TEST(DeviceContextTest, DrawTextCalcRectMeasuresWithoutDrawing)
{
    RecordingDC dc;
    dc.setMapMode(MapMode::HiMetric);
    dc.selectFont(Font{.face = "Arial", .height = -100});
    const unsigned fit = kDtCalcRect | kDtWordBreak | kDtCenter | kDtNoClip | kDtNoPrefix;

    Rect r{0, 0, 500, -10000};
    EXPECT_EQ(dc.drawText("aaaa bbbb cccc", r, fit), 240);
    EXPECT_EQ(r, (Rect{0, 0, 450, -240}));

    // A single word wider than the box: the measured width tells that it does not fit.
    r = Rect{0, 0, 500, -10000};
    dc.drawText("Schottertragschicht", r, fit);
    EXPECT_EQ(r.width(), 950);

    r = Rect{10, 10, 100, 100};
    dc.setMapMode(MapMode::Text);
    EXPECT_EQ(dc.drawText("", r, kDtCalcRect), 0);
    EXPECT_EQ(r, (Rect{10, 10, 10, 10}));
    EXPECT_TRUE(dc.records().empty());
}

TEST(DeviceContextTest, DrawTextClipsUnlessToldNot)
{
    RecordingDC dc;
    dc.setMapMode(MapMode::HiMetric);
    Rect r{0, 0, 100, -100};
    dc.drawText("x", r, kDtLeft);
    dc.drawText("x", r, kDtNoClip);
    ASSERT_EQ(dc.records().size(), 4u);
    EXPECT_EQ(dc.records()[1].rect, r);
    EXPECT_EQ(dc.records()[3].rect, Rect{});
}

// A text typed on several lines (a remark) prints in one line with a blank for each line break,
// never with the words of two lines run together.
TEST(DeviceContextTest, TextOutPrintsLineBreaksAsBlanks)
{
    RecordingDC dc;
    dc.selectFont(kFont);
    const struct {
        const char* text;
        const char* gedruckt;
    } faelle[] = {{"eins\r\nzwei", "eins zwei"}, {"a\nb\rc", "a b c"}, {"\r\n\r\n", "  "}, {"ohne", "ohne"}};
    for (const auto& f : faelle) {
        dc.textOut(0, 0, f.text);
        EXPECT_EQ(lastText(dc).text, f.gedruckt) << f.gedruckt;
    }
    dc.setTextAlign(kTaUpdateCp);
    dc.moveTo(0, 0);
    dc.textOut(0, 0, "a\r\nb");
    EXPECT_EQ(dc.currentPosition().x, 450); // three characters of 150
}

// A text clip cuts every text drawn while it is set (a drawText rectangle only where both
// overlap), is kept and brought back by saveDC and restoreDC, and leaves lines alone.
TEST(DeviceContextTest, TextClipCutsTextsUntilRemoved)
{
    RecordingDC dc;
    dc.setMapMode(MapMode::HiMetric);
    dc.selectFont(kFont);
    const Rect zelle{1000, -500, 2000, -900};
    EXPECT_FALSE(dc.setTextClip(zelle).has_value());
    dc.textOut(1500, -600, "Station Nord");
    EXPECT_TRUE(lastText(dc).clipped);
    EXPECT_EQ(lastText(dc).rect, zelle);
    EXPECT_NE(RecordingDC::describe(lastText(dc)).find("clip=(1000,-500,2000,-900)"), std::string::npos);

    Rect r{1500, -400, 2500, -800};
    dc.drawText("x", r, kDtLeft);
    EXPECT_EQ(lastText(dc).rect, (Rect{1500, -500, 2000, -800}));
    dc.drawText("x", r, kDtNoClip);
    EXPECT_EQ(lastText(dc).rect, zelle);

    const int ebene = dc.saveDC();
    dc.setTextClip(std::nullopt);
    dc.textOut(0, 0, "ganz");
    EXPECT_FALSE(lastText(dc).clipped);
    EXPECT_EQ(RecordingDC::describe(lastText(dc)).find("clip="), std::string::npos);
    dc.restoreDC(ebene);
    EXPECT_EQ(dc.textClip(), zelle);
    dc.moveTo(0, 0);
    dc.lineTo(5000, -5000);
    EXPECT_EQ(dc.records().back().points.back(), (Point{5000, -5000}));
    EXPECT_EQ(dc.setTextClip(std::nullopt), zelle);
}

TEST(DeviceContextTest, SaveAndRestoreLevels)
{
    RecordingDC dc;
    dc.setTextColor(rgb(1, 0, 0));
    EXPECT_EQ(dc.saveDC(), 1);
    dc.setTextColor(rgb(2, 0, 0));
    dc.selectPen(Pen{PenStyle::Dot, 1, 0});
    EXPECT_EQ(dc.saveDC(), 2);
    dc.setTextColor(rgb(3, 0, 0));
    EXPECT_EQ(dc.saveDC(), 3);
    dc.setMapMode(MapMode::HiMetric);

    EXPECT_TRUE(dc.restoreDC(-1));
    EXPECT_EQ(dc.textColor(), rgb(3, 0, 0));
    EXPECT_EQ(dc.mapMode(), MapMode::Text);
    EXPECT_TRUE(dc.restoreDC(1)); // drops level 2 as well
    EXPECT_EQ(dc.textColor(), rgb(1, 0, 0));
    EXPECT_EQ(dc.pen().style, PenStyle::Solid);
    EXPECT_FALSE(dc.restoreDC(-1));
    EXPECT_FALSE(dc.restoreDC(1));
}

TEST(DeviceContextTest, SelectReturnsThePreviousObject)
{
    RecordingDC dc;
    const Pen thick{PenStyle::Solid, 40, 0};
    const Pen old = dc.selectPen(thick);
    EXPECT_EQ(dc.selectPen(old), thick);
    const Brush b = dc.selectBrush(nullBrush());
    EXPECT_EQ(dc.selectBrush(b), nullBrush());
}

TEST(DeviceContextTest, ShapesAndBitmaps)
{
    RecordingDC dc; // 600 dpi
    dc.setMapMode(MapMode::HiMetric);
    EXPECT_FALSE(dc.polyline({{0, 0}}));
    EXPECT_TRUE(dc.polygon({{0, 0}, {10, 10}})); // a two-point polygon is the cross marker's stroke
    dc.fillRect(Rect{0, 0, 10, -10}, nullBrush());

    Bitmap bmp;
    EXPECT_FALSE(dc.drawBitmap(0, 0, bmp));
    bmp.width = 60;
    bmp.height = 30;
    bmp.pixels.assign(60 * 30, 0xFF000000u);
    EXPECT_TRUE(dc.drawBitmap(2540, -2540, bmp));
    EXPECT_TRUE(dc.stretchBitmap(Rect{0, 0, 6000, -2200}, bmp));
    EXPECT_FALSE(dc.stretchBitmap(Rect{0, 0, 6000, -2200}, bmp, Rect{0, 0, 0, 10}));

    ASSERT_EQ(dc.records().size(), 3u);
    const auto& oneToOne = dc.records()[1];
    EXPECT_TRUE(oneToOne.oneToOne);
    // One bitmap pixel per device pixel: 60 x 30 pixels at 600 dpi are 254 x 127 units.
    EXPECT_EQ(oneToOne.rect, (Rect{2540, -2540, 2794, -2667}));
    EXPECT_FALSE(dc.records()[2].oneToOne);
    EXPECT_EQ(dc.records()[2].rect, (Rect{0, 0, 6000, -2200}));
}

} // namespace
} // namespace platform
