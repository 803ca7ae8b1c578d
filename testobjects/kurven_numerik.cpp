#include "testobjects/kurven_numerik.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace testobjects {

namespace {

bool alleEndlich(const Werte& werte)
{
    return std::all_of(werte.begin(), werte.end(), [](double v) { return std::isfinite(v); });
}

void anhaengen(Werte& ziel, const Werte& quelle)
{
    ziel.insert(ziel.end(), quelle.begin(), quelle.end());
}

// The parameters in which the Proctor spline and the grain-size spline differ.
struct SplineArt {
    double f = 2;                  // weight of the diagonal
    double g = 6;                  // weight of the right-hand side
    bool bisEndpunkt = false;      // abscissas run on to the extrapolated end point
    bool diagonaleTrennen = false; // equal neighbouring diagonal elements are pulled apart
    bool steigend = false;         // the result never falls and overshoots are cut back
};

// The spline core on the points p[0 .. k] (p[k] is the spare end point, overwritten here). The
// curve's ordinates are only those of the given points; the deviations from a textbook spline
// (plain slope as last right-hand side, elimination stopping one row early) are the curve the
// laboratory has always drawn and are kept on purpose.
bool splineKern(Werte px, Werte py, int n, int teiler, const SplineArt& art, Werte& uOut, Werte& vOut)
{
    const int k = static_cast<int>(px.size()) - 1;
    if (k <= 2 || n < 0 || teiler == 0) {
        return false;
    }
    for (int i = 1; i < k; ++i) {
        if (px[i] == px[i - 1]) {
            return false;
        }
    }
    if (!alleEndlich(px) || !alleEndlich(py)) {
        return false;
    }
    px.push_back(0);
    py.push_back(0);

    // 1. Extrapolated end point from the last three points.
    const double dx1 = px[k - 1] - px[k - 2];
    const double dx0 = px[k - 2] - px[k - 3];
    const double rx = dx0 != 0 ? std::fabs(dx1 / dx0) : std::fabs(dx1);
    px[k] = px[k - 1] + rx * dx1;
    const double dy1 = py[k - 1] - py[k - 2];
    double dy0 = py[k - 2] - py[k - 3];
    if (dy0 == 0) {
        dy0 = 1;
    }
    const double ry = dy1 / dy0;
    py[k] = ry < 0 ? py[k - 1] + (dy1 / std::fabs(ry)) * rx : py[k - 1] + std::fabs(ry) * dy1;
    px[k + 1] = 0;
    py[k + 1] = 0;
    if (px[k] == px[k - 1]) {
        return false;
    }

    // 2. Abscissas of the result and the interval each one falls into.
    const double xEnde = art.bisEndpunkt ? px[k] : px[k - 1];
    const double schritt = n > 0 ? (xEnde - px[0]) / n : 0.0;
    Werte u(static_cast<std::size_t>(n) + 1);
    std::vector<int> intervall(static_cast<std::size_t>(n) + 1, 0);
    u[0] = px[0];
    for (int j = 1; j <= n; ++j) {
        u[j] = u[j - 1] + schritt;
        int erster = -1;
        for (int i = 0; i <= k; ++i) {
            if (px[i] > u[j]) {
                erster = i;
                break;
            }
        }
        intervall[j] = erster < 0 ? 0 : std::max(erster - 1, 0);
    }

    // 3. Steps, diagonal and slopes (the slopes are kept in r).
    const std::size_t groesse = static_cast<std::size_t>(k) + 3;
    Werte h(groesse, 0), d(groesse, 0), r(groesse, 0), m(groesse, 0);
    for (int i = 1; i <= k; ++i) {
        h[i - 1] = px[i] - px[i - 1];
        d[i] = art.f * (px[i + 1] - px[i - 1]);
        if (art.diagonaleTrennen && d[i] == d[i - 1]) {
            d[i] += 1e-11;
        }
        r[i] = (py[i] - py[i - 1]) / h[i - 1];
    }
    // 4. Right-hand side; the last row keeps its plain slope.
    for (int i = 1; i <= k - 2; ++i) {
        r[i] = art.g * (r[i + 1] - r[i]);
    }
    // 5. Elimination, rows 2 .. k - 2 only.
    for (int i = 2; i <= k - 2; ++i) {
        r[i] -= r[i - 1] * h[i - 1] / d[i - 1];
        d[i] -= h[i - 1] * h[i - 1] / d[i - 1];
    }
    // 6. Back substitution.
    m[0] = 0;
    m[k] = 0;
    for (int i = k - 1; i >= 1; --i) {
        m[i] = (r[i] - h[i] * m[i + 1]) / d[i];
    }
    // 7. Samples.
    Werte v(static_cast<std::size_t>(n) + 1);
    for (int j = 0; j <= n; ++j) {
        const int i = intervall[j];
        const double hi = px[i + 1] - px[i];
        const double t = (u[j] - px[i]) / hi;
        double wert =
            py[i] + t * (py[i + 1] - py[i]) + t * (t - 1) * ((t + 1) * m[i + 1] - (t - 2) * m[i]) * hi * hi / teiler;
        if (art.steigend) {
            if (wert > py[i + 1]) {
                wert = py[i];
            }
            if (j > 0 && v[j - 1] > wert) {
                wert = v[j - 1];
            }
        }
        v[j] = wert;
    }
    if (!alleEndlich(u) || !alleEndlich(v)) {
        return false;
    }
    anhaengen(uOut, u);
    anhaengen(vOut, v);
    return true;
}

bool bereichGueltig(const Werte& x, const Werte& y, int von, int bis)
{
    return von >= 0 && bis >= von && static_cast<std::size_t>(bis) < x.size() &&
           static_cast<std::size_t>(bis) < y.size();
}

void nullenAnhaengen(int n, Werte& xOut, Werte& yOut)
{
    const std::size_t anzahl = n >= 0 ? static_cast<std::size_t>(n) + 1 : 0;
    xOut.insert(xOut.end(), anzahl, 0.0);
    yOut.insert(yOut.end(), anzahl, 0.0);
}

bool fastZwischen(double wert, double von, double bis, double toleranz)
{
    return von - toleranz <= wert && wert <= bis + toleranz;
}

int punktCode(double xMin, double xMax, double yMin, double yMax, double x, double y)
{
    int code = 0;
    if (xMin <= x && x <= xMax) {
        code += 1;
    }
    if (yMin <= y && y <= yMax) {
        code += 2;
    }
    return code;
}

} // namespace

