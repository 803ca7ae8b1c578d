#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

// The lime content by the gas-volumetric method without windows: for up to five determinations
// the dry mass, temperature, air pressure and the gas readings after 30 s and at the end give the
// gas volumes at normal conditions, the carbonate and calcite masses, the calcite and dolomite
// shares and the lime content in percent; the mean lime content is formed from the shown
// (one-decimal) lime contents. Texts are Windows-1252 with "." as decimal point; a value that
// cannot be formed stays an empty text.
namespace pages::classification {

inline constexpr int kKalkgehaltSpalten = 5;

// Value rows of a determination (the items of fields 2 and 4).
enum KalkgehaltZeile {
    kCaTrockenmasse = 0, // m_d [g]
    kCaTemperatur = 1,   // T [degrees C]
    kCaLuftdruck = 2,    // p [kPa]
    kCaAblesung30 = 3,   // V'G [cm3]
    kCaAblesungEnde = 4, // VG [cm3]
    kCaV0 = 5,           // out, from VG
    kCaMasseKarbonat = 6,
    kCaV0Strich = 7, // out, from V'G
    kCaMasseKalzit = 8,
    kCaKalzitanteil = 9,
    kCaDolomitanteil = 10,
    kCaKalkgehalt = 11, // percent, one decimal
    kKalkgehaltZeilen = 12
};

struct KalkgehaltDaten {
    std::array<std::array<std::string, kKalkgehaltZeilen>, kKalkgehaltSpalten> werte; // [column][row]
    std::string mittelwert;                                                           // out, "%.2f"
};

// Normalises the inputs and computes every column. A reading is present when its text is not
// empty, 0 included. The final reading gives V0 and the carbonate mass; the 30-second reading
// with a dry mass other than 0 gives V'0, the calcite mass and share; the dolomite share and the
// lime content need both, and only a column with a lime content counts for the mean. A
// temperature of -273 degrees gives no result.
void CalcKalkgehaltWerte(KalkgehaltDaten& daten);

// The inputs and computed rows from field 2 of a stored daten_speziell (items 0 to 11).
void LadeKalkgehalt(KalkgehaltDaten& daten, std::string_view datenSpeziell);

// The clipboard lines: version, sub-type code (put in by the writer), then the five input rows of
// the five columns joined by "|"; and back (at least seven lines; computed rows stay).
std::vector<std::string> KalkgehaltZwischenablage(const KalkgehaltDaten& daten);
void KalkgehaltEinfuegen(KalkgehaltDaten& daten, const std::vector<std::string>& zeilen);

} // namespace pages::classification
