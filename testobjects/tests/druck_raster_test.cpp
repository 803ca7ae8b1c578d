#include "platform/draw/recording_dc.h"
#include "testobjects/druck_raster.h"

#include <gtest/gtest.h>

namespace testobjects {
namespace {

using platform::Point;
using platform::RecordingDC;

// Every character of these fonts is 100 units wide on the recording context.
const platform::Font kNormal{"Arial", -200};
const platform::Font kSymbol{"Symbol", -200};

class DruckRasterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dc.setMapMode(platform::MapMode::HiMetric);
        dc.selectFont(kNormal);
        raster.Init(2500, -1620, 16800, 26000, 30, 67);
        raster.SetDC(&dc);
    }

    std::vector<RecordingDC::Record> texte() const
    {
        std::vector<RecordingDC::Record> t;
        for (const auto& r : dc.records()) {
            if (r.kind == RecordingDC::Kind::Text) {
                t.push_back(r);
            }
        }
        return t;
    }

    RecordingDC dc;
    CDruckRaster raster;
};

TEST_F(DruckRasterTest, MapsGridPointsTruncatingTowardZero)
{
    struct Fall {
        double x, y;
        Point erwartet;
    };
    const Fall faelle[] = {{0, 0, {2500, -1620}},    {30, 67, {19300, -27620}}, {1, 1, {3060, -2008}},
                           {-0.5, 0, {2220, -1620}}, {0, -0.5, {2500, -1426}},  {0.999, 2.5, {3059, -2590}}};
    for (const Fall& f : faelle) {
        EXPECT_EQ(raster.MapPunkt(f.x, f.y), f.erwartet) << f.x << "," << f.y;
    }
    raster.SetOffset(1, 1);
    EXPECT_EQ(raster.MapPunkt(0, 0), (Point{3060, -2008}));
    // A grid without columns or rows keeps every point on its origin.
    raster.Init(100, 200, 1000, 1000, 0, 0);
    EXPECT_EQ(raster.MapPunkt(5, 5), (Point{100, 200}));
}

TEST_F(DruckRasterTest, AnchorCodesPlaceTextAroundThePoint)
{
    using namespace platform;
    struct Fall {
        int anker;
        Point punkt;
        unsigned align;
    };
    // Grid point (1, 1) is (3060, -2008).
    const Fall faelle[] = {
        {1, {3160, -2058}, kTaLeft | kTaTop},   {3, {3160, -1958}, kTaLeft | kTaBottom},
        {4, {3060, -2058}, kTaCenter | kTaTop}, {6, {3060, -1958}, kTaCenter | kTaBottom},
        {7, {2960, -2058}, kTaRight | kTaTop},  {9, {2960, -1958}, kTaRight | kTaBottom},
        {5, {3060, -2008}, kTaLeft | kTaTop},   {2, {3060, -2008}, kTaLeft | kTaTop},
        {0, {3060, -2008}, kTaLeft | kTaTop},
    };
    dc.setTextAlign(kTaBaseline);
    for (const Fall& f : faelle) {
        dc.clear();
        raster.DrawText(f.anker, 1, 1, "Wert");
        ASSERT_EQ(texte().size(), 1u);
        EXPECT_EQ(texte()[0].reference, f.punkt) << f.anker;
        EXPECT_EQ(texte()[0].flags, f.align) << f.anker;
        EXPECT_EQ(texte()[0].text, "Wert");
        EXPECT_EQ(dc.textAlign(), kTaBaseline);
    }
    dc.clear();
    raster.DrawTextZwischen(4, 1, 3, 1, "z");
    const double bereich[] = {0, 4};
    raster.DrawTextBereich(4, bereich, 1, "b");
    EXPECT_EQ(texte()[0].reference, (Point{3620, -2058}));
    EXPECT_EQ(texte()[1].reference, (Point{3620, -2058}));
}

