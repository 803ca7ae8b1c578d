/*
 * Draws the four charts of the liquid and plastic limit test: flow curve, plastic limit band,
 * consistency bar and plasticity chart. The functions read one shared layout of chart text through
 * Grafik, each from its own item numbers, so a change of the layout touches all of them. They draw
 * the frame first, and the three with stored axis labels stop there when the labels give no scale.
 * Positions that cannot be computed are empty optionals, and what depends on them is left out.
 * Pen, font, text alignment and background mode stay changed on the device context, while brushes
 * are put back.
 */
#include "testobjects/zustandsgrenzen_diagramm.h"

#include "common/caption_table.h"
#include "common/feld_strings.h"
#include "common/pfade.h"
#include "common/text_helpers.h"
#include "platform/core/cp1252_literal.h"
#include "testobjects/druck_daten.h"
#include "testobjects/kurven_numerik.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <string>

namespace testobjects {

namespace {

// 1.6 mm, as the logical unit is 0.01 mm.
constexpr int kTick = 160;
// On paper the page's frame runs two grid columns (about 11 mm) left of the liquid-limit chart;
// "wl = " and its value end 2.5 mm right of the chart's left edge and reach no further left than
// this, so that they never run into that frame.
constexpr int kWlRaumLinks = 1000;
// Serves as pen and as brush for the band, so that its outline does not stand out from its
// filling.
constexpr platform::Color kBandFarbe = platform::rgb(180, 180, 180);

// Gives no position when a scale or logarithm ran to infinity or NaN, or when int cannot hold the
// value, since the cast would then be undefined. The fraction is cut toward zero.
std::optional<int> geraet(double wert)
{
    const double t = std::trunc(wert);
    if (!std::isfinite(t) || t < INT_MIN || t > INT_MAX)
        return std::nullopt;
    return static_cast<int>(t);
}

// A position on the horizontal extent of the chart. Label lists out of order (a damaged chart
// text) would otherwise put ticks and marks anywhere on the page.
std::optional<int> aufAchse(std::optional<int> x, const platform::Rect& r)
{
    // A missing position stays missing; the edges themselves still belong to the axis, whichever
    // of them is the smaller.
    if (x && std::min(r.left, r.right) <= *x && *x <= std::max(r.left, r.right))
        return x;
    return std::nullopt;
}

void linie(platform::DeviceContext* dc, int x1, int y1, int x2, int y2)
{
    dc->moveTo(x1, y1);
    dc->lineTo(x2, y2);
}

void rahmen(platform::DeviceContext* dc, const platform::Rect& r)
{
    dc->moveTo(r.left, r.top);
    dc->lineTo(r.right, r.top);
    dc->lineTo(r.right, r.bottom);
    dc->lineTo(r.left, r.bottom);
    dc->lineTo(r.left, r.top);
}

void text(platform::DeviceContext* dc, unsigned ausrichtung, int x, int y, const std::string& s)
{
    dc->setTextAlign(ausrichtung);
    dc->textOut(x, y, s);
}

// Shares on paper follow the user's percent setting; on screen they stay fractions.
std::string anteil(const std::string& s, bool bildschirm)
{
    return bildschirm ? s : common::g_pfade.FormatAnteil(s);
}

// A share value with its unit (" %" on paper when shares are shown as percent).
std::string anteilWert(const std::string& s, bool bildschirm)
{
    return bildschirm ? s : common::g_pfade.FormatAnteil(s) + common::g_pfade.GetProzentEinheit();
}

// The chart text read by item and value; an empty or unusable value reads 0.
class Grafik {
public:
    explicit Grafik(std::string_view daten) : m_daten(daten) {}
    // Counts the "@" cells of an item, so its last cell has the index anzahl - 1.
    int anzahl(int item) const { return common::CountTokensStr(m_daten.GetZeile(item), "@"); }
    std::string text(int item, int i) const { return m_daten.GetZelle(item, i, nullptr); }
    double wert(int item, int i) const { return common::ParseDouble(text(item, i)); }
    // A value that is not finite comes back empty. The tests for limits not determined rely on
    // this text, because itemWert cannot tell an empty item from a real 0.
    std::string item(int item) const { return common::ohneNichtEndlichenWert(m_daten.GetZeile(item)); }
    double itemWert(int i) const { return common::ParseDouble(item(i)); }

private:
    CDruckDaten m_daten;
};

const platform::Font& senkrecht(const platform::Font* schriftSenkrecht, const platform::Font* schrift)
{
    // schrift is the fallback and therefore must not be null when no vertical font is given.
    return schriftSenkrecht ? *schriftSenkrecht : *schrift;
}

} // namespace

// Items 0 and 1 hold the blow-count and water-content labels, 2 and 3 the determinations, 4 the
// two end points of the flow curve as x, y, x, y, and 5 the liquid limit. Blow counts are placed
// by their base 10 logarithm, water contents linearly. captions, both pens and schrift must be
// given; only schriftSenkrecht may be null.
void DrawFliessgrenzeDiagramm(platform::DeviceContext* dc, platform::Rect r, std::string_view daten,
                              const common::CCaptionTable* captions, const platform::Pen* stift,
                              const platform::Pen* stift2, const platform::Font* schrift,
                              const platform::Font* schriftSenkrecht, bool bildschirm)
{
    dc->setBkMode(platform::BkMode::Transparent);
    const Grafik g(daten);
    const int nx = g.anzahl(0);
    const int ny = g.anzahl(1);
    const int n = g.anzahl(2);
    // With fewer than two water-content labels not even the frame is drawn; further down the
    // height is divided by ny - 1.
    if (ny < 2)
        return;

    const double ersterN = g.wert(0, 0);
    // A first label of 0 has no logarithm, so 0.01 stands in for it and the axis starts at -2.
    const double lMin = std::log10(ersterN == 0 ? 0.01 : ersterN);
    const double lMax = std::log10(g.wert(0, nx - 1));
    const double wMin = g.wert(1, 0);
    const double wMax = g.wert(1, ny - 1);
    const double xFaktor = (r.right - r.left) / (lMax - lMin);
    const double yFaktor = (r.bottom - r.top) / (wMax - wMin);

    dc->selectPen(*stift);
    rahmen(dc, r);
    // A single blow-count label or equal first and last labels give no scale.
    if (nx < 2 || !std::isfinite(lMin) || !std::isfinite(lMax) || lMax == lMin || wMax == wMin ||
        !std::isfinite(xFaktor) || !std::isfinite(yFaktor))
        return;
    // Takes the logarithm, not the blow count. With labels from 10 to 100, 25 blows have the
    // logarithm 1.398 and land about 40 % across the chart.
    const auto xVon = [&](double logN) { return geraet(r.left + (logN - lMin) * xFaktor); };
    // y grows upward, so yFaktor is negative for rising labels and subtracting it moves up: with
    // bottom 0, top 4000 and labels 0.25 to 0.75 it is -8000, and 0.5 lands at 2000.
    const auto yVon = [&](double w) { return geraet(r.bottom - (w - wMin) * yFaktor); };

    dc->selectFont(*schrift);
    text(dc, platform::kTaBaseline | platform::kTaRight, r.right, r.top + 150,
         captions->GetItem("DIA_ACHS_BESCHR_ZUST_1_WL", 0));
    dc->selectFont(senkrecht(schriftSenkrecht, schrift));
    text(dc, platform::kTaBottom | platform::kTaLeft, r.left - 750, r.top - 1700,
         anteil(captions->GetItem("DIA_ACHS_BESCHR_ZUST_1_WL", 1), bildschirm));

    // Ticks and labels.
    std::vector<std::optional<int>> xi(static_cast<std::size_t>(nx));
    for (int i = 0; i < nx; ++i) {
        const double v = g.wert(0, i);
        // A label of 0 goes to the left edge, as its logarithm would be minus infinity. The entry
        // of a label off the axis stays empty, so it gets neither tick nor text.
        xi[static_cast<std::size_t>(i)] = aufAchse(v == 0 ? std::optional<int>(r.left) : xVon(std::log10(v)), r);
    }
    const int x0 = xi[0].value_or(r.left);
    // The ticks divide the height evenly from the top and do not look at the label values, so the
    // labels have to be evenly spaced to match yVon. With top 5000, bottom 0 and six labels the
    // step is -1000, and tick 2 stands at 3000.
    const int yTeil = (r.bottom - r.top) / (ny - 1);
    const auto yj = [&](int j) { return r.top + j * yTeil; };
    for (const auto& x : xi)
        if (x)
            linie(dc, *x, r.bottom, *x, r.bottom - kTick);
    for (int j = 0; j < ny; ++j)
        linie(dc, x0, yj(j), x0 - kTick, yj(j));
    dc->selectFont(*schrift);
    dc->setTextAlign(platform::kTaBaseline | platform::kTaCenter);
    for (int i = 0; i < nx; ++i)
        if (const auto& x = xi[static_cast<std::size_t>(i)])
            dc->textOut(*x, r.bottom - 460, g.text(0, i));
    dc->setTextAlign(platform::kTaBaseline | platform::kTaRight);
    // Tick 0 is at the top, so the labels are taken from the end of the list: the last one stands
    // highest.
    for (int j = 0; j < ny; ++j)
        dc->textOut(x0 - kTick, yj(j) - 100, anteil(g.text(1, ny - 1 - j), bildschirm));

    // The determinations strictly inside the blow-count range, on or inside the water contents.
    dc->selectPen(*stift);
    for (int i = 0; i < n; ++i) {
        const double schlaege = g.wert(2, i);
        const double logN = std::log10(schlaege == 0 ? 0.01 : schlaege);
        const double w = g.wert(3, i);
        // The negated form also drops NaN, which a negative blow count gives as its logarithm.
        if (!(wMin <= w && w <= wMax && lMin < logN && logN < lMax))
            continue;
        const auto px = xVon(logN);
        const auto py = yVon(w);
        if (!px || !py)
            continue;
        linie(dc, *px - 50, *py + 50, *px + 50, *py - 50);
        linie(dc, *px + 50, *py + 50, *px - 50, *py - 50);
    }

    // The flow curve between its two end points, cut at the frame.
    if (n >= 4) {
        // The curve is a straight line over the logarithm, so two points are enough and both blow
        // counts are converted before clipping.
        const Werte x{std::log10(g.wert(4, 0)), std::log10(g.wert(4, 2))};
        const Werte y{g.wert(4, 1), g.wert(4, 3)};
        // An end point with a blow count of 0 or below has no finite logarithm, and the curve is
        // then left out.
        if (std::isfinite(x[0]) && std::isfinite(x[1]) && std::isfinite(y[0]) && std::isfinite(y[1])) {
            Werte x1, y1, x2, y2;
            int strecken = 0;
            ClipPolylinie(lMin, lMax, wMin, wMax, x, y, 2, x1, y1, x2, y2, strecken);
            // The clipped pieces are read from index 1 up to and including strecken.
            for (int k = 1; k <= strecken; ++k) {
                const auto s = static_cast<std::size_t>(k);
                const auto ax = xVon(x1[s]), ay = yVon(y1[s]), bx = xVon(x2[s]), by = yVon(y2[s]);
                if (ax && ay && bx && by)
                    linie(dc, *ax, *ay, *bx, *by);
            }
        }
    }

    // The 25-blow line, and wL read off it when it lies between the outer ticks.
    if (const auto x25 = aufAchse(xVon(std::log10(25.0)), r)) {
        // The vertical line needs only the axis to reach 25 blows; it is drawn even when no liquid
        // limit can be read off.
        linie(dc, *x25, r.bottom, *x25, r.top);
        const auto y25 = yVon(g.itemWert(5));
        const int yA = yj(0), yB = yj(ny - 1);
        // The strict comparison matters for a missing limit, which reads 0: on an axis starting at
        // 0 it falls on the bottom edge and gets no line.
        if (y25 && std::min(yA, yB) < *y25 && *y25 < std::max(yA, yB)) {
            dc->selectPen(*stift2);
            linie(dc, *x25, *y25, r.left, *y25);
        }
    }
    // Chosen before textExtent below, which measures with the selected font.
    dc->selectFont(*schrift);
    const std::string wl = "wl = " + anteilWert(g.item(5), bildschirm);
    int xWl = r.left + 250;
    if (!bildschirm) // a liquid limit in percent is wider than the room left of its spot
        xWl = std::max(xWl, r.left - kWlRaumLinks + dc->textExtent(wl).cx);
    text(dc, platform::kTaBaseline | platform::kTaRight, xWl, r.top + 500, wl);
    dc->selectPen(*stift);
}

// Item 7 holds the axis labels in percent, items 8, 9 and 10 hold wp, wL and Ip as shares. The
// second pen and the vertical font are accepted but not used.
void DrawAusrollgrenzeDiagramm(platform::DeviceContext* dc, platform::Rect r, std::string_view daten,
                               const common::CCaptionTable* captions, const platform::Pen* stift,
                               const platform::Pen* /*stift2*/, const platform::Font* schrift,
                               const platform::Font* /*schriftSenkrecht*/, bool bildschirm)
{
    dc->setBkMode(platform::BkMode::Transparent);
    const Grafik g(daten);
    const int nx = g.anzahl(7);
    const double xMin = g.wert(7, 0);
    const double xMax = g.wert(7, nx - 1);
    // May divide by zero for equal outer labels; the result is not used before the check below has
    // turned such an axis away.
    const double xFaktor = (r.right - r.left) / (xMax - xMin);

    dc->selectPen(*stift);
    rahmen(dc, r);
    // A single label or equal first and last labels give no scale.
    if (nx < 2 || xMax == xMin || !std::isfinite(xFaktor))
        return;

    dc->selectFont(*schrift);
    text(dc, platform::kTaBaseline | platform::kTaRight, r.right, r.bottom - 800,
         anteil(captions->GetItem("DIA_ACHS_BESCHR_ZUST_2_WP", 0), bildschirm));

    std::vector<std::optional<int>> xi(static_cast<std::size_t>(nx));
    for (int i = 0; i < nx; ++i) {
        const double v = g.wert(7, i);
        xi[static_cast<std::size_t>(i)] =
            aufAchse(v == 0 ? std::optional<int>(r.left) : geraet(r.left + (v - xMin) * xFaktor), r);
    }
    for (const auto& x : xi)
        if (x)
            linie(dc, *x, r.bottom, *x, r.bottom - kTick);
    // Every label but the last, the percent value as a share.
    dc->setTextAlign(platform::kTaBaseline | platform::kTaCenter);
    // The labels are percent numbers, so 20 is divided to 0.2 before anteil decides how a share is
    // shown.
    for (int i = 0; i + 1 < nx; ++i)
        if (const auto& x = xi[static_cast<std::size_t>(i)])
            dc->textOut(*x, r.bottom - 460, anteil(common::FormatDouble(g.wert(7, i) / 100.0, 1), bildschirm));

    // The limits are shares and the axis counts percent, hence the factor 100: on an axis starting
    // at 0, a wp of 0.2 lands on the label 20.
    const auto xP = geraet(r.left + g.itemWert(8) * 100.0 * xFaktor);
    const auto xL = geraet(r.left + g.itemWert(9) * 100.0 * xFaktor);
    const auto& xErster = xi.front();
    const auto& xLetzter = xi.back();
    // A limit not determined (wp from fewer than three rolls, wL without a flow curve) is no 0:
    // no band from the axis start, as for both missing.
    const auto bestimmt = [&g](int item) { return g.item(item).find_first_not_of(" \t") != std::string::npos; };
    // The band needs both limits, a positive width and a place between the first and last label.
    // Testing the optionals comes first, because the comparisons after them dereference them.
    if (bestimmt(8) && bestimmt(9) && xP && xL && xErster && xLetzter && *xL > *xP && *xP >= *xErster &&
        *xL <= *xLetzter) {
        // The filled band goes down before its border lines and texts, which it would otherwise
        // cover. The previous pen and brush are kept and put back right after it.
        const platform::Pen vorherStift = dc->selectPen(platform::Pen{platform::PenStyle::Solid, 0, kBandFarbe});
        const platform::Brush vorherPinsel = dc->selectBrush(platform::solidBrush(kBandFarbe));
        dc->rectangle(*xP, r.top - 20, *xL, r.bottom);
        dc->selectPen(vorherStift);
        dc->selectBrush(vorherPinsel);

        dc->selectPen(*stift);
        // Both border lines rise 1.6 mm above the frame, toward the letters "wp" and "wl" placed
        // over them.
        linie(dc, *xP, r.top + kTick, *xP, r.bottom);
        linie(dc, *xL, r.top + kTick, *xL, r.bottom);
        text(dc, platform::kTaBaseline | platform::kTaLeft, *xErster, r.top + 500,
             "wp = " + anteilWert(g.item(8), bildschirm));
        text(dc, platform::kTaBaseline | platform::kTaRight, *xLetzter, r.top + 500,
             "Ip = " + anteilWert(g.item(10), bildschirm));
        dc->setTextAlign(platform::kTaBaseline | platform::kTaCenter);
        dc->textOut(*xP, r.top + 250, "wp");
        dc->textOut(*xL, r.top + 250, "wl");
        dc->textOut((*xP + *xL) / 2, (r.top + r.bottom) / 2 - 100, "Ip");
    } else {
        text(dc, platform::kTaBaseline | platform::kTaRight, (r.left + r.right) / 2, r.top + 200,
             "Eingabefehler: wp > wl");
    }
    dc->selectPen(*stift);
}

// Item 12 holds the axis labels and item 13 the consistency index. The code refers to labels by
// fixed index, so their order in the text is part of the layout.
void DrawKonsistenzDiagramm(platform::DeviceContext* dc, platform::Rect r, std::string_view daten,
                            const common::CCaptionTable* captions, const platform::Pen* stift,
                            const platform::Pen* /*stift2*/, const platform::Font* schrift,
                            const platform::Font* /*schriftSenkrecht*/, bool /*bildschirm*/)
{
    dc->setBkMode(platform::BkMode::Transparent);
    if (daten.empty())
        return;
    const Grafik g(daten);
    const int nx = g.anzahl(12);
    const double xMin = g.wert(12, 0);
    const double xMax = g.wert(12, nx - 1);
    // Negative for falling labels. With 1.2 at the left and 0 at the right, an index of 0.6 gives
    // half the width: -0.6 times the width divided by -1.2.
    const double xFaktor = (r.right - r.left) / (xMax - xMin);

    dc->selectPen(*stift);
    rahmen(dc, r);
    if (nx < 2 || xMax == xMin || !std::isfinite(xFaktor))
        return;

    dc->selectFont(*schrift);
    text(dc, platform::kTaBaseline | platform::kTaRight, r.right, r.bottom - 800,
         captions->GetItem("DIA_ACHS_BESCHR_ZUST_3_IC", 0));

    // The index falls from left to right (the factor is negative). Ticks the text lacks are
    // left out, and with them the marks and class words that refer to them.
    std::vector<std::optional<int>> xi(static_cast<std::size_t>(nx));
    for (int i = 0; i < nx; ++i)
        xi[static_cast<std::size_t>(i)] = aufAchse(geraet(r.left + (g.wert(12, i) - xMin) * xFaktor), r);
    // Gives no position for an index beyond the list too, so a chart text with fewer labels loses
    // only the marks that use the absent ones.
    const auto x = [&xi](int i) -> std::optional<int> {
        return i < static_cast<int>(xi.size()) ? xi[static_cast<std::size_t>(i)] : std::nullopt;
    };
    for (const auto& xt : xi)
        if (xt)
            linie(dc, *xt, r.bottom, *xt, r.bottom - kTick);
    dc->setTextAlign(platform::kTaBaseline | platform::kTaCenter);
    // Only the labels at the class boundaries are written; the other ticks stay without a number.
    for (int i : {3, 4, 5, 6})
        if (const auto xt = x(i))
            dc->textOut(*xt, r.bottom - 460, g.text(12, i));
    if (const auto xt = x(8))
        dc->textOut(*xt + 20, r.bottom - 460, g.text(12, 8));

    // With y upward these lines stand inside the frame and divide a strip 3.5 mm high along its
    // lower edge into the class fields.
    for (int i : {3, 4, 5, 6, 8})
        if (const auto xt = x(i))
            linie(dc, *xt, r.bottom, *xt, r.bottom + 350);
    linie(dc, r.left, r.bottom + 350, r.right, r.bottom + 350);

    // von and bis are label indices, not values of the index. The last two classes reach over two
    // intervals, 6 to 8 and 8 to 10, so "flüssig" needs at least eleven labels.
    const struct {
        int von, bis;
        const char* wort;
    } klassen[] = {{0, 3, "fest"},  {3, 4, "halbf."}, {4, 5, "steif"},
                   {5, 6, "weich"}, {6, 8, "breiig"}, {8, 10, cp1252<"flüssig">}};
    dc->setTextAlign(platform::kTaBaseline | platform::kTaCenter);
    for (const auto& k : klassen) {
        // A word is centred between its two boundaries and is left out when one of them has no
        // position.
        const auto a = x(k.von), b = x(k.bis);
        if (a && b)
            dc->textOut((*a + *b) / 2, r.bottom + 70, k.wort);
    }

    // The arrow onto the class of Ic; an index not determined shows none rather than one at 0.
    const std::string ic = g.item(13);
    // Tested on the text, because ParseDouble would turn a blank into 0, a real place on the axis.
    const bool hatIc = ic.find_first_not_of(" \t") != std::string::npos;
    const auto xIc = geraet(r.left + (common::ParseDouble(ic) - xMin) * xFaktor);
    const auto& xErster = xi.front();
    const auto& xLetzter = xi.back();
    // The outer labels count as inside. Beyond them no arrow is drawn, yet the text below still
    // shows the value.
    if (hatIc && xIc && xErster && xLetzter && *xErster <= *xIc && *xIc <= *xLetzter) {
        dc->selectPen(*stift);
        linie(dc, *xIc, r.top + kTick, *xIc, r.bottom + 350);
        const platform::Brush vorher = dc->selectBrush(platform::solidBrush(platform::rgb(0, 0, 0)));
        // The tip touches the upper edge of the class strip and the base lies 1.5 mm above it, so
        // the arrow points down at the class.
        dc->polygon({{*xIc, r.bottom + 350}, {*xIc - 80, r.bottom + 500}, {*xIc + 80, r.bottom + 500}});
        dc->selectBrush(vorher);
    }
    // Ic is an index: shown as stored on paper too, never as a percentage.
    text(dc, platform::kTaBaseline | platform::kTaLeft, xErster.value_or(r.left), r.top + 120,
         "Ic = (wl - w<0,4)/Ip  = " + g.item(13));
    dc->selectPen(*stift);
}

// Items 15 and 16 hold wL and Ip as shares; the axes and lines are fixed and do not come from the
// chart text. As in the other charts, captions, pens and schrift must be given.
void DrawPlastizitaetDiagramm(platform::DeviceContext* dc, platform::Rect r, std::string_view daten,
                              const common::CCaptionTable* captions, const platform::Pen* stift,
                              const platform::Pen* stift2, const platform::Font* schrift,
                              const platform::Font* schriftSenkrecht, bool bildschirm)
{
    dc->setBkMode(platform::BkMode::Transparent);
    const Grafik g(daten);
    // Fixed axes: wL 0 to 90 %, Ip 0 to 50 %.
    const double xFaktor = (r.right - r.left) / 90.0;
    // Positive with y upward, unlike yFaktor in DrawFliessgrenzeDiagramm, and therefore added to
    // r.bottom in y().
    const double yFaktor = (r.top - r.bottom) / 50.0;
    // Casts without a range check, so x and y are meant for the constants below; the test's own
    // values go through geraet.
    const auto x = [&](double wL) { return static_cast<int>(std::trunc(r.left + wL * xFaktor)); };
    const auto y = [&](double iP) { return static_cast<int>(std::trunc(r.bottom + iP * yFaktor)); };

    dc->selectPen(*stift);
    rahmen(dc, r);
    dc->selectFont(*schrift);
    text(dc, platform::kTaBaseline | platform::kTaRight, r.right, r.bottom - 850,
         anteil(captions->GetItem("DIA_ACHS_BESCHR_ZUST_4_IP", 0), bildschirm));
    dc->selectFont(senkrecht(schriftSenkrecht, schrift));
    text(dc, platform::kTaBottom | platform::kTaLeft, r.left - 750, r.top - 2300,
         anteil(captions->GetItem("DIA_ACHS_BESCHR_ZUST_4_IP", 1), bildschirm));

    const int x0 = x(0);
    // One step is 10 % of Ip and negative, as the ticks are counted from the top down.
    const int yTeil = (r.bottom - r.top) / 5;
    for (int k = 0; k <= 9; ++k)
        linie(dc, x(10 * k), r.bottom, x(10 * k), r.bottom - kTick);
    for (int k = 0; k <= 5; ++k)
        linie(dc, x0, r.top + k * yTeil, x0 - kTick, r.top + k * yTeil);
    dc->selectFont(*schrift);
    dc->setTextAlign(platform::kTaBaseline | platform::kTaCenter);
    for (int k = 0; k <= 9; ++k)
        dc->textOut(x(10 * k), r.bottom - 460, anteil(common::FormatDouble(k / 10.0, 1), bildschirm));
    dc->setTextAlign(platform::kTaBaseline | platform::kTaRight);
    // Counting from the top, k = 0 gives the label 0.5 and k = 5 gives 0.
    for (int k = 0; k <= 5; ++k)
        dc->textOut(x0 - kTick, r.top + k * yTeil - 100, anteil(common::FormatDouble((5 - k) / 10.0, 1), bildschirm));

    // The A-line Ip = 0.73 (wL - 20) through Ip 4, 7 and 50, the band between 4 and 7 % to its
    // left and the boundaries of the plasticity ranges.
    dc->selectPen(*stift2);
    // The ends come from solving the A-line for wL: 20 + 4 / 0.73 = 25.4794 and 20 + 7 / 0.73 =
    // 29.589. The upper end at Ip 50 is 20 + 50 / 0.73 = 88.4931.
    linie(dc, x(25.4794), y(4), x(29.589), y(7));
    linie(dc, x(3), y(4), x(25.4794), y(4));
    linie(dc, x(3), y(7), x(29.589), y(7));
    // 3.5 below the top is Ip 46.5, so the boundaries at wL 35 and 50 end just under the range
    // names, whose baseline is at Ip 47.
    const int yGrenze = static_cast<int>(std::trunc(r.top - 3.5 * yFaktor));
    linie(dc, x(35), r.bottom, x(35), yGrenze);
    linie(dc, x(50), r.bottom, x(50), yGrenze);
    dc->selectPen(*stift);
    linie(dc, x(29.589), y(7), x(88.4931), y(50));

    // The test's point, only inside the axes: beyond them it would stand outside the frame (on
    // paper in the tables beside the chart).
    const double wL = g.itemWert(15);
    const double iP = g.itemWert(16);
    // A missing value reads 0 and is kept out here. This also covers the lower ends of the axes,
    // so only the upper ones are tested further down.
    if (wL > 0.001 && iP > 0.001) {
        const auto px = geraet(r.left + 100.0 * wL * xFaktor);
        const auto py = geraet(r.bottom + 100.0 * iP * yFaktor);
        if (px && py && *px <= r.right && *py <= r.top) {
            // The white disc comes first and hides the chart lines beneath it; the smaller black
            // one on top leaves a white ring around the point.
            const platform::Brush vorher = dc->selectBrush(platform::solidBrush(platform::rgb(255, 255, 255)));
            dc->ellipse(*px - 145, *py + 145, *px + 145, *py - 145);
            dc->selectBrush(platform::solidBrush(platform::rgb(0, 0, 0)));
            dc->ellipse(*px - 70, *py + 70, *px + 70, *py - 70);
            dc->selectBrush(vorher);
            // Drawn after the discs, so the two reading lines run up to the centre of the point.
            dc->moveTo(*px, r.bottom);
            dc->lineTo(*px, *py);
            dc->lineTo(r.left, *py);
        }
    }

    // Centres of the three plasticity ranges: wL 17.5, 42.5 and, between 50 and the right edge at
    // 90, 70.
    const int xa = (r.left + x(35)) / 2;
    const int xb = (x(35) + x(50)) / 2;
    const int xc = (x(50) + r.right) / 2;
    // Three units of Ip below the top edge is 47, eight units below is 42.
    const int y47 = static_cast<int>(std::trunc(r.top - 3 * yFaktor));
    const int y42 = static_cast<int>(std::trunc(r.top - 8 * yFaktor));
    // Most entries stand in the centre column of their range. "UL" is set by hand at wL 32 and Ip
    // 4.5, inside the band from 4 to 7 and left of the boundary at 35.
    const struct {
        const char* wort;
        int x, y;
    } woerter[] = {
        {"leichtplastisch", xa, y47},
        {"mittelplastisch", xb, y47},
        {cp1252<"ausgeprägtplastisch">, xc, y47},
        {"TL", xa, y42},
        {"TM", xb, y42},
        {"TA", xc, y42},
        {"ST", xa, y(12)},
        {"OU", xb, y(12)},
        {"OT", xc, y(12)},
        {"UL", x(32), y(4.5)},
        {"SU", xa, y(1.5)},
        {"UM", xb, y(1.5)},
        {"UA", xc, y(1.5)},
    };
    dc->selectFont(*schrift);
    dc->setTextAlign(platform::kTaBaseline | platform::kTaCenter);
    for (const auto& w : woerter)
        dc->textOut(w.x, w.y, w.wort);
    dc->selectPen(*stift);
}

} // namespace testobjects
