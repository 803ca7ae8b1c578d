#pragma once

#include "platform/draw/device_context.h"
#include "testobjects/siebkurve.h"

#include <string_view>

namespace common {
class CCaptionTable;
}

// The grain-size chart: a logarithmic grain-size axis, a linear axis of percent passing, the
// bands of the soil fractions above the plot when asked for, the grading curves (sieve curves
// smoothed, the sedimentation curve straight), markers at the measured points, arrows at the
// band limits and range bars at 15 % passing. Coordinates are logical units with y upward
// (0.01 mm); the chart text is Windows-1252, "|" items of "@" lists (item 0 grain-size axis in
// mm, 1 percent axis, 2/3 curve sizes and passing, 4/5 and 6/7 arrows down and up, 8 "1" for
// the fraction bands, 9 range bars, 10/12 sedimentation diameters and passing). Pens and fonts
// belong to the caller; the functions keep no state.
namespace testobjects {

// The scale shared by the frame and the curves: x in log10 of the size in mm, y in percent.
struct DIAGRAMMSKALA {
    int aufloesung = 320;
    double xMin = 0, xMax = 0;
    double yMin = 0, yMax = 0;
    double xScale = 0, yScale = 0;
    bool nullpunkt = true;
    int markerGroesse = 100;

    // One curve of the record with its markers: resampled straight (linear) or smoothed,
    // cut at the plot, drawn with the selected pen from its first segment at or after xStart
    // up to the last one starting at or before xEnde, never falling.
    void DrawKornverteilungKurve(platform::DeviceContext* dc, int art, platform::Color farbe, SIEBLINIE* kurve,
                                 int left, int bottom, double xEnde, double xStart, bool linear) const;
};

// Fraction bands (item 8 "1"; they take 1300 units off the top of plotAktuell), frame,
// captions, ticks, labels and grid; fills the scale. An axis that gives no scale (one percent
// value, equal first and last values, a grain size of 0 or below at the end) draws the frame
// alone and returns false; so does a grain-size axis of one value, which draws nothing.
bool DrawKornverteilungAchsen(platform::DeviceContext* dc, platform::Rect plot, std::string_view daten,
                              const common::CCaptionTable* captions, const platform::Pen* rahmenStift,
                              const platform::Pen* gitterStift, const platform::Font* schrift,
                              const platform::Font* schriftVertikal, DIAGRAMMSKALA* skala, platform::Rect* plotAktuell);

// Arrows, curves (one per bracketed group of items 2 and 3), range bars and the sedimentation
// curve on the scale of DrawKornverteilungAchsen. art < 0 gives curve k the marker kind k and
// the sedimentation curve kind 2.
void DrawKornverteilungKurven(platform::DeviceContext* dc, const platform::Rect* plot, const platform::Pen* kurvenStift,
                              platform::Color markerFarbe, platform::Color pfeilFarbe, std::string_view daten, int art,
                              const DIAGRAMMSKALA* skala);

// One filled arrow head of farbe with its tip at (x, y), pointing down when oben.
void DrawPfeil(platform::DeviceContext* dc, platform::Color farbe, int x, int y, bool oben);

// The whole chart: blue curves on screen, black on paper.
void DrawKornverteilungDiagramm(platform::DeviceContext* dc, platform::Rect plot, std::string_view daten,
                                const common::CCaptionTable* captions, const platform::Pen* rahmenStift,
                                const platform::Pen* gitterStift, const platform::Font* schrift,
                                const platform::Font* schriftVertikal, bool bildschirm);

} // namespace testobjects
