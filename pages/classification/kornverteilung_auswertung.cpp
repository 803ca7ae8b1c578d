/*
 * Turns the typed masses of a sieve analysis into residues, passing values, band deviations, a
 * curve text and eighteen results, and moves all of it to and from the protocol. Load() fills the
 * input texts, CalcSieblinie() derives everything else from them in place, and Store() writes
 * inputs and derived texts as they then stand, so an evaluation has to come between a change and
 * Store(). Numbers live as texts in the rows, where an empty text means no value and differs from
 * "0.0". The band functions set the row limits that the next evaluation compares with.
 */
#include "pages/classification/kornverteilung_auswertung.h"

#include "common/feld_strings.h"
#include "common/listen.h"
#include "common/text_helpers.h"
#include "pages/base/zwischenablage.h"
#include "pages/classification/kornverteilung_baender.h"
#include "platform/core/cp1252_literal.h"
#include "renderer/kornverteilung_seite.h"

#include <cmath>
#include <map>

namespace pages::classification {

namespace {

// Field 2 of daten_speziell, the page's own record.
constexpr int kFeldEigen = 2;
constexpr int kItemWeiten = 0;
// Items 1 and 2 are read only from version 1 records, which have one mass column and one pan mass.
// Other versions use items 13 to 15 for the masses and 16 to 18 for the pan.
constexpr int kItemMassenV1 = 1;
constexpr int kItemSchaleV1 = 2;
constexpr int kItemEinwaage = 3;
constexpr int kItemSchalenModus = 4;
constexpr int kItemArbeitsweise = 5;
constexpr int kItemDruckFlags = 6;
constexpr int kItemBandName = 7;
constexpr int kItemBandUnten = 8;
constexpr int kItemBandOben = 9;
constexpr int kItemMinima = 10;
constexpr int kItemMaxima = 11;
constexpr int kItemBandZeile = 12;
constexpr int kItemMasse1 = 13;
constexpr int kItemSchale1 = 16;
// Field 4, the print table; field 5 the grading-curve text.
constexpr int kFeldDruck = renderer::kKornverteilungDruckFeld;
constexpr int kFeldKurve = renderer::kKornverteilungGrafikFeld;
constexpr int kItemSedNummer = 9;

constexpr const char* kFeinanteil = "Anteil < 0.063";

// A reference mass at or below this gives no shares.
constexpr double kMindestBezug = 0.001;

// The index in this table is the result number k used by kennwertWert(), KennwertText(),
// ergebnisse, druckFlags and the print table. The print flags are stored under it too, so a
// changed order would attach flags of existing protocols to other results.
const std::array<Kennwert, kKennwerte> kKennwertTabelle{{
    {"Tonanteil (0 - 0,002 mm)", "T", "[%]"},
    {kFeinanteil, "", "[%]"},
    {"Schluffant. (0,002 - 0,063 mm)", "U", "[%]"},
    {"Sandanteil (0,063 - 2 mm)", "S", "[%]"},
    {"Kiesanteil (2 - 63 mm)", "G", "[%]"},
    {"Steinanteil (> 63 mm)", "X", "[%]"},
    {cp1252<"Ungleichförmigkeitsgrad">, "U", "[-]"},
    {cp1252<"Krümmungszahl">, "Cc", "[-]"},
    {"K-Wert nach Beyer", "k", "[m/s]"},
    {"K-Wert nach Hazen", "k", "[m/s]"},
    {"Siebweite bei 10% Durchgang", "d10", "[mm]"},
    {"Siebweite bei 15% Durchgang", "d15", "[mm]"},
    {"Siebweite bei 17% Durchgang", "d17", "[mm]"},
    {"Siebweite bei 30% Durchgang", "d30", "[mm]"},
    {"Siebweite bei 50% Durchgang", "d50", "[mm]"},
    {"Siebweite bei 60% Durchgang", "d60", "[mm]"},
    {"Siebweite bei 85% Durchgang", "d85", "[mm]"},
    {"Scherwinkel Lang & Huder", "<fs>j<fn><t>o", cp1252<"[°]">},
}};

// Screen positions top-down: U first, the d-values, the fractions, the angle, Cc and k.
constexpr std::array<int, kKennwerte> kPositionen{6, 10, 11, 12, 13, 14, 15, 16, 1, 0, 2, 3, 4, 5, 17, 7, 8, 9};

// Every mass, total, residue and passing is a text with one decimal. Their sums and
// differences are formed in tenths, which are whole numbers, so that a difference that is
// zero is "0.0" and never "-0.0" from the rounding of binary fractions.
double zehntel(const std::string& text)
{
    // Rounding removes the binary remainder of the product: "12.3" becomes exactly 123, and sums
    // of such values stay exact.
    return std::round(common::ParseDouble(text) * 10);
}

// A result that is no finite number (masses beyond any scale) is shown as no value.
std::string zahl(double wert, int stellen)
{
    return common::FormatErgebnis(wert, stellen);
}

std::string ausZehnteln(double z)
{
    return zahl(z / 10, 1);
}

// Takes "0.0", "-0.0" and "+0.0" as zero; the signed forms arise when a tiny deviation is
// formatted with one decimal.
bool istNull(const std::string& text)
{
    const std::string ohneVorzeichen = !text.empty() && (text[0] == '-' || text[0] == '+') ? text.substr(1) : text;
    return ohneVorzeichen == "0.0";
}

std::string trim(const std::string& text)
{
    const auto a = text.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) {
        return {};
    }
    return text.substr(a, text.find_last_not_of(" \t\r\n") - a + 1);
}

// The page shows "[mm]", the print table gets "mm".
std::string ohneKlammern(const char* einheit)
{
    std::string s(einheit);
    std::erase(s, '[');
    std::erase(s, ']');
    return s;
}

// The cases follow the order of kKennwertTabelle; the default branch stands for result 17, the
// angle.
double kennwertWert(int k, const testobjects::KORNKENNWERTE& e)
{
    switch (k) {
    case 0:
        return e.tonanteil;
    case 1:
        return e.p0063;
    case 2:
        return e.schluffanteil;
    case 3:
        return e.sandanteil;
    case 4:
        return e.kiesanteil;
    case 5:
        return e.steinanteil;
    case 6:
        return e.U;
    case 7:
        return e.Cc;
    case 8:
        return e.kBeyer;
    case 9:
        return e.kHazen;
    case 10:
        return e.d10;
    case 11:
        return e.d15;
    case 12:
        return e.d17;
    case 13:
        return e.d30;
    case 14:
        return e.d50;
    case 15:
        return e.d60;
    case 16:
        return e.d85;
    default:
        return e.langHuder;
    }
}

} // namespace

