/*
 * Joins the rows of a sedimentation protocol to the sieve curve by scaling each share with the
 * passing at the boundary grain size. Load fills the rows from the protocol data, Uebernehmen
 * replaces them with a chosen protocol and Loeschen empties them; none of the three computes atot,
 * which CalcKombination derives. Anwenden runs the whole sequence of scaling, sieve evaluation and
 * storing.
 */
#include "pages/classification/kornverteilung_kombination.h"

#include "common/feld_strings.h"
#include "common/text_helpers.h"

namespace pages::classification {

namespace {

constexpr int kFeldKurve = 5;
constexpr int kItemGrenze = 9;
constexpr int kItemDurchmesser = 10;
constexpr int kItemAnteile = 11;
constexpr int kItemGesamt = 12;

} // namespace

void Kornkombination::Load(const common::CVersuchData& daten)
{
    for (int i = 1; i <= kSedimentationsZeilen; ++i) {
        // Subvalue 0 of the items is kept for the values above the table, so row i of the data is
        // index i - 1 here.
        const auto k = static_cast<std::size_t>(i - 1);
        d[k] = daten.GetSpeziellUnterwert(kFeldKurve, kItemDurchmesser, i);
        a[k] = daten.GetSpeziellUnterwert(kFeldKurve, kItemAnteile, i);
        // The scaled share is not read back, since it depends on the boundary passing that
        // CalcKombination receives.
        atot[k].clear();
    }
    grenzkorn = daten.GetSpeziellUnterwert(kFeldKurve, kItemDurchmesser, 0);
    if (grenzkorn.empty()) {
        grenzkorn = kStandardGrenzkorn;
    }
    protokollNummer = daten.GetSpeziellUnterwert(kFeldKurve, kItemGrenze, 1);
}

void Kornkombination::CalcKombination(std::string& grenzDurchgang)
{
    const double f = common::ParseZahl(grenzDurchgang, 2);
    for (std::size_t k = 0; k < kSedimentationsZeilen; ++k) {
        d[k] = common::NormalizeZahl(d[k], 4);
        a[k] = common::NormalizeZahl(a[k], 2);
        atot[k].clear();
        // With a boundary passing of 40, a share of 25 becomes 10.00. An empty share or a passing
        // of zero leaves the scaled cell empty.
        if (!a[k].empty() && f != 0) {
            atot[k] = common::FormatDouble(f / 100 * common::ParseDouble(a[k]), 2);
        }
    }
    // Taken after ParseZahl has normalised the text, so the display matches what was calculated
    // with.
    grenzAnzeige = f != 0 ? grenzDurchgang : std::string();
}

void Kornkombination::Store(common::CVersuchData& daten, const std::string& grenzDurchgang) const
{
    daten.SetSpeziellUnterwert(kFeldKurve, kItemGrenze, 0, grenzDurchgang);
    // The boundary passing is stored twice: item 9 holds it beside the protocol number, item 12 at
    // the head of the scaled shares.
    daten.SetSpeziellUnterwert(kFeldKurve, kItemGesamt, 0, grenzDurchgang);
    daten.SetSpeziellUnterwert(kFeldKurve, kItemGrenze, 1, protokollNummer);
    daten.SetSpeziellUnterwert(kFeldKurve, kItemDurchmesser, 0, grenzkorn);
    daten.SetSpeziellUnterwert(kFeldKurve, kItemAnteile, 0, "");
    for (int i = 1; i <= kSedimentationsZeilen; ++i) {
        const auto k = static_cast<std::size_t>(i - 1);
        daten.SetSpeziellUnterwert(kFeldKurve, kItemDurchmesser, i, d[k]);
        daten.SetSpeziellUnterwert(kFeldKurve, kItemAnteile, i, a[k]);
        daten.SetSpeziellUnterwert(kFeldKurve, kItemGesamt, i, atot[k]);
    }
}

void Kornkombination::Uebernehmen(const SedimentationsAuswahl& auswahl)
{
    // The scaled shares still belong to the former rows until CalcKombination runs again.
    d = auswahl.d;
    a = auswahl.a;
    protokollNummer = auswahl.protokollNummer;
    grenzkorn = auswahl.groesstesKorn;
}

void Kornkombination::Loeschen()
{
    for (std::size_t k = 0; k < kSedimentationsZeilen; ++k) {
        d[k].clear();
        a[k].clear();
    }
    protokollNummer.clear();
    // Becomes empty rather than the default size; only Load puts the default in.
    grenzkorn.clear();
}

SiebAnzeige Kornkombination::Anwenden(Siebanalyse& sieb, common::CVersuchData& daten, const std::string& kurvenText)
{
    CalcKombination(sieb.grenzDurchgang);
    // This run is for the boundary passing at the new boundary size; what it would show
    // follows from the last run.
    sieb.CalcSieblinie(siebUmfeld(daten, kurvenText, grenzkorn));
    // The first scaling used the passing from before the new boundary size, so the rows are scaled
    // again with the interpolated one. Store has to follow this and come before the last
    // evaluation, whose surroundings are built from daten.
    CalcKombination(sieb.grenzDurchgang);
    Store(daten, sieb.grenzDurchgang);
    sieb.UpdateFeinanteilText(daten);
    return sieb.CalcSieblinie(siebUmfeld(daten, kurvenText, grenzkorn));
}

} // namespace pages::classification
