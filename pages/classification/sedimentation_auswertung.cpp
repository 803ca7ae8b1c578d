/*
 * Evaluates a hydrometer sedimentation test and moves its values between the protocol data, the
 * clipboard lines and the combined grading curve. LadeSedimentation fills the header values and
 * reading rows, CalcSedimentationWerte normalises the inputs in place and derives the result
 * cells, and SpeichereSedimentation writes both back. Pasting and taking over a device record
 * change inputs only, so the calculation has to run after them. SedimentationUebernahme reads
 * stored results, not freshly calculated ones.
 */
#include "pages/classification/sedimentation_auswertung.h"

#include "common/feld_strings.h"
#include "common/text_helpers.h"
#include "pages/base/zwischenablage.h"

#include <cmath>
#include <string>

namespace pages::classification {

namespace {

// Decimals of the header values; -1 kept as typed.
constexpr std::array<int, kSedimentationKopfWerte> kKopfStellen{-1, 2, 2, 1, 1, -1, 1, 3, 2, 3};

// "%.Nf", empty when the value is not finite; the rounding noise of a zero reads "0.0".
std::string zahl(double wert, int stellen)
{
    return common::FormatErgebnis(wert, stellen);
}

// Rounded half away from zero to the decimals, as the value reads.
double gerundet(double wert, int stellen)
{
    const double r = common::ParseDouble(common::formatFixed(wert, stellen));
    // A small negative value is written as "-0.00"; returning a plain zero keeps the minus sign
    // out of later results.
    return r == 0.0 ? 0.0 : r;
}

std::size_t z(int i)
{
    return static_cast<std::size_t>(i);
}

} // namespace

double SedimentationViskositaet(double t)
{
    // At a temperature of 20 the divisor is 1.762, which gives about 0.00101.
    return 0.00178 / (1 + 0.0337 * t + 0.00022 * t * t);
}

double SedimentationWasserdichte(double t)
{
    // At a temperature of 20 u is 44.2 and the density about 0.99823.
    const double u = 2.31 * t - 2;
    return 1 / (1 + (u * u - 182) * 0.000001);
}

void CalcSedimentationWerte(SedimentationDaten& d)
{
    using common::ParseDouble;
    // The header texts are rounded before they are parsed, so the calculation uses the values the
    // user sees.
    for (int i = 0; i < kSedimentationKopfWerte; ++i)
        if (kKopfStellen[z(i)] >= 0)
            d.kopf[z(i)] = common::NormalizeZahl(d.kopf[z(i)], kKopfStellen[z(i)]);
    const double az = ParseDouble(d.kopf[kSeAz]);
    const double va = ParseDouble(d.kopf[kSeVA]);
    const double cm = ParseDouble(d.kopf[kSeCm]);
    const double h = ParseDouble(d.kopf[kSeH]);
    const double h0 = ParseDouble(d.kopf[kSeH0]);
    const double rhoS = ParseDouble(d.kopf[kSeKorndichte]);
    const double md = ParseDouble(d.kopf[kSeTrockenmasse]);

    for (auto& s : d.zeilen) {
        // The elapsed time; minutes of 60 and more carry into the hours, half a minute is kept.
        long long stunden = common::leadingInt(s[kSeStunden]);
        double minuten = ParseDouble(s[kSeMinuten]);
        // Beyond any test's duration (or not a number) the minutes count as none.
        if (!(std::fabs(minuten) < 1e7))
            minuten = 0;
        // 1 hour and 135 minutes become 3 hours and 15 minutes, that is 11700 seconds. The limit
        // above also keeps the number of turns small.
        while (minuten >= 60) {
            minuten -= 60;
            stunden += 1;
        }
        if (minuten > 0.4 && minuten < 0.6)
            minuten = 0.5;
        s[kSeMinuten] = zahl(minuten, minuten == 0.5 ? 1 : 0);
        s[kSeStunden] = stunden < 1 ? std::string() : std::to_string(stunden);
        const double sekunden = std::trunc((stunden * 60.0 + minuten) * 60.0);
        // A row without elapsed time shows empty minutes instead of a zero.
        if (sekunden == 0.0)
            s[kSeMinuten].clear();

        s[kSeAblesung] = common::NormalizeZahl(s[kSeAblesung], 1);
        s[kSeTemperatur] = common::NormalizeZahl(s[kSeTemperatur], 2);
        // Results are cleared before the checks that leave the row, so a row that has become
        // incomplete does not keep old ones.
        for (int k : {kSeR, kSeD, kSeCT, kSeRCT, kSeA})
            s[z(k)].clear();
        // The time is a divisor below, and without reading or temperature there is nothing to
        // evaluate.
        if (sekunden <= 0.0 || s[kSeAblesung].empty() || s[kSeTemperatur].empty())
            continue;

        const double r = ParseDouble(s[kSeAblesung]) + cm;
        const double t = ParseDouble(s[kSeTemperatur]);
        // Effective depth of the hydrometer's centre of buoyancy; the factor is 1 - 0.965 as the
        // machine computes it.
        const double hr = 0.145 / ((r / 1000 + 1) * (1 - 0.965)) + 0.5 * (h - va / az) + h0;
        const double dQuadrat =
            hr * SedimentationViskositaet(t) * 18.35 / (rhoS - SedimentationWasserdichte(t)) / sekunden;
        // A grain density below that of water gives a negative square and so no number, and a zero
        // divisor in the header values gives no finite one either; such a row stays without
        // results.
        const double durchmesser = std::sqrt(dQuadrat);
        if (!std::isfinite(durchmesser))
            continue;
        // Rounded before use, so the printed sum and the share rest on the printed correction. At
        // a temperature of 20 the formula gives about -0.0035, which becomes 0.00.
        const double ct = gerundet(0.00527588 * t * t - 0.03148703 * t - 1.484146513, 2);
        // With a grain density of 2.65, a dry mass of 50 and a corrected reading of 15 the share
        // is 48.18, rounded to one decimal and written as "48.20".
        const double a = rhoS / (rhoS - 1) * (100 / md) * (r + ct);
        s[kSeR] = zahl(r, 1);
        s[kSeD] = zahl(durchmesser, 4);
        s[kSeCT] = zahl(ct, 2);
        s[kSeRCT] = zahl(r + ct, 2);
        // A dry mass of zero empties only the share; the diameter and the corrected readings of
        // the row stay.
        s[kSeA] = std::isfinite(a) ? zahl(gerundet(a, 1), 2) : std::string();
    }
}

void LadeSedimentation(SedimentationDaten& d, std::string_view speziell, bool neuanlage)
{
    for (int i = 0; i < kSedimentationKopfWerte; ++i)
        d.kopf[z(i)] = common::GetDatenUnterwert(speziell, 2, 0, i);
    for (int r = 0; r < kSedimentationAblesungen; ++r) {
        // Item 0 holds the header values, so reading r lies in item r + 1.
        for (int c = 0; c < kSedimentationZellen; ++c)
            d.zeilen[z(r)][z(c)] = common::GetDatenUnterwert(speziell, 2, r + 1, c);
        d.zeilen[z(r)][kSeAtot].clear();
    }
    // A missing largest diameter gets a different default in a new protocol than in an existing
    // one.
    if (d.kopf[kSeDmax].empty())
        d.kopf[kSeDmax] = neuanlage ? kSeDmaxNeu : kSeDmaxAlt;
}

void SpeichereSedimentation(const SedimentationDaten& d, common::CVersuchData& v)
{
    // Both fields receive the same content; LadeSedimentation and SedimentationUebernahme read
    // field 2.
    for (int feld : {2, 4}) {
        for (int i = 0; i < kSedimentationKopfWerte; ++i)
            v.SetSpeziellUnterwert(feld, 0, i, d.kopf[z(i)]);
        for (int r = 0; r < kSedimentationAblesungen; ++r)
            for (int c = 0; c < kSedimentationZellen; ++c)
                v.SetSpeziellUnterwert(feld, r + 1, c, d.zeilen[z(r)][z(c)]);
    }
}

std::vector<std::string> SedimentationZwischenablage(const SedimentationDaten& d)
{
    // Builds seven lines: a "1", the header values, an empty line and four input columns. Each of
    // the last four holds one column across all readings, and derived values are left out.
    std::vector<std::string> zeilen{"1"};
    std::string kopf;
    for (int i = 0; i < kSedimentationKopfWerte; ++i)
        kopf += (i ? "|" : "") + base::ZwischenablageWert(d.kopf[z(i)]);
    zeilen.push_back(kopf);
    zeilen.emplace_back();
    for (int c : {kSeStunden, kSeMinuten, kSeAblesung, kSeTemperatur}) {
        std::string zeile;
        for (int r = 0; r < kSedimentationAblesungen; ++r)
            zeile += (r ? "|" : "") + base::ZwischenablageWert(d.zeilen[z(r)][z(c)]);
        zeilen.push_back(zeile);
    }
    return zeilen;
}

void SedimentationEinfuegen(SedimentationDaten& d, const std::vector<std::string>& zeilen)
{
    // Fewer lines than SedimentationZwischenablage writes leave the data untouched.
    if (zeilen.size() < 7)
        return;
    for (int i = 0; i < kSedimentationKopfWerte; ++i)
        d.kopf[z(i)] = common::GetToken(zeilen[1], '|', i);
    int zeile = 3;
    for (int c : {kSeStunden, kSeMinuten, kSeAblesung, kSeTemperatur}) {
        for (int r = 0; r < kSedimentationAblesungen; ++r)
            d.zeilen[z(r)][z(c)] = common::GetToken(zeilen[z(zeile)], '|', r);
        ++zeile;
    }
}

void SedimentationGeraet(SedimentationDaten& d, const std::string& datensatz)
{
    const std::string text = common::ReplaceTextCopy(datensatz, ",", ".");
    // The first part of the record is skipped, and header values behind kSeH0 keep what they had.
    for (int i = 0; i <= kSeH0; ++i)
        d.kopf[z(i)] = common::GetToken(text, '|', i + 1);
}

SedimentationsAuswahl SedimentationUebernahme(std::string_view speziell, const std::string& praefix,
                                              const std::string& protokollNr)
{
    SedimentationsAuswahl a;
    // The target arrays hold twelve rows, so kSedimentationAblesungen must not exceed that.
    for (int r = 0; r < kSedimentationAblesungen; ++r) {
        a.d[z(r)] = common::GetDatenUnterwert(speziell, 2, r + 1, kSeD);
        a.a[z(r)] = common::GetDatenUnterwert(speziell, 2, r + 1, kSeA);
    }
    a.groesstesKorn = common::GetDatenUnterwert(speziell, 2, 0, kSeDmax);
    // Uebernehmen makes this value the boundary grain size, so an empty one is replaced here, with
    // a default separate from those used when loading.
    if (a.groesstesKorn.empty())
        a.groesstesKorn = kSeDmaxFehlt;
    a.protokollNummer = praefix + "-" + protokollNr;
    return a;
}

} // namespace pages::classification
