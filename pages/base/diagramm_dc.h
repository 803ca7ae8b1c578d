#pragma once

#include "platform/core/cp1252_literal.h"
#include "platform/draw/device_context.h"

// The drawing context of a screen chart: set up over the device context of one picture control
// each time the control is painted and gone when the paint ends. It switches the context to
// 0.01 mm with y upward (the control runs from (0, 0) at its top left to (width, -height)),
// paints the control white with a one-pixel black frame and holds the tools every graph page
// draws its chart with. Pages read the members directly and may replace the plot rectangle.
namespace pages::base {

// The refusals of a chart's axis ends set by hand.
inline constexpr const char* kXAchsenWerteUnzulaessig = cp1252<"Die Werte für die x-Achse sind unzulässig!">;
inline constexpr const char* kYAchsenWerteUnzulaessig = cp1252<"Die Werte für die y-Achse sind unzulässig!">;

class CDiagrammDC {
public:
    // fensterPixel: the control's size in device pixels.
    CDiagrammDC(platform::DeviceContext& dc, platform::Size fensterPixel);
    // Selects back the pen and brush that the context held before.
    ~CDiagrammDC();
    CDiagrammDC(const CDiagrammDC&) = delete;
    CDiagrammDC& operator=(const CDiagrammDC&) = delete;

    platform::DeviceContext* m_dc;
    platform::Pen m_vorherStift;
    platform::Brush m_vorherPinsel;
    platform::Font m_schrift;          // "Tahoma" 300, for horizontal captions
    platform::Font m_schriftSenkrecht; // the same turned by 270 degrees, for vertical axes
    platform::Pen m_stift;             // solid, 0.2 mm, black: axes and frames
    platform::Pen m_stiftPunkt;        // dotted, one pixel, grey: grid lines
    platform::Rect m_rechteck;         // plot area inside the margins
    platform::Brush m_hintergrund;
    platform::Pen m_rahmenStift;
    platform::Size m_fenster; // control size in 0.01 mm, both positive
};

} // namespace pages::base
