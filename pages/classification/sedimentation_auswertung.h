#pragma once

#include "pages/classification/kornverteilung_kombination.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace common {
class CVersuchData;
}

// The hydrometer analysis (sedimentation) without windows: from the hydrometer's geometry, the
// grain density, the dry mass and up to twelve readings (elapsed time, reading, temperature) the
// grain diameter after Stokes and the mass share finer than it. Texts are Windows-1252 with "."
// as decimal point; a value that cannot be formed stays an empty text.
namespace pages::classification {

inline constexpr int kSedimentationAblesungen = 12;

// The header values (sub-items of item 0 of field 2).
enum SedimentationKopf {
    kSeBezeichnung = 0,  // the hydrometer's designation
    kSeAz = 1,           // cross-section of the cylinder [cm2]
    kSeVA = 2,           // volume of the bulb [cm3]
    kSeCm = 3,           // meniscus correction [cm]
    kSeH = 4,            // length of the body [cm]
    kSeSkala = 5,        // length of the scale h1 - h0 [cm], kept as typed
    kSeH0 = 6,           // distance body to scale h0 [cm]
    kSeKorndichte = 7,   // rho_s [g/cm3]
    kSeTrockenmasse = 8, // md [g]
    kSeDmax = 9,         // largest grain [mm], kept for the grain-size page
    kSedimentationKopfWerte = 10
};

// The cells of a reading row (sub-items of items 1 to 12 of field 2).
enum SedimentationZelle {
    kSeStunden = 0,
    kSeMinuten = 1,
    kSeAblesung = 2,   // R' [g]
    kSeR = 3,          // out: R = R' + Cm
    kSeTemperatur = 4, // T [degrees C]
    kSeD = 5,          // out: grain diameter [mm]
    kSeCT = 6,         // out: temperature correction
    kSeRCT = 7,        // out: R + C_T
    kSeA = 8,          // out: mass share [%]
    kSeAtot = 9,       // cleared on loading, filled by nothing
    kSedimentationZellen = 10
};

struct SedimentationDaten {
    std::array<std::string, kSedimentationKopfWerte> kopf;
    std::array<std::array<std::string, kSedimentationZellen>, kSedimentationAblesungen> zeilen;
};

// Dmax of a protocol without one: "0.063" for a new protocol, "0.125" otherwise.
inline constexpr const char* kSeDmaxNeu = "0.063";
inline constexpr const char* kSeDmaxAlt = "0.125";
// Dmax handed to the grain-size page by a protocol without one.
inline constexpr const char* kSeDmaxFehlt = "0.123";

// The viscosity of water [g s / cm2 scaled as the method has it] and its density at T.
double SedimentationViskositaet(double t);
double SedimentationWasserdichte(double t);

// Normalises the inputs and computes every reading.
void CalcSedimentationWerte(SedimentationDaten& daten);

// The header and the rows from field 2 of a stored daten_speziell; atot is cleared and an empty
// Dmax gets its default.
void LadeSedimentation(SedimentationDaten& daten, std::string_view datenSpeziell, bool neuanlage);
// The header and rows into fields 2 and 4.
void SpeichereSedimentation(const SedimentationDaten& daten, common::CVersuchData& versuch);

// The clipboard lines: version (put in by the writer), the ten header values, an empty line, and
// the hours, minutes, readings and temperatures of the twelve rows, each joined by "|"; and back
// (at least seven lines; the results are computed afresh by the caller).
std::vector<std::string> SedimentationZwischenablage(const SedimentationDaten& daten);
void SedimentationEinfuegen(SedimentationDaten& daten, const std::vector<std::string>& zeilen);

// A device record of "gd_Araeometer.db" ("," read as "."): its items 1 to 7 become header values
// 0 to 6.
void SedimentationGeraet(SedimentationDaten& daten, const std::string& datensatz);

// What the grain-size page takes over from a sedimentation protocol: the grain sizes and mass
// shares of its twelve readings (empty where there are none), its largest grain ("0.123" when it
// has none) and its label "<prefix>-<number>".
SedimentationsAuswahl SedimentationUebernahme(std::string_view datenSpeziell, const std::string& praefix,
                                              const std::string& protokollNr);

} // namespace pages::classification
