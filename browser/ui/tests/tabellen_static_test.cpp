#include "browser/ui/tabellen_static.h"

#include <QImage>
#include <QPainter>

#include <array>
#include <gtest/gtest.h>

namespace browser::ui {
namespace {

TEST(TabellenStaticTest, GridLinesAreTruncatedSeparately)
{
    EXPECT_EQ(CTabellenStatic::RasterX(383), (std::array<int, 5>{0, 76, 248, 306, 383}));
    EXPECT_EQ(CTabellenStatic::RasterX(400), (std::array<int, 5>{0, 80, 260, 320, 400}));
    EXPECT_EQ(CTabellenStatic::RasterY(83), (std::array<int, 9>{0, 10, 20, 31, 41, 51, 62, 72, 83}));
}

// Each text stays inside its part of the cell, as a text drawn into a rectangle is clipped to
// it: a caption wider than the caption part does not run into the value beside it, and an
// empty value paints its part blue only.
TEST(TabellenStaticTest, TextsStayInsideTheirPart)
{
    CTabellenStatic tabelle;
    tabelle.SetText(0, 0, " Bereich/Bauabschnitt Bereich/Bauabschnitt Bereich/Bauabschnitt");
    tabelle.SetText(1, 0, "");
    const int breite = 383;
    const int hoehe = 120;
    QImage bild(breite, hoehe, QImage::Format_RGB32);
    bild.fill(Qt::black);
    {
        QPainter painter(&bild);
        tabelle.OnPaint(painter, QRect(0, 0, breite, hoehe));
    }
    const auto x = CTabellenStatic::RasterX(breite);
    const auto y = CTabellenStatic::RasterY(hoehe);
    const QRgb blau = qRgb(10, 10, 255);
    int fremd = 0;
    for (int py = y[0] + 1; py < y[1]; ++py)
        for (int px = x[1]; px < x[2]; ++px)
            fremd += bild.pixel(px, py) != blau;
    EXPECT_EQ(fremd, 0);
    // The caption itself is drawn.
    int schrift = 0;
    for (int py = y[0] + 1; py < y[1]; ++py)
        for (int px = x[0] + 1; px < x[1]; ++px)
            schrift += bild.pixel(px, py) != qRgb(223, 223, 223);
    EXPECT_GT(schrift, 0);
}

} // namespace
} // namespace browser::ui
