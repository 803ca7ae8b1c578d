#include "pages/compaction/proctor_auswertung.h"

#include "common/text_helpers.h"
#include "pages/base/zwischenablage.h"
#include "testobjects/kurven_numerik.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace pages::compaction {

namespace {

constexpr int kSchritte = 320;
constexpr int kTeiler = 6;
// Labels of one axis at most.
constexpr std::size_t kMaxMarken = 200;
constexpr std::array<double, 10> kSaettigungW{0.0, 0.10, 0.15, 0.20, 0.25, 0.30, 0.35, 0.40, 0.45, 0.50};
constexpr std::array<double, 3> kStufen{98.0, 97.0, 95.0};

using Wert = std::optional<double>;

// A quotient that does not exist (zero divisor, overflow) is no value rather than inf or nan.
Wert teile(double zaehler, double nenner)
{
    if (nenner == 0.0)
        return std::nullopt;
    const double q = zaehler / nenner;
    return std::isfinite(q) ? Wert(q) : std::nullopt;
}

std::string text3(Wert v)
{
    return v && std::isfinite(*v) ? common::FormatDouble(*v, 3) : std::string();
}

std::string text1(Wert v)
{
    return v && std::isfinite(*v) ? common::FormatDouble(*v, 1) : std::string();
}

bool ueber(Wert v, double grenze)
{
    return v && *v > grenze;
}

void normalisiere(std::string& text, int stellen)
{
    text = common::NormalizeZahl(text, stellen);
}

void makeAchse(std::string& text, double von, double bis, double faktor, double zugabe, double schritt)
{
    text.clear();
    double start = std::trunc(von * faktor) / faktor;
    const double ende = std::trunc((bis + zugabe) * faktor) / faktor + 0.0001;
    if (!std::isfinite(start) || !std::isfinite(ende))
        return;
    std::vector<std::string> marken;
    // Real axes hold a few dozen labels. The bound keeps a wild range (a tare + dry mass typed
    // without a digit gives a water content of 100) from filling the chart text, which is stored
    // with the protocol, beyond what a record of the measure file holds.
    while (start < ende && marken.size() < kMaxMarken) {
        // A start just below zero, or a sum of steps from a negative start (-0.30 + 6 * 0.05
        // is -1.4e-17), is still the label 0.
        marken.push_back(common::FormatErgebnis(start, 2));
        start += schritt;
    }
    text = common::JoinTokens(marken, '@');
}

struct Kreuzungen {
    std::array<Wert, 3> trocken;
    std::array<Wert, 3> nass;
};

// The crossings of the levels by the sampled curve; the last one of each kind counts.
Kreuzungen sucheKreuzungen(const testobjects::Werte& xs, const testobjects::Werte& ys, const std::array<double, 3>& l)
{
    Kreuzungen k;
    for (std::size_t i = 1; i < xs.size(); ++i) {
        const double y0 = ys[i - 1];
        const double y1 = ys[i];
        for (std::size_t s = 0; s < l.size(); ++s) {
            const bool steigend = y0 < l[s] && y1 > l[s];
            const bool fallend = y0 > l[s] && y1 < l[s];
            if (!steigend && !fallend)
                continue;
            const double w = std::abs(y1 - y0) < 1e-8 ? 0.0 : xs[i - 1] + (xs[i] - xs[i - 1]) * (l[s] - y0) / (y1 - y0);
            (steigend ? k.trocken[s] : k.nass[s]) = w;
        }
    }
    return k;
}

} // namespace

void MakeProctorAchseW(std::string& text, double von, double bis)
{
    makeAchse(text, von, bis, 50.0, 0.0199, 0.02);
}

void MakeProctorAchseRho(std::string& text, double von, double bis)
{
    makeAchse(text, von, bis, 20.0, 0.0499, 0.05);
}

std::string ProctorGrafikText(const ProctorKurvendaten& k)
{
    return k.achseW + "|" + k.achseRho + "|" + k.punkteW + "|" + k.punkteRho + "|" + k.unkorrigiertW + "|" +
           k.unkorrigiertRho + "|" + k.saettigungW + "|" + k.saettigungRho;
}

std::array<std::string, 8> ProctorKennwerte(const ProctorDaten& d)
{
    const std::array<Wert, 8> werte{d.keyUeberkorn, d.keyWUeberkorn, d.keyRhoUeberkorn, d.keyKorndichte,
                                    d.wOpt,         d.rhoPr,         d.wOptKorrigiert,  d.rhoPrKorrigiert};
    std::array<std::string, 8> texte;
    for (std::size_t i = 0; i < werte.size(); ++i)
        texte[i] = ueber(werte[i], 0.0) ? common::FormatDouble(*werte[i], 3) : std::string();
    return texte;
}

