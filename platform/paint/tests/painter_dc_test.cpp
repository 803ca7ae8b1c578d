#include "platform/draw/tests/sample_page.h"
#include "platform/paint/font_mapper.h"
#include "platform/paint/painter_dc.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGlyphRun>
#include <QImage>
#include <QMenuBar>
#include <QPainter>
#include <QTextLayout>
#include <QToolButton>

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace platform {
namespace {

// 254 dpi: one pixel is 0.1 mm, ten logical units of the metric mapping.
constexpr int kDotsPerMeter = 10000;

QImage render(int width, int height, const std::function<void(DeviceContext&)>& draw)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.setDotsPerMeterX(kDotsPerMeter);
    image.setDotsPerMeterY(kDotsPerMeter);
    image.fill(Qt::white);
    QPainter painter(&image);
    PainterDC dc(painter);
    dc.setMapMode(MapMode::HiMetric);
    dc.setBkMode(BkMode::Transparent);
    draw(dc);
    painter.end();
    return image;
}

bool dark(const QImage& image, int x, int y)
{
    return qGray(image.pixel(x, y)) < 128;
}

// Bounding box of the dark pixels, and the row and column holding most of them.
struct Ink {
    QRect box;
    int fullestRow = -1;
    int fullestColumn = -1;
};

Ink inkOf(const QImage& image)
{
    Ink ink;
    std::vector<int> rows(image.height());
    std::vector<int> columns(image.width());
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (dark(image, x, y)) {
                ink.box |= QRect(x, y, 1, 1);
                ++rows[y];
                ++columns[x];
            }
        }
    }
    ink.fullestRow = int(std::max_element(rows.begin(), rows.end()) - rows.begin());
    ink.fullestColumn = int(std::max_element(columns.begin(), columns.end()) - columns.begin());
    return ink;
}

TEST(PainterDCTest, DeviceValuesComeFromThePaintDevice)
{
    QImage image(2100, 2970, QImage::Format_RGB32);
    image.setDotsPerMeterX(kDotsPerMeter);
    image.setDotsPerMeterY(kDotsPerMeter);
    QPainter painter(&image);
    PainterDC dc(painter);
    const DeviceCaps caps = dc.deviceCaps();
    EXPECT_EQ(caps.logPixelsX, 254);
    EXPECT_EQ(caps.horzSizeMm, 210);
    EXPECT_EQ(caps.vertRes, 2970);
    EXPECT_FALSE(caps.isPrinter);
}

TEST(PainterDCTest, TextStandsUprightBelowItsPointWithYUpward)
{
    // "T" hung from (10 mm, -10 mm): its ink starts below and right of the point, and the bar
    // (the fullest row) is at the top, so the glyph is neither mirrored nor upside down.
    const QImage image = render(400, 400, [](DeviceContext& dc) {
        dc.selectFont(Font{.face = "Arial", .height = -1000});
        dc.setTextAlign(kTaLeft | kTaTop);
        dc.textOut(1000, -1000, "T");
    });
    const Ink ink = inkOf(image);
    ASSERT_FALSE(ink.box.isEmpty());
    EXPECT_GE(ink.box.top(), 100);
    EXPECT_LT(ink.box.top(), 140);
    EXPECT_GE(ink.box.left(), 100);
    EXPECT_LE(ink.fullestRow, ink.box.top() + 15);
}

TEST(PainterDCTest, EscapementTurnsTextAsTheMappingOrientsIt)
{
    // The escapement counts counter-clockwise in the device's y-down frame: with y upward (the
    // metric mapping) it turns the text the other way as seen, so that a caption in the 2700 font
    // runs upward beside a chart's axis and a page's version line runs up its margin. Each text
    // starts at the pixel (200, 350).
    struct Fall {
        MapMode mapping;
        int escapement;
        bool upward;
    };
    for (const Fall& c :
         {Fall{MapMode::HiMetric, 2700, true}, Fall{MapMode::HiMetric, 900, false}, Fall{MapMode::Text, 900, true}}) {
        SCOPED_TRACE(::testing::Message()
                     << "escapement " << c.escapement << " metric " << (c.mapping == MapMode::HiMetric));
        const QImage image = render(400, 700, [&c](DeviceContext& dc) {
            dc.setMapMode(c.mapping);
            dc.selectFont(
                Font{.face = "Arial", .height = c.mapping == MapMode::Text ? -60 : -600, .escapement = c.escapement});
            dc.setTextAlign(kTaLeft | kTaBaseline);
            if (c.mapping == MapMode::Text)
                dc.textOut(200, 350, "TTT");
            else
                dc.textOut(2000, -3500, "TTT");
        });
        const Ink ink = inkOf(image);
        ASSERT_FALSE(ink.box.isEmpty());
        EXPECT_GT(ink.box.height(), ink.box.width());
        if (c.upward) {
            // Runs up from its start; the glyphs stand left of the baseline, the bar of the "T" faces left.
            EXPECT_LE(ink.box.bottom(), 350);
            EXPECT_GT(ink.box.bottom(), 300);
            EXPECT_LE(ink.box.right(), 200);
            EXPECT_LE(ink.fullestColumn, ink.box.left() + 10);
        } else {
            // Runs down from its start; the glyphs stand right of the baseline, the bar faces right.
            EXPECT_GE(ink.box.top(), 350);
            EXPECT_LT(ink.box.top(), 400);
            EXPECT_GE(ink.box.left(), 200);
            EXPECT_GE(ink.fullestColumn, ink.box.right() - 10);
        }
    }
}

