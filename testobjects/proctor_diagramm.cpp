#include "testobjects/proctor_diagramm.h"

#include "common/caption_table.h"
#include "common/pfade.h"
#include "common/text_helpers.h"
#include "testobjects/druck_daten.h"
#include "testobjects/kurven_numerik.h"

#include <climits>
#include <cmath>
#include <optional>
#include <string>

namespace testobjects {

namespace {

constexpr int kTickLaenge = 160;
constexpr int kMarkerMessung = 70;
constexpr int kMarkerPunkt = 100;
constexpr int kSplineTeiler = 6;

std::optional<int> geraetKoordinate(double wert)
{
    const double t = std::trunc(wert);
    if (!std::isfinite(t) || t < INT_MIN || t > INT_MAX) {
        return std::nullopt;
    }
    return static_cast<int>(t);
}

// Where a pair (water content, density) lies; none when it is no device point at all.
std::optional<platform::Point> punkt(const platform::Rect& r, const PROCTORSKALA& s, double w, double rho)
{
    const auto x = geraetKoordinate(r.left + (w - s.xMin) * s.xScale);
    const auto y = geraetKoordinate(r.bottom - (rho - s.yMin) * s.yScale);
    if (!x || !y) {
        return std::nullopt;
    }
    return platform::Point{*x, *y};
}

// Values 0 .. anzahl + 1 of one item; those beyond the item read 0 and serve as the spline's
// spare point.
Werte lesen(const CDruckDaten& daten, int item, int anzahl)
{
    Werte werte(static_cast<std::size_t>(anzahl) + 2, 0.0);
    for (int i = 0; i < anzahl + 2; ++i) {
        werte[static_cast<std::size_t>(i)] = common::ParseDouble(daten.GetZelle(item, i, nullptr));
    }
    return werte;
}

// On the end labels too: the automatic axis begins and ends on the smallest and largest water
// content when they are whole steps, and a test point there is marked like any other.
bool imFenster(const PROCTORSKALA& s, double w, double rho)
{
    return s.yMin <= rho && rho <= s.yMax && s.xMin <= w && w <= s.xMax;
}

// The polyline cut at the frame, each remaining piece drawn with the selected pen.
void zeichneGeschnitten(platform::DeviceContext* dc, const platform::Rect& r, const PROCTORSKALA& s, const Werte& x,
                        const Werte& y)
{
    Werte x1, y1, x2, y2;
    int strecken = 0;
    ClipPolylinie(s.xMin, s.xMax, s.yMin, s.yMax, x, y, static_cast<int>(x.size()), x1, y1, x2, y2, strecken);
    for (int k = 1; k <= strecken; ++k) {
        const auto a = punkt(r, s, x1[static_cast<std::size_t>(k)], y1[static_cast<std::size_t>(k)]);
        const auto b = punkt(r, s, x2[static_cast<std::size_t>(k)], y2[static_cast<std::size_t>(k)]);
        if (a && b) {
            dc->moveTo(a->x, a->y);
            dc->lineTo(b->x, b->y);
        }
    }
}

// The spline through the first anzahl points; nothing when it cannot be formed (equal
// neighbouring water contents, values that are not numbers), so a curve is never drawn from
// a failed interpolation.
void zeichneSpline(platform::DeviceContext* dc, const platform::Rect& r, const PROCTORSKALA& s, const Werte& x,
                   const Werte& y, int anzahl)
{
    Werte kx, ky;
    if (InterpolateProctorKurve(x, y, 0, anzahl, s.aufloesung, kSplineTeiler, kx, ky)) {
        zeichneGeschnitten(dc, r, s, kx, ky);
    }
}

} // namespace

bool DrawProctorAchsen(platform::DeviceContext* dc, const platform::Rect* rechteck, std::string_view daten,
                       const common::CCaptionTable* captions, const platform::Pen* stift, const platform::Pen* stift2,
                       const platform::Font* schrift, const platform::Font* schriftSenkrecht, bool bildschirm,
                       PROCTORSKALA* skala)
{
    if (daten.empty() || !ReadProctorKurve(rechteck, daten, skala)) {
        return false;
    }
    const platform::Rect& r = *rechteck;
    const CDruckDaten text(daten);

    dc->selectPen(*stift);
    dc->moveTo(r.left, r.top);
    dc->lineTo(r.right, r.top);
    dc->lineTo(r.right, r.bottom);
    dc->lineTo(r.left, r.bottom);
    dc->lineTo(r.left, r.top);

    dc->selectFont(*schrift);
    dc->setTextAlign(platform::kTaBaseline | platform::kTaRight);
    dc->textOut(r.right, r.bottom - 900, common::g_pfade.FormatAnteil(captions->GetItem("DIA_ACHS_BESCHR_PROCTOR", 1)));

    dc->selectFont(*schriftSenkrecht);
    dc->setTextAlign(platform::kTaBottom | platform::kTaLeft);
    dc->textOut(r.left - 900, r.top - 2400, captions->GetItem("DIA_ACHS_BESCHR_PROCTOR", 0));

    const int nX = skala->nX;
    const int nY = skala->nY;
    const int schrittX = (r.right - r.left) / nX;
    const int schrittY = (r.bottom - r.top) / nY;
    auto xi = [&](int i) { return r.left + i * schrittX; };
    auto yj = [&](int j) { return r.top + j * schrittY; };

    dc->setTextAlign(platform::kTaBaseline | platform::kTaCenter);
    for (int i = 0; i <= nX; ++i) {
        dc->moveTo(xi(i), r.bottom);
        dc->lineTo(xi(i), r.bottom - kTickLaenge);
    }
    for (int j = 0; j <= nY; ++j) {
        dc->moveTo(r.left, yj(j));
        dc->lineTo(r.left - kTickLaenge, yj(j));
    }

    dc->selectFont(*schrift);
    dc->setTextAlign(platform::kTaBaseline | platform::kTaCenter);
    for (int i = 0; i <= nX; ++i) {
        const std::string label = text.GetZelle(0, i, nullptr);
        dc->textOut(xi(i), r.bottom - 460, bildschirm ? label : common::g_pfade.FormatAnteil(label));
    }
    dc->setTextAlign(platform::kTaBaseline | platform::kTaRight);
    for (int j = 0; j <= nY; ++j) {
        dc->textOut(r.left - kTickLaenge, yj(j) - 100, text.GetZelle(1, nY - j, nullptr));
    }

    dc->selectPen(*stift2);
    for (int i = 1; i <= nX - 1; ++i) {
        dc->moveTo(xi(i), yj(0));
        dc->lineTo(xi(i), yj(nY));
    }
    for (int j = 1; j <= nY - 1; ++j) {
        dc->moveTo(xi(0), yj(j));
        dc->lineTo(xi(nX), yj(j));
    }
    return true;
}

void DrawProctorKurve(platform::DeviceContext* dc, const platform::Rect* rechteck, const platform::Pen* stift,
                      platform::Color farbe, int art, std::string_view daten, const PROCTORSKALA* skala)
{
    const platform::Rect& r = *rechteck;
    const PROCTORSKALA& s = *skala;
    const CDruckDaten text(daten);
    const int n = s.nItem2;

    Werte w = lesen(text, 2, n);
    const Werte rho = lesen(text, 3, n);
    const Werte wU = lesen(text, 4, n);
    const Werte rhoU = lesen(text, 5, n);
    // Two tests with the same water content would leave the spline without a step; each value
    // is compared with its predecessor after that one was moved.
    for (int i = 1; i <= n - 1; ++i) {
        if (w[static_cast<std::size_t>(i - 1)] == w[static_cast<std::size_t>(i)]) {
            w[static_cast<std::size_t>(i)] += 0.02;
        }
    }

    dc->selectPen(*stift);
    for (int i = 0; i < n; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (imFenster(s, wU[k], rhoU[k])) {
            if (const auto p = punkt(r, s, wU[k], rhoU[k])) {
                DrawMarker(*dc, art, farbe, p->x, p->y, kMarkerMessung);
            }
        }
    }
    for (int i = 0; i < n; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (imFenster(s, w[k], rho[k])) {
            if (const auto p = punkt(r, s, w[k], rho[k])) {
                DrawMarker(*dc, art, farbe, p->x, p->y, kMarkerPunkt);
            }
        }
    }

    if (n == 2) {
        zeichneGeschnitten(dc, r, s, Werte{w[0], w[1]}, Werte{rho[0], rho[1]});
    } else if (n > 2) {
        zeichneSpline(dc, r, s, w, rho, n);
    }

    const int n6 = s.nItem6;
    if (n6 >= 3) {
        zeichneSpline(dc, r, s, lesen(text, 6, n6), lesen(text, 7, n6), n6);
    }
}

void DrawProctorDiagramm(platform::DeviceContext* dc, platform::Rect rechteck, std::string_view daten,
                         const common::CCaptionTable* captions, const platform::Pen* stift, platform::Color farbe,
                         const platform::Pen* stift2, const platform::Font* schrift,
                         const platform::Font* schriftSenkrecht, bool bildschirm)
{
    PROCTORSKALA skala;
    if (DrawProctorAchsen(dc, &rechteck, daten, captions, stift, stift2, schrift, schriftSenkrecht, bildschirm,
                          &skala)) {
        DrawProctorKurve(dc, &rechteck, stift, farbe, kMarkerKreuz, daten, &skala);
    }
}

} // namespace testobjects
