#pragma once

#include "platform/draw/device_context.h"
#include "testobjects/diagramm_helfer.h"

#include <string_view>

namespace common {
class CCaptionTable;
}

// The Proctor chart: dry density over water content with a dotted grid, the test points, the
// Proctor curve through them, the measured points before an over-size correction and the
// saturation line. Coordinates are logical units with y upward (0.01 mm); the chart text is
// Windows-1252, eight "|" items of "@" lists (axis labels, points, uncorrected points,
// saturation line). Pens and fonts belong to the caller; the functions keep no state.
namespace testobjects {

// Frame, axis captions, ticks, labels and grid; fills skala. False, with nothing drawn, when
// the text is empty or its axis label lists give no scale.
bool DrawProctorAchsen(platform::DeviceContext* dc, const platform::Rect* rechteck, std::string_view daten,
                       const common::CCaptionTable* captions, const platform::Pen* stift, const platform::Pen* stift2,
                       const platform::Font* schrift, const platform::Font* schriftSenkrecht, bool bildschirm,
                       PROCTORSKALA* skala);

// Markers of the points (art and farbe as DrawMarker takes them), the Proctor curve and the
// saturation line, drawn with stift on the scale of DrawProctorAchsen and cut at the frame.
void DrawProctorKurve(platform::DeviceContext* dc, const platform::Rect* rechteck, const platform::Pen* stift,
                      platform::Color farbe, int art, std::string_view daten, const PROCTORSKALA* skala);

// One whole chart: the axes and, only when they could be drawn, the curves with crosses.
void DrawProctorDiagramm(platform::DeviceContext* dc, platform::Rect rechteck, std::string_view daten,
                         const common::CCaptionTable* captions, const platform::Pen* stift, platform::Color farbe,
                         const platform::Pen* stift2, const platform::Font* schrift,
                         const platform::Font* schriftSenkrecht, bool bildschirm);

} // namespace testobjects