std::string ProctorZylinderVolumen(const std::string& d1, const std::string& h1)
{
    if (d1.empty() || h1.empty())
        return common::FormatDouble(0.0, 1);
    const double r = common::ParseDouble(d1) / 2.0;
    return common::FormatDouble(3.14159 * r * r * common::ParseDouble(h1) / 1000.0, 1);
}

namespace {

// The single inputs of the test as numbers, read after the normalisation.
struct ProctorEingaben {
    double ue = 0;     // u, the oversize share
    double wUe = 0;    // wu, the water content of the oversize
    double rhoSue = 0; // rho_su, the grain density of the oversize
    double rhoS = 0;   // rho_s, the grain density
    double d1 = 0;     // the mould's diameter
};

// Per column, what the curve is built from: the water content and the dry density.
struct ProctorSpalten {
    std::array<Wert, kProctorSpalten> rhoD{};
    std::array<Wert, kProctorSpalten> w{};
};

// The points of the curve in column order, their texts, and the ranges the automatic axes take in.
struct ProctorPunkte {
    testobjects::Werte x, y;
    std::vector<std::string> w, rho, wKorrigiert, rhoKorrigiert;
    double minRho = 999, minW = 999, maxW = -999;
};

// The sampled curve and its maximum.
struct ProctorKurve {
    Wert wOpt, rhoPr;
    testobjects::Werte xs, ys;
};

// The 98, 97 and 95 % levels of the maximum and where the curve crosses them.
struct ProctorStufen {
    std::array<Wert, 3> rho{};
    Kreuzungen kreuz;
};

ProctorEingaben normalisiereEingaben(ProctorDaten& d)
{
    using common::ParseDouble;
    for (int z = 0; z < kProctorZeilen; ++z)
        for (auto& t : d.messwerte[static_cast<std::size_t>(z)])
            normalisiere(t, z == kWassergehalt ? 3 : 1);
    normalisiere(d.ueberkorn, 3);
    normalisiere(d.wUeberkorn, 3);
    normalisiere(d.rhoUeberkorn, 3);
    if (!d.ueberkorn.empty() && ParseDouble(d.ueberkorn) < 0.000001)
        d.ueberkorn.clear();
    normalisiere(d.korndichte, 3);
    d.korrektur = !d.ueberkorn.empty() && !d.wUeberkorn.empty() && !d.rhoUeberkorn.empty();
    ProctorEingaben e;
    e.ue = ParseDouble(d.ueberkorn);
    e.wUe = ParseDouble(d.wUeberkorn);
    e.rhoSue = ParseDouble(d.rhoUeberkorn);
    e.rhoS = ParseDouble(d.korndichte);
    e.d1 = ParseDouble(d.zylinder[kDurchmesser]);
    return e;
}

// The water contents from the tare rows, unless they are typed in.
void berechneWassergehalte(ProctorDaten& d)
{
    if (d.manuellerWassergehalt)
        return;
    using common::ParseDouble;
    auto& m = d.messwerte;
    for (int c = 0; c < kProctorSpalten; ++c) {
        std::string& w = m[kWassergehalt][c];
        w.clear();
        if (m[kTara][c].empty() || m[kTaraTrocken][c].empty() || m[kTaraFeucht][c].empty())
            continue;
        const double tara = ParseDouble(m[kTara][c]);
        const Wert q = teile(ParseDouble(m[kTaraFeucht][c]) - tara, ParseDouble(m[kTaraTrocken][c]) - tara);
        w = text3(q ? Wert(*q - 1.0) : std::nullopt);
    }
}

// The texts of every column: volume, densities, porosity and air voids, the corrected values.
ProctorSpalten berechneSpalten(ProctorDaten& d, const ProctorEingaben& e)
{
    using common::ParseDouble;
    const auto& m = d.messwerte;
    ProctorSpalten s;
    auto& rhoD = s.rhoD;
    for (int c = 0; c < kProctorSpalten; ++c) {
        for (SpaltenTexte* t : {&d.volumen, &d.feuchtdichte, &d.trockendichte, &d.porenanteil, &d.luftporen,
                                &d.wKorrigiert, &d.rhoKorrigiert, &d.zylinderTrocken})
            (*t)[c].clear();
        const bool hatW = !m[kWassergehalt][c].empty();
        const double w = ParseDouble(m[kWassergehalt][c]);
        if (hatW)
            s.w[c] = w;
        if (m[kHoehe][c].empty())
            continue;
        d.volumen[c] = text1(ParseDouble(m[kHoehe][c]) * std::numbers::pi * e.d1 * e.d1 / 4000.0);
        if (m[kZylinder][c].empty() || m[kZylinderFeucht][c].empty())
            continue;
        const double v = ParseDouble(d.volumen[c]);
        const double mz = ParseDouble(m[kZylinder][c]);
        d.feuchtdichte[c] = text3(teile(ParseDouble(m[kZylinderFeucht][c]) - mz, v));
        if (hatW && !d.feuchtdichte[c].empty()) {
            rhoD[c] = teile(ParseDouble(d.feuchtdichte[c]), w + 1.0);
            d.trockendichte[c] = text3(rhoD[c]);
        }
        if (!d.trockendichte[c].empty())
            d.zylinderTrocken[c] = text1(mz + v * *rhoD[c]);
        if (d.korrektur) {
            Wert wK, rhoK, n;
            if (hatW) {
                wK = w - (w - e.wUe) * e.ue;
                d.wKorrigiert[c] = text3(wK);
            }
            if (ueber(rhoD[c], -0.000001)) {
                rhoK = (1.0 - e.ue) * *rhoD[c] + 0.9 * e.ue * e.rhoSue;
                d.rhoKorrigiert[c] = text3(rhoK);
            }
            if (ueber(rhoK, 0.00001) && e.rhoS > 0.00001) {
                n = 1.0 - *rhoK / e.rhoS;
                d.porenanteil[c] = text3(n);
            }
            if (ueber(wK, 0.00001) && ueber(rhoK, 0.00001) && ueber(n, 0.00001))
                d.luftporen[c] = text3(*n - *rhoK * *wK);
        } else {
            Wert n;
            if (ueber(rhoD[c], 0.00001) && e.rhoS > 0.00001) {
                n = 1.0 - *rhoD[c] / e.rhoS;
                d.porenanteil[c] = text3(n);
            }
            if (hatW && ueber(rhoD[c], 0.00001) && ueber(n, 0.00001))
                d.luftporen[c] = text3(*n - w * *rhoD[c]);
        }
    }
    return s;
}

ProctorPunkte sammlePunkte(const ProctorDaten& d, const ProctorSpalten& s)
{
    using common::ParseDouble;
    ProctorPunkte p;
    for (int c = 0; c < kProctorSpalten; ++c) {
        if (!s.w[c] || !ueber(s.rhoD[c], -0.00001))
            continue;
        p.x.push_back(*s.w[c]);
        p.y.push_back(*s.rhoD[c]);
        p.w.push_back(d.messwerte[kWassergehalt][c]);
        p.rho.push_back(text3(s.rhoD[c]));
        p.minRho = std::min(p.minRho, *s.rhoD[c]);
        p.minW = std::min(p.minW, *s.w[c]);
        p.maxW = std::max(p.maxW, *s.w[c]);
        if (!d.wKorrigiert[c].empty() && !d.rhoKorrigiert[c].empty()) {
            p.wKorrigiert.push_back(d.wKorrigiert[c]);
            p.rhoKorrigiert.push_back(d.rhoKorrigiert[c]);
            // The corrected points are drawn as well: the automatic axes take them in, or the
            // driest of them (w' lies below w) would fall off the chart with the curve's start.
            const double wK = ParseDouble(d.wKorrigiert[c]);
            p.minW = std::min(p.minW, wK);
            p.maxW = std::max(p.maxW, wK);
            p.minRho = std::min(p.minRho, ParseDouble(d.rhoKorrigiert[c]));
        }
    }
    return p;
}

// Equal neighbouring water contents leave the spline without a step: the later point is moved
// by 0.02 exactly as the chart moves it, so the result is read from the curve that is drawn. A
// curve that still cannot be formed gives no maximum at all.
ProctorKurve legeKurve(const ProctorPunkte& p)
{
    ProctorKurve k;
    if (p.x.size() >= 3) {
        testobjects::Werte sx = p.x;
        for (std::size_t i = 1; i < sx.size(); ++i)
            if (sx[i - 1] == sx[i])
                sx[i] += 0.02;
        testobjects::Werte sy = p.y;
        sx.push_back(0.0); // the spare element the spline overwrites in its copy
        sy.push_back(0.0);
        const int anzahl = static_cast<int>(p.x.size());
        if (testobjects::InterpolateProctorKurve(sx, sy, 0, anzahl, kSchritte, kTeiler, k.xs, k.ys)) {
            double yMax = -999;
            for (std::size_t i = 0; i < k.xs.size(); ++i) {
                if (k.ys[i] > yMax) {
                    yMax = k.ys[i];
                    k.wOpt = k.xs[i];
                }
            }
            k.rhoPr = yMax;
        }
    } else {
        // Fewer than three points leave the spline's samples at zero: the maximum is 0 at 0. It
        // gives no result but still ends the density axis, so a point near zero keeps its label.
        k.wOpt = 0.0;
        k.rhoPr = 0.0;
    }
    return k;
}

ProctorStufen sucheStufen(const ProctorKurve& k)
{
    ProctorStufen s;
    if (ueber(k.rhoPr, 0.0)) {
        std::array<double, 3> l{};
        for (std::size_t i = 0; i < kStufen.size(); ++i) {
            l[i] = *k.rhoPr / 100.0 * kStufen[i];
            s.rho[i] = l[i];
        }
        s.kreuz = sucheKreuzungen(k.xs, k.ys, l);
    }
    return s;
}

// The maximum, the levels and their water contents corrected for the oversize.
void korrigiere(ProctorKurve& k, ProctorStufen& s, const ProctorEingaben& e)
{
    auto rho = [&](Wert& v) {
        if (ueber(v, 0.0))
            v = (1.0 - e.ue) * *v + 0.9 * e.ue * e.rhoSue;
    };
    auto wasser = [&](Wert& v) {
        if (ueber(v, 0.0))
            v = (1.0 - e.ue) * *v + e.ue * e.wUe;
    };
    rho(k.rhoPr);
    for (Wert& r : s.rho)
        rho(r);
    wasser(k.wOpt);
    for (std::size_t i = 0; i < 3; ++i) {
        wasser(s.kreuz.trocken[i]);
        wasser(s.kreuz.nass[i]);
    }
}

// The results of the graph page.
void setzeErgebnisse(ProctorErgebnisse& e, const ProctorKurve& k, const ProctorStufen& stufen, double rhoS)
{
    const Wert& wOpt = k.wOpt;
    const Wert& rhoPr = k.rhoPr;
    const auto& stufe = stufen.rho;
    const Kreuzungen& kreuz = stufen.kreuz;
    e = ProctorErgebnisse{};
    const std::array<Wert, 7> wSeiten{wOpt,          kreuz.trocken[0], kreuz.nass[0], kreuz.trocken[1],
                                      kreuz.nass[1], kreuz.trocken[2], kreuz.nass[2]};
    if (rhoS > 0.000001 && ueber(rhoPr, 0.0)) {
        std::array<Wert, 4> n{1.0 - *rhoPr / rhoS};
        for (std::size_t s = 0; s < 3; ++s)
            n[s + 1] = 1.0 - *stufe[s] / rhoS;
        for (std::size_t i = 0; i < 4; ++i)
            e.n[i] = text3(n[i]);
        if (wOpt)
            e.na[0] = text3(*n[0] - *wOpt * *rhoPr);
        for (std::size_t s = 0; s < 3; ++s) {
            for (std::size_t seite = 0; seite < 2; ++seite) {
                const Wert& wl = wSeiten[1 + 2 * s + seite];
                if (ueber(wl, 0.0))
                    e.na[1 + 2 * s + seite] = text3(*n[s + 1] - *wl * *stufe[s]);
            }
        }
    }
    if (ueber(rhoPr, 0.0)) {
        e.rho[0] = text3(rhoPr);
        for (std::size_t s = 0; s < 3; ++s)
            e.rho[s + 1] = text3(kStufen[s] / 100.0 * *rhoPr);
    }
    for (std::size_t i = 0; i < wSeiten.size(); ++i)
        if (ueber(wSeiten[i], 0.0))
            e.w[i] = text3(wSeiten[i]);
}

// The key values: the inputs, and the maximum uncorrected (roh) and as the page shows it.
void setzeKennwerte(ProctorDaten& d, const ProctorEingaben& e, Wert wOptRoh, Wert rhoPrRoh, const ProctorKurve& k)
{
    d.keyUeberkorn = e.ue;
    d.keyWUeberkorn = e.wUe;
    d.keyRhoUeberkorn = e.rhoSue;
    d.keyKorndichte = e.rhoS;
    if (ueber(k.wOpt, 0.0) && ueber(k.rhoPr, 0.0)) {
        if (d.korrektur) {
            d.wOpt = wOptRoh;
            d.rhoPr = rhoPrRoh;
            d.wOptKorrigiert = k.wOpt;
            d.rhoPrKorrigiert = k.rhoPr;
        } else {
            d.wOpt = k.wOpt;
            d.rhoPr = k.rhoPr;
            d.wOptKorrigiert.reset();
            d.rhoPrKorrigiert.reset();
        }
    } else {
        // Without a maximum there is no Proctor density: the key values that other tests take
        // over as their reference must not keep one from an earlier state of the readings.
        d.wOpt.reset();
        d.rhoPr.reset();
        d.wOptKorrigiert.reset();
        d.rhoPrKorrigiert.reset();
    }
}

// The chart lists; left as they were when no column gives a point.
void setzeKurvendaten(ProctorDaten& d, const ProctorPunkte& p, double rhoS, Wert rhoPr)
{
    d.hatPunkte = !p.x.empty();
    if (!d.hatPunkte)
        return;
    ProctorKurvendaten& k = d.kurve;
    k.unkorrigiertW = common::JoinTokens(p.w, '@');
    k.unkorrigiertRho = common::JoinTokens(p.rho, '@');
    k.punkteW = d.korrektur ? common::JoinTokens(p.wKorrigiert, '@') : k.unkorrigiertW;
    k.punkteRho = d.korrektur ? common::JoinTokens(p.rhoKorrigiert, '@') : k.unkorrigiertRho;
    std::vector<std::string> sW, sRho;
    for (double w : kSaettigungW) {
        sW.push_back(common::FormatDouble(w, 3));
        const Wert r = teile(rhoS, rhoS * w + 1.0);
        sRho.push_back(text3(r));
    }
    k.saettigungW = common::JoinTokens(sW, '@');
    k.saettigungRho = common::JoinTokens(sRho, '@');
    MakeProctorAchseW(k.achseW, p.minW, p.maxW);
    MakeProctorAchseRho(k.achseRho, p.minRho, rhoPr.value_or(-999.9));
}

} // namespace

