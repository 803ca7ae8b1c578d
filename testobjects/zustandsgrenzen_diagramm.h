#pragma once

#include "platform/draw/device_context.h"

#include <string_view>

namespace common {
class CCaptionTable;
}

// The four charts of the consistency limits, on the entry and results pages and on the printed
// page, all drawn from the one chart text the entry page builds: 17 "|" items of "@" values
// (axis labels, the determinations, the flow curve, wL, wp, Ip and Ic; shares as fractions).
// Coordinates are logical units with y upward (0.01 mm); texts are Windows-1252. Pens and fonts
// belong to the caller; bildschirm is true on a page and false on paper, where shares are shown
// through the user's percent setting. None keeps state. When one returns, its solid pen is
// selected, or the pen selected before when it drew nothing.
namespace testobjects {

// The flow curve: water content over the blow count on a log10 axis, the determinations, the
// fitted line, the 25-blow line and wL (items 0 to 5).
void DrawFliessgrenzeDiagramm(platform::DeviceContext* dc, platform::Rect rechteck, std::string_view daten,
                              const common::CCaptionTable* captions, const platform::Pen* stift,
                              const platform::Pen* stift2, const platform::Font* schrift,
                              const platform::Font* schriftSenkrecht, bool bildschirm);

// The plasticity band between wp and wL on a water-content axis in percent (items 7 to 10).
void DrawAusrollgrenzeDiagramm(platform::DeviceContext* dc, platform::Rect rechteck, std::string_view daten,
                               const common::CCaptionTable* captions, const platform::Pen* stift,
                               const platform::Pen* stift2, const platform::Font* schrift,
                               const platform::Font* schriftSenkrecht, bool bildschirm);

// The consistency index on the scale of the consistency classes (items 12 and 13).
void DrawKonsistenzDiagramm(platform::DeviceContext* dc, platform::Rect rechteck, std::string_view daten,
                            const common::CCaptionTable* captions, const platform::Pen* stift,
                            const platform::Pen* stift2, const platform::Font* schrift,
                            const platform::Font* schriftSenkrecht, bool bildschirm);

// The plasticity chart: Ip over wL on fixed axes (0 to 90 %, 0 to 50 %) with the A-line, the
// ranges and soil groups and the test's point (items 15 and 16).
void DrawPlastizitaetDiagramm(platform::DeviceContext* dc, platform::Rect rechteck, std::string_view daten,
                              const common::CCaptionTable* captions, const platform::Pen* stift,
                              const platform::Pen* stift2, const platform::Font* schrift,
                              const platform::Font* schriftSenkrecht, bool bildschirm);

} // namespace testobjects