const std::array<Kennwert, kKennwerte>& kennwerte()
{
    return kKennwertTabelle;
}

// The position must lie in 0 to 17. Position 0 gives result 6 and position 8 gives result 1.
int kennwertAnPosition(int position)
{
    return kPositionen[static_cast<std::size_t>(position)];
}

SiebUmfeld siebUmfeld(const common::CVersuchData& daten, std::string kurvenText, std::string grenzkorn)
{
    SiebUmfeld u;
    u.kurvenText = std::move(kurvenText);
    u.bandZeile = daten.GetSpeziellWert(kFeldEigen, kItemBandZeile);
    for (int i = 0; i < 4; ++i) {
        // Items 9 to 12 of field 5 are carried along so that the new curve text can end with them
        // unchanged; without them Store(), which replaces the whole field, would lose the
        // sedimentation values.
        u.sedimentation[static_cast<std::size_t>(i)] = daten.GetSpeziellWert(kFeldKurve, kItemSedNummer + i);
    }
    u.grenzkorn = std::move(grenzkorn);
    return u;
}

Siebanalyse::Siebanalyse() = default;

namespace {

// What the walk over the rows finds, as row indices (-1 for none).
struct SiebRahmen {
    int oben = -1;          // T, the top sieve
    int leer = -1;          // E, one below the finest row without a total
    int groessteZeile = -1; // M, the row with the largest total
};

// The masses of every row normalised and completed, and the row totals, from the coarsest sieve
// down.
SiebRahmen summiereZeilen(std::array<SiebZeile, kSiebe>& zeilen)
{
    SiebRahmen rahmen;
    double groessteSumme = 0;
    // The walk must go downwards because each row looks at the already completed row above it.
    // That lets a "0.0" run from the coarsest weighed sieve to the finest, and lets the whole run
    // disappear again once the mass that started it is deleted.
    for (int r = kSiebe - 1; r >= 0; --r) {
        SiebZeile& z = zeilen[static_cast<std::size_t>(r)];
        for (std::string& m : z.masse) {
            m = common::NormalizeZahl(m, 1);
        }
        // A row without a size loses its typed masses. The filling below can still give it "0.0"
        // when the row above has a mass, so the chain to the finer rows is not interrupted.
        if (z.weite.empty()) {
            for (std::string& m : z.masse) {
                m.clear();
            }
        }
        // A mass typed on a coarse sieve fills "0.0" into the empty cells of its column below
        // it; a zero with nothing above it goes. The two coarsest rows are left as typed.
        if (r <= kSiebe - 3) {
            const SiebZeile& darueber = zeilen[static_cast<std::size_t>(r + 1)];
            for (std::size_t c = 0; c < kMassen; ++c) {
                if (z.masse[c].starts_with("0.0") && darueber.masse[c].empty()) {
                    z.masse[c].clear();
                } else if (z.masse[c].empty() && !darueber.masse[c].empty()) {
                    z.masse[c] = "0.0";
                }
            }
        }
        // Keeps a row that was not weighed apart from one weighed as zero: three empty cells give
        // an empty total, a single "0.0" gives "0.0". The notice about the top sieve and the
        // clearing of the upper rows depend on that difference.
        bool gewogen = false;
        double summeZ = 0;
        for (const std::string& m : z.masse) {
            gewogen = gewogen || !m.empty();
            summeZ += zehntel(m);
        }
        z.summe = gewogen ? ausZehnteln(summeZ) : std::string();
        if (rahmen.oben == -1 && !z.weite.empty()) {
            rahmen.oben = r;
        }
        // Overwritten at each further empty row, so the finest one decides in the end.
        if (z.summe.empty()) {
            rahmen.leer = r - 1;
        }
        const double summe = common::ParseDouble(z.summe);
        // With equal totals the coarser row wins. Without a total above zero groessteZeile stays
        // -1, and an unsized row can never be chosen because its total is empty or zero.
        if (summe > groessteSumme) {
            groessteSumme = summe;
            rahmen.groessteZeile = r;
        }
    }
    return rahmen;
}

// Residues and passing of every row; the rounding remainder goes to the row with the largest
// total so that pan share and residues add up to 100.0. Without a reference mass no residue was
// computed, and none is shown.
void berechneDurchgaenge(std::array<SiebZeile, kSiebe>& zeilen, const std::string& schaleAnteil, bool anteile,
                         double bezug, int groessteZeile)
{
    // Counts in tenths of a percent what is left of 100.0 after the pan share and all rounded
    // residues. Three sieves with 100 g each and an empty pan give 33.3 three times, so 1000 - 999
    // = 1 remains and the coarsest of the three becomes 33.4.
    double restZ = 1000 - zehntel(schaleAnteil);
    for (SiebZeile& z : zeilen) {
        z.rueckstand.clear();
        if (anteile && !z.weite.empty()) {
            z.rueckstand = zahl(common::ParseDouble(z.summe) * (100 / bezug), 1);
            restZ -= zehntel(z.rueckstand);
        }
    }
    if (groessteZeile >= 0 && anteile) {
        SiebZeile& m = zeilen[static_cast<std::size_t>(groessteZeile)];
        m.rueckstand = ausZehnteln(zehntel(m.rueckstand) + restZ);
    }

    // What passes the finest sieve is what lies in the pan. From there each row adds the residue
    // of the row below, so the loop must run upwards: a pan share of 10.0 and a residue of 20.0 in
    // row 0 give row 1 a passing of 30.0.
    zeilen[0].durchgang = schaleAnteil;
    for (int r = 1; r < kSiebe; ++r) {
        SiebZeile& z = zeilen[static_cast<std::size_t>(r)];
        const SiebZeile& darunter = zeilen[static_cast<std::size_t>(r - 1)];
        z.durchgang.clear();
        if (anteile && !z.weite.empty()) {
            z.durchgang = ausZehnteln(zehntel(darunter.durchgang) + zehntel(darunter.rueckstand));
        }
    }
    // Above the coarsest sieve that holds residue only the next sieve keeps its values.
    for (int r = kSiebe - 1; r >= 2; --r) {
        // If row 9 is the coarsest with a total, row 10 keeps its passing of 100.0 as the end of
        // the curve and rows 11 and above are cleared. The test uses the totals, which this loop
        // does not change, so its direction does not matter.
        if (zeilen[static_cast<std::size_t>(r - 1)].summe.empty()) {
            zeilen[static_cast<std::size_t>(r)].rueckstand.clear();
            zeilen[static_cast<std::size_t>(r)].durchgang.clear();
        }
    }
}

// How far each row's passing lies outside its limits.
void berechneAbweichungen(std::array<SiebZeile, kSiebe>& zeilen)
{
    for (SiebZeile& z : zeilen) {
        z.abweichung.clear();
        double unten = -0.001;
        double obenGrenze = 100.001;
        if (!z.minimum.empty()) {
            unten = common::ParseDouble(z.minimum);
        } else if (z.maximum.empty()) {
            continue;
        }
        if (!z.maximum.empty()) {
            obenGrenze = common::ParseDouble(z.maximum);
        }
        // Rows above the end of the curve have no passing text and count as 100, since everything
        // passes them. Against a maximum of 90 such a row shows "+10.0", while a passing of 42.0
        // against a minimum of 45.0 shows "-3.0".
        const double wert = z.durchgang.empty() ? 100 : common::ParseDouble(z.durchgang);
        if (wert < unten) {
            z.abweichung = zahl(wert - unten, 1);
        }
        if (wert > obenGrenze) {
            z.abweichung = std::isfinite(wert - obenGrenze) ? common::formatDoubleFmt("%+.1f", wert - obenGrenze) : "";
        }
        // A passing of 42.0 against a minimum of 42.04 rounds to "-0.0" and is not shown as a
        // deviation.
        if (istNull(z.abweichung)) {
            z.abweichung.clear();
        }
    }
}

// The grading-curve text: axis and head flag stay as the graph page has them, the curve runs
// from the finest sieve up to the first row without passing value.
std::string kurvenText(const std::array<SiebZeile, kSiebe>& zeilen, const SiebUmfeld& umfeld)
{
    std::string xAchse = common::GetToken(umfeld.kurvenText, '|', 0);
    if (xAchse.empty()) {
        xAchse = kStandardXAchse;
    }
    std::string kopf = common::GetToken(umfeld.kurvenText, '|', 8);
    if (kopf.empty()) {
        kopf = "0";
    }
    std::string groessen, durchgaenge;
    for (const SiebZeile& z : zeilen) {
        // The curve has to be one unbroken run of points, so sizes and passings stop together and
        // both lists keep the same length.
        if (z.durchgang.empty()) {
            break;
        }
        const char* trenner = &z == &zeilen.front() ? "" : "@";
        groessen += trenner + z.weite;
        durchgaenge += trenner + z.durchgang;
    }
    // Tokens 0 to 3 are the size axis, the percent axis, the sizes and the passings.
    // BuildGrenzkurven() has to fill tokens 4 to 7, because the head flag is read back from token
    // 8 and the sedimentation items must land on 9 to 12.
    std::string text = xAchse + "|" + kYAchse + "|" + groessen + "|" + durchgaenge + "|" +
                       BuildGrenzkurven(BandAusGespeichert(umfeld.bandZeile)) + "|" + kopf;
    for (const std::string& item : umfeld.sedimentation) {
        text += "|" + item;
    }
    return text;
}

} // namespace

