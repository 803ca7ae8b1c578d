#pragma once

#include <vector>

// Curve numerics shared by the evaluations and the charts: linear resampling, the two cubic
// splines (Proctor curve and grain-size curve), clipping of a polyline to a chart's rectangle
// and the least-squares parabola. No state; every call works on the arrays it is given and
// appends to the output arrays. Units are whatever the caller's curve holds.
namespace testobjects {

using Werte = std::vector<double>;

// Appends n + 1 points linearly resampled from the points von .. bis - 1. Refused (false,
// nothing appended) when n < 2, when there are no points or when a value is not finite.
bool ResampleKurve(const Werte& x, const Werte& y, int von, int bis, int n, Werte& xOut, Werte& yOut);

// Cubic spline through the points von .. bis - 1 from the first to the last abscissa, n + 1
// samples, curvature term divided by teiler. The arrays must hold the element at index bis (a
// spare point the spline overwrites in its own copy). Without a curve (fewer than three points,
// equal neighbouring abscissas, a result that is not finite) it appends n + 1 zeros and gives
// false.
bool InterpolateProctorKurve(const Werte& x, const Werte& y, int von, int bis, int n, int teiler, Werte& xOut,
                             Werte& yOut);

// The grain-size variant: inserts support points where the curve is flat, runs on to the
// extrapolated end point and never falls. Appends nothing when bis == von; otherwise as above.
bool InterpolateSieblinie(const Werte& x, const Werte& y, int von, int bis, int n, int teiler, Werte& xOut,
                          Werte& yOut);

// One border crossing of the segment from (x1, y1) towards (x2, y2); x1 and y1 may be nudged
// when a coordinate of both ends is equal. False when no finite crossing exists.
[[nodiscard]] bool ClipStrecke(double xMin, double xMax, double yMin, double yMax, double& x1, double x2, double& y1,
                               double y2, double& x, double& y);

// The parts of the polyline (its first anzahl points) inside the rectangle. The output arrays
// are sized anzahl + 2; segment k (k = 1 .. strecken) runs from (x1[k], y1[k]) to (x2[k], y2[k]).
// A level step strictly between the lower and upper edge keeps its part over the rectangle, one
// on an edge is left to the frame; every end lies on the closed rectangle.
void ClipPolylinie(double xMin, double xMax, double yMin, double yMax, const Werte& x, const Werte& y, int anzahl,
                   Werte& x1, Werte& y1, Werte& x2, Werte& y2, int& strecken);

// Least-squares parabola y = a0 + a1 x + a2 x^2 over the points von .. bis - 1. False, with the
// coefficients untouched, when no parabola is determined: fewer than three different abscissas
// or a result that is not finite.
[[nodiscard]] bool FitParabel(const Werte& x, const Werte& y, int von, int bis, double* a0, double* a1, double* a2);

} // namespace testobjects
