#include "testobjects/plattendruck_diagramm.h"

#include "common/caption_table.h"
#include "common/feld_strings.h"
#include "common/text_helpers.h"
#include "testobjects/druck_daten.h"
#include "testobjects/kurven_numerik.h"

#include <climits>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace testobjects {

namespace {

constexpr int kTick = 160;
constexpr int kMarker = 70;
constexpr int kStuetzstellen = 320;
constexpr const char* kCaptionKey = "DIA_ACHS_BESCHR_PLATTENDR";

int werteAnzahl(const CDruckDaten& daten, int item)
{
    return common::CountTokensStr(daten.GetZeile(item), "@");
}

// The values of an item split once: a chart may hold thousands of labels, and reading each
// cell from the start of the text would make drawing quadratic. A value that is not finite
// reads as an empty text, as a cell does.
std::vector<std::string> texte(const CDruckDaten& daten, int item)
{
    std::vector<std::string> werte;
    const std::string zeile = daten.GetZeile(item);
    std::size_t anfang = 0;
    for (;;) {
        const std::size_t ende = zeile.find('@', anfang);
        werte.push_back(common::ohneNichtEndlichenWert(
            std::string_view(zeile).substr(anfang, ende == std::string::npos ? std::string::npos : ende - anfang)));
        if (ende == std::string::npos) {
            return werte;
        }
        anfang = ende + 1;
    }
}

Werte zahlen(const CDruckDaten& daten, int item)
{
    Werte w;
    for (const std::string& t : texte(daten, item)) {
        w.push_back(common::ParseDouble(t));
    }
    return w;
}

std::optional<int> geraet(double wert)
{
    const double t = std::trunc(wert);
    if (!std::isfinite(t) || t < INT_MIN || t > INT_MAX) {
        return std::nullopt;
    }
    return static_cast<int>(t);
}

// The window of the chart in stress and settlement, and where a pair is drawn.
struct Skala {
    platform::Rect r;
    double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    double sx = 0, sy = 0;

    std::optional<platform::Point> punkt(double x, double y) const
    {
        // The labels the pages write begin at 0; counting from the first label keeps the
        // readings of a text whose labels do not inside the frame all the same.
        const auto px = geraet(r.left + (x - xMin) * sx);
        const auto py = geraet(r.top + (y - yMin) * sy);
        if (!px || !py) {
            return std::nullopt;
        }
        return platform::Point{*px, *py};
    }
    bool imFenster(double x, double y) const { return xMin <= x && x <= xMax && yMin <= y && y <= yMax; }
};

// The label lists give a scale only with two different ends each.
std::optional<Skala> skalaAus(const Werte& xLabels, const Werte& yLabels, const platform::Rect& r)
{
    if (xLabels.size() < 2 || yLabels.size() < 2) {
        return std::nullopt;
    }
    Skala s;
    s.r = r;
    s.xMin = xLabels.front();
    s.xMax = xLabels.back();
    s.yMin = yLabels.front();
    s.yMax = yLabels.back();
    s.sx = (r.right - r.left) / (s.xMax - s.xMin);
    s.sy = (r.bottom - r.top) / (s.yMax - s.yMin);
    if (s.xMax == s.xMin || s.yMax == s.yMin || !std::isfinite(s.sx) || !std::isfinite(s.sy)) {
        return std::nullopt;
    }
    return s;
}

struct Ast {
    Werte x;
    Werte y;
};

// The stresses of an item and the settlements of the next one; a settlement list shorter than
// the stresses reads 0 for the missing values.
Ast lese(const CDruckDaten& daten, int item)
{
    Ast a;
    a.x = zahlen(daten, item);
    a.y = zahlen(daten, item + 1);
    a.y.resize(a.x.size(), 0.0);
    return a;
}

void kreuz(platform::DeviceContext* dc, const Skala& s, double x, double y)
{
    if (!s.imFenster(x, y)) {
        return;
    }
    const auto p = s.punkt(x, y);
    if (!p) {
        return;
    }
    dc->moveTo(p->x - kMarker, p->y + kMarker);
    dc->lineTo(p->x + kMarker, p->y - kMarker);
    dc->moveTo(p->x + kMarker, p->y + kMarker);
    dc->lineTo(p->x - kMarker, p->y - kMarker);
}

// The polyline cut at the window, each piece a move and a line with the selected pen.
void zeichneGeschnitten(platform::DeviceContext* dc, const Skala& s, const Werte& x, const Werte& y)
{
    Werte x1, y1, x2, y2;
    int strecken = 0;
    ClipPolylinie(s.xMin, s.xMax, s.yMin, s.yMax, x, y, static_cast<int>(x.size()), x1, y1, x2, y2, strecken);
    for (int k = 1; k <= strecken; ++k) {
        const auto i = static_cast<std::size_t>(k);
        const auto a = s.punkt(x1[i], y1[i]);
        const auto b = s.punkt(x2[i], y2[i]);
        if (a && b) {
            dc->moveTo(a->x, a->y);
            dc->lineTo(b->x, b->y);
        }
    }
}

// The least-squares parabola over all points, sampled from stress 0 to the stress of the last
// point; nothing when the points determine none (fewer than three different stresses).
void zeichneParabel(platform::DeviceContext* dc, const Skala& s, const Ast& a)
{
    double a0 = 0, a1 = 0, a2 = 0;
    if (!FitParabel(a.x, a.y, 0, static_cast<int>(a.x.size()), &a0, &a1, &a2)) {
        return;
    }
    const double letzte = a.x.back();
    Werte x, y;
    for (int k = 0; k <= kStuetzstellen; ++k) {
        const double sigma = letzte / kStuetzstellen * k;
        x.push_back(sigma);
        y.push_back(a0 + a1 * sigma + a2 * sigma * sigma);
    }
    zeichneGeschnitten(dc, s, x, y);
}

} // namespace