TEST(PainterDCTest, LinesAndPensInTheMetricMapping)
{
    const QImage image = render(400, 400, [](DeviceContext& dc) {
        dc.selectPen(Pen{PenStyle::Solid, 0, 0});
        dc.moveTo(0, -1000);
        dc.lineTo(3000, -1000);
        dc.selectPen(Pen{PenStyle::Solid, 100, 0}); // 1 mm = 10 pixels
        dc.moveTo(0, -2000);
        dc.lineTo(3000, -2000);
        dc.selectPen(Pen{PenStyle::Dot, 20, 0}); // wider than 1: drawn solid
        dc.moveTo(0, -3000);
        dc.lineTo(3000, -3000);
    });
    EXPECT_TRUE(dark(image, 150, 100));
    EXPECT_FALSE(dark(image, 150, 98));
    EXPECT_FALSE(dark(image, 150, 102));
    int thick = 0;
    for (int y = 190; y < 210; ++y) {
        thick += dark(image, 150, y) ? 1 : 0;
    }
    EXPECT_GE(thick, 9);
    EXPECT_LE(thick, 11);
    int solid = 0;
    for (int x = 50; x < 250; ++x) {
        solid += dark(image, x, 300) ? 1 : 0;
    }
    EXPECT_EQ(solid, 200);
}

TEST(PainterDCTest, FontHeightsFollowTheSignConvention)
{
    QImage image(10, 10, QImage::Format_RGB32);
    image.setDotsPerMeterX(kDotsPerMeter);
    image.setDotsPerMeterY(kDotsPerMeter);
    QPainter painter(&image);
    PainterDC dc(painter);
    dc.setMapMode(MapMode::HiMetric);
    dc.selectFont(Font{.face = "Tahoma", .height = 300});
    EXPECT_NEAR(dc.textMetrics().height, 300, 12);
    dc.selectFont(Font{.face = "Tahoma", .height = -300});
    const TextMetrics em = dc.textMetrics();
    EXPECT_GT(em.height, 320);
    EXPECT_NEAR(em.height - em.internalLeading, 300, 12);
}

TEST(PainterDCTest, SymbolTextIsDrawnAsGreekLetters)
{
    QImage image(10, 10, QImage::Format_RGB32);
    image.setDotsPerMeterX(kDotsPerMeter);
    image.setDotsPerMeterY(kDotsPerMeter);
    QPainter painter(&image);
    PainterDC dc(painter);
    dc.setMapMode(MapMode::HiMetric);
    dc.selectFont(Font{.face = "Symbol", .height = -1000});
    const int rho = dc.textExtent("r").cx;
    dc.selectFont(Font{.face = "Arial", .height = -1000});
    const int r = dc.textExtent("r").cx;

    QFont sans = FontMapper::qtFont(Font{.face = "Symbol", .height = -1000}, 100, 254);
    const double expected = QFontMetricsF(sans, &image).horizontalAdvance(QString::fromUtf8("ρ")) * 10;
    EXPECT_NEAR(rho, expected, 15);
    EXPECT_GT(rho, r + 100); // ρ is much wider than r
}

TEST(FontWarmUpTest, AfterWaitTheSubstitutesStandAndImagesReadWhileItsThreadLoadsThePlugIns)
{
    // A GIF of one pixel: its reader is a plug-in, which the warm-up's thread loads meanwhile.
    static const char gif[] = "GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\x00\x00\x00\x00\x00"
                              ",\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;";
    const QByteArray bytes(gif, sizeof gif - 1);
    FontWarmUp warmUp;
    for (int i = 0; i < 20; ++i) {
        const QImage image = QImage::fromData(bytes, "GIF");
        ASSERT_EQ(image.size(), QSize(1, 1));
        EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::red));
    }
    warmUp.wait();
    EXPECT_EQ(QFont::substitute(QStringLiteral("Arial")).toLower(), QStringLiteral("liberation sans"));
    // The menu bar reads its extension button's icon when it is made.
    QMenuBar bar;
    const auto* extension = bar.findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
    ASSERT_NE(extension, nullptr);
    EXPECT_FALSE(extension->icon().isNull());
}

