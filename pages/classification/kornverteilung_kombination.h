#pragma once

#include "pages/classification/kornverteilung_auswertung.h"

#include <array>
#include <string>

namespace common {
class CVersuchData;
}

// The combined sieve and sedimentation values without windows: twelve rows of grain size d
// [mm] and mass share a [%] of a sedimentation protocol, scaled by the share passing the sieve
// curve at the boundary grain size to atot [%] of the whole sample; kept in items 9 to 12 of
// field 5 of daten_speziell. Texts are Windows-1252 with "." as decimal point.
namespace pages::classification {

inline constexpr int kSedimentationsZeilen = 12;

// What the choice of a sedimentation protocol hands over: rows 1 to 12 of its results, its
// number ("<prefix>-<number>") and its largest grain diameter.
struct SedimentationsAuswahl {
    std::array<std::string, kSedimentationsZeilen> d;
    std::array<std::string, kSedimentationsZeilen> a;
    std::string protokollNummer;
    std::string groesstesKorn;
};

class Kornkombination {
public:
    std::array<std::string, kSedimentationsZeilen> d;
    std::array<std::string, kSedimentationsZeilen> a;
    std::array<std::string, kSedimentationsZeilen> atot;
    std::string protokollNummer;
    std::string grenzkorn = kStandardGrenzkorn;
    std::string grenzAnzeige; // the boundary passing as shown beside the table, or nothing

    void Load(const common::CVersuchData& daten);
    // Normalises the sieve page's boundary passing (two decimals, in place) and the rows, and
    // scales every share by it.
    void CalcKombination(std::string& grenzDurchgang);
    // Items 9 to 12 of field 5 with the boundary passing of the sieve page.
    void Store(common::CVersuchData& daten, const std::string& grenzDurchgang) const;

    void Uebernehmen(const SedimentationsAuswahl& auswahl);
    void Loeschen();

    // The end of "Laden" and "Löschen": the values are combined with the boundary passing
    // the sieve page interpolates at the new boundary size, written into the protocol as the
    // store does, and the sieve page evaluates again, so that a save or print without a tab
    // change stores results that match the stored curve. Returns that last evaluation.
    SiebAnzeige Anwenden(Siebanalyse& sieb, common::CVersuchData& daten, const std::string& kurvenText);
};

} // namespace pages::classification
