/*
 * Draws k10 readings as crosses on a logarithmic scale, working from the outside in: frame and
 * captions, then ticks and labels, grid lines and points. Skala turns values into positions, and a
 * value without a usable position travels as an empty optional that the drawing steps skip. The
 * positions found while labelling are kept and reused for the grid, so the labels have to be
 * handled first.
 */
#include "testobjects/wasserdlkb_diagramm.h"

#include "common/caption_table.h"
#include "common/text_helpers.h"
#include "testobjects/diagramm_helfer.h"
#include "testobjects/druck_daten.h"

#include <climits>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace testobjects {

namespace {

// 1.6 mm in logical units of 0.01 mm.
constexpr int kTick = 160;
constexpr const char* kCaption = "DIA_ACHS_BESCHR_WASSDLK";
// Points on one reading closer than this are drawn apart.
constexpr double kVersatz = 0.02;

// Cuts the fraction toward zero, 12.9 to 12 and -12.9 to -12. The range is tested before the cast,
// because converting a double that int cannot hold is undefined.
std::optional<int> geraet(double wert)
{
    const double t = std::trunc(wert);
    if (!std::isfinite(t) || t < INT_MIN || t > INT_MAX)
        return std::nullopt;
    return static_cast<int>(t);
}

void linie(platform::DeviceContext* dc, int x1, int y1, int x2, int y2)
{
    dc->moveTo(x1, y1);
    dc->lineTo(x2, y2);
}

void text(platform::DeviceContext* dc, unsigned ausrichtung, int x, int y, const std::string& s)
{
    dc->setTextAlign(ausrichtung);
    dc->textOut(x, y, s);
}

// The mapping of the two axes into the rectangle; none when an axis has no extent or the
// vertical one does not lie above 0.
struct Skala {
    // sx is logical units per unit of the horizontal axis, sy logical units per unit of the
    // natural logarithm of k.
    double xMin = 0, yMinLog = 0, sx = 0, sy = 0;
    platform::Rect r;

    static std::optional<Skala> aus(const platform::Rect& r, double xMin, double xMax, double yMin, double yMax)
    {
        // Written as negated comparisons so that NaN is turned away as well.
        if (!(yMin > 0.0) || !(yMax > 0.0))
            return std::nullopt;
        Skala s;
        s.r = r;
        s.xMin = xMin;
        s.yMinLog = std::log(yMin);
        s.sx = (r.right - r.left) / (xMax - xMin);
        // Only the ratio of logarithms counts: with labels from 1e-8 to 1e-4, k = 1e-6 lands
        // halfway up. Equal outer labels divide by zero, and the check below catches the infinite
        // or NaN factor.
        s.sy = (r.top - r.bottom) / (std::log(yMax) - s.yMinLog);
        if (!std::isfinite(s.sx) || !std::isfinite(s.sy) || !std::isfinite(s.yMinLog))
            return std::nullopt;
        return s;
    }
    std::optional<int> x(double v) const { return geraet((v - xMin) * sx + r.left); }
    std::optional<int> y(double k) const
    {
        if (!(k > 0.0))
            return std::nullopt;
        return geraet((std::log(k) - yMinLog) * sy + r.bottom);
    }
};

} // namespace