bool ResampleKurve(const Werte& x, const Werte& y, int von, int bis, int n, Werte& xOut, Werte& yOut)
{
    const int m = bis - von;
    // n - 1 divides the step: n below 2 has no step at all.
    if (m <= 0 || n < 2 || von < 0) {
        return false;
    }
    const double schritt = static_cast<double>(m - 1) / (n - 1);
    const auto groesse = static_cast<long long>(std::min(x.size(), y.size()));
    Werte xs, ys;
    xs.reserve(static_cast<std::size_t>(n) + 1);
    ys.reserve(static_cast<std::size_t>(n) + 1);
    for (int i = 0; i <= n; ++i) {
        const double f = i * schritt;
        const long long k = von + static_cast<long long>(f);
        const long long k2 = std::min<long long>(k + 1, m - 1) + von;
        if (k < 0 || k >= groesse || k2 < 0 || k2 >= groesse) {
            continue;
        }
        xs.push_back(x[k] + (x[k2] - x[k]) * (f - static_cast<double>(k)));
        ys.push_back(y[k] + (y[k2] - y[k]) * (f - static_cast<double>(k)));
    }
    if (!alleEndlich(xs) || !alleEndlich(ys)) {
        return false;
    }
    anhaengen(xOut, xs);
    anhaengen(yOut, ys);
    return true;
}

bool InterpolateProctorKurve(const Werte& x, const Werte& y, int von, int bis, int n, int teiler, Werte& xOut,
                             Werte& yOut)
{
    if (bereichGueltig(x, y, von, bis) && bis - von > 2) {
        const Werte px(x.begin() + von, x.begin() + bis + 1);
        const Werte py(y.begin() + von, y.begin() + bis + 1);
        if (splineKern(px, py, n, teiler, SplineArt{2, 6, false, false, false}, xOut, yOut)) {
            return true;
        }
    }
    nullenAnhaengen(n, xOut, yOut);
    return false;
}