// Has to run before bezugsmasse(), which reads the normalised einwaage and, with a weighed pan,
// this total. With a computed pan the total set here is replaced there.
void Siebanalyse::normalisiereSchale()
{
    einwaage = common::NormalizeZahl(einwaage, 1);
    double schaleZ = 0;
    for (std::string& m : schale) {
        m = common::NormalizeZahl(m, 1);
        schaleZ += zehntel(m);
    }
    schaleSumme = ausZehnteln(schaleZ);
}

// Needs the row totals of summiereZeilen(). With a computed pan, 500.0 g weighed in and 480.0 g on
// the sieves put 20.0 into the pan, and 500 is the reference. With a weighed pan of 20.0 g and
// 475.0 g on the sieves the reference is 495, and 5.0 g is the loss.
double Siebanalyse::bezugsmasse()
{
    double summenZ = 0;
    for (const SiebZeile& z : zeilen) {
        summenZ += zehntel(z.summe);
    }
    if (schaleBerechnet) {
        schaleSumme = ausZehnteln(zehntel(einwaage) - summenZ);
        // A computed pan has no weighings, so the typed ones are emptied. UpdateSchaleninhalt()
        // must have remembered them before this runs if they are to come back later.
        for (std::string& m : schale) {
            m.clear();
        }
        siebverlust.clear();
        return common::ParseDouble(einwaage);
    }
    const double bezugZ = zehntel(schaleSumme) + summenZ;
    siebverlust = ausZehnteln(zehntel(einwaage) - bezugZ);
    // A negative loss means more was found than weighed in; no loss is shown then.
    if (siebverlust.find('-') != std::string::npos) {
        siebverlust.clear();
    }
    return bezugZ / 10;
}

