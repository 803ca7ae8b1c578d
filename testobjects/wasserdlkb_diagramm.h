#pragma once

#include "platform/draw/device_context.h"

#include <string_view>

namespace common {
class CCaptionTable;
}

// The permeability chart: k10 on a logarithmic vertical axis over the time in hours (constant
// head) or the number of the reading (falling head) on a linear horizontal axis, from the chart
// text the graph page stores in field 5: "|" items of "@" lists, the horizontal labels (first
// the minimum, last the maximum), the vertical labels, the horizontal values and the k10 of the
// points, and "1" for the time axis. Coordinates are logical units with y upward (0.01 mm); texts
// are Windows-1252. Pens and fonts belong to the caller and stay selected: rahmenStift draws the
// frame, the ticks and the markers, gitterStift the grid; beschriftung the labels and the
// horizontal caption, achsenText the two lines of the vertical caption. Fewer than two labels on
// an axis draw nothing; equal first and last labels, or a vertical label of 0 or below, leave
// no scale, so only the frame and the captions are drawn. A label equal to the one before it
// stands on the same place and is drawn once.
namespace testobjects {

void DrawWasserdlkbDiagramm(platform::DeviceContext* dc, platform::Rect rechteck, std::string_view daten,
                            const common::CCaptionTable* captions, const platform::Pen* rahmenStift,
                            const platform::Pen* gitterStift, const platform::Font* beschriftung,
                            const platform::Font* achsenText, bool bildschirm);

} // namespace testobjects
