#pragma once

#include "platform/draw/device_context.h"

#include <optional>
#include <string_view>

// Helpers the charts share: point markers, a line with a marker at each end, and the mapping of
// value pairs into a plot rectangle. Coordinates are logical units of the device context
// (0.01 mm with y upward on pages and screen charts); chart texts are Windows-1252.
namespace testobjects {

// Marker kinds of DrawMarker.
enum MarkerArt {
    kMarkerKreis = 0,
    kMarkerKreuz = 1,
    kMarkerQuadrat = 2,
    kMarkerKreisGefuellt = 3,
    kMarkerDreieck = 4,
    kMarkerQuadratGefuellt = 5,
};

// One marker of half-width groesse centred on (x, y). Kinds 0, 2 and 4 use the selected pen and
// brush, kind 1 the pen only; kinds 3 and 5 are filled with farbe. Unknown kinds draw nothing.
void DrawMarker(platform::DeviceContext& dc, int art, platform::Color farbe, int x, int y, int groesse);

// Marker at the first point, a line with the selected pen to the second, marker there.
void DrawMarkerLinie(platform::DeviceContext& dc, int art, platform::Color farbe, int x1, int y1, int x2, int y2,
                     int groesse);

// The axis values at the edges of a plot rectangle and the logical units per axis unit; the
// y factor is negative where y grows upward.
struct DiagrammSkala {
    double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    double xScale = 0, yScale = 0;

    // The scale of the rectangle for the given ranges; none when a range is empty or a factor
    // is not finite.
    static std::optional<DiagrammSkala> aus(const platform::Rect& plot, double xMin, double xMax, double yMin,
                                            double yMax);
    // Where (x, y) is drawn, truncated toward zero; none when it is no finite device point.
    std::optional<platform::Point> punkt(const platform::Rect& plot, double x, double y) const;
};

// The scale of the Proctor chart read from its chart text.
struct PROCTORSKALA {
    int aufloesung = 0;
    double xMin = 0, xMax = 0;
    double yMin = 0, yMax = 0;
    double xScale = 0, yScale = 0;
    int nX = 0;
    int nY = 0;
    int nItem2 = 0;
    int nItem6 = 0;
};

// Fills the scale from items 0 and 1 (axis labels) of the chart text and the plot rectangle.
// False for an empty text (record untouched), for fewer than two labels on an axis (counts
// stored) and for an axis whose first and last label are equal.
bool ReadProctorKurve(const platform::Rect* plot, std::string_view daten, PROCTORSKALA* skala);

} // namespace testobjects
