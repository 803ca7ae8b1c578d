#include "testobjects/siebkurve.h"

#include "common/text_helpers.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace testobjects {

namespace {

constexpr int kItemSiebGroessen = 2;
constexpr int kItemSiebDurchgaenge = 3;
constexpr int kItemSedDurchmesser = 10;
constexpr int kItemSedDurchgaenge = 12;
constexpr int kAufloesung = 320;
constexpr int kSieblinienTeiler = 15;
// The interpolated curve has reached 100 % here; steps beyond it are not evaluated.
constexpr double kVollerDurchgang = 100.001;

int anzahlElemente(const CDruckDaten& daten, int item)
{
    return common::CountTokens(daten.GetZeile(item), '@');
}

// The sieve part and the sedimentation part of the evaluation walk their curve the same way
// and differ only in which side of the boundary they take.
template <typename Nimmt> void abschnitteAuswerten(const SIEBLINIE& linie, KORNKENNWERTE& ergebnis, Nimmt nimmt)
{
    const auto punkte = std::min(linie.xKurve.size(), linie.yKurve.size());
    for (std::size_t i = 0; i + 1 < punkte; ++i) {
        if (!(linie.yKurve[i + 1] < kVollerDurchgang)) {
            break;
        }
        if (nimmt(linie.xKurve[i])) {
            ergebnis.CalcKornkennwerteAbschnitt(linie.xKurve[i], linie.xKurve[i + 1], linie.yKurve[i],
                                                linie.yKurve[i + 1]);
        }
    }
}

// A value that cannot be computed is shown as missing, never as "inf" or "nan".
void unbestimmtesVerwerfen(KORNKENNWERTE& e)
{
    for (double* wert : {&e.d10,           &e.d15,        &e.d17,        &e.d30,         &e.d50,      &e.d60,
                         &e.d85,           &e.kBeyer,     &e.kHazen,     &e.U,           &e.Cc,       &e.p0002,
                         &e.p001,          &e.p02,        &e.p2,         &e.p63,         &e.p0063,    &e.tonanteil,
                         &e.schluffanteil, &e.sandanteil, &e.kiesanteil, &e.steinanteil, &e.langHuder}) {
        if (!std::isfinite(*wert)) {
            *wert = -1;
        }
    }
}

} // namespace

void SIEBLINIE::LoadSieblinie(std::string_view groessen, std::string_view durchgaenge, bool nullpunkt)
{
    x.clear();
    y.clear();
    xKurve.clear();
    yKurve.clear();
    anzahl = 0;
    xErster = 0;
    xLetzter = 0;

    if (!groessen.empty()) {
        const int elemente = common::CountTokens(groessen, '@');
        bool ersterGemessen = true;
        for (int i = 0; i < elemente; ++i) {
            const double g = common::ParseDouble(common::GetToken(groessen, '@', i));
            const double logG = g > 0 ? std::log10(g) : NAN;
            const double durchgang = common::ParseDouble(common::GetToken(durchgaenge, '@', i));
            // A size of 0 or below has no logarithm; the item is left out like any other
            // size that does not continue the curve.
            if (!std::isfinite(logG) || !std::isfinite(durchgang)) {
                continue;
            }
            if (nullpunkt && anzahl == 0 && g > 0.001) {
                x.push_back(std::log10(0.00099));
                y.push_back(0);
                ++anzahl;
            }
            if (anzahl > 0 && !(logG > x.back())) {
                continue;
            }
            x.push_back(logG);
            y.push_back(durchgang);
            if (ersterGemessen) {
                xErster = logG;
                ersterGemessen = false;
            }
            ++anzahl;
            xLetzter = logG;
        }
    }
    for (int ersatz = 0; ersatz < 2; ++ersatz) {
        x.push_back(std::log10(0.01));
        y.push_back(0);
    }
    for (int i = 1; i < anzahl; ++i) {
        if (x[i] == x[i - 1]) {
            x[i] += 0.001;
        }
    }
}

