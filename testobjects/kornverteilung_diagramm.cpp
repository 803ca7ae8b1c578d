/*
 * Turns one chart text into a grading chart in two passes. The axis pass derives a log10 scale in
 * x and a linear one in y from the axis lists, then draws frame, ticks, labels and grid; the curve
 * pass places arrows, curves and range bars through that same scale. The scale and the plot
 * rectangle are the state the passes share: fraction bands lower the rectangle's top and change
 * yScale, so the curves need the rectangle the axis pass leaves behind, not the one first given.
 * Positions computed from data are optional integers, and a missing one drops the line, label or
 * marker that needs it.
 */
#include "testobjects/kornverteilung_diagramm.h"

#include "common/caption_table.h"
#include "common/text_helpers.h"
#include "platform/core/cp1252_literal.h"
#include "testobjects/diagramm_helfer.h"
#include "testobjects/druck_daten.h"
#include "testobjects/kurven_numerik.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace testobjects {

namespace {

constexpr int kItemXAchse = 0;
constexpr int kItemYAchse = 1;
constexpr int kItemGroessen = 2;
constexpr int kItemDurchgaenge = 3;
// Sizes and values of the arrows are parallel lists: arrow k takes element k of both items.
constexpr int kItemPfeileAbGroessen = 4;
constexpr int kItemPfeileAbWerte = 5;
constexpr int kItemPfeileAufGroessen = 6;
constexpr int kItemPfeileAufWerte = 7;
constexpr int kItemKopf = 8;
constexpr int kItemBereiche = 9;
// More than one element here means that a sedimentation curve is drawn; the count also decides
// nullpunkt for the sieve curves.
constexpr int kItemSedDurchmesser = 10;

constexpr int kTickLaenge = 160;
// Divides the curvature term of the spline, so a larger value pulls the smoothed curve towards
// straight lines between its support points.
constexpr int kSieblinienTeiler = 15;
// The fraction bands stand above the plot: raised 2.2 mm over the rectangle's top, 13 mm high,
// in three rows; the plot then begins 13 mm below the top it was given.
constexpr int kKopfAnhebung = 220;
constexpr double kKopfHoehe = 1300;
constexpr double kKopfZeile = 1300.0 / 3.0;
// This is 220 + 1300, taken off the raised top. From a top of 20000 the bands run from 20220 down
// to 18920 and the plot begins at 18700, which leaves 220 units between them.
constexpr int kKopfAbsenkung = 1520;
constexpr int kKopfTextAbstand = 108;

// One row of the bands. namen[i] stands between grenzen[i] and grenzen[i + 1] and is read without
// a bounds check, so namen needs one entry fewer than grenzen.
struct KopfZeile {
    std::vector<double> grenzen;
    std::vector<const char*> namen;
};

const std::array<KopfZeile, 3>& kopfZeilen()
{
    // Row 0 is the top one. An empty name leaves its cell blank, and the bottom row ends at 63, so
    // nothing is written there under the stones.
    static const std::array<KopfZeile, 3> zeilen{{
        {{0.001, 0.06, 200}, {cp1252<"Schlämmkorn">, "Siebkorn"}},
        {{0.001, 0.002, 0.06, 2, 63, 200}, {"Ton", "Schluffkorn", "Sandkorn", "Kieskorn", "Steine"}},
        {{0.001, 0.002, 0.006, 0.02, 0.06, 0.2, 0.6, 2, 6.3, 20, 63},
         {"", "Fein", "Mittel", "Grob", "Fein", "Mittel", "Grob", "Fein", "Mittel", "Grob"}},
    }};
    return zeilen;
}

// With the bands the fraction limits serve as ticks.
constexpr std::array<const char*, 12> kKopfTicks{"0.001", "0.002", "0.006", "0.02", "0.06", "0.2",
                                                 "0.6",   "2",     "6.3",   "20",   "63",   "200"};

// Cuts a coordinate towards zero (12.9 gives 12, -12.9 gives -12). Converting a NaN, an infinity
// or a value beyond int would be undefined behaviour, so these give no position.
std::optional<int> geraet(double wert)
{
    const double t = std::trunc(wert);
    if (!std::isfinite(t) || t < INT_MIN || t > INT_MAX) {
        return std::nullopt;
    }
    return static_cast<int>(t);
}

int elemente(const CDruckDaten& daten, int item)
{
    return common::CountTokens(daten.GetZeile(item), '@');
}

double zelle(const CDruckDaten& daten, int item, int element)
{
    return common::ParseDouble(daten.GetZelle(item, element, nullptr));
}

// One missing coordinate drops the whole segment, so no line runs to a made-up point. The pen is
// the one selected in dc.
void linie(platform::DeviceContext* dc, std::optional<int> x1, std::optional<int> y1, std::optional<int> x2,
           std::optional<int> y2)
{
    if (x1 && y1 && x2 && y2) {
        dc->moveTo(*x1, *y1);
        dc->lineTo(*x2, *y2);
    }
}

void rahmen(platform::DeviceContext* dc, const platform::Rect& r)
{
    dc->moveTo(r.left, r.top);
    dc->lineTo(r.right, r.top);
    dc->lineTo(r.right, r.bottom);
    dc->lineTo(r.left, r.bottom);
    dc->lineTo(r.left, r.top);
}

// Expects the log10 of the grain size, not the size itself.
std::optional<int> xPosition(const DIAGRAMMSKALA& s, int left, double logWert)
{
    return geraet(left + (logWert - s.xMin) * s.xScale);
}

// With y upward the top is the larger coordinate, which makes yScale negative, and the subtraction
// moves up. For bottom 0, top 10000 and an axis from 0 to 100, yScale is -100 and 15 % stands at 0
// + 1500.
std::optional<int> yPosition(const DIAGRAMMSKALA& s, int bottom, double wert)
{
    return geraet(bottom - (wert - s.yMin) * s.yScale);
}

// Where a grain size stands on the axis; a size without a logarithm (0, or a text that is no
// number) stands at the left edge.
std::optional<int> tickPosition(const DIAGRAMMSKALA& s, int left, double wert)
{
    // Written as a negation so that a NaN, which fails every comparison, goes to the left edge
    // too.
    if (!(wert > 0)) {
        return left;
    }
    return xPosition(s, left, std::log10(wert));
}

// Equal axis ends divide by zero and a last size of 0 has an infinite logarithm; the finite and
// non-zero tests catch both. Two percent values are required because the tick step is divided by
// their count less one.
bool skalaGueltig(const DIAGRAMMSKALA& s, int yWerte)
{
    return yWerte >= 2 && std::isfinite(s.xScale) && std::isfinite(s.yScale) && s.xScale != 0 && s.yScale != 0 &&
           std::isfinite(s.xMin) && std::isfinite(s.xMax) && std::isfinite(s.yMin) && std::isfinite(s.yMax);
}

// Needs a finished x scale. It moves the top of the caller's rectangle, so a yScale formed before
// the call no longer fits afterwards.
void zeichneKopf(platform::DeviceContext* dc, platform::Rect& r, const DIAGRAMMSKALA& s, const platform::Font* schrift)
{
    r.top += kKopfAnhebung;
    const int top = r.top;
    const int unten = static_cast<int>(top - kKopfHoehe);
    dc->moveTo(r.left, top);
    dc->lineTo(r.right, top);
    dc->lineTo(r.right, unten);
    dc->lineTo(r.left, unten);
    dc->lineTo(r.left, top);
    for (int z = 1; z <= 2; ++z) {
        const int y = static_cast<int>(top - z * kKopfZeile);
        dc->moveTo(r.left, y);
        dc->lineTo(r.right, y);
    }

    dc->selectFont(*schrift);
    dc->setTextAlign(platform::kTaBaseline | platform::kTaCenter);
    const auto& zeilen = kopfZeilen();
    for (std::size_t z = 0; z < zeilen.size(); ++z) {
        const int zeileOben = static_cast<int>(top - static_cast<double>(z) * kKopfZeile);
        const int zeileUnten = static_cast<int>(top - static_cast<double>(z + 1) * kKopfZeile);
        const auto& grenzen = zeilen[z].grenzen;
        std::vector<std::optional<int>> x;
        for (double g : grenzen) {
            x.push_back(xPosition(s, r.left, std::log10(g)));
        }
        for (std::size_t i = 0; i + 1 < x.size(); ++i) {
            // Runs down to the foot of all bands, because a limit of an upper row also bounds the
            // rows below it. The last limit of a row gets no line here; 63 in the bottom row
            // already has one from the middle row.
            linie(dc, x[i], zeileOben, x[i], unten);
        }
        for (std::size_t i = 0; i + 1 < x.size(); ++i) {
            if (x[i] && x[i + 1]) {
                // Summed as long long, since two large int positions could overflow before the
                // division.
                const int mitte = static_cast<int>((static_cast<long long>(*x[i]) + *x[i + 1]) / 2);
                dc->textOut(mitte, zeileUnten + kKopfTextAbstand, zeilen[z].namen[i]);
            }
        }
    }
    r.top -= kKopfAbsenkung;
}

// The points of a clipped polyline as the chart draws a grading curve: in order, from the
// first segment at or after xStart up to the last one that starts at or before xEnde, and
// never lower than a segment before it.
void zeichneSegmente(platform::DeviceContext* dc, const DIAGRAMMSKALA& s, int left, int bottom, const Werte& x1,
                     const Werte& y1, const Werte& x2, Werte& y2, int strecken, double xEnde, double xStart)
{
    double niveau = -1;
    // Segments count from 1, as ClipPolylinie raises its counter before it stores; index 0 holds
    // no segment.
    for (int k = 1; k <= strecken; ++k) {
        const auto i = static_cast<std::size_t>(k);
        // Ending the loop here relies on the points running by rising size; with unordered points
        // later segments would be lost.
        if (x1[i] > xEnde) {
            break;
        }
        if (x1[i] < xStart) {
            continue;
        }
        // Levels out falling segments. After 40 to 38 the end is raised to 40 and niveau becomes
        // 40, so the following 38 to 41 is drawn from 40 to 41 and the line stays joined.
        const double start = std::max(niveau, y1[i]);
        if (start > y2[i]) {
            y2[i] = start;
            niveau = start;
        }
        linie(dc, xPosition(s, left, x1[i]), yPosition(s, bottom, start), xPosition(s, left, x2[i]),
              yPosition(s, bottom, y2[i]));
    }
}

} // namespace