SiebAnzeige Siebanalyse::CalcSieblinie(const SiebUmfeld& umfeld)
{
    SiebAnzeige anzeige;
    // The order of the steps is fixed. The totals come first, then the reference mass, which may
    // also set the pan total, then the pan share, the passings that build on it, and the
    // deviations that compare them with the limits.
    normalisiereSchale();
    const SiebRahmen rahmen = summiereZeilen(zeilen);
    const double bezug = bezugsmasse();
    const bool anteile = bezug > kMindestBezug;

    schaleAnteil.clear();
    if (anteile && !schaleSumme.empty()) {
        schaleAnteil = zahl(common::ParseDouble(schaleSumme) * (100 / bezug), 1);
    }
    berechneDurchgaenge(zeilen, schaleAnteil, anteile, bezug, rahmen.groessteZeile);
    berechneAbweichungen(zeilen);

    anzeige.kurvenText = kurvenText(zeilen, umfeld);
    // The results are taken from the finished curve text and not from the rows, so the text must
    // be complete before this call.
    testobjects::CalcKornkennwerte(anzeige.kurvenText, &auswertung);
    for (int k = 0; k < kKennwerte; ++k) {
        ergebnisse[static_cast<std::size_t>(k)] = KennwertText(k, auswertung);
    }

    // The share turns negative when the sieves hold more than was weighed in: 510.0 g on them
    // against 500.0 g gives -2.0.
    anzeige.schaleRot = common::ParseDouble(schaleAnteil) < 0;
    anzeige.verlustOrange = common::ParseDouble(siebverlust) > 100;

    // With the top sieve in row 12 and rows 13 to 15 unused, leer is 12 when row 12 has a total,
    // which equals oben and raises the notice once. If row 12 is empty, leer is 11 or lower, and
    // the notice is armed again for the next time.
    if (rahmen.oben == rahmen.leer && !hinweisGezeigt) {
        anzeige.rueckstandHinweis = true;
        hinweisGezeigt = true;
    } else if (rahmen.leer < rahmen.oben) {
        hinweisGezeigt = false;
    }

    grenzDurchgang = GrenzDurchgang(zeilen, umfeld.grenzkorn);
    return anzeige;
}

