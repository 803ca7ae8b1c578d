#include "testobjects/rammsondierung_diagramm.h"

#include "common/caption_table.h"
#include "common/text_helpers.h"
#include "testobjects/druck_daten.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

namespace testobjects {

namespace {

constexpr int kTick = 160;
constexpr int kLangerTick = 320;
constexpr int kZeileBildschirm = 279;
constexpr int kZeilenBildschirm = 30;
constexpr int kDruckZeilen = 90;
constexpr platform::Color kBalken = 0xB4B4B4;
constexpr const char* kCaptionKey = "DIA_ACHS_BESCHR_RAMMSONDE";

// The values of an item split once (a long list read cell by cell would make drawing
// quadratic); an empty item is one empty value, as CountTokensStr counts it.
std::vector<std::string> texte(const CDruckDaten& daten, int item)
{
    std::vector<std::string> werte;
    const std::string zeile = daten.GetZeile(item);
    std::size_t anfang = 0;
    for (;;) {
        const std::size_t ende = zeile.find('@', anfang);
        werte.push_back(zeile.substr(anfang, ende == std::string::npos ? std::string::npos : ende - anfang));
        if (ende == std::string::npos) {
            return werte;
        }
        anfang = ende + 1;
    }
}

const std::string& wert(const std::vector<std::string>& werte, long long i)
{
    static const std::string leer;
    return i >= 0 && i < static_cast<long long>(werte.size()) ? werte[static_cast<std::size_t>(i)] : leer;
}

// Device coordinates are truncated toward zero; a value beyond int lands on its edge.
int geraet(double x)
{
    if (std::isnan(x)) {
        return 0;
    }
    return static_cast<int>(std::clamp(std::trunc(x), static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

// The boundary g rows below the top; a printed chart may hold more rows than fit.
int zeilenY(const platform::Rect& r, long long g, int hoehe)
{
    return geraet(static_cast<double>(r.top) - static_cast<double>(g) * hoehe);
}

struct Abschnitt {
    long long ersterWert = 0; // index of the section's first row in the blow counts and labels
    int zeilen = 0;           // rows drawn
    int grenzen = 0;          // last row boundary with a tick
    int hoehe = 0;            // row height
    int unten = 0;            // the frame's lower edge
    bool druck = false;
};

void zeichne(platform::DeviceContext* dc, const platform::Rect& r, std::string_view daten,
             const common::CCaptionTable* captions, const platform::Pen* stift, const platform::Pen* stift2,
             const platform::Font* schrift, const platform::Font* schriftSenkrecht, const Abschnitt& a)
{
    const CDruckDaten text(daten);
    const std::vector<std::string> xLabels = texte(text, 0);
    const std::vector<std::string> tiefen = texte(text, 1);
    const std::vector<std::string> schlaege = texte(text, 2);
    const int nx = static_cast<int>(xLabels.size());

    dc->selectPen(*stift);
    dc->moveTo(r.left, r.top);
    dc->lineTo(r.right, r.top);
    dc->lineTo(r.right, a.unten);
    dc->lineTo(r.left, a.unten);
    dc->lineTo(r.left, r.top);

    dc->selectFont(*schrift);
    dc->setTextAlign(platform::kTaBaseline | platform::kTaRight);
    dc->textOut(r.right, r.top + 700, captions->GetItem(kCaptionKey, 0));
    dc->selectFont(*schriftSenkrecht);
    dc->setTextAlign(platform::kTaBottom | platform::kTaLeft);
    dc->textOut(r.left - 900, r.top - 1800, captions->GetItem(kCaptionKey, 1));

    // Without two different ends the labels give neither tick spacing nor scale.
    if (nx < 2) {
        return;
    }
    const double xMin = common::ParseDouble(xLabels.front());
    const double xMax = common::ParseDouble(xLabels.back());
    const double xFaktor = (r.right - r.left) / (xMax - xMin);
    if (!(xMax != xMin) || !std::isfinite(xFaktor)) {
        return;
    }

    const int schritt = (r.right - r.left) / (nx - 1);
    dc->selectPen(*stift);
    for (int i = 0; i < nx; ++i) {
        const int xi = r.left + i * schritt;
        dc->moveTo(xi, r.top);
        dc->lineTo(xi, r.top + kTick);
    }
    for (int g = 0; g <= a.grenzen; ++g) {
        const int y = zeilenY(r, g, a.hoehe);
        dc->moveTo(r.left, y);
        dc->lineTo(r.left - (g % 10 == 0 ? kLangerTick : kTick), y);
    }

    dc->selectFont(*schrift);
    dc->setTextAlign(platform::kTaBaseline | platform::kTaCenter);
    for (int i = 0; i < nx; ++i) {
        dc->textOut(r.left + i * schritt, r.top + 260, xLabels[static_cast<std::size_t>(i)]);
    }
    dc->setTextAlign(platform::kTaBaseline | platform::kTaRight);
    for (int g = 0; g <= a.grenzen; g += a.druck ? 2 : 1) {
        const int y = zeilenY(r, g, a.hoehe);
        if (a.druck) {
            dc->textOut(r.left - kLangerTick, y - 105, wert(tiefen, g));
        } else {
            dc->textOut(r.left - 260, y - 110, wert(tiefen, a.ersterWert + g));
        }
    }

    dc->selectPen(*stift2);
    for (int i = 1; i <= nx - 2; ++i) {
        const int xi = r.left + i * schritt;
        dc->moveTo(xi, r.top);
        dc->lineTo(xi, a.unten);
    }

    // The bar ends of the rows: a count above the last label fills the width; a count below
    // 0 (a typing slip) draws no bar, as an empty one, so nothing reaches over the depth labels.
    std::vector<int> enden;
    for (int k = 0; k < a.zeilen; ++k) {
        double n = common::ParseDouble(wert(schlaege, a.ersterWert + k));
        if (n > xMax) {
            n = xMax;
        }
        if (!(n > 0.0)) {
            n = 0.0;
        }
        enden.push_back(geraet(r.left + n * xFaktor));
    }

    const platform::Pen grau{platform::PenStyle::Solid, 0, kBalken};
    const platform::Pen alterStift = dc->selectPen(grau);
    const platform::Brush alterPinsel = dc->selectBrush(platform::solidBrush(kBalken));
    for (int k = 0; k < a.zeilen; ++k) {
        const int yk = zeilenY(r, k, a.hoehe);
        dc->rectangle(r.left + 16, yk, enden[static_cast<std::size_t>(k)], zeilenY(r, k + 1LL, a.hoehe));
    }
    dc->selectPen(alterStift);
    dc->selectBrush(alterPinsel);

    dc->selectPen(*stift);
    for (int k = 0; k < a.zeilen; ++k) {
        const int yk = zeilenY(r, k, a.hoehe);
        const int xn = enden[static_cast<std::size_t>(k)];
        dc->moveTo(r.left, yk);
        dc->lineTo(xn, yk);
        const int unter = zeilenY(r, k + 1LL, a.hoehe);
        dc->lineTo(xn, unter);
        dc->lineTo(r.left, unter);
    }
}

} // namespace

void DrawRammsondierungDiagramm(platform::DeviceContext* dc, platform::Rect rechteck, std::string_view daten,
                                const common::CCaptionTable* captions, const platform::Pen* stift,
                                const platform::Pen* stift2, const platform::Font* schrift,
                                const platform::Font* schriftSenkrecht, int startMeter)
{
    const CDruckDaten text(daten);
    Abschnitt a;
    a.ersterWert = 10LL * startMeter;
    const long long werte = common::CountTokensStr(text.GetZeile(2), "@");
    const long long n = std::max(0LL, werte - a.ersterWert);
    a.zeilen = static_cast<int>(std::min<long long>(n, kZeilenBildschirm));
    a.grenzen = a.zeilen;
    a.hoehe = kZeileBildschirm;
    a.unten = rechteck.top - kZeilenBildschirm * kZeileBildschirm;
    zeichne(dc, rechteck, daten, captions, stift, stift2, schrift, schriftSenkrecht, a);
}

void DrawRammsondierungDiagrammDruck(platform::DeviceContext* dc, platform::Rect rechteck, std::string_view daten,
                                     const common::CCaptionTable* captions, const platform::Pen* stift,
                                     const platform::Pen* stift2, const platform::Font* schrift,
                                     const platform::Font* schriftSenkrecht)
{
    const CDruckDaten text(daten);
    Abschnitt a;
    a.zeilen = common::CountTokensStr(text.GetZeile(2), "@");
    a.grenzen = a.zeilen;
    a.hoehe = (rechteck.top - rechteck.bottom) / kDruckZeilen;
    a.unten = rechteck.bottom;
    a.druck = true;
    zeichne(dc, rechteck, daten, captions, stift, stift2, schrift, schriftSenkrecht, a);
}

} // namespace testobjects