// Fills xKurve and yKurve of kurve anew; they must be cleared first because the numeric functions
// append. Smoothing reads index anzahl of x and y as a spare end point, so both need one element
// more than anzahl, or only the markers appear.
void DIAGRAMMSKALA::DrawKornverteilungKurve(platform::DeviceContext* dc, int art, platform::Color farbe,
                                            SIEBLINIE* kurve, int left, int bottom, double xEnde, double xStart,
                                            bool linear) const
{
    kurve->xKurve.clear();
    kurve->yKurve.clear();
    // A curve that cannot be formed (too few points) draws its markers alone.
    const bool geformt =
        linear ? ResampleKurve(kurve->x, kurve->y, 0, kurve->anzahl, aufloesung, kurve->xKurve, kurve->yKurve)
               : InterpolateSieblinie(kurve->x, kurve->y, 0, kurve->anzahl, aufloesung, kSieblinienTeiler,
                                      kurve->xKurve, kurve->yKurve);
    // Smoothing needs at least three points, while the straight form does with one. A failed
    // smoothing may leave a run of zeros in the curve, which must not be drawn.
    if (geformt) {
        Werte x1, y1, x2, y2;
        int strecken = 0;
        // The smoothed curve holds aufloesung + 1 samples. Passing aufloesung as the count leaves
        // out the last one, which lies at the spline's extrapolated end point.
        ClipPolylinie(xMin, xMax, yMin, yMax, kurve->xKurve, kurve->yKurve, aufloesung, x1, y1, x2, y2, strecken);
        zeichneSegmente(dc, *this, left, bottom, x1, y1, x2, y2, strecken, xEnde, xStart);
    }

    for (int j = 0; j < kurve->anzahl; ++j) {
        const double x = kurve->x[static_cast<std::size_t>(j)];
        const double y = kurve->y[static_cast<std::size_t>(j)];
        // kurve->x is already in log10, like xMin. Points on the border count as inside, and
        // xStart and xEnde do not restrict the markers.
        if (xMin <= x && x <= xMax && yMin <= y && y <= yMax) {
            const auto px = xPosition(*this, left, x);
            const auto py = yPosition(*this, bottom, y);
            if (px && py) {
                DrawMarker(*dc, art, farbe, *px + 15, *py - 15, markerGroesse);
            }
        }
    }
}

