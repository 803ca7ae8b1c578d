#pragma once

#include "testobjects/siebkurve.h"

#include <array>
#include <string>
#include <vector>

namespace common {
class CVersuchData;
class CLorTools;
} // namespace common

// The sieve analysis of the grain size distribution without windows: the texts of the sieve
// table (a pan and sixteen sieves, row 0 the finest), the header fields, the eighteen results
// and their print flags; the evaluation from masses to residues, passing values, band
// deviations and the grading-curve text; the protocol's fields 0, 2, 4 and 5. Texts are
// Windows-1252 with "." as decimal point; masses in g, shares in %, sizes in mm.
namespace pages::classification {

inline constexpr int kSiebe = 16;
inline constexpr int kKennwerte = 18;
inline constexpr int kMassen = 3;

// The default grain-size axis and the percent axis of a grading-curve text.
inline constexpr const char* kStandardXAchse = "0.02@0.063@0.125@0.25@0.5@1@2@4@8@22.4@32@63@90";
inline constexpr const char* kYAchse = "0@10@20@30@40@50@60@70@80@90@100";
// The boundary grain size of the sedimentation page until one is taken over.
inline constexpr const char* kStandardGrenzkorn = "0.125";

struct SiebZeile {
    std::string weite;
    std::array<std::string, kMassen> masse;
    std::string summe;
    std::string rueckstand;
    std::string durchgang;
    std::string minimum;
    std::string maximum;
    std::string abweichung;
};

// One row of the results table: name, symbol and unit as the page shows them.
struct Kennwert {
    const char* name;
    const char* symbol;
    const char* einheit;
};
const std::array<Kennwert, kKennwerte>& kennwerte();
// Result k at screen position p: position p shows kennwertAnPosition(p).
int kennwertAnPosition(int position);

// What the evaluation takes from outside the page: the graph page's current curve text (its
// axis list and head flag are kept), the grading band line as stored in field 2 (item 12),
// items 9 to 12 of field 5 as the test object holds them (the sedimentation values) and the
// boundary grain size of the sedimentation page.
struct SiebUmfeld {
    std::string kurvenText;
    std::string bandZeile;
    std::array<std::string, 4> sedimentation;
    std::string grenzkorn = kStandardGrenzkorn;
};

// Takes band line and sedimentation items from the test object.
SiebUmfeld siebUmfeld(const common::CVersuchData& daten, std::string kurvenText, std::string grenzkorn);

// What an evaluation asks the page to show beyond the texts.
struct SiebAnzeige {
    std::string kurvenText;         // the graph page's new curve text
    bool schaleRot = false;         // pan share below 0
    bool verlustOrange = false;     // sieve loss above 100 g
    bool rueckstandHinweis = false; // "Hinweis: Rückstand auf dem obersten Sieb!" is due
};

class Siebanalyse {
public:
    std::array<SiebZeile, kSiebe> zeilen;
    std::array<std::string, kMassen> schale;
    std::string schaleSumme;
    std::string schaleAnteil;
    std::string einwaage;
    std::string siebverlust;
    std::string arbeitsweise;
    std::string bandName;
    std::string bandUnten;
    std::string bandOben;
    std::string sieblinienbereich;
    std::string grenzDurchgang; // passing at the boundary grain size, "%.2f" or empty
    std::array<std::string, kKennwerte> ergebnisse;
    std::array<bool, kKennwerte> druckFlags{};
    testobjects::KORNKENNWERTE auswertung;
    std::string feinanteilText = "Anteil < 0.063";
    bool feinanteilFest = false; // the check box of result 1 is checked and disabled
    bool schaleBerechnet = true; // the pan content is computed from "Einwaage", not weighed
    bool hinweisGezeigt = true;  // the residue notice needs the condition to turn true again

    Siebanalyse();

    // The whole evaluation.
    SiebAnzeige CalcSieblinie(const SiebUmfeld& umfeld);

    // Loads the page from the protocol; returns field 5, the graph page's curve text.
    std::string Load(const common::CVersuchData& daten);
    // Writes fields 0, 2, 4 and 5 (the curve text) as the last evaluation left them.
    void Store(common::CVersuchData& daten, const std::string& kurvenText) const;

    // Row limits from the stored band line (item 12 of field 2).
    void LoadGrenzwerte(const common::CVersuchData& daten);
    // A band chosen in one of the band dialogs: name, lower and upper sieve, the display text
    // and the stored line; then the row limits.
    void BandUebernehmen(common::CVersuchData& daten, const std::string& bandZeile);

    // The pan mode: computed remembers the pan masses, weighed brings back those remembered.
    void UpdateSchaleninhalt();
    // Label and check box of result 1 by the attached sedimentation protocol (field 5, item 9).
    void UpdateFeinanteilText(const common::CVersuchData& daten);

    // The sieve sizes, each followed by "|", as the tower dialog takes them.
    std::string SiebturmText() const;
    // The tower chosen in the dialog ("|"-joined sizes): masses move with their sieve.
    void SiebturmUebernehmen(const std::string& turm);

    // The lines of the program clipboard file (line 0 is put in by the clipboard service).
    std::vector<std::string> ZwischenablageZeilen() const;
    // Takes "Einwaage", pan mass 1, the sieve sizes and masses 1 from the lines of a clipboard
    // file; false, with nothing changed, when lines 1 to 3 are missing.
    bool ZwischenablageEinfuegen(const std::vector<std::string>& zeilen);

private:
    // "Einwaage" and the pan masses normalised, the pan total.
    void normalisiereSchale();
    // The mass the shares refer to: "Einwaage" with a computed pan (whose total it sets),
    // otherwise the pan and row totals (and the sieve loss against "Einwaage").
    double bezugsmasse();

    std::array<std::string, kMassen> m_gemerkteSchale;
};

// The passing at the boundary size B, interpolated linearly in the size between the rows
// around it (extrapolated from the two finest below them), "%.2f"; empty without a boundary
// size or when the rows around it have the same size.
std::string GrenzDurchgang(const std::array<SiebZeile, kSiebe>& zeilen, const std::string& grenzkorn);

// A result value in its form: "%.1f", "%.4f", the exponent form, or the grain-diameter form
// (one decimal from 1 mm, four below); an undetermined (negative) value gives an empty text.
std::string KennwertText(int k, const testobjects::KORNKENNWERTE& e);

// The column borders of a limit display: left edge, 2/7, 4/7 of its width, right edge.
std::array<int, 4> MinMaxSpalten(int left, int right);

// The sieving methods offered: the input-help list "KorngroessenverteilungArbeitsweise", or
// "Nasssiebung" and "Trockensiebung" when it is missing or empty.
std::vector<std::string> ArbeitsweiseEintraege(const common::CLorTools& listen);

} // namespace pages::classification