// Walks from the finest row upwards with the previous row in vorGroesse and vorDurchgang. zustand
// is 0 until a row with size and passing was met, 1 while searching and 2 once the interval is
// settled. For rows 0.1 mm / 10.0 and 0.2 mm / 30.0 a boundary of 0.125 gives "15.00". A boundary
// above all sizes leaves the result empty.
std::string GrenzDurchgang(const std::array<SiebZeile, kSiebe>& zeilen, const std::string& grenzkorn)
{
    // After the sedimentation values were cleared there is no boundary size, and so no
    // passing there.
    if (trim(grenzkorn).empty()) {
        return {};
    }
    const double b = common::ParseDouble(grenzkorn);
    double vorGroesse = 0;
    double vorDurchgang = 0;
    int zustand = 0;
    std::string ergebnis;
    for (const SiebZeile& z : zeilen) {
        const double s = common::ParseDouble(z.weite);
        const double p = common::ParseDouble(z.durchgang);
        // The row that sets zustand to 1 is not tested itself, so a boundary below it is met at
        // the next row and the line through these two is extended downwards.
        if (zustand == 1 && b <= s) {
            // Two rows of the same size give no line to interpolate on.
            if (s != vorGroesse) {
                const double wert = (p - vorDurchgang) / (s - vorGroesse) * (b - vorGroesse) + vorDurchgang;
                if (std::isfinite(wert)) {
                    ergebnis = common::FormatDouble(wert, 2);
                }
            }
            // The search ends even when no value could be formed; later rows must not supply one
            // from a wrong interval.
            zustand = 2;
        }
        vorGroesse = s;
        vorDurchgang = p;
        if (!z.weite.empty() && zustand == 0 && !z.durchgang.empty()) {
            zustand = 1;
        }
    }
    return ergebnis;
}

std::string KennwertText(int k, const testobjects::KORNKENNWERTE& e)
{
    const double v = kennwertWert(k, e);
    // Written as a negated comparison so that NaN is caught as well as negative values; infinity
    // needs the second test.
    if (!(v >= 0) || !std::isfinite(v)) {
        return {};
    }
    switch (k) {
    case 7:
        return common::FormatDouble(v, 4);
    case 8:
    case 9:
        // A permeability of exactly zero is shown as no value, unlike the other results, where
        // zero is printed.
        return v > 0 ? common::FormatExp3Short(v) : std::string();
    case 10:
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
    case 16:
        return common::FormatDouble(v, v >= 1.0 ? 1 : 4);
    default:
        return common::FormatDouble(v, 1);
    }
}

