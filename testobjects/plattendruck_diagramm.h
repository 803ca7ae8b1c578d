#pragma once

#include "platform/draw/device_context.h"

#include <string_view>

namespace common {
class CCaptionTable;
}

// The load-settlement chart of the static plate load test: normal stress to the right,
// settlement downward, the readings of the first loading, the unloading and the second loading
// with the parabolas fitted to both loadings and the unloading line. Coordinates are logical
// units with y upward (0.01 mm on screen and paper); the chart text is Windows-1252, eight "|"
// items of "@" lists (load axis labels, settlement axis labels, then loads and settlements of
// each branch). Pens and fonts belong to the caller; the functions keep no state.
namespace testobjects {

// Frame, captions, ticks and labels, and the three branches when the label lists give a scale
// and the first loading holds at least three readings. stift draws frame, ticks, markers and
// the fitted curves, stift2 the unloading line; schrift the load caption and the labels,
// schriftSenkrecht (escapement 2700) the settlement caption. The last selected pen and font
// stay selected.
void DrawPlattendruckDiagramm(platform::DeviceContext* dc, platform::Rect rechteck, std::string_view daten,
                              const common::CCaptionTable* captions, const platform::Pen* stift,
                              const platform::Pen* stift2, const platform::Font* schrift,
                              const platform::Font* schriftSenkrecht);

// Whether a branch holds enough readings: 0 the first loading at least three, 1 the unloading
// at least two, 2 the second loading at least three; any other branch true.
bool CheckPlattendruckAst(std::string_view daten, int ast);

} // namespace testobjects
