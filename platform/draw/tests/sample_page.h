#pragma once

#include "platform/core/cp1252_literal.h"
#include "platform/draw/device_context.h"

// A sample page for the tests of both device contexts (recording and painting): defined here,
// so that each test binary that draws it needs no source of another folder.
namespace platform::testing {

// A small bitmap whose orientation shows: blue top rows, green bottom rows, a red diagonal from
// the top left corner.
inline Bitmap sampleBitmap()
{
    Bitmap b;
    b.width = 40;
    b.height = 20;
    b.pixels.resize(std::size_t(b.width) * b.height);
    for (int y = 0; y < b.height; ++y) {
        for (int x = 0; x < b.width; ++x) {
            std::uint32_t px = y < b.height / 2 ? 0xFF3060E0u : 0xFF30B040u;
            if (x / 2 == y) {
                px = 0xFFE02020u;
            }
            b.pixels[std::size_t(y) * b.width + x] = px;
        }
    }
    return b;
}

// One page in 0.01 mm with what printed protocols use: frame and grid lines, a dotted line,
// aligned, rotated and Symbol texts, a word-broken text block, shapes and a stretched bitmap.
inline void drawSamplePage(DeviceContext& dc)
{
    dc.setMapMode(MapMode::HiMetric);
    dc.setBkMode(BkMode::Transparent);
    const Color black = rgb(0, 0, 0);

    const Pen oldPen = dc.selectPen(Pen{PenStyle::Solid, 40, black});
    const Brush oldBrush = dc.selectBrush(nullBrush());
    dc.rectangle(1500, -500, 20000, -28000);

    // Thin grey grid and one dotted line, as in the tables of the pages.
    dc.selectPen(Pen{PenStyle::Solid, 1, rgb(100, 100, 100)});
    for (int i = 0; i <= 4; ++i) {
        dc.moveTo(2500, -4000 - i * 400);
        dc.lineTo(18500, -4000 - i * 400);
    }
    dc.selectPen(Pen{PenStyle::Dot, 1, black});
    dc.moveTo(2500, -6000);
    dc.lineTo(18500, -6000);

    dc.selectFont(Font{.face = "Tahoma", .height = 525, .weight = kFwBold});
    dc.setTextAlign(kTaLeft | kTaTop);
    dc.textOut(2500, -1000, cp1252<"Proctorversuch nach DIN 18127 – Blatt 1">);

    // "<fs>r<fn>d = 1,85 g/cm³" drawn in two runs with the current position.
    dc.setTextAlign(kTaLeft | kTaBaseline | kTaUpdateCp);
    dc.moveTo(2500, -3000);
    dc.selectFont(Font{.face = "Symbol", .height = 335, .escapement = 1});
    dc.textOut(0, 0, "r");
    dc.selectFont(Font{.face = "Tahoma", .height = 335});
    dc.textOut(0, 0, cp1252<"d = 1,85 g/cm³, w = 12,5 %">);
    dc.selectFont(Font{.face = "Symbol", .height = 335, .escapement = 1});
    dc.textOut(0, 0, cp1252<" agfwD°±">);

    // Alignment around one point, marked by a cross.
    const Point p{10000, -8000};
    dc.selectPen(Pen{PenStyle::Solid, 0, rgb(255, 0, 0)});
    dc.moveTo(p.x - 300, p.y);
    dc.lineTo(p.x + 300, p.y);
    dc.moveTo(p.x, p.y - 300);
    dc.lineTo(p.x, p.y + 300);
    dc.selectFont(Font{.face = "Arial", .height = 300});
    dc.setTextAlign(kTaRight | kTaBottom);
    dc.textOut(p.x, p.y, "rechts unten");
    dc.setTextAlign(kTaLeft | kTaTop);
    dc.textOut(p.x, p.y, "links oben");
    dc.setTextAlign(kTaCenter | kTaBaseline);
    dc.textOut(p.x, p.y - 1000, "Mitte Grundlinie");

    // Axis captions turned by 90 and 270 degrees.
    dc.setTextAlign(kTaLeft | kTaBaseline);
    dc.selectFont(Font{.face = "Tahoma", .height = 300, .escapement = 900});
    dc.textOut(3000, -22000, cp1252<"Trockendichte [g/cm³]">);
    dc.selectFont(Font{.face = "Times New Roman", .height = 310, .escapement = 2701});
    dc.textOut(18000, -12000, "nach unten gelesen");

    // A word-broken text block in its frame.
    dc.selectFont(Font{.face = "Courier New", .height = 335});
    dc.selectPen(Pen{PenStyle::Solid, 20, black});
    Rect block{2500, -10000, 8000, -12500};
    dc.rectangle(block);
    dc.drawText("Bodenart: schluffiger Sand, schwach kiesig", block, kDtCenter | kDtWordBreak | kDtNoPrefix);

    // Markers: circle, triangle and a filled box.
    dc.selectBrush(solidBrush(rgb(255, 255, 0)));
    dc.ellipse(4000, -14000, 4400, -14400);
    dc.polygon({{5000, -14400}, {5200, -14000}, {5400, -14400}});
    dc.fillRect(Rect{6000, -14000, 6400, -14400}, solidBrush(rgb(0, 0, 255)));

    dc.stretchBitmap(Rect{12000, -14000, 18000, -17000}, sampleBitmap());

    dc.selectBrush(oldBrush);
    dc.selectPen(oldPen);
}

} // namespace platform::testing