void KORNKENNWERTE::CalcKornkennwerteAbschnitt(double logD1, double logD2, double pUnten, double pOben)
{
    struct Anteil {
        double prozent;
        double* d;
    };
    const Anteil anteile[] = {{10, &d10}, {15, &d15}, {17, &d17}, {30, &d30}, {50, &d50}, {60, &d60}, {85, &d85}};
    const double g1 = std::pow(10.0, logD1);
    const double g2 = std::pow(10.0, logD2);
    // A steep step can span several percentages; each one gets its own diameter.
    for (const Anteil& anteil : anteile) {
        if (pUnten <= anteil.prozent && anteil.prozent <= pOben) {
            *anteil.d = g2 - (g2 - g1) * (pOben - anteil.prozent) / (pOben - pUnten + 1e-5);
        }
    }

    struct Grenze {
        double mm;
        double* p;
    };
    const Grenze grenzen[] = {{0.002, &p0002}, {0.01, &p001}, {0.063, &p0063}, {0.2, &p02}, {2, &p2}, {63, &p63}};
    for (const Grenze& grenze : grenzen) {
        const double logL = std::log10(grenze.mm);
        if (logD1 <= logL && logL < logD2) {
            *grenze.p = pOben - (pOben - pUnten) * (logD2 - logL) / (logD2 - logD1);
        }
    }
}

void KORNKENNWERTE::CalcKornanteile()
{
    if (p0002 > 0) {
        tonanteil = p0002;
    }
    if (p0063 > 0) {
        if (p0002 > 0) {
            schluffanteil = p0063 - p0002;
        }
        sandanteil = (p2 > 0 ? p2 : 100) - p0063;
    }
    if (p2 > 0) {
        // Without a value at 63 mm everything above 2 mm is gravel; a curve that stays flat
        // from 2 to 63 mm has none (the stones above 63 mm are not gravel).
        kiesanteil = (p63 >= p2 ? p63 : 100) - p2;
    }
    langHuder = -1;
    if (p02 > 0 && p001 > 0 && p0002 > 0) {
        langHuder = (p001 - p0002) / 5 + p0002 / 7 + (p02 - p001) / 3 + (100 - p02) / 2.5;
    }
}

void GetSieblinie(const CDruckDaten& daten, std::string& groessen, std::string& durchgaenge)
{
    for (int k = anzahlElemente(daten, kItemSedDurchmesser) - 1; k >= 0; --k) {
        groessen += daten.GetZelle(kItemSedDurchmesser, k, nullptr);
        groessen += '@';
        durchgaenge += daten.GetZelle(kItemSedDurchgaenge, k, nullptr);
        durchgaenge += '@';
    }
}

void CalcKornkennwerte(std::string_view daten, KORNKENNWERTE* ergebnis)
{
    if (ergebnis == nullptr) {
        return;
    }
    const CDruckDaten druckDaten(daten);
    const int nSed = anzahlElemente(druckDaten, kItemSedDurchmesser);

    SIEBLINIE sieb;
    sieb.LoadSieblinie(druckDaten.GetZeile(kItemSiebGroessen), druckDaten.GetZeile(kItemSiebDurchgaenge), nSed <= 1);

    SIEBLINIE sed;
    std::string sedGroessen, sedDurchgaenge;
    GetSieblinie(druckDaten, sedGroessen, sedDurchgaenge);
    sed.LoadSieblinie(sedGroessen, sedDurchgaenge, false);

    // Below the largest sedimentation diameter the sedimentation curve counts.
    const double grenze = nSed <= 1 ? -9999.9 : sed.xLetzter;

    const bool siebKurve =
        InterpolateSieblinie(sieb.x, sieb.y, 0, sieb.anzahl, kAufloesung, kSieblinienTeiler, sieb.xKurve, sieb.yKurve);

    *ergebnis = KORNKENNWERTE{};

    if (siebKurve) {
        abschnitteAuswerten(sieb, *ergebnis, [grenze](double x) { return x >= grenze; });
    }
    if (nSed >= 2 && ResampleKurve(sed.x, sed.y, 0, sed.anzahl, kAufloesung, sed.xKurve, sed.yKurve)) {
        abschnitteAuswerten(sed, *ergebnis, [grenze](double x) { return x < grenze; });
    }

    KORNKENNWERTE& e = *ergebnis;
    if (e.p63 > 0) {
        e.steinanteil = 100 - e.p63;
    }
    if (e.d10 > 0) {
        // U and Cc only from diameters that were determined.
        if (e.d60 > 0) {
            e.U = e.d60 / e.d10;
            if (e.d30 > 0) {
                e.Cc = e.d30 * e.d30 / e.d60 / e.d10;
            }
            e.kBeyer = std::pow(e.U, -0.201) * 0.0116 * e.d10 * e.d10 * 0.8;
        }
        e.kHazen = e.d10 * 0.0116 * e.d10;
    }
    if (e.p02 > 0) {
        if (e.p0002 < 0) {
            e.p0002 = e.p02 / 5;
        }
        if (e.p001 < 0) {
            e.p001 = e.p02 * 0.5;
        }
    }
    e.CalcKornanteile();
    unbestimmtesVerwerfen(e);
}

} // namespace testobjects