// Fills the inputs and empties the derived row texts. The results and the pan total keep their
// previous contents until CalcSieblinie() runs, and the limits come from the record and not from
// the band line.
std::string Siebanalyse::Load(const common::CVersuchData& daten)
{
    // Anything below 1 counts as version 1.
    const int version = std::max(1, common::leadingInt(daten.GetSpeziellWert(0, 0)));
    auto wert = [&daten](int item) { return daten.GetSpeziellWert(kFeldEigen, item); };
    auto unterwert = [&daten](int item, int k) { return daten.GetSpeziellUnterwert(kFeldEigen, item, k); };

    arbeitsweise = wert(kItemArbeitsweise);
    for (int r = 0; r < kSiebe; ++r) {
        SiebZeile& z = zeilen[static_cast<std::size_t>(r)];
        z = SiebZeile{};
        z.weite = unterwert(kItemWeiten, r);
        if (version == 1) {
            z.masse[0] = unterwert(kItemMassenV1, r);
        } else {
            for (int c = 0; c < kMassen; ++c) {
                z.masse[static_cast<std::size_t>(c)] = unterwert(kItemMasse1 + c, r);
            }
        }
        // Limits are stored one sub-item higher than sizes and masses: row 0 has its minimum in
        // sub-item 1. Store() uses the same shift.
        z.minimum = unterwert(kItemMinima, r + 1);
        z.maximum = unterwert(kItemMaxima, r + 1);
    }
    if (version == 1) {
        schale = {wert(kItemSchaleV1), "", ""};
    } else {
        for (int c = 0; c < kMassen; ++c) {
            schale[static_cast<std::size_t>(c)] = wert(kItemSchale1 + c);
        }
    }
    einwaage = wert(kItemEinwaage);
    // Only "2" means a weighed pan; an empty item gives the computed mode.
    schaleBerechnet = wert(kItemSchalenModus) != "2";
    for (int k = 0; k < kKennwerte; ++k) {
        druckFlags[static_cast<std::size_t>(k)] = unterwert(kItemDruckFlags, k) == "1";
    }
    bandName = wert(kItemBandName);
    bandUnten = wert(kItemBandUnten);
    bandOben = wert(kItemBandOben);
    sieblinienbereich = bandName + " " + bandUnten + "/" + bandOben;
    return daten.GetSpeziellFeld5();
}

