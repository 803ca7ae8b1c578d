#include "testobjects/bodenaustausch_diagramm.h"

#include "common/pfade.h"
#include "common/text_helpers.h"
#include "platform/core/cp1252_literal.h"
#include "testobjects/druck_daten.h"
#include "testobjects/kurven_numerik.h"
#include "testobjects/nomogramm.h"

#include <climits>
#include <cmath>

namespace testobjects {

namespace {

constexpr int kTick = 160;
constexpr int kKreuz = 55;
constexpr int kErsteStrecke = 10; // the curves begin with their tenth segment
constexpr int kSollWerte[] = {30, 45, 60, 80, 100, 120, 150};

std::vector<std::string> labels(int bis, int schritt)
{
    std::vector<std::string> l;
    for (int v = 0; v <= bis; v += schritt) {
        l.push_back(std::to_string(v));
    }
    return l;
}

int geraet(double wert)
{
    const double t = std::trunc(wert);
    return !std::isfinite(t) ? 0 : t < INT_MIN ? INT_MIN : t > INT_MAX ? INT_MAX : static_cast<int>(t);
}

} // namespace

platform::Point FesteSkala::punkt(double x, double y) const
{
    return {geraet(plot.left + (x - xMin) * xScale), geraet(plot.bottom - (y - yMin) * yScale)};
}

FesteSkala DrawFestesDiagramm(platform::DeviceContext* dc, const platform::Rect& plot,
                              const std::vector<std::string>& xLabels, const std::vector<std::string>& yLabels,
                              const std::vector<FesteBeschriftung>& beschriftungen, const platform::Pen* rahmenStift,
                              const platform::Pen* gitterStift, const platform::Font* schrift,
                              const platform::Font* schriftVertikal, bool labelsRoh)
{
    const platform::Rect& r = plot;
    FesteSkala s;
    s.plot = plot;
    s.xMin = common::leadingInt(xLabels.front());
    s.xMax = common::leadingInt(xLabels.back());
    s.yMin = common::leadingInt(yLabels.front());
    s.yMax = common::leadingInt(yLabels.back());
    s.xScale = (r.right - r.left) / (s.xMax - s.xMin);
    s.yScale = (r.bottom - r.top) / (s.yMax - s.yMin);

    if (rahmenStift) {
        dc->selectPen(*rahmenStift);
    }
    dc->moveTo(r.left, r.top);
    dc->lineTo(r.right, r.top);
    dc->lineTo(r.right, r.bottom);
    dc->lineTo(r.left, r.bottom);
    dc->lineTo(r.left, r.top);

    for (const FesteBeschriftung& b : beschriftungen) {
        const platform::Font* f = b.vertikal ? schriftVertikal : schrift;
        if (f) {
            dc->selectFont(*f);
        }
        dc->setTextAlign(b.ausrichtung);
        dc->textOut((b.vonRechts ? r.right : r.left) + b.dx, (b.vonUnten ? r.bottom : r.top) + b.dy, b.text);
    }

    const int nx = static_cast<int>(xLabels.size());
    const int ny = static_cast<int>(yLabels.size());
    const int schrittX = (r.right - r.left) / (nx - 1);
    const int schrittY = (r.bottom - r.top) / (ny - 1);
    const auto X = [&](int i) { return r.left + i * schrittX; };
    const auto Y = [&](int j) { return r.top + j * schrittY; };
    for (int i = 0; i < nx; ++i) {
        dc->moveTo(X(i), r.bottom);
        dc->lineTo(X(i), r.bottom - kTick);
    }
    for (int j = 0; j < ny; ++j) {
        dc->moveTo(X(0), Y(j));
        dc->lineTo(X(0) - kTick, Y(j));
    }

    if (schrift) {
        dc->selectFont(*schrift);
    }
    dc->setTextAlign(platform::kTaBaseline | platform::kTaCenter);
    for (int i = 0; i < nx; ++i) {
        const std::string& text = xLabels[static_cast<std::size_t>(i)];
        dc->textOut(X(i), r.bottom - 460, labelsRoh ? text : common::g_pfade.FormatAnteil(text));
    }
    dc->setTextAlign(platform::kTaBaseline | platform::kTaRight);
    for (int j = 0; j < ny; ++j) {
        dc->textOut(X(0) - kTick, Y(j) - 100, yLabels[static_cast<std::size_t>(ny - 1 - j)]);
    }

    if (gitterStift) {
        dc->selectPen(*gitterStift);
    }
    for (int i = 1; i <= nx - 2; ++i) {
        dc->moveTo(X(i), Y(0));
        dc->lineTo(X(i), Y(ny - 1));
    }
    for (int j = 1; j <= ny - 2; ++j) {
        dc->moveTo(X(0), Y(j));
        dc->lineTo(X(nx - 1), Y(j));
    }
    return s;
}

void DrawGeschnitten(platform::DeviceContext* dc, const FesteSkala& skala, const std::vector<double>& x,
                     const std::vector<double>& y, int ab, platform::Point* erster)
{
    Werte x1, y1, x2, y2;
    int strecken = 0;
    ClipPolylinie(skala.xMin, skala.xMax, skala.yMin, skala.yMax, x, y, static_cast<int>(x.size()), x1, y1, x2, y2,
                  strecken);
    for (int k = ab; k <= strecken; ++k) {
        const auto i = static_cast<std::size_t>(k);
        const platform::Point a = skala.punkt(x1[i], y1[i]);
        const platform::Point b = skala.punkt(x2[i], y2[i]);
        if (k == ab && erster) {
            *erster = a;
        }
        dc->moveTo(a.x, a.y);
        dc->lineTo(b.x, b.y);
    }
}

void DrawBodenaustauschDiagramm(platform::DeviceContext* dc, platform::Rect plot, std::string_view daten,
                                const common::CCaptionTable* /*captions*/, const platform::Pen* rahmenStift,
                                const platform::Pen* gitterStift, const platform::Font* schrift,
                                const platform::Font* schriftVertikal, bool labelsRoh)
{
    static const std::vector<std::string> kX = labels(120, 10);
    static const std::vector<std::string> kY = labels(110, 10);
    static const std::vector<FesteBeschriftung> kBeschriftungen = {
        {cp1252<"Ev2 - SOLL - Werte [MN/m²]">, false, platform::kTaBaseline | platform::kTaLeft, 2000, -400, false,
         false},
        {cp1252<"Ev2-Wert der Unterlage [MN/m²]">, false, platform::kTaBaseline | platform::kTaRight, 0, -900, true,
         true},
        {cp1252<"Einbaustärke [cm]">, true, platform::kTaBottom | platform::kTaLeft, -900, -1900, false, false},
    };
    const FesteSkala s = DrawFestesDiagramm(dc, plot, kX, kY, kBeschriftungen, rahmenStift, gitterStift, schrift,
                                            schriftVertikal, labelsRoh);

    if (rahmenStift) {
        dc->selectPen(*rahmenStift);
    }
    if (schrift) {
        dc->selectFont(*schrift);
    }
    for (const int soll : kSollWerte) {
        // The first soll points, subgrade Ev2 0 to soll - 1.
        std::vector<double> x, y;
        for (int unterlage = 0; unterlage < soll; ++unterlage) {
            x.push_back(unterlage);
            y.push_back(BodenaustauschRelation(soll, unterlage));
        }
        platform::Point anfang{INT_MIN, INT_MIN};
        DrawGeschnitten(dc, s, x, y, kErsteStrecke, &anfang);
        if (anfang.x != INT_MIN) {
            dc->setTextAlign(platform::kTaBaseline | platform::kTaRight);
            dc->textOut(anfang.x - 100, anfang.y - 100, std::to_string(soll));
        }
    }

    const CDruckDaten text(daten);
    const double px = common::ParseDouble(text.GetZeile(2));
    const double py = common::ParseDouble(text.GetZeile(3));
    if (std::isfinite(px) && std::isfinite(py) && std::fabs(px) > 1e-4 && std::fabs(py) > 1e-4 && s.yMin <= py &&
        py <= s.yMax && s.xMin < px && px < s.xMax) {
        const platform::Point p = s.punkt(px, py);
        dc->moveTo(p.x - kKreuz, p.y + kKreuz);
        dc->lineTo(p.x + kKreuz, p.y - kKreuz);
        dc->moveTo(p.x + kKreuz, p.y + kKreuz);
        dc->lineTo(p.x - kKreuz, p.y - kKreuz);
        dc->moveTo(plot.left - 80, p.y);
        dc->lineTo(p.x, p.y);
        dc->moveTo(p.x, p.y);
        dc->lineTo(p.x, plot.bottom - 120);
    }
}

} // namespace testobjects
