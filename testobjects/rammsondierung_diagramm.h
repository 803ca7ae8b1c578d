#pragma once

#include "platform/draw/device_context.h"

#include <string_view>

namespace common {
class CCaptionTable;
}

// The step diagram of dynamic probing: per 10-cm row a grey bar as long as its blow count N10,
// outlined in black, depth growing downward, the blow-count scale on top. The chart text is
// Windows-1252, "|" items of "@" lists: the blow-count axis labels, the depth labels (one per
// row boundary from the surface down) and the blow counts of the rows; further items are not
// read. Coordinates are logical units with y upward (0.01 mm). Pens and fonts belong to the
// caller: stift draws frame, ticks and outlines, stift2 the grid, schrift the blow-count
// caption and the labels, schriftSenkrecht (escapement 2700) the depth caption. A blow-count
// label list of fewer than two values or with equal ends gives no scale: then only the frame
// and the captions are drawn.
namespace testobjects {

// One 3-m section on screen: rows 10 startMeter to 10 startMeter + 29, each 279 units high; the
// frame ends 30 rows below the top whatever the rectangle's bottom.
void DrawRammsondierungDiagramm(platform::DeviceContext* dc, platform::Rect rechteck, std::string_view daten,
                                const common::CCaptionTable* captions, const platform::Pen* stift,
                                const platform::Pen* stift2, const platform::Font* schrift,
                                const platform::Font* schriftSenkrecht, int startMeter);

// The whole 9 m for the printed page: 90 rows fill the rectangle.
void DrawRammsondierungDiagrammDruck(platform::DeviceContext* dc, platform::Rect rechteck, std::string_view daten,
                                     const common::CCaptionTable* captions, const platform::Pen* stift,
                                     const platform::Pen* stift2, const platform::Font* schrift,
                                     const platform::Font* schriftSenkrecht);

} // namespace testobjects