void Siebanalyse::Store(common::CVersuchData& daten, const std::string& kurvenText) const
{
    // Written together with the three-column masses below, so that a record loaded as version 1 is
    // read from items 13 to 18 next time.
    daten.SetSpeziellWert(0, 0, "2");
    daten.SetSpeziellWert(kFeldEigen, kItemArbeitsweise, arbeitsweise);
    for (int r = 0; r < kSiebe; ++r) {
        daten.SetSpeziellUnterwert(kFeldEigen, kItemWeiten, r, zeilen[static_cast<std::size_t>(r)].weite);
    }
    for (int c = 0; c < kMassen; ++c) {
        daten.SetSpeziellWert(kFeldEigen, kItemSchale1 + c, schale[static_cast<std::size_t>(c)]);
    }
    for (int c = 0; c < kMassen; ++c) {
        for (int r = 0; r < kSiebe; ++r) {
            daten.SetSpeziellUnterwert(kFeldEigen, kItemMasse1 + c, r,
                                       zeilen[static_cast<std::size_t>(r)].masse[static_cast<std::size_t>(c)]);
        }
    }
    daten.SetSpeziellWert(kFeldEigen, kItemEinwaage, einwaage);
    for (int k = 0; k < kKennwerte; ++k) {
        daten.SetSpeziellUnterwert(kFeldEigen, kItemDruckFlags, k, druckFlags[static_cast<std::size_t>(k)] ? "1" : "0");
    }
    for (int r = 0; r < kSiebe; ++r) {
        daten.SetSpeziellUnterwert(kFeldEigen, kItemMinima, r + 1, zeilen[static_cast<std::size_t>(r)].minimum);
        daten.SetSpeziellUnterwert(kFeldEigen, kItemMaxima, r + 1, zeilen[static_cast<std::size_t>(r)].maximum);
    }
    daten.SetSpeziellWert(kFeldEigen, kItemSchalenModus, schaleBerechnet ? "1" : "2");

    // In the print table sub-item 0 is the pan and row r is sub-item r + 1.
    daten.SetSpeziellUnterwert(kFeldDruck, renderer::kKvDruckMasse, 0, schaleSumme);
    daten.SetSpeziellUnterwert(kFeldDruck, renderer::kKvDruckRueckstand, 0, schaleAnteil);
    for (int r = 0; r < kSiebe; ++r) {
        const SiebZeile& z = zeilen[static_cast<std::size_t>(r)];
        // Indexed by the print item number itself, so the order must follow the items from
        // kKvDruckWeite to kKvDruckAbweichung, and these must run from 0 to 6.
        const std::array<const std::string*, 7> spalten{&z.weite,   &z.summe,   &z.rueckstand, &z.durchgang,
                                                        &z.minimum, &z.maximum, &z.abweichung};
        for (int item = renderer::kKvDruckWeite; item <= renderer::kKvDruckAbweichung; ++item) {
            daten.SetSpeziellUnterwert(kFeldDruck, item, r + 1, *spalten[static_cast<std::size_t>(item)]);
        }
    }
    daten.SetSpeziellWert(kFeldDruck, renderer::kKvDruckEinwaage, einwaage);
    daten.SetSpeziellWert(kFeldDruck, renderer::kKvDruckSiebverlust, siebverlust);
    daten.SetSpeziellWert(kFeldDruck, renderer::kKvDruckArbeitsweise, arbeitsweise);

    // The field is replaced whole and uncleaned; a brace from a pasted sieve size would end it.
    std::string kurve = common::ReplaceTextCopy(kurvenText, "{", "(");
    common::ReplaceText(kurve, "}", ")", true);
    daten.SetSpeziellFeld(kFeldKurve, kurve);

    for (int k = 0; k < kKennwerte; ++k) {
        const auto i = static_cast<std::size_t>(k);
        const Kennwert& kw = kKennwertTabelle[i];
        const std::string name = k == 1 ? feinanteilText : std::string(kw.name);
        // An empty name marks a result that is not flagged for printing. Symbol, unit, value and
        // full name are written regardless, so readers of the table find the value in any case.
        daten.SetSpeziellUnterwert(kFeldDruck, renderer::kKvDruckName, k, druckFlags[i] ? name : std::string());
        daten.SetSpeziellUnterwert(kFeldDruck, renderer::kKvDruckSymbol, k, kw.symbol);
        daten.SetSpeziellUnterwert(kFeldDruck, renderer::kKvDruckEinheit, k, ohneKlammern(kw.einheit));
        daten.SetSpeziellUnterwert(kFeldDruck, renderer::kKvDruckWert, k, ergebnisse[i]);
        daten.SetSpeziellUnterwert(kFeldDruck, renderer::kKvDruckVollerName, k, kw.name);
    }

    daten.SetSpeziellWert(kFeldEigen, kItemBandName, bandName);
    daten.SetSpeziellWert(kFeldEigen, kItemBandUnten, bandUnten);
    daten.SetSpeziellWert(kFeldEigen, kItemBandOben, bandOben);
    daten.SetSpeziellWert(kFeldDruck, renderer::kKvDruckBandName, bandName);
    daten.SetSpeziellWert(kFeldDruck, renderer::kKvDruckBandUnten, bandUnten);
    daten.SetSpeziellWert(kFeldDruck, renderer::kKvDruckBandOben, bandOben);
}

void Siebanalyse::LoadGrenzwerte(const common::CVersuchData& daten)
{
    const std::string band = BandAusGespeichert(daten.GetSpeziellWert(kFeldEigen, kItemBandZeile));
    // Cleared first so that no limit of an earlier band survives on a sieve the new band does not
    // name. Deviations stay empty until the next evaluation.
    for (SiebZeile& z : zeilen) {
        z.minimum.clear();
        z.maximum.clear();
        z.abweichung.clear();
    }
    const Grenzwerte grenzen = GrenzwertEintraege(band);
    for (std::size_t i = 0; i < grenzen.siebe.size(); ++i) {
        // Sizes are matched as written; an empty size names no sieve.
        if (grenzen.siebe[i].empty()) {
            continue;
        }
        for (SiebZeile& z : zeilen) {
            // The comparison is on text, so "2" and "2.0" are different sieves. If a size occurs
            // twice, only the finer row gets the limits.
            if (z.weite == grenzen.siebe[i]) {
                z.minimum = grenzen.minima[i];
                z.maximum = grenzen.maxima[i];
                break;
            }
        }
    }
}

void Siebanalyse::BandUebernehmen(common::CVersuchData& daten, const std::string& bandZeile)
{
    bandName = common::GetToken(bandZeile, '|', 1);
    bandUnten = common::GetToken(bandZeile, '|', 2);
    bandOben = common::GetToken(bandZeile, '|', 3);
    sieblinienbereich = BandAnzeige(bandZeile);
    // Must be stored before LoadGrenzwerte(), which reads the band line back from daten.
    daten.SetSpeziellWert(kFeldEigen, kItemBandZeile, BandGespeichert(bandZeile));
    LoadGrenzwerte(daten);
}

