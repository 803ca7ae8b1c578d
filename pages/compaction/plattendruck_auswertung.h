#pragma once

#include "platform/core/cp1252_literal.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace common {
class CVersuchData;
}
namespace testobjects {
class CVirtVersuch;
}

// The static plate load test without windows: the readings of the three load branches (first
// loading, unloading, second loading) as texts, their evaluation to the fitted parabolas, Ev1,
// Ev2 and Ev2/Ev1 after DIN 18134, the chart text, and the protocol's stored form. Texts are
// Windows-1252 with "." as decimal point; loads in MN/m2, dial readings as read, settlements
// in 0.01 mm, the plate diameter in mm. A value that cannot be formed stays an empty text.
namespace pages::compaction {

inline constexpr int kLastPZeilen = 99;

enum LastPAst { kErstbelastung = 0, kEntlastung = 1, kZweitbelastung = 2, kLastPAeste = 3 };

// One reading: load, dial reading and the settlement computed from it.
struct LastPZeile {
    std::string spannung;
    std::string ablesung;
    std::string setzung;

    // Load and reading both given (trailing blanks ignored).
    bool gefuellt() const;
};

using LastPBlock = std::array<LastPZeile, kLastPZeilen>;

// The readings and results of one plate load test; owns the evaluation.
class LastPDaten {
public:
    std::array<LastPBlock, kLastPAeste> m_bloecke;
    std::string m_faktor;               // lever ratio of the dial gauge, "1.00" after an evaluation when empty or zero
    std::string m_durchmesser;          // plate diameter in mm
    std::array<std::string, 4> m_erst;  // a0, a1, a2 ("%.3f", mm) and Ev1 ("%.1f", MN/m2)
    std::array<std::string, 4> m_zweit; // the same for the second loading, Ev2
    std::string m_verhaeltnis;          // Ev2/Ev1 ("%.2f")
    std::string m_grafik;               // the chart text, eight "|" items of "@" lists

    LastPBlock& block(int ast) { return m_bloecke[static_cast<std::size_t>(ast)]; }
    const LastPBlock& block(int ast) const { return m_bloecke[static_cast<std::size_t>(ast)]; }

    // Normalises the readings and the factor, computes the settlements, both fits, the moduli,
    // the ratio and the chart text. The test object gives the axis setting of the chart (field
    // 2, items 21 to 23); without one the axes are automatic.
    void CalcEv(const common::CVersuchData* versuch);

    // Every row of every block emptied.
    void LeereBloecke();
};

// The page's own texts beside the readings.
struct PlattendruckKopf {
    std::string unterlage; // "Plattenunterlage"
    std::string zusatz;    // the unlabelled digits-only text below it
    std::string geraetetyp;
    std::string geraetenummer;
    std::string aufnehmer;
    std::string aufnehmernummer;
    std::string sollEv2;         // Ev2 target
    std::string sollVerhaeltnis; // Ev2/Ev1 target
};

// Axis labels of the chart, joined by "@": loads 0.0, 0.1, ... up to the first one above
// ende - 0.001; settlements 0, 50, ... up to the first one not below ende.
std::string MakeAchseSpannung(double ende);
std::string MakeAchseSetzung(int ende);

// The hand-set chart axes stored in field 2 (items 21 to 23). An end outside the range the
// axis dialog accepts counts as automatic.
struct LastPAchsen {
    std::optional<double> spannung; // load end, MN/m2
    std::optional<int> setzung;     // settlement end, 0.01 mm
};
LastPAchsen LeseAchsen(const common::CVersuchData* versuch);

inline constexpr const char* kXAchsenWertUnzulaessig = cp1252<"Der Wert für die x-Achse ist unzulässig!">;
inline constexpr const char* kYAchsenWertUnzulaessig = cp1252<"Der Wert für die y-Achse ist unzulässig!">;
// The axis dialog's check of hand-set ends: the message that refuses them, none when they are
// accepted (always with "automatisch").
std::optional<std::string> PruefeAchsenEingabe(bool manuell, const std::string& spannungsEnde,
                                               const std::string& setzungsEnde);

// Loads readings and head texts from field 2 of a protocol (a new protocol gets the subgrade
// "Sand"). Settlements and results are left to the evaluation.
void LadePlattendruck(const common::CVersuchData& versuch, LastPDaten& daten, PlattendruckKopf& kopf);

// Writes fields 2 (but for the axis items) to 6 and the named values of measurement 0. The
// readings' trailing blanks are removed in place; the evaluation must have run.
void SpeicherePlattendruck(LastPDaten& daten, const PlattendruckKopf& kopf, testobjects::CVirtVersuch& versuch);

// The program clipboard: eight lines (line 0 left for the version line), factor and diameter,
// then loads and readings of each block up to its last row that holds a value, every value
// followed by "|" (rows in between as empty values).
std::vector<std::string> PlattendruckKopieren(const LastPDaten& daten);
// Replaces factor, diameter and all rows from such lines (at least eight).
void PlattendruckEinfuegen(const std::vector<std::string>& zeilen, LastPDaten& daten);

// A load-stage catalogue entry: every row emptied, then the stage loads into the first rows.
void SetzeLaststufen(LastPDaten& daten, const std::array<std::string, 10>& erst, const std::array<std::string, 4>& ent,
                     const std::array<std::string, 10>& zweit);

// A device line of the plate load device table ("|" items: 2 factor, 3 diameter, 4 device
// type, 5 device number, 6 sensor, 7 sensor number); the subgrade is kept.
void SetzeGeraet(const std::string& datensatz, LastPDaten& daten, PlattendruckKopf& kopf);

} // namespace pages::compaction