TEST_F(DruckRasterTest, NumbersAreCentredOnTheirDecimalSeparator)
{
    struct Fall {
        int anker;
        const char* text;
        int x; // left edge
        int y;
        unsigned vertikal;
    };
    // Grid point (2, 1) is x = 3620; "12" is 200 wide, a separator 100.
    const Fall faelle[] = {
        {12, "12,5", 3620 - 250, -1958, platform::kTaBottom},
        {12, "12.5", 3620 - 250, -1958, platform::kTaBottom},
        // Its right end lies half a separator width left of the point.
        {11, "125", 3620 - 350, -2058, platform::kTaTop},
        // A "." anywhere makes it the separator, also where it groups thousands.
        {11, "1.234,5", 3620 - 150, -2058, platform::kTaTop},
        {12, "-0,05", 3620 - 250, -1958, platform::kTaBottom},
    };
    for (const Fall& f : faelle) {
        dc.clear();
        raster.DrawText(f.anker, 2, 1, f.text);
        ASSERT_EQ(texte().size(), 1u) << f.text;
        EXPECT_EQ(texte()[0].text, f.text);
        EXPECT_EQ(texte()[0].reference, (Point{f.x, f.y})) << f.text;
        EXPECT_EQ(texte()[0].flags, platform::kTaLeft | f.vertikal) << f.text;
    }
    // Nothing is drawn for no number or one that an older program could not compute.
    dc.clear();
    for (const char* leer : {"", "1.#QNAN", "-1.#INF", "1.#INF", "-1.#IND"}) {
        raster.DrawZahlAmKomma(12, 2, 1, leer);
    }
    EXPECT_TRUE(dc.records().empty());
    // Nor at any other anchor: such a value in a cell that also takes typed text prints as missing.
    for (int anker : {1, 4, 9}) {
        raster.DrawText(anker, 2, 1, "1.#INF00");
        raster.DrawText(anker, 2, 1, " -1.#QNAN");
    }
    EXPECT_TRUE(dc.records().empty());
    raster.DrawText(1, 2, 1, "1.#4");
    raster.DrawText(1, 2, 1, "NaN");
    EXPECT_EQ(texte().size(), 2u) << "typed texts that only look alike are printed";
}

TEST_F(DruckRasterTest, TaggedTextSwitchesFontsAndScripts)
{
    raster.SetFonts(&kNormal, &kSymbol, 50);
    dc.selectFont(platform::Font{"Courier New", -300});
    raster.DrawText(22, 1, 1, "V<t>Ca");
    auto t = texte();
    ASSERT_EQ(t.size(), 3u);
    // Baseline 50 above the point, text from 100 right of it.
    EXPECT_EQ(t[0].text, "V");
    EXPECT_EQ(t[0].reference, (Point{3160, -1958}));
    EXPECT_EQ(t[0].flags, platform::kTaLeft | platform::kTaBottom);
    EXPECT_EQ(t[1].text, "C");
    EXPECT_EQ(t[1].reference, (Point{3160 + 100 + 25, -1958 - 50}));
    EXPECT_EQ(t[2].reference, (Point{3160 + 100 + 25 + 100, -1958 - 50}));
    EXPECT_EQ(dc.font().face, "Courier New");

    dc.clear();
    raster.DrawText(21, 1, 1, "<fs>r<fn><t>s<h>2<n>x");
    t = texte();
    ASSERT_EQ(t.size(), 4u);
    EXPECT_EQ(t[0].font.face, "Symbol");
    EXPECT_EQ(t[0].reference, (Point{3160, -2058}));
    EXPECT_EQ(t[1].font.face, "Arial");
    EXPECT_EQ(t[1].reference, (Point{3160 + 125, -2108}));
    EXPECT_EQ(t[2].reference, (Point{3160 + 250, -2008}));
    EXPECT_EQ(t[3].reference, (Point{3160 + 350, -2058}));

    dc.clear();
    raster.DrawText(21, 1, 1, "A_B");
    ASSERT_EQ(texte().size(), 1u);
    EXPECT_EQ(texte()[0].text, "A");
}