void DrawWasserdlkbDiagramm(platform::DeviceContext* dc, platform::Rect r, std::string_view daten,
                            const common::CCaptionTable* captions, const platform::Pen* rahmenStift,
                            const platform::Pen* gitterStift, const platform::Font* beschriftung,
                            const platform::Font* achsenText, bool /*bildschirm*/)
{
    if (!dc || daten.empty())
        return;
    const CDruckDaten grafik(daten);
    const std::string xMarken = grafik.GetZeile(0);
    const std::string yMarken = grafik.GetZeile(1);
    // m and n are the indices of the last labels: "1@2@3" gives m = 2, three labels with two
    // intervals between them.
    const int m = common::CountTokensStr(xMarken, "@") - 1;
    const int n = common::CountTokensStr(yMarken, "@") - 1;
    if (m < 1 || n < 1)
        return;
    auto wert = [&grafik](int zeile, int i) { return common::ParseDouble(grafik.GetZelle(zeile, i, nullptr)); };
    const double xMin = wert(0, 0);
    const double xMax = wert(0, m);
    const double yMin = wert(1, 0);
    const double yMax = wert(1, n);

    if (rahmenStift)
        dc->selectPen(*rahmenStift);
    dc->moveTo(r.left, r.top);
    dc->lineTo(r.right, r.top);
    dc->lineTo(r.right, r.bottom);
    dc->lineTo(r.left, r.bottom);
    dc->lineTo(r.left, r.top);

    const std::string caption = captions ? captions->GetItem(kCaption, 2) : std::string();
    if (beschriftung)
        dc->selectFont(*beschriftung);
    text(dc, platform::kTaRight | platform::kTaBaseline, r.right, r.bottom - 800,
         grafik.GetZeile(4) == "1" ? caption : std::string("Nr"));
    if (achsenText)
        dc->selectFont(*achsenText);
    text(dc, platform::kTaLeft | platform::kTaBottom, r.left - 1600, r.top - 2600,
         captions ? captions->GetItem(kCaption, 0) : std::string());
    text(dc, platform::kTaLeft | platform::kTaBottom, r.left - 1300, r.top - 2600,
         captions ? captions->GetItem(kCaption, 1) : std::string());

    const std::optional<Skala> skala = Skala::aus(r, xMin, xMax, yMin, yMax);
    if (!skala)
        return;

    // Labels rounded to whole reading numbers may repeat ("1@2@2@2@3"); they stand on one
    // place, so a label equal to the one before it is drawn once, with its tick and grid line.
    auto wiederholt = [&grafik](int zeile, int i) {
        return i > 0 && grafik.GetZelle(zeile, i, nullptr) == grafik.GetZelle(zeile, i - 1, nullptr);
    };
    // The vertical caption may have left achsenText selected, so the label font is chosen again.
    if (beschriftung)
        dc->selectFont(*beschriftung);
    std::vector<std::optional<int>> xs, ys;
    for (int i = 0; i <= m; ++i) {
        const std::optional<int> x = skala->x(wert(0, i));
        // One entry is kept per label, drawn or not, so that the grid loops below can use the same
        // index.
        xs.push_back(x);
        if (!x || wiederholt(0, i))
            continue;
        linie(dc, *x, r.bottom, *x, r.bottom - kTick);
        text(dc, platform::kTaCenter | platform::kTaBaseline, *x, r.bottom - 460, grafik.GetZelle(0, i, nullptr));
    }
    // xMin itself maps onto r.left, so the vertical ticks and labels start at the frame.
    const std::optional<int> x0 = xs.front();
    for (int j = 0; j <= n; ++j) {
        const std::optional<int> y = skala->y(wert(1, j));
        ys.push_back(y);
        if (!y || !x0 || wiederholt(1, j))
            continue;
        linie(dc, *x0, *y, *x0 - kTick, *y);
        text(dc, platform::kTaRight | platform::kTaBaseline, *x0 - kTick, *y - 100, grafik.GetZelle(1, j, nullptr));
    }

    if (gitterStift)
        dc->selectPen(*gitterStift);
    // The grid spans from the first to the last label of the other axis. Those outer labels lie on
    // the frame, so the loops run over the inner ones only.
    const std::optional<int> y0 = ys.front();
    const std::optional<int> yn = ys.back();
    const std::optional<int> xm = xs.back();
    for (int i = 1; i < m; ++i)
        if (xs[static_cast<std::size_t>(i)] && y0 && yn && !wiederholt(0, i))
            linie(dc, *xs[static_cast<std::size_t>(i)], *y0, *xs[static_cast<std::size_t>(i)], *yn);
    for (int j = 1; j < n; ++j)
        if (ys[static_cast<std::size_t>(j)] && x0 && xm && !wiederholt(1, j))
            linie(dc, *x0, *ys[static_cast<std::size_t>(j)], *xm, *ys[static_cast<std::size_t>(j)]);

    // The points; a reading on the same horizontal value as the one before is moved right.
    const int p = common::CountTokensStr(grafik.GetZeile(2), "@");
    // A negative count would turn into a huge size, so it is raised to 0.
    std::vector<double> px(static_cast<std::size_t>(std::max(p, 0)));
    for (int i = 0; i < p; ++i)
        px[static_cast<std::size_t>(i)] = wert(2, i);
    // Readings at 3, 5 and 5 are drawn at 3, 5 and 5.02.
    for (int i = 1; i < p; ++i)
        if (px[static_cast<std::size_t>(i)] == px[static_cast<std::size_t>(i - 1)])
            px[static_cast<std::size_t>(i)] += kVersatz;
    if (rahmenStift)
        dc->selectPen(*rahmenStift);
    // The labels may run downward, so the limits are sorted before the points are tested against
    // them.
    const double xLo = std::min(xMin, xMax), xHi = std::max(xMin, xMax);
    const double yLo = std::min(yMin, yMax), yHi = std::max(yMin, yMax);
    for (int i = 0; i < p; ++i) {
        const double x = px[static_cast<std::size_t>(i)];
        const double k = wert(3, i);
        // Negated so that NaN fails too; a point beyond the outer labels would stand outside the
        // frame.
        if (!(k >= yLo && k <= yHi && x >= xLo && x <= xHi))
            continue;
        const std::optional<int> gx = skala->x(x);
        const std::optional<int> gy = skala->y(k);
        if (gx && gy)
            DrawMarker(*dc, kMarkerKreuz, platform::rgb(0, 0, 0), *gx, *gy, 70);
    }
}

} // namespace testobjects
