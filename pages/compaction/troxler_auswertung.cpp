/*
 * Turns the gauge readings of each column into means and a derived third quantity, and carries the
 * page's data to and from the test object and the clipboard. Loading and pasting fill in readings
 * but no results, so CalcTroxlerDichte has to follow them. It also has to run before
 * SpeichereTroxler and TroxlerGradEingang, which take the results as they stand in the column. The
 * mode decides what the upper and lower readings mean, and TroxlerModus maps every mode number
 * used here to one of the three known ones.
 */
#include "pages/compaction/troxler_auswertung.h"

#include "common/feld_strings.h"
#include "common/text_helpers.h"
#include "pages/base/zwischenablage.h"
#include "renderer/troxler_seite.h"
#include "testobjects/virt_versuch.h"

#include <cmath>
#include <optional>

namespace pages::compaction {

namespace {

using Wert = std::optional<double>;

// The field 2 items of the gauge page.
enum Feld2Item : int {
    kF2Station = 0,
    kF2Schicht = 1,
    kF2Lage = 2,
    // The upper readings take items 3 to 5 and the lower ones 6 to 8. Items 0 to 8 hold one
    // subvalue per column, items 20 to 24 a single value for the whole page. Stored tests are read
    // by these positions, so they must not shift.
    kF2Oben1 = 3,
    kF2Unten1 = 6,
    kF2Sonde = 20, // 20 to 23: the gauge
    kF2Modus = 24,
};

// Empty text stands for "no value"; an infinite or NaN result is treated the same way and so never
// reaches a field as text.
std::string text3(Wert v)
{
    return v && std::isfinite(*v) ? common::FormatDouble(*v, 3) : std::string();
}

// The mean of the filled readings, "%.3f"; empty when none is filled.
std::string mittel(const std::array<std::string, 3>& werte)
{
    double summe = 0.0;
    int anzahl = 0;
    for (const std::string& t : werte) {
        // An empty reading is left out of the count rather than taken as zero: "2.000", "" and
        // "2.200" give 4.2 / 2 = "2.100".
        if (t.empty())
            continue;
        summe += common::ParseDouble(t);
        ++anzahl;
    }
    return anzahl ? text3(summe / anzahl) : std::string();
}

// A zero denominator gives no value instead of infinity, and text3 turns that into an empty field.
Wert teile(double zaehler, double nenner)
{
    return nenner == 0.0 ? Wert() : Wert(zaehler / nenner);
}

// One clipboard line: reading r (0 to 2) of one group across all columns, with bars only between
// the columns.
std::string zeile(const std::array<TroxlerSpalte, kVerdichtungSpalten>& spalten, bool oben, int r)
{
    std::string z;
    for (std::size_t k = 0; k < spalten.size(); ++k)
        z += (k ? "|" : "") +
             base::ZwischenablageWert((oben ? spalten[k].oben : spalten[k].unten)[static_cast<std::size_t>(r)]);
    return z;
}

} // namespace

// This function hides the enum of the same name, so the type can only be written as "enum
// TroxlerModus".
int TroxlerModus(int wert)
{
    return wert == kModusWF || wert == kModusFT ? wert : kModusWT;
}

std::string TroxlerModusKuerzel(int modus)
{
    switch (TroxlerModus(modus)) {
    case kModusWF:
        return "WF";
    case kModusFT:
        return "FT";
    default:
        return "WT";
    }
}

// Water content is a fraction, not a percentage: moist density = (1 + w) * dry density. With w =
// 0.100 and a dry density of 2.000, WT derives 2.200; WF gets 2.000 back from 2.200 / 1.1, and FT
// gets 0.100 from 2.200 / 2.000 - 1.
void CalcTroxlerDichte(TroxlerSpalten& spalten, int modus)
{
    modus = TroxlerModus(modus);
    for (TroxlerSpalte& s : spalten) {
        // The normalized text replaces the reading in the column, so the means are formed from the
        // same values that are stored afterwards.
        for (auto* gruppe : {&s.oben, &s.unten})
            for (std::string& t : *gruppe)
                t = common::NormalizeZahl(t, 3);
        const std::string oben = mittel(s.oben);
        const std::string unten = mittel(s.unten);
        const bool beide = !oben.empty() && !unten.empty();
        // Parsed from the rounded means, not the exact ones, so the derived value agrees with the
        // means shown: readings 0.100, 0.100 and 0.101 count as 0.100. If either mean is empty,
        // beide keeps a and b from being used.
        const double a = common::ParseDouble(oben);
        const double b = common::ParseDouble(unten);
        // Each branch sets all three results, so nothing from a previously chosen mode stays
        // behind.
        switch (modus) {
        case kModusWF:
            s.wassergehalt = oben;
            s.feuchtdichte = unten;
            s.trockendichte = beide ? text3(teile(b, 1.0 + a)) : std::string();
            break;
        case kModusFT:
            s.feuchtdichte = oben;
            s.trockendichte = unten;
            // Tests whether a quotient exists, not its value. A missing mean or a dry density of
            // zero clears the water content.
            if (const Wert q = beide ? teile(a, b) : Wert())
                s.wassergehalt = text3(*q - 1.0);
            else
                s.wassergehalt.clear();
            break;
        default:
            s.wassergehalt = oben;
            s.trockendichte = unten;
            s.feuchtdichte = beide ? text3((1.0 + a) * b) : std::string();
            break;
        }
    }
}

// Passes the water content both as text and as number; only the text still tells an empty value
// from 0.000.
GradEingang TroxlerGradEingang(const TroxlerSpalte& s)
{
    GradEingang e;
    e.wassergehalt = s.wassergehalt;
    e.w = common::ParseDouble(s.wassergehalt);
    e.trockendichte = s.trockendichte;
    return e;
}

void LadeTroxler(const testobjects::CVirtVersuch& v, TroxlerSpalten& spalten, TroxlerGeraet& geraet, int& modus,
                 int vorgabe)
{
    for (int k = 0; k < kVerdichtungSpalten; ++k) {
        TroxlerSpalte& s = spalten[static_cast<std::size_t>(k)];
        const auto wert = [&v, k](int item) { return v.GetSpeziellUnterwert(2, item, k); };
        // Station and layer are converted here and, in the other direction, in SpeichereTroxler;
        // the two must stay paired. lage is stored unchanged.
        s.station = OhneCrlfMarke(wert(kF2Station));
        s.schicht = OhneCrlfMarke(wert(kF2Schicht));
        s.lage = wert(kF2Lage);
        for (int r = 0; r < 3; ++r) {
            s.oben[static_cast<std::size_t>(r)] = wert(kF2Oben1 + r);
            s.unten[static_cast<std::size_t>(r)] = wert(kF2Unten1 + r);
        }
    }
    for (int i = 0; i < 4; ++i)
        geraet[static_cast<std::size_t>(i)] = v.GetSpeziellWert(2, kF2Sonde + i);
    const std::string gespeichert = v.GetSpeziellWert(2, kF2Modus);
    // vorgabe applies only to an empty item. A stored "2" gives FT, while a stored but unknown
    // number gives WT, whatever vorgabe is.
    modus = TroxlerModus(gespeichert.empty() ? vorgabe : common::leadingInt(gespeichert));
}

// Writes the inputs twice: to field 2, which LadeTroxler reads back, and to the print field, which
// also receives the three results.
void SpeichereTroxler(testobjects::CVirtVersuch& v, const TroxlerSpalten& spalten, const TroxlerGeraet& geraet,
                      int modus)
{
    using namespace renderer;
    for (int k = 0; k < kVerdichtungSpalten; ++k) {
        const TroxlerSpalte& s = spalten[static_cast<std::size_t>(k)];
        // The tables below hold pointers, so the converted texts have to live in locals until both
        // loops are done.
        const std::string station = MitCrlfMarke(s.station);
        const std::string schicht = MitCrlfMarke(s.schicht);
        const std::pair<int, const std::string*> feld2[] = {
            {kF2Station, &station},   {kF2Schicht, &schicht},       {kF2Lage, &s.lage},
            {kF2Oben1, &s.oben[0]},   {kF2Oben1 + 1, &s.oben[1]},   {kF2Oben1 + 2, &s.oben[2]},
            {kF2Unten1, &s.unten[0]}, {kF2Unten1 + 1, &s.unten[1]}, {kF2Unten1 + 2, &s.unten[2]},
        };
        for (const auto& [item, t] : feld2)
            v.SetSpeziellUnterwert(2, item, k, *t);
        // The print field has its own item numbering; its items must not be mixed with the kF2
        // ones.
        const std::pair<int, const std::string*> druck[] = {
            {kTDStation, &station},
            {kTDSchicht, &schicht},
            {kTDLage, &s.lage},
            {kTDOben1, &s.oben[0]},
            {kTDOben1 + 1, &s.oben[1]},
            {kTDOben1 + 2, &s.oben[2]},
            {kTDWassergehalt, &s.wassergehalt},
            {kTDUnten1, &s.unten[0]},
            {kTDUnten1 + 1, &s.unten[1]},
            {kTDUnten1 + 2, &s.unten[2]},
            {kTDTrockendichte, &s.trockendichte},
            {kTDFeuchtdichte, &s.feuchtdichte},
        };
        for (const auto& [item, t] : druck)
            v.SetSpeziellUnterwert(kTroxlerDruckFeld, item, k, *t);
        v.SetStationSchichtLage(k, EinzeiligeStelle(s.station), EinzeiligeStelle(s.schicht), s.lage);
    }
    for (int i = 0; i < 4; ++i) {
        v.SetSpeziellWert(2, kF2Sonde + i, geraet[static_cast<std::size_t>(i)]);
        v.SetSpeziellWert(kTroxlerDruckFeld, kTDSonde + i, geraet[static_cast<std::size_t>(i)]);
    }
    // Normalized before writing, so both fields receive only 0, 1 or 2.
    const std::string m = common::FormatInt(TroxlerModus(modus));
    v.SetSpeziellWert(2, kF2Modus, m);
    v.SetSpeziellWert(kTroxlerDruckFeld, kTDModus, m);
}

std::vector<std::string> TroxlerZwischenablage(const TroxlerSpalten& spalten, const GradSpalten& grad, int modus)
{
    std::vector<std::string> zeilen{"1", TroxlerModusKuerzel(modus)};
    for (bool oben : {true, false})
        for (int r = 0; r < 3; ++r)
            zeilen.push_back(zeile(spalten, oben, r));
    for (auto feld : {&GradSpalte::korndichte, &GradSpalte::soll}) {
        std::string z;
        for (std::size_t k = 0; k < grad.size(); ++k)
            z += (k ? "|" : "") + base::ZwischenablageWert(grad[k].*feld);
        zeilen.push_back(z);
    }
    return zeilen;
}

void TroxlerEinfuegen(const std::vector<std::string>& zeilen, TroxlerSpalten& spalten, GradSpalten& grad)
{
    // Takes line numbers counted from 1 and hides the function of the same name above. A line
    // beyond the end reads as empty, so short input causes no access out of range.
    const auto zeile = [&zeilen](int nummer) {
        return nummer - 1 < static_cast<int>(zeilen.size()) ? zeilen[static_cast<std::size_t>(nummer - 1)]
                                                            : std::string();
    };
    for (int k = 0; k < kVerdichtungSpalten; ++k) {
        TroxlerSpalte& s = spalten[static_cast<std::size_t>(k)];
        for (int r = 0; r < 3; ++r) {
            s.oben[static_cast<std::size_t>(r)] = common::GetToken(zeile(3 + r), '|', k);
            s.unten[static_cast<std::size_t>(r)] = common::GetToken(zeile(6 + r), '|', k);
        }
        grad[static_cast<std::size_t>(k)].korndichte = common::GetToken(zeile(9), '|', k);
        grad[static_cast<std::size_t>(k)].soll = common::GetToken(zeile(10), '|', k);
    }
}

} // namespace pages::compaction