TEST(PainterDCTest, FacesMapToInstalledFonts)
{
    const struct {
        const char* face;
        const char* family;
    } cases[] = {
        {"Arial", "Liberation Sans"},
        {"Times New Roman", "Liberation Serif"},
        {"courier new", "Liberation Mono"},
        {"Symbol", "Liberation Sans"},
        {"Tahoma", "Tahoma"},
        {"MS Sans Serif", "MS Sans Serif"},
    };
    ASSERT_TRUE(FontMapper::loadApplicationFonts()) << "wine's Tahoma missing (Debian package fonts-wine)";
    for (const auto& c : cases) {
        const QString family = FontMapper::familyFor(c.face);
        EXPECT_EQ(family.toStdString(), c.family);
        EXPECT_EQ(QFontInfo(QFont(family)).family().toStdString(), c.family) << c.face << " is not installed";
    }
}

TEST(PainterDCTest, TheDialogFaceDrawsEveryLetterOfTM)
{
    // Wine's "MS Sans Serif" joins "TM" into one trademark glyph; the soil group must read "TM".
    ASSERT_TRUE(FontMapper::loadApplicationFonts());
    const auto glyphs = [](const QFont& font) {
        QTextLayout layout(QStringLiteral("TM"), font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        qsizetype n = 0;
        for (const QGlyphRun& run : layout.glyphRuns())
            n += run.glyphIndexes().size();
        return n;
    };
    EXPECT_EQ(glyphs(FontMapper::qtFont(Font{.face = "MS Sans Serif", .height = -1000}, 11, 96)), 2);
    EXPECT_EQ(glyphs(FontMapper::msSansSerif()), 2);
}

TEST(PainterDCTest, StretchedBitmapStaysUpright)
{
    const QImage image = render(400, 400, [](DeviceContext& dc) {
        dc.stretchBitmap(Rect{0, 0, 4000, -2000}, testing::sampleBitmap());
    });
    // Blue top half, green bottom half, red diagonal from the top left corner.
    EXPECT_GT(qBlue(image.pixel(300, 20)), 180);
    EXPECT_GT(qGreen(image.pixel(300, 180)), 150);
    EXPECT_GT(qRed(image.pixel(5, 2)), 180);
    // Reversed edges mirror it.
    const QImage flipped = render(400, 400, [](DeviceContext& dc) {
        dc.stretchBitmap(Rect{0, -2000, 4000, 0}, testing::sampleBitmap());
    });
    EXPECT_GT(qGreen(flipped.pixel(300, 20)), 150);
    EXPECT_GT(qBlue(flipped.pixel(300, 180)), 180);
}

TEST(PainterDCTest, OpaqueBackgroundFillsTheTextCell)
{
    const QImage image = render(400, 400, [](DeviceContext& dc) {
        dc.setBkMode(BkMode::Opaque);
        dc.setBkColor(rgb(0, 0, 255));
        dc.selectFont(Font{.face = "Arial", .height = 500});
        dc.setTextAlign(kTaLeft | kTaTop);
        dc.textOut(1000, -1000, "  ");
    });
    EXPECT_EQ(image.pixel(105, 102), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(105, 98), qRgb(255, 255, 255));
}

// A frame drawn round a whole window, as the screen charts draw theirs: the window's size in
// metric units, back on the device, may land a fraction past its last pixel; all four lines
// still lie on the window's edge pixels, as GDI leaves out a rectangle's right and bottom edges.
TEST(PainterDCTest, AFrameRoundAWholeWindowShowsAllFourLines)
{
    for (const QSize size : {QSize(248, 403), QSize(247, 402), QSize(767, 426), QSize(100, 60)}) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        QImage image(size, QImage::Format_RGB32);
        image.setDotsPerMeterX(3780); // 96 dpi, as the screen
        image.setDotsPerMeterY(3780);
        image.fill(Qt::white);
        QPainter painter(&image);
        PainterDC dc(painter);
        dc.setMapMode(MapMode::HiMetric);
        const Size fenster = dc.devicePixelsToHiMetric(Size{size.width(), size.height()});
        dc.selectPen(Pen{PenStyle::Solid, 0, rgb(0, 0, 0)});
        dc.selectBrush(solidBrush(rgb(255, 255, 255)));
        dc.rectangle(0, 0, fenster.cx, -fenster.cy);
        painter.end();
        const int w = size.width();
        const int h = size.height();
        EXPECT_TRUE(dark(image, 0, h / 2)) << "left";
        EXPECT_TRUE(dark(image, w - 1, h / 2)) << "right";
        EXPECT_TRUE(dark(image, w / 2, 0)) << "top";
        EXPECT_TRUE(dark(image, w / 2, h - 1)) << "bottom";
        EXPECT_FALSE(dark(image, w / 2, h / 2)) << "inside";
    }
}

} // namespace
} // namespace platform