bool InterpolateSieblinie(const Werte& x, const Werte& y, int von, int bis, int n, int teiler, Werte& xOut, Werte& yOut)
{
    if (bis == von) {
        return false;
    }
    if (!bereichGueltig(x, y, von, bis)) {
        nullenAnhaengen(n, xOut, yOut);
        return false;
    }
    const Werte qx(x.begin() + von, x.begin() + bis + 1);
    const Werte qy(y.begin() + von, y.begin() + bis + 1);
    const int anzahl = bis - von;

    // Support points keep the spline from swinging where the curve is flat.
    Werte px{qx[0]};
    Werte py{qy[0]};
    for (int s = 2; s <= anzahl - 1; ++s) {
        px.push_back(qx[s - 1]);
        py.push_back(qy[s - 1]);
        const double sVor = (qy[s - 1] - qy[s - 2]) / (qx[s - 1] - qx[s - 2] + 0.001);
        const double sNach = (qy[s + 1] - qy[s]) / (qx[s + 1] - qx[s] + 0.001);
        if (sVor < 1) {
            px.push_back(qx[s - 1] + (qx[s] - qx[s - 1]) / 10);
            py.push_back(qy[s - 1] + (qy[s] - qy[s - 1]) / 35);
        }
        if (sNach < 1) {
            px.push_back(qx[s] - (qx[s] - qx[s - 1]) / 10);
            py.push_back(qy[s] - (qy[s] - qy[s - 1]) / 35);
        }
    }
    px.push_back(qx[anzahl - 1]);
    py.push_back(qy[anzahl - 1]);
    px.push_back(qx[anzahl]);
    py.push_back(qy[anzahl]);

    if (splineKern(px, py, n, teiler, SplineArt{4, 12, true, true, true}, xOut, yOut)) {
        return true;
    }
    nullenAnhaengen(n, xOut, yOut);
    return false;
}

bool ClipStrecke(double xMin, double xMax, double yMin, double yMax, double& x1, double x2, double& y1, double y2,
                 double& x, double& y)
{
    if (x1 == x2) {
        x1 *= 1.000001;
    }
    if (y1 == y2) {
        y1 *= 1.000001;
    }
    const double m = (x1 - x2) / (y1 - y2);
    const double yA = y1 - (x1 - xMin) / m;
    const double yB = y1 - (x1 - xMax) / m;
    const bool innen = xMin <= x1 && x1 <= xMax && yMin <= y1 && y1 <= yMax;
    double yKreuz = 0;
    double xRand = 0; // the side whose line the crossing lies on while y needs no clamping
    if (x2 < x1) {
        yKreuz = innen ? yA : yB;
        xRand = innen ? xMin : xMax;
    } else if (x2 > x1) {
        yKreuz = innen ? yB : yA;
        xRand = innen ? xMax : xMin;
    }
    const double yRand = yKreuz;
    yKreuz = std::min(std::max(yKreuz, yMin), yMax);
    // On a side the crossing's x is that side's: computed back through a nearly level step's
    // steep factor, the rounding of y would carry it far beyond the side.
    const bool aufSeite = x2 != x1 && yKreuz == yRand && std::isfinite(m) && m != 0;
    const double xKreuz = aufSeite ? xRand : (yKreuz - y1) * m + x1;
    // A segment of zero extent at the origin has no direction: no crossing to draw.
    if (!std::isfinite(xKreuz) || !std::isfinite(yKreuz)) {
        return false;
    }
    x = xKreuz;
    y = yKreuz;
    return true;
}

