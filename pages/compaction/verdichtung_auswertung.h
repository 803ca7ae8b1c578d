#pragma once

#include <array>
#include <string>
#include <vector>

namespace testobjects {
class CVirtVersuch;
}

// Field density (test type 1002) and the degree of compaction without windows: the texts of the
// two pages in, normalised in place, and every computed text out; the fields the pages store and
// read, the clipboard lines and the reference rules. The degree-of-compaction part also serves
// the nuclear gauge (1007, troxler_auswertung.h). Texts are Windows-1252 with "." as decimal
// point; masses in g, lengths in cm, volumes in cm3, densities in g/cm3, water contents and
// shares as fractions, degrees of compaction in %. A value that cannot be formed stays empty.
namespace pages::compaction {

inline constexpr int kVerdichtungSpalten = 5;

// The volume procedures; 0 while none is chosen.
enum VerdichtungVerfahren : int {
    kKeinVerfahren = 0,
    kAusmessen = 3001,        // DA: length, breadth, height
    kAusstechzylinder = 3002, // DZ: cylinder diameter and height
    kBallon = 3003,           // DD: readings L0, L1 and a volume compensation
    kErsatz = 3004,           // DE: replacement density and mass and a volume compensation
};

// Whether the id is one of the four procedures.
bool IstVerdichtungVerfahren(int verfahren);
// "DA", "DZ", "DD", "DE"; empty for no procedure.
std::string VerdichtungKuerzel(int verfahren);
// The procedure of a code "DA" to "DE"; 0 for any other text.
int VerdichtungVerfahrenAusKuerzel(const std::string& kuerzel);
// The decimals of volume reading r (0 to 2) of the procedure; -1 when it is not normalised.
int VerdichtungAblesungStellen(int verfahren, int r);

// One test point of the field density page.
struct DichteSpalte {
    std::string station, schicht, lage;                    // station and layer: up to two lines, CR LF
    std::string tara, taraFeucht, taraTrocken;             // water-content sample: mT, mT + mf, mT + md
    std::string wassergehalt;                              // out
    std::array<std::string, 3> ablesung;                   // volume readings
    std::string volumen;                                   // out
    std::string probeTara, probeTaraFeucht;                // the soil sample
    std::string probeTrocken, feuchtdichte, trockendichte; // out (the dry mass is not shown)
};

using DichteSpalten = std::array<DichteSpalte, kVerdichtungSpalten>;

// The calculation of the field density page on every column (the station and layer texts are
// left alone; ZweiZeilen normalises them).
void CalcVerdichtungDichte(DichteSpalten& spalten, int verfahren);

// The first two lines of a station or layer text, each trimmed (at most 250 characters), joined
// by CR LF, without trailing white space; a one-line text stays one line.
std::string ZweiZeilen(const std::string& text);
// Line breaks as stored ("#CRLF#") and back.
std::string MitCrlfMarke(const std::string& text);
std::string OhneCrlfMarke(const std::string& text);
// Line breaks as one blank (the measurement rows).
std::string EinzeiligeStelle(const std::string& text);

// The reference kind of a degree-of-compaction column.
enum BezugsArt : int {
    kKeinBezug = 0,
    kBezugProctor = 1,
    kBezugUeberkorn = 2,
    kBezugKorndichte = 3,
    kBezugAlles = 4,
};

// One column of a degree-of-compaction page (field density and nuclear gauge).
struct GradSpalte {
    std::string wassergehalt, trockendichte; // out: taken from the first page
    std::string korndichte;
    std::string porenanteil, luftporen, wasserporen, porenzahl, saettigung; // out
    std::string proctorNr, proctordichte, wOpt;
    std::string ueberkorn, wUeberkorn, rhoUeberkorn;
    std::string rhoPrKorrigiert, wOptKorrigiert; // out, or taken over with kinds 2 and 4
    std::string verdichtungsgrad;                // out
    std::string soll;
    int art = kKeinBezug;
};

using GradSpalten = std::array<GradSpalte, kVerdichtungSpalten>;

// What the degree of compaction takes from the first page for one column: the water-content
// text and value (0 when there is none) and the dry-density text.
struct GradEingang {
    std::string wassergehalt;
    double w = 0.0;
    std::string trockendichte;
};

// The field density page's column as the degree of compaction reads it: w = (mT + mf - mT) / md - 1
// of the soil sample (empty when a mass is missing or md is 0) and the dry density.
GradEingang VerdichtungGradEingang(const DichteSpalte& spalte);

// The compaction calculation on every column.
void CalcVerdichtungsgrad(GradSpalten& spalten, const std::array<GradEingang, kVerdichtungSpalten>& eingang);

// Which reference cells the kind makes read-only.
struct BezugNurLesen {
    bool proctor = false;    // Proctor number, Proctor density, optimum water content
    bool ueberkorn = false;  // the three over-size cells
    bool korndichte = false; // grain density
};
BezugNurLesen BezugsRegeln(int art);

// Takes the result of the reference choice into the column: kind 0 empties the Proctor number
// only; any other sets it to prefix "-" number and takes the eight values ("|"-separated: ü, wü,
// ρü, ρs, wopt, ρPr, wopt', ρPr').
void UebernimmBezug(GradSpalte& spalte, const std::string& protNrPraefix, const std::string& protNr, int art,
                    const std::string& werte);

// The items of field 2 of the degree-of-compaction page (both types), and its print data in
// field 4 from the item erstesDruckItem on (15 for field density, 11 for the nuclear gauge).
void LadeVerdichtungsgrad(const testobjects::CVirtVersuch& versuch, GradSpalten& spalten);
void SpeichereVerdichtungsgrad(testobjects::CVirtVersuch& versuch, const GradSpalten& spalten, int erstesDruckItem);

// The field density page's stored fields: the columns and the procedure (0 when none or unknown).
void LadeVerdichtungDichte(const testobjects::CVirtVersuch& versuch, DichteSpalten& spalten, int& verfahren);
void SpeichereVerdichtungDichte(testobjects::CVirtVersuch& versuch, const DichteSpalten& spalten, int verfahren);

// The 21 lines of the clipboard file d_.dza (line 1, the version, is "1": the base writes its own).
std::vector<std::string> VerdichtungZwischenablage(const DichteSpalten& dichte, const GradSpalten& grad, int verfahren);

// What a paste does with the file's code: stop, keep the procedure, or set the procedure.
enum class EinfuegenCode { Abbruch, Behalten, Setzen };
EinfuegenCode VerdichtungEinfuegenCode(const std::string& kuerzel);
// Takes lines 6 to 21 (lines counted from 1, zeilen[0] is line 1) into the columns.
void VerdichtungEinfuegen(const std::vector<std::string>& zeilen, DichteSpalten& dichte, GradSpalten& grad);

} // namespace pages::compaction
