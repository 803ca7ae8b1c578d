/*
 * Turns the five input texts of a soil replacement page into a ratio, three nomogram statements
 * and a chart text, and moves them to and from the numbered fields of a test.
 * BerechneBodenaustausch rewrites the inputs in normalised form and derives the results from them.
 * It has to run after loading or taking over a reference and before saving, because saving copies
 * the results as they stand.
 */
#include "pages/compaction/bodenaustausch_auswertung.h"

#include "common/feld_strings.h"
#include "common/text_helpers.h"
#include "testobjects/nomogramm.h"

#include <cmath>

namespace pages::compaction {

namespace {

// The inputs below this count as missing in the nomogram routines.
constexpr double kNull = 1e-7;
// The largest subgrade Ev2 of the nomogram.
constexpr double kUnterlageMax = 120.0;

bool imNomogramm(double sollEv2OderDicke, double ev2Unterlage)
{
    return sollEv2OderDicke > kNull && ev2Unterlage > kNull && ev2Unterlage <= kUnterlageMax;
}

} // namespace

std::string AussageDickeNoetig(double sollEv2, double ev2Unterlage)
{
    int dicke = 0;
    if (!imNomogramm(sollEv2, ev2Unterlage) || !testobjects::CalcEinbaustaerke(sollEv2, ev2Unterlage, &dicke)) {
        return {};
    }
    return common::FormatInt(dicke < 0 ? 0 : dicke);
}

std::string AussageEv2Erwartet(double ev2Unterlage, double dicke)
{
    // The thickness takes the first parameter, which has a lower bound only, so no upper limit
    // applies to it here.
    if (!imNomogramm(dicke, ev2Unterlage)) {
        return {};
    }
    const int ev2 = testobjects::CalcEv2Soll(ev2Unterlage, dicke);
    // -999 is a marker and no modulus, so it must be caught before formatting.
    return ev2 == -999 ? std::string(">180") : common::FormatInt(ev2);
}

std::string AussageEv2Unterlage(double sollEv2, double dicke)
{
    if (!(sollEv2 > kNull && dicke > kNull)) {
        return {};
    }
    const int ev2 = testobjects::CalcEv2Unterlage(sollEv2, dicke);
    if (ev2 == -1) {
        return "0";
    }
    // 0 is both the subgrade Ev2 1 - 1 and "none up to 120": only the first has the thickness
    // exceed the one needed on a subgrade Ev2 of 1.
    if (ev2 == 0 && !(dicke > std::trunc(testobjects::BodenaustauschRelation(sollEv2, 1.0) + 0.5))) {
        return ">120";
    }
    // A 0 that gets here is a real result. If 40 cm are needed on a subgrade Ev2 of 1, a returned
    // 0 reads "0" for 45 cm planned, but ">120" for 40 cm.
    return common::FormatInt(ev2);
}

void BerechneBodenaustausch(BodenaustauschDaten& daten)
{
    // Cleared first, so that a result does not outlive an input that has since been emptied.
    daten.dickeNoetig.clear();
    daten.ev2Erwartet.clear();
    daten.ev2Unterlage.clear();
    daten.verhaeltnis.clear();
    daten.ev1 = common::NormalizeZahl(daten.ev1, 1);
    daten.ev2 = common::NormalizeZahl(daten.ev2, 1);
    daten.sollEv2 = common::NormalizeZahl(daten.sollEv2, 0);
    daten.dicke = common::NormalizeZahl(daten.dicke, 0);
    // Parsed from the normalised texts, so the results agree with the inputs as shown.
    const double ev1 = common::ParseDouble(daten.ev1);
    const double ev2 = common::ParseDouble(daten.ev2);
    const double soll = common::ParseDouble(daten.sollEv2);
    const double dicke = common::ParseDouble(daten.dicke);
    if (!daten.ev1.empty() && !daten.ev2.empty() && ev1 > 1e-4) {
        daten.verhaeltnis = common::FormatDouble(ev2 / ev1, 2);
    }
    if (!daten.sollEv2.empty() && !daten.ev2.empty()) {
        daten.dickeNoetig = AussageDickeNoetig(soll, ev2);
    }
    if (!daten.ev2.empty() && !daten.dicke.empty()) {
        daten.ev2Erwartet = AussageEv2Erwartet(ev2, dicke);
    }
    if (!daten.sollEv2.empty() && !daten.dicke.empty()) {
        daten.ev2Unterlage = AussageEv2Unterlage(soll, dicke);
    }
    // The two empty leading parts keep Ev2 and thickness at positions 2 and 3: 45.0 and 30 give
    // "||45.0|30", which saving splits into items 0 to 3 of field 5.
    daten.grafik = "||" + daten.ev2 + "|" + daten.dicke;
}

void LadeBodenaustausch(const common::CVersuchData& versuch, BodenaustauschDaten& daten)
{
    daten.referenz = versuch.GetSpeziellWert(2, 0);
    daten.ev1 = versuch.GetSpeziellWert(2, 1);
    daten.ev2 = versuch.GetSpeziellWert(2, 2);
    daten.sollEv2 = versuch.GetSpeziellWert(2, 3);
    daten.dicke = versuch.GetSpeziellWert(2, 4);
}

void SpeichereBodenaustausch(const BodenaustauschDaten& daten, common::CVersuchData& versuch)
{
    // The order fixes the item numbers and must match the one LadeBodenaustausch reads from field
    // 2.
    const std::string* eingaben[] = {&daten.referenz, &daten.ev1, &daten.ev2, &daten.sollEv2, &daten.dicke};
    for (int i = 0; i < 5; ++i) {
        versuch.SetSpeziellWert(2, i, *eingaben[i]);
        versuch.SetSpeziellWert(4, i, *eingaben[i]);
    }
    versuch.SetSpeziellWert(4, kBaVerhaeltnisItem, daten.verhaeltnis);
    versuch.SetSpeziellWert(4, kBaDickeNoetigItem, daten.dickeNoetig);
    versuch.SetSpeziellWert(4, kBaEv2ErwartetItem, daten.ev2Erwartet);
    versuch.SetSpeziellWert(4, kBaEv2UnterlageItem, daten.ev2Unterlage);
    for (int i = 0; i < 4; ++i) {
        versuch.SetSpeziellWertListe(5, i, common::GetToken(daten.grafik, '|', i));
    }
}

void UebernimmBezugsplattendruck(BodenaustauschDaten& daten, std::string_view protNr, std::string_view werte)
{
    daten.referenz = std::string(protNr);
    if (!protNr.empty()) {
        daten.ev1 = common::GetToken(werte, '|', 0);
        daten.ev2 = common::GetToken(werte, '|', 1);
    }
}

} // namespace pages::compaction
