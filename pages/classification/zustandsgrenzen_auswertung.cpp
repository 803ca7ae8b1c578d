#include "pages/classification/zustandsgrenzen_auswertung.h"

#include "common/feld_strings.h"
#include "common/text_helpers.h"
#include "pages/base/zwischenablage.h"
#include "pages/classification/fliessgrenzen_regression.h"
#include "renderer/zustandsgrenzen_seite.h"

#include <cmath>
#include <optional>

namespace pages::classification {

namespace {

using common::ParseDouble;
using Wert = std::optional<double>;

constexpr const char* kAchseSchlagzahl = "15@20@25@30@35@40";
constexpr const char* kAchseAusrollgrenze = "0@10@20@30@40@50@60@70@80@90@100";
constexpr const char* kAchseKonsistenz = "2.0@1.75@1.5@1.25@1.0@0.75@0.5@0.25@0@-0.25@-0.5";
// A wild range (a mistyped mass gives water contents in the millions) would otherwise fill
// the chart text, which is stored with the protocol, beyond what a record of the measure file
// holds, so that the protocol could not be saved; or never end where a step no longer changes
// the value. Real axes hold a handful.
constexpr std::size_t kMaxMarken = 200;

// Items of field 2 (the inputs, the only part read back); field 4 holds what the printed page
// shows, field 5 the chart text.
constexpr int kFeldEingaben = 2;
constexpr int kItemSchlagzahl = 4;
constexpr int kItemMd = 5; // 5 to 7: md, mue, wue
constexpr int kFeldDruck = renderer::kZustandsgrenzenDruckFeld;
constexpr int kFeldGrafik = renderer::kZustandsgrenzenGrafikFeld;
constexpr int kItemDruckMd = renderer::kZgDruckMd;
constexpr int kItemDruckW = renderer::kZgDruckW;
constexpr int kItemMittel = renderer::kZgDruckWMittel;
constexpr int kItemErgebnisse = renderer::kZgDruckErgebnisse;
constexpr int kItemUe = renderer::kZgDruckUe;
constexpr int kItemWKorrigiert = renderer::kZgDruckWKorrigiert;

std::string text3(Wert v)
{
    return v ? common::FormatDouble(*v, 3) : std::string();
}

// A quotient that does not exist (zero divisor, overflow) is no value rather than inf or nan.
Wert teile(double zaehler, double nenner)
{
    if (nenner == 0.0)
        return std::nullopt;
    const double q = zaehler / nenner;
    return std::isfinite(q) ? Wert(q) : std::nullopt;
}

Wert endlich(double v)
{
    return std::isfinite(v) ? Wert(v) : std::nullopt;
}

void normalisiere(std::string& text, int stellen)
{
    text = common::NormalizeZahl(text, stellen);
}

// Step 2: the water content of every column from its three masses.
void berechneWassergehalte(ZustandsgrenzenDaten& d)
{
    for (auto& spalte : d.spalten) {
        normalisiere(spalte[kZgTara], 2);
        normalisiere(spalte[kZgTaraFeucht], 2);
        normalisiere(spalte[kZgTaraTrocken], 2);
        spalte[kZgW].clear();
        if (spalte[kZgTara].empty() || spalte[kZgTaraFeucht].empty() || spalte[kZgTaraTrocken].empty())
            continue;
        const double tara = ParseDouble(spalte[kZgTara]);
        const double trocken = ParseDouble(spalte[kZgTaraTrocken]) - tara;
        if (!(std::fabs(trocken) >= 0.0001))
            continue;
        const Wert q = teile(ParseDouble(spalte[kZgTaraFeucht]) - tara, trocken);
        spalte[kZgW] = text3(q ? endlich(*q - 1.0) : std::nullopt);
    }
}

// Step 5: the mean of the natural water contents that exist.
Wert mittlererWassergehalt(ZustandsgrenzenDaten& d)
{
    int anzahl = 0;
    double summe = 0;
    for (int c = kZgNatErste; c < kZgNatErste + kZgNatAnzahl; ++c) {
        const std::string& w = d.spalten[static_cast<std::size_t>(c)][kZgW];
        if (!w.empty())
            ++anzahl;
        summe += ParseDouble(w);
    }
    d.wMittel.clear();
    if (anzahl == 0)
        return std::nullopt;
    const Wert mittel = endlich(summe / anzahl);
    d.wMittel = text3(mittel);
    return mittel;
}

// Steps 6 and 7: the over-size share and the natural water content of the fraction below it.
Wert korrigierterWassergehalt(ZustandsgrenzenDaten& d, Wert mittel)
{
    d.ue.clear();
    if (!d.md.empty() && !d.mue.empty() && std::fabs(ParseDouble(d.md)) > 0.0001)
        d.ue = text3(teile(ParseDouble(d.mue), ParseDouble(d.md)));
    d.wKorrigiert.clear();
    const double ue = ParseDouble(d.ue);
    // The correction holds only up to a quarter of over-size grains, that limit excluded.
    if (!(ue < 0.25) || !mittel || d.ue.empty() || !(std::fabs(1.0 - ue) > 0.0001))
        return std::nullopt;
    const double zaehler = d.wue.empty() ? *mittel : *mittel - ue * ParseDouble(d.wue);
    const Wert korrigiert = teile(zaehler, 1.0 - ue);
    d.wKorrigiert = text3(korrigiert);
    return korrigiert;
}

// Step 11: the labels of the water-content axis of the flow curve, 2 decimals from unten while
// below oben.
std::string wassergehaltAchse(double unten, double oben)
{
    double schritt = 0.01;
    if ((oben - unten) / 0.01 > 5.0001)
        schritt = 0.02;
    if ((oben - unten) / 0.02 > 5.0001)
        schritt = 0.05;
    if ((oben - unten) / 0.05 > 5.0001)
        schritt = 0.1;
    std::vector<std::string> marken;
    for (double y = unten; y < oben + 0.0001 && marken.size() < kMaxMarken; y += schritt) {
        // Steps summed from a negative start reach zero only within rounding (-1.4e-17): still
        // the label 0.
        marken.push_back(common::FormatErgebnis(y, 2));
    }
    return common::JoinTokens(marken, '@');
}

} // namespace

void CalcZustandsgrenzen(ZustandsgrenzenDaten& d)
{
    berechneWassergehalte(d);

    // Step 3: a blow count below one blow is no determination.
    for (auto& n : d.schlagzahlen) {
        normalisiere(n, 0);
        if (!n.empty() && !(ParseDouble(n) > 0))
            n.clear();
    }

    // Step 4.
    normalisiere(d.md, 2);
    normalisiere(d.mue, 2);
    normalisiere(d.wue, 3);

    const Wert mittel = mittlererWassergehalt(d);
    const Wert korrigiert = korrigierterWassergehalt(d, mittel);

    // Step 9: the flow curve through the determinations with a water content and a blow count.
    std::vector<double> schlagzahlen, wassergehalte;
    std::vector<std::string> nTexte, wTexte;
    for (int k = 0; k < kZgFliessAnzahl; ++k) {
        const std::string& w = d.spalten[static_cast<std::size_t>(kZgFliessErste + k)][kZgW];
        const std::string& n = d.schlagzahlen[static_cast<std::size_t>(k)];
        if (w.empty() || n.empty())
            continue;
        schlagzahlen.push_back(ParseDouble(n));
        wassergehalte.push_back(ParseDouble(w));
        nTexte.push_back(common::FormatDouble(schlagzahlen.back(), 3));
        wTexte.push_back(common::FormatDouble(wassergehalte.back(), 3));
    }
    CFliessgrenzenRegression regression;
    const bool fliesskurve = regression.Calc(schlagzahlen, wassergehalte);
    Wert wL;
    if (fliesskurve)
        wL = endlich(regression.GetWassergehalt(25));

    // Step 10: the plastic limit needs three determinations.
    Wert wP;
    {
        int anzahl = 0;
        double summe = 0;
        for (int c = kZgAusrollErste; c < kZgAusrollErste + kZgAusrollAnzahl; ++c) {
            const std::string& w = d.spalten[static_cast<std::size_t>(c)][kZgW];
            if (w.empty())
                continue;
            ++anzahl;
            summe += ParseDouble(w);
        }
        if (anzahl >= 3)
            wP = endlich(summe / anzahl);
    }

    // Steps 11 to 13: the axes, points and line of the flow curve.
    double unten = 0, oben = 0;
    if (fliesskurve) {
        unten = std::floor(100.0 * regression.GetWassergehalt(40)) / 100.0;
        oben = std::ceil(100.0 * regression.GetWassergehalt(15)) / 100.0;
        if (!std::isfinite(unten) || !std::isfinite(oben))
            unten = oben = 0;
    }
    std::string linie;
    if (fliesskurve) {
        // The axis ends are w(15) and w(40) rounded outwards to whole hundredths, so the line
        // leaves the axis only by the rounding of that product. With equal water contents the
        // slope is rounding noise (1e-17), and moving the end to the axis would put it at N = 0
        // or at no finite N at all: within the margin the end stays at N = 15 and N = 40.
        constexpr double kRand = 1e-9;
        double n1 = 15, w1 = regression.GetWassergehalt(15);
        if (w1 > oben + kRand) {
            w1 = oben;
            n1 = regression.GetSchlagzahl(oben);
        }
        double n2 = 40, w2 = regression.GetWassergehalt(40);
        if (unten > w2 + kRand) {
            w2 = unten;
            n2 = regression.GetSchlagzahl(unten);
        }
        linie = common::JoinTokens({common::FormatDouble(n1, 3), common::FormatDouble(w1, 3),
                                    common::FormatDouble(n2, 3), common::FormatDouble(w2, 3)},
                                   '@');
    }

    // Step 14. An Ip that reads 0 leaves no consistency index: the quotient would not be finite,
    // or for a difference of a few units in the last place absurdly large.
    const Wert iP = wL && wP ? endlich(*wL - *wP) : std::nullopt;
    const Wert wNat = korrigiert ? korrigiert : mittel;
    Wert iC;
    if (wL && iP && wNat && ParseDouble(text3(iP)) != 0.0)
        iC = teile(*wL - *wNat, *iP);
    const Wert iL = iC ? endlich(1.0 - *iC) : std::nullopt;

    // Step 15.
    auto& g = d.grafik;
    g.fill(std::string());
    g[0] = kAchseSchlagzahl;
    g[1] = wassergehaltAchse(unten, oben);
    g[2] = common::JoinTokens(nTexte, '@');
    g[3] = common::JoinTokens(wTexte, '@');
    g[4] = linie;
    g[5] = text3(wL);
    g[7] = kAchseAusrollgrenze;
    g[8] = text3(wP);
    g[9] = text3(wL);
    g[10] = text3(iP);
    g[12] = kAchseKonsistenz;
    g[13] = text3(iC);
    g[15] = text3(wL);
    g[16] = text3(iP);

    // Step 16: the results page.
    auto& e = d.ergebnisse;
    e.fill(std::string());
    e[kZgErgW] = d.wMittel;
    e[kZgErgWl] = text3(wL);
    e[kZgErgWp] = text3(wP);
    e[kZgErgIp] = text3(iP);
    e[kZgErgIc] = text3(iC);
    e[kZgErgIl] = text3(iL);
}

std::string ZustandsgrenzenGrafikText(const ZustandsgrenzenDaten& d)
{
    std::string text;
    for (std::size_t i = 0; i < d.grafik.size(); ++i)
        text += (i ? "|" : "") + d.grafik[i];
    return text;
}

void LadeZustandsgrenzen(const common::CVersuchData& v, ZustandsgrenzenDaten& d)
{
    for (int z : {kZgTara, kZgTaraFeucht, kZgTaraTrocken})
        for (int c = 0; c < kZgSpalten; ++c)
            d.spalten[static_cast<std::size_t>(c)][static_cast<std::size_t>(z)] =
                v.GetSpeziellUnterwert(kFeldEingaben, z, c);
    for (int k = 0; k < kZgFliessAnzahl; ++k)
        d.schlagzahlen[static_cast<std::size_t>(k)] = v.GetSpeziellUnterwert(kFeldEingaben, kItemSchlagzahl, k);
    d.md = v.GetSpeziellWert(kFeldEingaben, kItemMd);
    d.mue = v.GetSpeziellWert(kFeldEingaben, kItemMd + 1);
    d.wue = v.GetSpeziellWert(kFeldEingaben, kItemMd + 2);
}

void SpeichereZustandsgrenzen(const ZustandsgrenzenDaten& d, common::CVersuchData& v)
{
    for (int z : {kZgTara, kZgTaraFeucht, kZgTaraTrocken}) {
        for (int c = 0; c < kZgSpalten; ++c) {
            const std::string& t = d.spalten[static_cast<std::size_t>(c)][static_cast<std::size_t>(z)];
            v.SetSpeziellUnterwert(kFeldEingaben, z, c, t);
            v.SetSpeziellUnterwert(kFeldDruck, z, c, t);
        }
    }
    for (int c = 0; c < kZgSpalten; ++c)
        v.SetSpeziellUnterwert(kFeldDruck, kItemDruckW, c, d.spalten[static_cast<std::size_t>(c)][kZgW]);
    for (int k = 0; k < kZgFliessAnzahl; ++k) {
        const std::string& n = d.schlagzahlen[static_cast<std::size_t>(k)];
        v.SetSpeziellUnterwert(kFeldEingaben, kItemSchlagzahl, k, n);
        v.SetSpeziellUnterwert(kFeldDruck, kItemSchlagzahl, k, n);
    }
    const std::string* ueberkorn[] = {&d.md, &d.mue, &d.wue};
    for (int i = 0; i < 3; ++i) {
        v.SetSpeziellWert(kFeldEingaben, kItemMd + i, *ueberkorn[i]);
        v.SetSpeziellWert(kFeldDruck, kItemDruckMd + i, *ueberkorn[i]);
    }
    v.SetSpeziellWert(kFeldDruck, kItemMittel, d.wMittel);
    for (int i = 0; i < kZgErgebnisse; ++i)
        v.SetSpeziellWert(kFeldDruck, kItemErgebnisse + i, d.ergebnisse[static_cast<std::size_t>(i)]);
    v.SetSpeziellWert(kFeldDruck, kItemUe, d.ue);
    v.SetSpeziellWert(kFeldDruck, kItemWKorrigiert, d.wKorrigiert);
    for (int i = 0; i < kZgGrafikItems; ++i)
        v.SetSpeziellWertListe(kFeldGrafik, i, d.grafik[static_cast<std::size_t>(i)]);
}

std::vector<std::string> ZustandsgrenzenZwischenablage(const ZustandsgrenzenDaten& d)
{
    const auto zeile = [&d](int erste, int anzahl, int z) {
        std::string text;
        for (int c = erste; c < erste + anzahl; ++c)
            text += (c > erste ? "|" : "") +
                    base::ZwischenablageWert(d.spalten[static_cast<std::size_t>(c)][static_cast<std::size_t>(z)]);
        return text;
    };
    std::vector<std::string> zeilen{"1"};
    for (int z : {kZgTara, kZgTaraFeucht, kZgTaraTrocken})
        zeilen.push_back(zeile(kZgFliessErste, kZgFliessAnzahl, z));
    std::string schlaege;
    for (int k = 0; k < kZgFliessAnzahl; ++k)
        schlaege += (k ? "|" : "") + base::ZwischenablageWert(d.schlagzahlen[static_cast<std::size_t>(k)]);
    zeilen.push_back(schlaege);
    for (int z : {kZgTara, kZgTaraFeucht, kZgTaraTrocken})
        zeilen.push_back(zeile(kZgAusrollErste, kZgAusrollAnzahl, z));
    for (int z : {kZgTara, kZgTaraFeucht, kZgTaraTrocken})
        zeilen.push_back(zeile(kZgNatErste, kZgNatAnzahl, z));
    return zeilen;
}

void ZustandsgrenzenAusZwischenablage(const std::vector<std::string>& zeilen, ZustandsgrenzenDaten& d)
{
    if (zeilen.size() < 11)
        return;
    const auto lies = [&](std::size_t zeile, int erste, int anzahl, int z) {
        for (int i = 0; i < anzahl; ++i)
            d.spalten[static_cast<std::size_t>(erste + i)][static_cast<std::size_t>(z)] =
                common::GetToken(zeilen[zeile], '|', i);
    };
    const int reihen[] = {kZgTara, kZgTaraFeucht, kZgTaraTrocken};
    for (std::size_t r = 0; r < 3; ++r) {
        lies(1 + r, kZgFliessErste, kZgFliessAnzahl, reihen[r]);
        lies(5 + r, kZgAusrollErste, kZgAusrollAnzahl, reihen[r]);
        lies(8 + r, kZgNatErste, kZgNatAnzahl, reihen[r]);
    }
    for (int k = 0; k < kZgFliessAnzahl; ++k)
        d.schlagzahlen[static_cast<std::size_t>(k)] = common::GetToken(zeilen[4], '|', k);
}

} // namespace pages::classification