void CalcProctorWerte(ProctorDaten& d)
{
    const ProctorEingaben eingaben = normalisiereEingaben(d);
    berechneWassergehalte(d);
    const ProctorSpalten spalten = berechneSpalten(d, eingaben);
    const ProctorPunkte punkte = sammlePunkte(d, spalten);
    ProctorKurve kurve = legeKurve(punkte);
    ProctorStufen stufen = sucheStufen(kurve);
    // The key values keep the maximum as found as well as the corrected one.
    const Wert wOptRoh = kurve.wOpt;
    const Wert rhoPrRoh = kurve.rhoPr;
    if (d.korrektur)
        korrigiere(kurve, stufen, eingaben);
    setzeErgebnisse(d.ergebnisse, kurve, stufen, eingaben.rhoS);
    setzeKennwerte(d, eingaben, wOptRoh, rhoPrRoh, kurve);
    setzeKurvendaten(d, punkte, eingaben.rhoS, kurve.rhoPr);
}

std::vector<std::string> ProctorZwischenablage(const ProctorDaten& daten)
{
    const auto& m = daten.messwerte;
    std::vector<std::string> zeilen{"1"};
    for (int z : {kTara, kTaraTrocken, kTaraFeucht, kHoehe, kZylinderFeucht}) {
        std::string zeile;
        for (const auto& t : m[static_cast<std::size_t>(z)])
            zeile += base::ZwischenablageWert(t) + "|";
        zeilen.push_back(zeile);
    }
    for (const std::string* t : {&daten.ueberkorn, &daten.wUeberkorn, &daten.rhoUeberkorn, &daten.korndichte})
        zeilen.push_back(base::ZwischenablageWert(*t));
    return zeilen;
}

void ProctorEinfuegen(std::vector<std::string> zeilen, ProctorDaten& daten)
{
    zeilen.resize(std::max<std::size_t>(zeilen.size(), 10));
    auto& m = daten.messwerte;
    const std::array<int, 5> reihen{kTara, kTaraTrocken, kTaraFeucht, kHoehe, kZylinderFeucht};
    for (std::size_t r = 0; r < reihen.size(); ++r)
        for (int c = 0; c < kProctorSpalten; ++c)
            m[static_cast<std::size_t>(reihen[r])][static_cast<std::size_t>(c)] =
                common::GetToken(zeilen[r + 1], '|', c);
    daten.ueberkorn = zeilen[6];
    daten.wUeberkorn = zeilen[7];
    daten.rhoUeberkorn = zeilen[8];
    daten.korndichte = zeilen[9];
}

} // namespace pages::compaction