void Siebanalyse::UpdateSchaleninhalt()
{
    // Belongs directly after a change of mode and before the next evaluation, which empties schale
    // in computed mode. Called again after that, it would remember the emptied texts.
    if (schaleBerechnet) {
        m_gemerkteSchale = schale;
        return;
    }
    for (std::size_t c = 0; c < kMassen; ++c) {
        // Cells with nothing remembered keep what they hold, so masses just loaded or typed are
        // not wiped.
        if (!m_gemerkteSchale[c].empty()) {
            schale[c] = m_gemerkteSchale[c];
        }
    }
}

void Siebanalyse::UpdateFeinanteilText(const common::CVersuchData& daten)
{
    const std::string nummer = daten.GetSpeziellUnterwert(kFeldKurve, kItemSedNummer, 1);
    if (!nummer.empty()) {
        feinanteilText = "Ant. < 0.063 n. " + nummer;
        // The flag is forced on while a protocol number is present. When the number goes, the flag
        // keeps its state and only the lock is lifted.
        druckFlags[1] = true;
        feinanteilFest = true;
    } else {
        feinanteilText = kFeinanteil;
        feinanteilFest = false;
    }
}

std::string Siebanalyse::SiebturmText() const
{
    std::string turm;
    for (const SiebZeile& z : zeilen) {
        turm += z.weite + "|";
    }
    return turm;
}

void Siebanalyse::SiebturmUebernehmen(const std::string& turm)
{
    // The masses of the sieves that stay in the tower move with them.
    std::map<std::string, std::array<std::string, kMassen>> gemerkt;
    // All masses are collected before the rows are overwritten in place. If a size occurs twice,
    // the coarser row's masses are kept.
    for (const SiebZeile& z : zeilen) {
        if (!z.weite.empty()) {
            gemerkt[z.weite] = z.masse;
        }
    }
    for (int h = 0; h < kSiebe; ++h) {
        SiebZeile& z = zeilen[static_cast<std::size_t>(h)];
        z.weite = common::GetToken(turm, '|', h);
        const auto it = z.weite.empty() ? gemerkt.end() : gemerkt.find(z.weite);
        // A sieve new to the tower starts without masses. Limits and derived texts stay with their
        // row index here, so they match the new sizes only after LoadGrenzwerte() and an
        // evaluation.
        z.masse = it != gemerkt.end() ? it->second : std::array<std::string, kMassen>{};
    }
}

std::vector<std::string> Siebanalyse::ZwischenablageZeilen() const
{
    std::string weiten, massen;
    for (const SiebZeile& z : zeilen) {
        weiten += base::ZwischenablageWert(z.weite) + "|";
        massen += base::ZwischenablageWert(z.masse[0]) + "|";
    }
    return {"1", base::ZwischenablageWert(einwaage) + "|" + base::ZwischenablageWert(schale[0]) + "|", weiten, massen};
}

bool Siebanalyse::ZwischenablageEinfuegen(const std::vector<std::string>& zeilen_)
{
    // A file of two or three lines passes the clipboard check but lacks sizes or masses.
    if (zeilen_.size() < 4) {
        return false;
    }
    // The second and third mass columns and pan masses are left as they are and still count in the
    // next totals.
    einwaage = common::GetToken(zeilen_[1], '|', 0);
    schale[0] = common::GetToken(zeilen_[1], '|', 1);
    for (int r = 0; r < kSiebe; ++r) {
        SiebZeile& z = zeilen[static_cast<std::size_t>(r)];
        // The clipboard file carries decimal commas; the sizes are compared with the band's as
        // written, so they get their decimal point back.
        z.weite = common::ReplaceTextCopy(common::GetToken(zeilen_[2], '|', r), ",", ".");
        z.masse[0] = common::GetToken(zeilen_[3], '|', r);
    }
    return true;
}

std::array<int, 4> MinMaxSpalten(int left, int right)
{
    // Integer division: a width of 100 gives a unit of 14 and borders at 0, 28, 56 and 100, so the
    // last column takes the remainder.
    const int einheit = (right - left) / 7;
    return {left, left + 2 * einheit, left + 4 * einheit, right};
}

std::vector<std::string> ArbeitsweiseEintraege(const common::CLorTools& listen)
{
    std::vector<std::string> eintraege;
    listen.ReadListeItems("KorngroessenverteilungArbeitsweise", eintraege);
    // A list without entries has an empty field, which reads as one empty item: the list editor
    // writes every list so, the method list too until the laboratory fills it.
    if (eintraege.empty() || (eintraege.size() == 1 && eintraege.front().empty())) {
        return {"Nasssiebung", "Trockensiebung"};
    }
    return eintraege;
}

} // namespace pages::classification