// Draws into *plotAktuell, which the caller must set to the plot beforehand; the unnamed rectangle
// is not read. markerGroesse and nullpunkt of the scale are left as they are.
bool DrawKornverteilungAchsen(platform::DeviceContext* dc, platform::Rect, std::string_view daten,
                              const common::CCaptionTable* captions, const platform::Pen* rahmenStift,
                              const platform::Pen* gitterStift, const platform::Font* schrift,
                              const platform::Font* schriftVertikal, DIAGRAMMSKALA* skala, platform::Rect* plotAktuell)
{
    const CDruckDaten text(daten);
    DIAGRAMMSKALA& s = *skala;
    platform::Rect& r = *plotAktuell;
    s.aufloesung = 320;

    const int nX = elemente(text, kItemXAchse);
    if (nX <= 1) {
        s.xMax = 1;
        s.yMin = 0;
        s.yMax = 1;
        s.xScale = 1;
        s.yScale = 1;
        return false;
    }
    double erster = zelle(text, kItemXAchse, 0);
    // 0 has no logarithm; 0.001 puts the left edge at -3, where the fraction bands begin as well.
    if (erster == 0) {
        erster = 0.001;
    }
    s.xMin = std::log10(erster);
    s.xMax = std::log10(zelle(text, kItemXAchse, nX - 1));
    const int m = elemente(text, kItemYAchse);
    s.yMin = zelle(text, kItemYAchse, 0);
    s.yMax = zelle(text, kItemYAchse, m - 1);
    // An axis from 0.001 to 100 spans -3 to 2, so a width of 15000 gives 3000 units for each
    // decade.
    s.xScale = (r.right - r.left) / (s.xMax - s.xMin);
    s.yScale = (r.bottom - r.top) / (s.yMax - s.yMin);

    // A stored axis without a scale (one percent value, a last size without a logarithm)
    // would divide by zero: the chart then shows its frame alone.
    if (!skalaGueltig(s, m)) {
        dc->selectPen(*rahmenStift);
        rahmen(dc, r);
        return false;
    }

    // The bands must come after the x scale, which places their limits, and before the frame,
    // whose top they lower.
    const bool kopf = text.GetZeile(kItemKopf) == "1";
    if (kopf) {
        zeichneKopf(dc, r, s, schrift);
        // The plot is now 1300 units lower: a height of 10000 shrinks to 8700, and over 100 %
        // yScale goes from -100 to -87. The x scale is not affected.
        s.yScale = (r.bottom - r.top) / (s.yMax - s.yMin);
    }

    dc->selectPen(*rahmenStift);
    rahmen(dc, r);

    dc->selectFont(*schrift);
    dc->setTextAlign(platform::kTaBaseline | platform::kTaRight);
    dc->textOut(r.right, r.bottom - 900, captions->GetItem("DIA_ACHS_BESCHR_KORNVERT", 0));
    dc->selectFont(*schriftVertikal);
    dc->setTextAlign(platform::kTaBottom | platform::kTaLeft);
    dc->textOut(r.left - 900, r.top - 2500, captions->GetItem("DIA_ACHS_BESCHR_KORNVERT", 1));

    std::vector<std::string> xLabels;
    // With the bands, the stored sizes only fix the two ends of the scale. In both cases xLabels
    // and xi stay parallel, as each label gives one position.
    if (kopf) {
        xLabels.assign(kKopfTicks.begin(), kKopfTicks.end());
    } else {
        for (int i = 0; i < nX; ++i) {
            xLabels.push_back(text.GetZelle(kItemXAchse, i, nullptr));
        }
    }
    std::vector<std::optional<int>> xi;
    for (const std::string& label : xLabels) {
        xi.push_back(tickPosition(s, r.left, common::ParseDouble(label)));
    }
    // Percent ticks are placed by index, not by value, so they match the curves only if the stored
    // values are evenly spaced. The integer step can leave a small rest: top 8705, bottom 0 and 11
    // values give -870, and the last tick stands at 5.
    const int schrittY = (r.bottom - r.top) / (m - 1);
    std::vector<int> yi;
    for (int i = 0; i < m; ++i) {
        yi.push_back(static_cast<int>(r.top + static_cast<long long>(i) * schrittY));
    }
    const std::optional<int> x0 = xi.front();

    for (const auto& x : xi) {
        linie(dc, x, r.bottom, x, r.bottom - kTickLaenge);
    }
    for (int y : yi) {
        if (x0) {
            linie(dc, x0, y, *x0 - kTickLaenge, y);
        }
    }

    dc->selectFont(*schrift);
    dc->setTextAlign(platform::kTaBaseline | platform::kTaCenter);
    for (std::size_t i = 0; i < xi.size(); ++i) {
        if (xi[i]) {
            dc->textOut(*xi[i], r.bottom - 460, xLabels[i]);
        }
    }
    dc->setTextAlign(platform::kTaBaseline | platform::kTaRight);
    if (x0) {
        for (int i = 0; i < m; ++i) {
            // yi runs from the top down while the axis list begins with yMin, so the labels are
            // taken backwards: of 11 values, tick 0 gets element 10.
            dc->textOut(*x0 - kTickLaenge, yi[static_cast<std::size_t>(i)] - 100,
                        text.GetZelle(kItemYAchse, m - 1 - i, nullptr));
        }
    }

    dc->selectPen(*gitterStift);
    // Only the inner positions get grid lines; the outermost are left to the frame.
    for (std::size_t i = 1; i + 1 < xi.size(); ++i) {
        linie(dc, xi[i], yi.front(), xi[i], yi.back());
    }
    for (std::size_t j = 1; j + 1 < yi.size(); ++j) {
        linie(dc, x0, yi[j], xi.back(), yi[j]);
    }
    return true;
}