TEST_F(DruckRasterTest, TaggedTextCentredOrEndingAtThePoint)
{
    raster.SetFonts(&kNormal, &kSymbol, 50);
    // Width of "ab" + "c" = 300, tags take no room: centred means starting 150 left.
    raster.DrawText(33, 1, 1, "ab<t>c");
    auto t = texte();
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0].reference, (Point{3060 - 150, -2008 + 50}));
    EXPECT_EQ(t[2].reference, (Point{3060 - 150 + 225, -2008 + 50 - 50}));

    dc.clear();
    raster.DrawText(32, 1, 1, "ab<t>c"); // converted text "ab_tc" has 5 characters
    t = texte();
    EXPECT_EQ(t[0].reference, (Point{3060 - 5 * 47 + 100, -1958}));
}

TEST_F(DruckRasterTest, RichTextWidthAndRectangle)
{
    EXPECT_EQ(GetRichTextWidth(&dc, "<fs>a<fn>bc<t>d<n>", kNormal, kSymbol), 400);
    EXPECT_EQ(GetRichTextWidth(&dc, "a<h>b", kNormal, kSymbol), 500); // "<h>" is text here
    EXPECT_EQ(GetRichTextWidth(&dc, "a<b", kNormal, kSymbol), 300);
    EXPECT_EQ(GetRichTextWidth(&dc, "<fs>a", platform::Font{"Arial", -400}, platform::Font{"Symbol", -400}), 200);
    EXPECT_EQ(dc.font(), kNormal);

    dc.setTextAlign(platform::kTaBaseline);
    // Height of "X" is 240: baseline 60 below the rectangle's bottom edge; centred on 1000.
    DrawRichTextRechteck(kNormal, kSymbol, &dc, platform::Rect{0, 0, 2000, -500}, 6, "k<t>f<n><fs>r");
    const auto t = texte();
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0].points.front().x, 1000 - 150);
    EXPECT_EQ(t[0].text, "k");
    EXPECT_EQ(t[1].text, "f");
    EXPECT_EQ(t[1].points.front().x, 950);
    EXPECT_EQ(t[2].font.face, "Symbol");
    EXPECT_EQ(dc.textAlign(), platform::kTaBaseline);
    // Lowered by 60, the Symbol run raised by 40.
    EXPECT_EQ(t[1].points.front().y - t[0].points.front().y, -60);
    EXPECT_EQ(t[2].points.front().y - t[0].points.front().y, 40);
}

// One page section drawn through every kind of grid operation, checked against its recording.
TEST_F(DruckRasterTest, PageSectionMatchesGolden)
{
    raster.SetFonts(&kNormal, &kSymbol, 50);
    dc.selectPen(platform::Pen{platform::PenStyle::Solid, 20, 0});
    raster.DrawRechteck(0, 0, 30, 67);
    raster.DrawLinie(0, 3, 30, 3);
    for (int k = 0; k <= 30; k += 10) {
        raster.DrawLinie(k, 3, k, 6);
    }
    raster.DrawText(1, 0, 3, "Wassergehalt");
    raster.DrawText(4, 15, 3, "Mittel");
    raster.DrawText(9, 30, 4, "[%]");
    raster.DrawText(21, 0, 4, "w<t>n<n> = m<t>w<n> / m<t>d");
    raster.DrawText(33, 15, 5, "<fs>r<fn><t>d");
    raster.DrawText(11, 25, 5, "12,35");
    raster.DrawText(12, 25, 6, "7");
    raster.SetOffset(0.5, 0.25);
    raster.DrawText(7, 20, 5, "versetzt");
    DrawHLinie(&dc, 2500, -25000, 19300);
    DrawVLinie(&dc, 10900, -25000, -27620);
    const auto ergebnis = platform::matchGolden(dc.dump(), std::string(LOR_TEST_DATA) + "/raster_seite.expected");
    EXPECT_TRUE(ergebnis.ok()) << ergebnis.error().message;
}

} // namespace
} // namespace testobjects
