#include "pages/classification/wasserdlkb_auswertung.h"

#include "common/feld_strings.h"
#include "common/text_helpers.h"
#include "pages/base/diagramm_dc.h"
#include "pages/base/zwischenablage.h"
#include "platform/core/cp1252_literal.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <vector>

namespace pages::classification {

namespace {

constexpr double kPi = 3.1415926535;
// Labels of one axis at most; real axes hold a few dozen. The labels are stored with the
// protocol, whose record in the measure file is limited: a date typed with a wrong year makes
// the time axis hundreds of thousands of hours long, and more labels than these would make the
// protocol too long to be saved at all.
constexpr std::size_t kMaxMarken = 200;

using common::FormatDouble;

std::size_t idx(int i)
{
    return static_cast<std::size_t>(i);
}

double zahl(std::string& text, int stellen)
{
    return common::ParseZahl(text, stellen);
}

bool leer(const std::string& text)
{
    return text.empty();
}

// The viscosity factor reducing to 10 degrees C.
double faktor10(double t)
{
    return 1.359 / (1.0 + 0.0337 * t + 0.00022 * t * t);
}

std::string exp2(double v)
{
    return std::isfinite(v) ? common::FormatExp2(v) : std::string();
}

// One integer as "%d" of scanf reads it: blanks, a sign, at least one digit. An overflowing
// number reads as out of range (INT_MAX), so that it is never a valid date or time.
bool liesInt(std::string_view text, std::size_t& pos, int& wert)
{
    std::size_t p = pos;
    while (p < text.size() && std::isspace(static_cast<unsigned char>(text[p])))
        ++p;
    bool negativ = false;
    if (p < text.size() && (text[p] == '+' || text[p] == '-'))
        negativ = text[p++] == '-';
    const std::size_t start = p;
    long long v = 0;
    while (p < text.size() && std::isdigit(static_cast<unsigned char>(text[p]))) {
        if (v < 10000000000LL)
            v = v * 10 + (text[p] - '0');
        ++p;
    }
    if (p == start)
        return false;
    if (negativ)
        v = -v;
    wert = v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v);
    pos = p;
    return true;
}

bool liesZeichen(std::string_view text, std::size_t& pos, char c)
{
    if (pos < text.size() && text[pos] == c) {
        ++pos;
        return true;
    }
    return false;
}

bool schaltjahr(int j)
{
    return (j % 4 == 0 && j % 100 != 0) || j % 400 == 0;
}

int tageImMonat(int j, int m)
{
    static constexpr int kTage[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && schaltjahr(j) ? 29 : kTage[m - 1];
}

std::string zwei(int v)
{
    std::string s = std::to_string(v);
    return s.size() < 2 ? "0" + s : s;
}

void konstantesGefaelle(WasserdlkbDaten& d, double l, double a)
{
    const double dh = zahl(d.kopfwert, 2);
    d.ergebnis.clear();
    double summe = 0.0;
    std::optional<std::time_t> vorher;
    for (int i = 0; i < kWdZeilen; ++i) {
        WdZeile& z = d.zeilen[idx(i)];
        int jahr = 2000, monat = 1, tag = 1, stunde = 0, minute = 0;
        const WdLesung datum = LeseWdDatum(z[kWdDatum], jahr, monat, tag);
        const WdLesung zeit = LeseWdUhrzeit(z[kWdUhrzeit], stunde, minute);
        d.gueltig[idx(i)] = true;
        const auto leereErgebnisse = [&z] {
            z[kWdAbsolut].clear();
            z[kWdDelta].clear();
            z[kWdK10].clear();
        };
        // A date or time that does not exist is no reading: shown on red, no k10.
        if (datum == WdLesung::ungueltig || zeit == WdLesung::ungueltig) {
            leereErgebnisse();
            d.gueltig[idx(i)] = false;
            continue;
        }
        const std::optional<std::time_t> jetzt = WdZeitpunkt(jahr, monat, tag, stunde, minute);
        if (!vorher) {
            leereErgebnisse();
            if (!leer(z[kWdDatum]) && jetzt)
                vorher = jetzt;
            continue;
        }
        double stunden = 0.0;
        if (jetzt) {
            // In 100-ns units, hundredths of a thousandth of an hour, as the readings were always
            // measured.
            const long long einheiten = static_cast<long long>(*jetzt - *vorher) * 10000000LL / 36000;
            stunden = static_cast<double>(einheiten) / 1000000.0;
        }
        if (jetzt && *jetzt > *vorher && stunden > 0.001 && a != 0.0) {
            summe += stunden;
            z[kWdAbsolut] = FormatDouble(summe, 2);
            z[kWdDelta] = FormatDouble(stunden, 2);
            const double t = zahl(z[kWdTemperatur], 1);
            const double vw = zahl(z[kWdVolumen], 1);
            z[kWdK10].clear();
            // Without a head there is no gradient, without a flow length no path: no k10 either way.
            if (!leer(z[kWdTemperatur]) && !leer(z[kWdVolumen]) && dh != 0.0 && l != 0.0) {
                const double k10 = (l / 100.0) * ((vw / 1000000.0) * faktor10(t) / (stunden * 3600.0)) /
                                   ((a / 10000.0) * (dh / 100.0));
                if (std::isfinite(k10)) {
                    z[kWdK10] = exp2(k10);
                    d.ergebnis = z[kWdK10];
                }
            }
            vorher = jetzt;
        } else {
            leereErgebnisse();
            if (a != 0.0 && !leer(z[kWdDatum]) && !leer(z[kWdUhrzeit]))
                d.gueltig[idx(i)] = false;
        }
    }
}

void veraenderlichesGefaelle(WasserdlkbDaten& d, double l, double a)
{
    const double st = zahl(d.kopfwert, 3);
    double summe = 0.0;
    int anzahl = 0;
    for (int i = 0; i < kWdZeilen; ++i) {
        WdZeile& z = d.zeilen[idx(i)];
        d.gueltig[idx(i)] = true;
        double minuten = zahl(z[kWdMinuten], 0);
        double sekunden = zahl(z[kWdSekunden], 0);
        if (sekunden >= 60.0 && std::isfinite(sekunden)) {
            // Whole minutes at once: a huge seconds value must not loop for ever.
            const double rest = std::fmod(sekunden, 60.0);
            minuten += (sekunden - rest) / 60.0;
            sekunden = rest;
            z[kWdMinuten] = FormatDouble(minuten, 0);
            z[kWdSekunden] = FormatDouble(sekunden, 0);
        }
        const double t = minuten * 60.0 + sekunden;
        const double h1 = zahl(z[kWdH1], 2);
        const double h2 = zahl(z[kWdH2], 2);
        const double temp = zahl(z[kWdTemperatur], 1);
        if (leer(z[kWdTemperatur]) || a == 0.0) {
            z[kWdFaktor].clear();
            z[kWdK10].clear();
            continue;
        }
        const double f = faktor10(temp);
        z[kWdFaktor] = std::isfinite(f) ? FormatDouble(f, 3) : std::string();
        z[kWdK10].clear();
        // Without the standpipe cross-section or the flow length there is nothing to measure with:
        // no k10 rather than a k10 of 0, which would report the sample as impermeable.
        if (leer(z[kWdH1]) || leer(z[kWdH2]) || st == 0.0 || l == 0.0)
            continue;
        // No elapsed time, no end head or a head ratio that is not positive give no k10.
        if (t <= 0.0 || h2 == 0.0 || !(h1 / h2 > 0.0))
            continue;
        const double k10 = std::log(h1 / h2) * (st / 100.0) / t * l / a * f;
        if (!std::isfinite(k10))
            continue;
        z[kWdK10] = exp2(k10);
        summe += k10;
        ++anzahl;
    }
    d.ergebnis = anzahl > 0 ? exp2(summe / anzahl) : std::string();
}

} // namespace

WdLesung LeseWdDatum(std::string& text, int& jahr, int& monat, int& tag)
{
    jahr = 2000;
    monat = 1;
    tag = 1;
    int t = 0, m = 0, j = 0;
    std::size_t p = 0;
    if (!(liesInt(text, p, t) && liesZeichen(text, p, '.') && liesInt(text, p, m) && liesZeichen(text, p, '.') &&
          liesInt(text, p, j))) {
        text.clear();
        return WdLesung::leer;
    }
    if (j >= 0 && j < 100)
        j += 2000;
    if (j < 1601 || j > 9999 || m < 1 || m > 12 || t < 1 || t > tageImMonat(j, m))
        return WdLesung::ungueltig;
    jahr = j;
    monat = m;
    tag = t;
    text = zwei(t) + "." + zwei(m) + "." + std::to_string(j);
    return WdLesung::gueltig;
}

WdLesung LeseWdUhrzeit(std::string& text, int& stunde, int& minute)
{
    stunde = 0;
    minute = 0;
    int h = 0, m = 0;
    std::size_t p = 0;
    if (text.starts_with(':')) {
        p = 1;
        if (!liesInt(text, p, m)) {
            text.clear();
            return WdLesung::leer;
        }
    } else {
        if (!liesInt(text, p, h)) {
            text.clear();
            return WdLesung::leer;
        }
        if (liesZeichen(text, p, ':') || liesZeichen(text, p, '.'))
            liesInt(text, p, m);
    }
    if (h < 0 || h > 23 || m < 0 || m > 59)
        return WdLesung::ungueltig;
    stunde = h;
    minute = m;
    text = zwei(h) + ":" + zwei(m);
    return WdLesung::gueltig;
}

std::optional<std::time_t> WdZeitpunkt(int jahr, int monat, int tag, int stunde, int minute)
{
    std::tm tm{};
    tm.tm_year = jahr - 1900;
    tm.tm_mon = monat - 1;
    tm.tm_mday = tag;
    tm.tm_hour = stunde;
    tm.tm_min = minute;
    tm.tm_sec = 0;
    tm.tm_isdst = -1; // the zone's rules decide summer time
    const std::time_t t = std::mktime(&tm);
    if (t == static_cast<std::time_t>(-1) && !(tm.tm_year == 69 && tm.tm_mon == 11 && tm.tm_mday == 31))
        return std::nullopt;
    return t;
}

double WasserdlkbFlaeche(const WasserdlkbDaten& d)
{
    const double x = common::ParseDouble(common::NormalizeZahl(d.querschnitt, d.durchmesser ? 3 : 2));
    return d.durchmesser ? x * x * 0.25 * kPi : x;
}

std::string WasserdlkbFlaecheText(const WasserdlkbDaten& d)
{
    if (d.querschnitt.find_first_not_of(" \t\r\n\v\f") == std::string::npos)
        return {};
    return FormatDouble(WasserdlkbFlaeche(d), 2);
}

void WasserdlkbDurchmesserUmschalten(WasserdlkbDaten& d)
{
    d.durchmesser = !d.durchmesser;
    const double x = common::ParseDouble(common::ToDezimalpunkt(d.querschnitt));
    d.querschnitt = d.durchmesser ? FormatDouble(2.0 * std::sqrt(x / kPi), 4) : FormatDouble(x * x * 0.25 * kPi, 2);
}

void CalcWasserdlkb(WasserdlkbDaten& d)
{
    const double l = zahl(d.laenge, 2);
    // The cross-section counts as typed (with the decimal separators the field accepts); the
    // field is rewritten with its decimals afterwards, so a later evaluation reads that value.
    const double x = common::ParseDouble(common::ToDezimalpunkt(d.querschnitt));
    d.querschnitt = common::NormalizeZahl(d.querschnitt, d.durchmesser ? 3 : 2);
    const double a = d.durchmesser ? x * x * 0.25 * kPi : x;
    d.querschnittGueltig = a != 0.0;
    if (d.veraenderlich)
        veraenderlichesGefaelle(d, l, a);
    else
        konstantesGefaelle(d, l, a);
}

void LadeWasserdlkb(WasserdlkbDaten& d, std::string_view speziell)
{
    d.geraet = common::GetDatenUnterwert(speziell, 2, 10, 0);
    if (d.geraet.empty())
        d.geraet = "TX-DE-ST-SB-2";
    d.kopfwert = common::GetDatenUnterwert(speziell, 2, 10, 1);
    d.laenge = common::GetDatenUnterwert(speziell, 2, 10, 2);
    d.querschnitt = common::GetDatenUnterwert(speziell, 2, 10, 3);
    d.durchmesser = false;
    for (int i = 0; i < kWdZeilen; ++i)
        for (int k = 0; k < kWdZellen; ++k)
            d.zeilen[idx(i)][idx(k)] = common::GetDatenUnterwert(speziell, 2, 11 + i, k);
    d.gueltig.fill(true);
}

std::vector<std::string> WasserdlkbZwischenablage(const WasserdlkbDaten& d)
{
    // The head value keeps the decimals of its variant (h in cm with two, the standpipe area a in
    // cm2 with three); only the area of the sample is always written with two.
    const int kopfStellen = d.veraenderlich ? 3 : 2;
    std::vector<std::string> zeilen{
        "1", d.veraenderlich ? "VHG" : "KHG",
        common::JoinTokens({base::ZwischenablageWert(common::NormalizeZahl(d.kopfwert, kopfStellen)),
                            base::ZwischenablageWert(common::NormalizeZahl(d.laenge, 2)),
                            base::ZwischenablageWert(WasserdlkbFlaecheText(d))},
                           '|')};
    auto spalte = [&d](int erste, int zelle) {
        std::vector<std::string> teile;
        for (int i = erste; i < kWdZeilen; ++i)
            teile.push_back(base::ZwischenablageWert(d.zeilen[idx(i)][idx(zelle)]));
        return common::JoinTokens(teile, '|');
    };
    if (d.veraenderlich) {
        for (int zelle : {kWdMinuten, kWdSekunden, kWdH1, kWdH2, kWdTemperatur})
            zeilen.push_back(spalte(0, zelle));
    } else {
        zeilen.push_back(base::ZwischenablageWert(d.zeilen[0][kWdDatum]) + "|" +
                         base::ZwischenablageWert(d.zeilen[0][kWdUhrzeit]));
        for (int zelle : {kWdDatum, kWdUhrzeit, kWdTemperatur, kWdVolumen})
            zeilen.push_back(spalte(1, zelle));
    }
    return zeilen;
}

void WasserdlkbEinfuegen(WasserdlkbDaten& d, const std::vector<std::string>& zeilen)
{
    if (zeilen.size() < 8)
        return;
    d.kopfwert = common::GetToken(zeilen[2], '|', 0);
    d.laenge = common::GetToken(zeilen[2], '|', 1);
    d.querschnitt = common::GetToken(zeilen[2], '|', 2);
    d.durchmesser = false;
    auto spalte = [&d, &zeilen](std::size_t zeile, int erste, int zelle) {
        for (int i = erste; i < kWdZeilen; ++i)
            d.zeilen[idx(i)][idx(zelle)] = common::GetToken(zeilen[zeile], '|', i - erste);
    };
    if (d.veraenderlich) {
        std::size_t zeile = 3;
        for (int zelle : {kWdMinuten, kWdSekunden, kWdH1, kWdH2, kWdTemperatur})
            spalte(zeile++, 0, zelle);
    } else {
        d.zeilen[0][kWdDatum] = common::GetToken(zeilen[3], '|', 0);
        d.zeilen[0][kWdUhrzeit] = common::GetToken(zeilen[3], '|', 1);
        std::size_t zeile = 4;
        for (int zelle : {kWdDatum, kWdUhrzeit, kWdTemperatur, kWdVolumen})
            spalte(zeile++, 1, zelle);
    }
}

WdAchsen LadeWdAchsen(std::string_view speziell)
{
    WdAchsen a;
    a.manuell = common::GetDatenWert(speziell, 2, 30) == "1";
    a.xVon = common::GetDatenWert(speziell, 2, 31);
    a.xBis = common::GetDatenWert(speziell, 2, 32);
    a.yVon = common::GetDatenWert(speziell, 2, 33);
    a.yBis = common::GetDatenWert(speziell, 2, 34);
    return a;
}

std::string WdAchsenPruefen(WdAchsen& a)
{
    a.xVon = common::NormalizeZahl(a.xVon, 1);
    a.xBis = common::NormalizeZahl(a.xBis, 1);
    a.yVon = common::FormatExp2Short(common::ParseDouble(a.yVon));
    a.yBis = common::FormatExp2Short(common::ParseDouble(a.yBis));
    if (!a.manuell)
        return {};
    const double xVon = common::ParseDouble(a.xVon);
    const double xBis = common::ParseDouble(a.xBis);
    if (!(xVon >= -0.00001 && xBis <= 200.0 && xBis - xVon >= 0.02))
        return base::kXAchsenWerteUnzulaessig;
    const double yVon = common::ParseDouble(a.yVon);
    const double yBis = common::ParseDouble(a.yBis);
    if (!(yVon >= 1e-10 && yBis <= 1.0 && yBis - yVon >= 1e-11))
        return base::kYAchsenWerteUnzulaessig;
    return {};
}

std::string WdAchseLinear(double minimum, double maximum, bool runden, bool zeitachse)
{
    if (!(maximum >= minimum) || !std::isfinite(minimum) || !std::isfinite(maximum)) {
        minimum = 0.0;
        maximum = 80.0;
    }
    if (runden) {
        const double bereich = maximum - minimum;
        if (bereich < 1.0) {
            maximum = std::trunc((maximum + 0.0999) / 0.1) * 0.1;
            minimum = std::trunc((minimum + 0.0001) / 0.1) * 0.1;
        } else if (bereich < 10.0) {
            maximum = std::trunc(maximum + 0.9999);
            minimum = std::trunc(minimum + 0.0001);
        } else {
            maximum = std::trunc((maximum + 9.9999) / 10.0) * 10.0;
            minimum = std::trunc((minimum + 0.0001) / 10.0) * 10.0;
        }
    }
    const double bereich = maximum - minimum;
    const double schritt = bereich <= 0.10001   ? 0.02
                           : bereich <= 0.20001 ? 0.05
                           : bereich <= 0.5     ? 0.1
                           : bereich <= 1.0     ? 0.2
                           : bereich <= 2.0     ? 0.5
                           : bereich <= 5.0     ? 1.0
                           : bereich <= 10.0    ? 2.0
                           : bereich <= 20.0    ? 5.0
                                                : 10.0;
    std::vector<std::string> marken;
    for (std::size_t i = 0; marken.size() < kMaxMarken; ++i) {
        const double wert = minimum + static_cast<double>(i) * schritt;
        // A sum of steps just below zero is still the label 0.
        marken.push_back(common::FormatErgebnis(wert, zeitachse ? 2 : 0));
        // A label that reaches the maximum but for the binary rounding of the sum ends the axis.
        if (i >= 2 && wert >= maximum - schritt * 1e-9)
            break;
    }
    return common::JoinTokens(marken, '@');
}

std::string WdAchseLog(double minimum, double maximum, bool runden)
{
    // A logarithmic axis needs a positive range; anything else gets the full default range.
    if (minimum > maximum || !(minimum > 0.0) || !std::isfinite(minimum) || !std::isfinite(maximum)) {
        minimum = 1e-10;
        maximum = 1.0;
    }
    if (runden) {
        const double gerundet = std::pow(10.0, std::trunc(std::log10(minimum) - 0.9));
        // Truncating toward zero lifts a minimum just below a power of ten (9.5e-9 to 1e-8) above
        // the smallest value, whose point would then lie below the chart; one decade lower holds it.
        minimum = gerundet > minimum * (1.0 + 1e-9) ? gerundet / 10.0 : gerundet;
    }
    const double spanne = std::trunc(std::log10(maximum) - std::log10(minimum) + 0.000001);
    int dekaden = spanne > 1000.0 ? 200 : static_cast<int>(spanne) / 5;
    if (dekaden < 1)
        dekaden = 1;
    std::vector<std::string> marken{common::FormatExp2Short(minimum)};
    for (int k = 1; marken.size() < 10; ++k) {
        const double wert = std::pow(10.0, std::log10(minimum) + k * dekaden);
        marken.push_back(common::FormatExp2Short(wert));
        if (marken.size() >= 3 && wert >= maximum * (1.0 - 1e-12))
            break;
    }
    return common::JoinTokens(marken, '@');
}

WdGrafik WasserdlkbGrafik(const std::array<WdZeile, kWdZeilen>& zeilen, bool veraenderlich, const WdAchsen& achsen)
{
    WdGrafik g;
    double xMin = 999999999.0, yMin = 999999999.0, xMax = -999999999.0, yMax = -999999999.0;
    std::vector<std::string> xs, ys;
    for (int i = veraenderlich ? 0 : 1; i < kWdZeilen; ++i) {
        const WdZeile& z = zeilen[idx(i)];
        const std::string x = veraenderlich ? std::to_string(i + 1) : z[kWdAbsolut];
        const std::string& y = z[kWdK10];
        if (x.empty() || y.empty())
            continue;
        const double xv = common::ParseDouble(x);
        const double yv = common::ParseDouble(y);
        xMin = std::min(xMin, xv);
        xMax = std::max(xMax, xv);
        yMin = std::min(yMin, yv);
        yMax = std::max(yMax, yv);
        xs.push_back(x);
        ys.push_back(y);
    }
    g[2] = common::JoinTokens(xs, '@');
    g[3] = common::JoinTokens(ys, '@');
    g[4] = veraenderlich ? "0" : "1";
    const bool zeitachse = !veraenderlich;
    if (achsen.manuell) {
        g[0] = WdAchseLinear(common::ParseDouble(achsen.xVon), common::ParseDouble(achsen.xBis), false, zeitachse);
        g[1] = WdAchseLog(common::ParseDouble(achsen.yVon), common::ParseDouble(achsen.yBis), false);
    } else {
        g[0] = WdAchseLinear(xMin, xMax, true, zeitachse);
        g[1] = WdAchseLog(yMin, yMax, true);
    }
    return g;
}

WdGrafik WasserdlkbGrafikAusDaten(std::string_view speziell, bool veraenderlich)
{
    std::array<WdZeile, kWdZeilen> zeilen;
    for (int i = 0; i < kWdZeilen; ++i)
        for (int k = 0; k < kWdZellen; ++k)
            zeilen[idx(i)][idx(k)] = common::GetDatenUnterwert(speziell, 4, 11 + i, k);
    return WasserdlkbGrafik(zeilen, veraenderlich, LadeWdAchsen(speziell));
}

std::string WasserdlkbGrafikText(const WdGrafik& g)
{
    return g[0] + "|" + g[1] + "|" + g[2] + "|" + g[3] + "|" + g[4];
}

} // namespace pages::classification