void DrawPfeil(platform::DeviceContext* dc, platform::Color farbe, int x, int y, bool oben)
{
    // y points upward, so +150 puts the base above the tip.
    const int d = oben ? 150 : -150;
    const platform::Pen stift = dc->selectPen(platform::Pen{platform::PenStyle::Solid, 0, farbe});
    const platform::Brush pinsel = dc->selectBrush(platform::solidBrush(farbe));
    dc->polygon({{x, y}, {x - 100, y + d}, {x + 100, y + d}});
    // selectPen and selectBrush returned the former tools; putting them back keeps the arrow from
    // changing what the caller draws next.
    dc->selectPen(stift);
    dc->selectBrush(pinsel);
}

void DrawKornverteilungKurven(platform::DeviceContext* dc, const platform::Rect* plot, const platform::Pen* kurvenStift,
                              platform::Color markerFarbe, platform::Color pfeilFarbe, std::string_view daten, int art,
                              const DIAGRAMMSKALA* skala)
{
    // Works on a copy, because nullpunkt is set from this chart text while the caller's scale
    // stays unchanged.
    DIAGRAMMSKALA s = *skala;
    const platform::Rect& r = *plot;
    const CDruckDaten text(daten);

    const auto pfeile = [&](int itemGroessen, int itemWerte, bool oben) {
        for (int k = 0;; ++k) {
            const std::string groesse = text.GetZelle(itemGroessen, k, nullptr);
            // The list has no stored length: the first empty size ends it, and arrows after a gap
            // are not drawn.
            if (groesse.empty()) {
                break;
            }
            const double x = std::log10(common::ParseDouble(groesse));
            // Both limits are exclusive, so an arrow exactly on the plot's edge is dropped, as is
            // a size of 0 with its logarithm of minus infinity.
            if (s.xMin < x && x < s.xMax) {
                const auto px = xPosition(s, r.left, x);
                const auto py = yPosition(s, r.bottom, zelle(text, itemWerte, k));
                if (px && py) {
                    DrawPfeil(dc, pfeilFarbe, *px, *py, oben);
                }
            }
        }
    };
    pfeile(kItemPfeileAbGroessen, kItemPfeileAbWerte, true);
    pfeile(kItemPfeileAufGroessen, kItemPfeileAufWerte, false);

    s.nullpunkt = elemente(text, kItemSedDurchmesser) <= 1;

    const std::string groessen = text.GetZeile(kItemGroessen);
    const std::string durchgaenge = text.GetZeile(kItemDurchgaenge);
    // A leading bracket marks several curves, for instance "(a@b),(c@d)" for two. Sizes, passing
    // values and range bars are matched by the same group index k.
    const bool gruppen = !groessen.empty() && groessen.front() == '(';
    const int kurven = gruppen ? common::CountTokensStr(groessen, "),(") : 1;
    const std::string bereiche = text.GetZeile(kItemBereiche);
    for (int k = 0; k < kurven; ++k) {
        SIEBLINIE kurve;
        if (gruppen) {
            kurve.LoadSieblinie(common::GetFeld(groessen, '(', ')', k), common::GetFeld(durchgaenge, '(', ')', k),
                                s.nullpunkt);
        } else {
            kurve.LoadSieblinie(groessen, durchgaenge, s.nullpunkt);
        }
        dc->selectPen(*kurvenStift);
        const int kurvenArt = art < 0 ? k : art;
        // 99999.9 is compared with log10 values, so it sets no right-hand limit and the curve ends
        // at the plot or at its last sample.
        s.DrawKornverteilungKurve(dc, kurvenArt, markerFarbe, &kurve, r.left, r.bottom, 99999.9, kurve.xErster, false);

        if (bereiche.empty()) {
            continue;
        }
        const std::string bereich = common::GetFeld(bereiche, '(', ')', k);
        // A range reads "1@from@to"; a group that does not begin with 1 has its bar switched off.
        if (bereich.empty() || bereich.front() != '1') {
            continue;
        }
        // A range with an end not determined is not drawn.
        const std::string textA = common::GetToken(bereich, '@', 1);
        const std::string textB = common::GetToken(bereich, '@', 2);
        if (textA.empty() || textB.empty()) {
            continue;
        }
        double a = common::ParseDouble(textA);
        double b = common::ParseDouble(textB);
        // An end of 0 has no logarithm and is taken as 0.01, which is -2 on the axis.
        a = a == 0 ? 0.01 : a;
        b = b == 0 ? 0.01 : b;
        // On an axis from 0.001 to 100, a range of 20 to 300 is cut to end at 2. One of 200 to 300
        // gives xa = 2.301 and xb = 2, and the test xa <= xb below rejects it.
        const double xa = std::max(s.xMin, std::log10(a));
        const double xb = std::min(s.xMax, std::log10(b));
        const auto y = yPosition(s, r.bottom, 15);
        const auto pa = xPosition(s, r.left, xa);
        const auto pb = xPosition(s, r.left, xb);
        // Cut to the axis, a bar wholly beside it keeps nothing.
        if (y && pa && pb && xa <= xb) {
            DrawMarkerLinie(*dc, kurvenArt, markerFarbe, *pa, *y, *pb, *y, s.markerGroesse);
        }
    }

    if (elemente(text, kItemSedDurchmesser) >= 2) {
        s.nullpunkt = false;
        std::string sedGroessen, sedDurchgaenge;
        GetSieblinie(text, sedGroessen, sedDurchgaenge);
        SIEBLINIE sed;
        sed.LoadSieblinie(sedGroessen, sedDurchgaenge, false);
        // Drawn straight and bounded by its own first and last size. A negative art cannot serve
        // as a marker kind, so the square replaces it.
        s.DrawKornverteilungKurve(dc, art < 0 ? kMarkerQuadrat : art, markerFarbe, &sed, r.left, r.bottom, sed.xLetzter,
                                  sed.xErster, true);
    }
}

void DrawKornverteilungDiagramm(platform::DeviceContext* dc, platform::Rect plot, std::string_view daten,
                                const common::CCaptionTable* captions, const platform::Pen* rahmenStift,
                                const platform::Pen* gitterStift, const platform::Font* schrift,
                                const platform::Font* schriftVertikal, bool bildschirm)
{
    DIAGRAMMSKALA skala;
    skala.markerGroesse = bildschirm ? 100 : 80;
    // The axis pass reads and may lower this copy, and the curves are then placed in what it
    // leaves.
    platform::Rect aktuell = plot;
    if (!DrawKornverteilungAchsen(dc, plot, daten, captions, rahmenStift, gitterStift, schrift, schriftVertikal, &skala,
                                  &aktuell)) {
        return;
    }
    // Colours are stored as 0x00BBGGRR, so this value is blue, not red.
    const platform::Color farbe = bildschirm ? 0x00FF0000u : 0u;
    // The curves are drawn with the frame's pen; farbe goes to the markers, range bars and arrows.
    DrawKornverteilungKurven(dc, &aktuell, rahmenStift, farbe, farbe, daten, -1, &skala);
}

} // namespace testobjects
