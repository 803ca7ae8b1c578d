#include "testobjects/diagramm_helfer.h"

#include "common/text_helpers.h"
#include "testobjects/druck_daten.h"

#include <climits>
#include <cmath>

namespace testobjects {

namespace {

int elemente(const CDruckDaten& daten, int item)
{
    return common::CountTokens(daten.GetZeile(item), '@');
}

double zelle(const CDruckDaten& daten, int item, int element)
{
    return common::ParseDouble(daten.GetZelle(item, element, nullptr));
}

std::optional<int> geraet(double wert)
{
    const double t = std::trunc(wert);
    if (!std::isfinite(t) || t < INT_MIN || t > INT_MAX) {
        return std::nullopt;
    }
    return static_cast<int>(t);
}

} // namespace

void DrawMarker(platform::DeviceContext& dc, int art, platform::Color farbe, int x, int y, int groesse)
{
    const int g = groesse;
    const platform::Rect box{x - g, y - g, x + g, y + g};
    switch (art) {
    case kMarkerKreis:
        dc.ellipse(box);
        break;
    case kMarkerKreuz:
        dc.polygon({{x - g, y - g}, {x + g, y + g}});
        dc.polygon({{x - g, y + g}, {x + g, y - g}});
        break;
    case kMarkerQuadrat:
        dc.rectangle(box);
        break;
    case kMarkerKreisGefuellt: {
        const platform::Brush vorher = dc.selectBrush(platform::solidBrush(farbe));
        dc.ellipse(box);
        dc.selectBrush(vorher);
        break;
    }
    case kMarkerDreieck:
        dc.polygon({{x - g, y - g}, {x, y + g}, {x + g, y - g}});
        break;
    case kMarkerQuadratGefuellt:
        dc.fillRect(box, platform::solidBrush(farbe));
        break;
    default:
        break;
    }
}

void DrawMarkerLinie(platform::DeviceContext& dc, int art, platform::Color farbe, int x1, int y1, int x2, int y2,
                     int groesse)
{
    DrawMarker(dc, art, farbe, x1, y1, groesse);
    dc.moveTo(x1, y1);
    dc.lineTo(x2, y2);
    DrawMarker(dc, art, farbe, x2, y2, groesse);
}

std::optional<DiagrammSkala> DiagrammSkala::aus(const platform::Rect& plot, double xMin, double xMax, double yMin,
                                                double yMax)
{
    DiagrammSkala s{xMin, xMax, yMin, yMax, 0, 0};
    s.xScale = (plot.right - plot.left) / (xMax - xMin);
    s.yScale = (plot.bottom - plot.top) / (yMax - yMin);
    if (xMax == xMin || yMax == yMin || !std::isfinite(s.xScale) || !std::isfinite(s.yScale)) {
        return std::nullopt;
    }
    return s;
}

std::optional<platform::Point> DiagrammSkala::punkt(const platform::Rect& plot, double x, double y) const
{
    const auto px = geraet(plot.left + (x - xMin) * xScale);
    const auto py = geraet(plot.bottom - (y - yMin) * yScale);
    if (!px || !py) {
        return std::nullopt;
    }
    return platform::Point{*px, *py};
}

bool ReadProctorKurve(const platform::Rect* plot, std::string_view daten, PROCTORSKALA* skala)
{
    if (daten.empty() || plot == nullptr || skala == nullptr) {
        return false;
    }
    const CDruckDaten text(daten);
    skala->nX = elemente(text, 0) - 1;
    skala->nY = elemente(text, 1) - 1;
    skala->nItem2 = elemente(text, 2);
    skala->nItem6 = elemente(text, 6);
    if (skala->nX < 1 || skala->nY < 1) {
        return false;
    }
    // Equal first and last labels give no scale: nothing could be placed on that axis.
    const auto s = DiagrammSkala::aus(*plot, zelle(text, 0, 0), zelle(text, 0, skala->nX), zelle(text, 1, 0),
                                      zelle(text, 1, skala->nY));
    if (!s) {
        return false;
    }
    skala->aufloesung = 320;
    skala->xMin = s->xMin;
    skala->xMax = s->xMax;
    skala->yMin = s->yMin;
    skala->yMax = s->yMax;
    skala->xScale = s->xScale;
    skala->yScale = s->yScale;
    return true;
}

} // namespace testobjects