void ClipPolylinie(double xMin, double xMax, double yMin, double yMax, const Werte& x, const Werte& y, int anzahl,
                   Werte& x1, Werte& y1, Werte& x2, Werte& y2, int& strecken)
{
    const int count = std::max(0, std::min({static_cast<int>(std::min(x.size(), y.size())), anzahl}));
    const std::size_t groesse = static_cast<std::size_t>(count) + 2;
    x1.assign(groesse, 0);
    y1.assign(groesse, 0);
    x2.assign(groesse, 0);
    y2.assign(groesse, 0);
    std::vector<int> code(groesse, 0);
    for (int i = 0; i < count; ++i) {
        code[i] = punktCode(xMin, xMax, yMin, yMax, x[i], y[i]);
    }

    // Crossings are computed, not exact, and a vertical step is tilted by the nudge: a point this
    // close to the border counts as on it.
    const double toleranzX = 1e-6 * std::fabs(xMax - xMin);
    const double toleranzY = 1e-6 * std::fabs(yMax - yMin);
    strecken = 0;
    auto setze = [&](double ax, double ay, double bx, double by) {
        ++strecken;
        x1[strecken] = ax;
        y1[strecken] = ay;
        x2[strecken] = bx;
        y2[strecken] = by;
    };
    for (int i = 0; i + 1 < count; ++i) {
        double px = x[i], py = y[i];
        const double qx = x[i + 1], qy = y[i + 1];
        if (py == qy) {
            // A level step inside the window is drawn over its width there: a plateau of a
            // grading curve, readings that do not change or a level flow line leave no gap. On
            // the window's edge the frame is that line already.
            if (yMin < py && py < yMax && std::isfinite(px) && std::isfinite(qx)) {
                const double a = std::clamp(px, std::min(xMin, xMax), std::max(xMin, xMax));
                const double b = std::clamp(qx, std::min(xMin, xMax), std::max(xMin, xMax));
                if (a != b) {
                    setze(a, py, b, qy);
                }
            }
            continue;
        }
        const int c = code[i];
        const int cq = code[i + 1];
        double sx = 0, sy = 0;
        if (cq == 3 && c != 3) {
            if (ClipStrecke(xMin, xMax, yMin, yMax, px, qx, py, qy, sx, sy)) {
                setze(sx, sy, qx, qy);
            }
        } else if (c == 3 && cq != 3) {
            const double startX = px, startY = py;
            if (ClipStrecke(xMin, xMax, yMin, yMax, px, qx, py, qy, sx, sy)) {
                setze(startX, startY, sx, sy);
            }
        } else if (c == 3 && cq == 3) {
            setze(px, py, qx, qy);
        } else if ((c == 1 && cq == 2) || (c == 2 && cq == 1) || (count == 2 && c == cq && (c == 1 || c == 2))) {
            // Both ends lie outside. The first crossing is where the step meets the border's line
            // on its way in; when the step passes beside a corner that point lies on an edge's
            // extension, and when only the step's prolonged line meets the window it lies beyond
            // the step's ends. Either way nothing of the step is inside.
            double ex = 0, ey = 0;
            if (ClipStrecke(xMin, xMax, yMin, yMax, px, qx, py, qy, sx, sy) &&
                fastZwischen(sy, std::min(py, qy), std::max(py, qy), toleranzY) &&
                fastZwischen(sx, xMin, xMax, toleranzX) && fastZwischen(sy, yMin, yMax, toleranzY)) {
                // Exactly onto the border, so that the second crossing is taken as one from inside.
                sx = std::clamp(sx, xMin, xMax);
                sy = std::clamp(sy, yMin, yMax);
                const double startX = sx, startY = sy;
                // A step that meets the window in one point of its border only has no second
                // crossing there: the nudge of a level step would put one beyond the window.
                if (ClipStrecke(xMin, xMax, yMin, yMax, sx, qx, sy, qy, ex, ey) &&
                    fastZwischen(ex, xMin, xMax, toleranzX) && fastZwischen(ey, yMin, yMax, toleranzY)) {
                    setze(startX, startY, ex, ey);
                }
            }
        }
    }
}

bool FitParabel(const Werte& x, const Werte& y, int von, int bis, double* a0, double* a1, double* a2)
{
    if (von < 0 || bis - von < 3 || static_cast<std::size_t>(bis) > x.size() ||
        static_cast<std::size_t>(bis) > y.size()) {
        return false;
    }
    // Two different abscissas carry only a line: the normal equations are singular then.
    Werte verschieden(x.begin() + von, x.begin() + bis);
    std::sort(verschieden.begin(), verschieden.end());
    if (std::unique(verschieden.begin(), verschieden.end()) - verschieden.begin() < 3) {
        return false;
    }
    // Equal ordinates lie on the horizontal line itself. The normal equations would leave
    // rounding noise in its slope and curvature (1e-11), and a modulus taken from that slope
    // would read as some 1e16 instead of having no value.
    if (std::all_of(y.begin() + von, y.begin() + bis, [&](double v) { return v == y[von]; }) && std::isfinite(y[von])) {
        *a0 = y[von];
        *a1 = 0.0;
        *a2 = 0.0;
        return true;
    }
    const double n = bis - von;
    double sx = 0, sxx = 0, sx3 = 0, sx4 = 0, sy = 0, sxy = 0, sxxy = 0;
    for (int i = von; i < bis; ++i) {
        const double xi = x[i];
        const double xx = xi * xi;
        sx += xi;
        sxx += xx;
        sx3 += xx * xi;
        sx4 += xx * xx;
        sy += y[i];
        sxy += xi * y[i];
        sxxy += xx * y[i];
    }
    const double a = sx3 - sxx * sx / n;
    const double b = sxx - sx * sx / n;
    const double c = a / b;
    const double sxyZ = sxy - sy * sx / n;
    const double koeff2 = (c * sxyZ - (sxxy - sy * sxx / n)) / (c * a - (sx4 - sxx * sxx / n));
    // With abscissas lying symmetric about 0, a vanishes; the same equation divided by a
    // still gives the linear coefficient.
    const double koeff1 = a != 0 ? (c * sxyZ - koeff2 * c * a) / a : sxyZ / b;
    const double koeff0 = (sy - (koeff1 * sx + sxx * koeff2)) / n;
    if (!std::isfinite(koeff0) || !std::isfinite(koeff1) || !std::isfinite(koeff2)) {
        return false;
    }
    *a0 = koeff0;
    *a1 = koeff1;
    *a2 = koeff2;
    return true;
}

} // namespace testobjects