bool CheckPlattendruckAst(std::string_view daten, int ast)
{
    const CDruckDaten text(daten);
    switch (ast) {
    case 0:
        return werteAnzahl(text, 2) >= 3;
    case 1:
        return werteAnzahl(text, 4) >= 2;
    case 2:
        return werteAnzahl(text, 6) >= 3;
    default:
        return true;
    }
}

void DrawPlattendruckDiagramm(platform::DeviceContext* dc, platform::Rect rechteck, std::string_view daten,
                              const common::CCaptionTable* captions, const platform::Pen* stift,
                              const platform::Pen* stift2, const platform::Font* schrift,
                              const platform::Font* schriftSenkrecht)
{
    const platform::Rect& r = rechteck;
    const CDruckDaten text(daten);
    const std::vector<std::string> xLabels = texte(text, 0);
    const std::vector<std::string> yLabels = texte(text, 1);
    const int nx = static_cast<int>(xLabels.size());
    const int ny = static_cast<int>(yLabels.size());

    dc->selectPen(*stift);
    dc->moveTo(r.left, r.top);
    dc->lineTo(r.right, r.top);
    dc->lineTo(r.right, r.bottom);
    dc->lineTo(r.left, r.bottom);
    dc->lineTo(r.left, r.top);

    dc->selectFont(*schrift);
    dc->setTextAlign(platform::kTaBaseline | platform::kTaRight);
    dc->textOut(r.right, r.top + 700, captions->GetItem(kCaptionKey, 0));

    dc->selectFont(*schriftSenkrecht);
    dc->setTextAlign(platform::kTaBottom | platform::kTaLeft);
    dc->textOut(r.left - 900, r.top - 1950, captions->GetItem(kCaptionKey, 1));

    // A single label stands at the origin; the spacing only matters from the second one on.
    const int schrittX = nx > 1 ? (r.right - r.left) / (nx - 1) : 0;
    const int schrittY = ny > 1 ? (r.bottom - r.top) / (ny - 1) : 0;
    for (int i = 0; i < nx; ++i) {
        const int xi = r.left + i * schrittX;
        dc->moveTo(xi, r.top);
        dc->lineTo(xi, r.top + kTick);
    }
    for (int j = 0; j < ny; ++j) {
        const int yj = r.top + j * schrittY;
        dc->moveTo(r.left, yj);
        dc->lineTo(r.left - kTick, yj);
    }

    dc->selectFont(*schrift);
    dc->setTextAlign(platform::kTaBaseline | platform::kTaCenter);
    for (int i = 0; i < nx; ++i) {
        dc->textOut(r.left + i * schrittX, r.top + 260, xLabels[static_cast<std::size_t>(i)]);
    }
    dc->setTextAlign(platform::kTaBaseline | platform::kTaRight);
    for (int j = 0; j < ny; ++j) {
        dc->textOut(r.left - kTick, r.top + j * schrittY - 100, yLabels[static_cast<std::size_t>(j)]);
    }

    Werte xWerte, yWerte;
    for (const std::string& t : xLabels) {
        xWerte.push_back(common::ParseDouble(t));
    }
    for (const std::string& t : yLabels) {
        yWerte.push_back(common::ParseDouble(t));
    }
    const auto skala = skalaAus(xWerte, yWerte, r);
    if (!skala || !CheckPlattendruckAst(daten, 0)) {
        return;
    }
    const Skala& s = *skala;

    // First loading: the origin takes part in the fit but is not marked.
    Ast erst = lese(text, 2);
    const int ne = static_cast<int>(erst.x.size());
    erst.x.insert(erst.x.begin(), 0.0);
    erst.y.insert(erst.y.begin(), 0.0);
    dc->selectPen(*stift);
    for (int i = 1; i <= ne; ++i) {
        kreuz(dc, s, erst.x[static_cast<std::size_t>(i)], erst.y[static_cast<std::size_t>(i)]);
    }
    zeichneParabel(dc, s, erst);

    // Second loading, every reading marked.
    const Ast zweit = lese(text, 6);
    for (std::size_t i = 0; i < zweit.x.size(); ++i) {
        kreuz(dc, s, zweit.x[i], zweit.y[i]);
    }
    zeichneParabel(dc, s, zweit);

    // Unloading: its ends are points of the loading branches and are marked there.
    const Ast ent = lese(text, 4);
    const int nu = static_cast<int>(ent.x.size());
    for (int i = 1; i <= nu - 2; ++i) {
        kreuz(dc, s, ent.x[static_cast<std::size_t>(i)], ent.y[static_cast<std::size_t>(i)]);
    }
    dc->selectPen(*stift2);
    zeichneGeschnitten(dc, s, ent.x, ent.y);
}

} // namespace testobjects
