#pragma once

#include "platform/draw/device_context.h"

#include <string>
#include <string_view>
#include <vector>

namespace common {
class CCaptionTable;
}

// The soil-replacement nomogram: the layer thickness needed over the subgrade Ev2, one curve per
// target Ev2 (30 to 150 MN/m2), with the protocol's point (chart item 2 the subgrade Ev2, item 3
// the thickness) and its reading lines. Fixed axes: subgrade Ev2 0 to 120, thickness 0 to 110.
// Coordinates are logical units with y upward (0.01 mm on screen and paper); the chart text is
// Windows-1252 "|" items. Pens and fonts belong to the caller: rahmenStift draws frame, ticks,
// curves and the point, gitterStift the grid; schrift the labels and horizontal captions,
// schriftVertikal (escapement 2700) the vertical caption. The captions table is not read.
// labelsRoh false passes each x label through the paths object's share format first.
namespace testobjects {

void DrawBodenaustauschDiagramm(platform::DeviceContext* dc, platform::Rect plot, std::string_view daten,
                                const common::CCaptionTable* captions, const platform::Pen* rahmenStift,
                                const platform::Pen* gitterStift, const platform::Font* schrift,
                                const platform::Font* schriftVertikal, bool labelsRoh);

// The frame the fixed-scale recommendation charts share: frame, captions, ticks, labels and grid
// of the label lists. Returns the scale: xMin, xMax, yMin, yMax (the integer values of the first
// and last labels) and the logical units per axis unit.
struct FesteSkala {
    double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    double xScale = 0, yScale = 0;
    platform::Rect plot;
    // Where (x, y) is drawn: trunc(left + (x - xMin) xScale), trunc(bottom - (y - yMin) yScale).
    platform::Point punkt(double x, double y) const;
};
struct FesteBeschriftung {
    const char* text;
    bool vertikal;
    unsigned ausrichtung;
    int dx; // from left, or from right when vonRechts
    int dy; // from top, or from bottom when vonUnten
    bool vonRechts;
    bool vonUnten;
};
FesteSkala DrawFestesDiagramm(platform::DeviceContext* dc, const platform::Rect& plot,
                              const std::vector<std::string>& xLabels, const std::vector<std::string>& yLabels,
                              const std::vector<FesteBeschriftung>& beschriftungen, const platform::Pen* rahmenStift,
                              const platform::Pen* gitterStift, const platform::Font* schrift,
                              const platform::Font* schriftVertikal, bool labelsRoh);

// The line from (x1, y1) to (x2, y2) of the scale's axis values, cut at the axis ranges, with
// the selected pen.
void DrawGeschnitten(platform::DeviceContext* dc, const FesteSkala& skala, const std::vector<double>& x,
                     const std::vector<double>& y, int ab = 1, platform::Point* erster = nullptr);

} // namespace testobjects
