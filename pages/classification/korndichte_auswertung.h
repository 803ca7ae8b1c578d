#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

// The grain density by pycnometer without windows: up to five determinations, each from the
// flask's mass and volume, the test temperature and the masses with the sample and with sample
// and water, and their mean. Texts are Windows-1252 with "." as decimal point; masses in g,
// volumes in cm3, temperatures in degrees C, densities in g/cm3. A value that cannot be formed
// stays an empty text.
namespace pages::classification {

inline constexpr int kKorndichteSpalten = 5;

// Rows of a determination.
enum KorndichteZeile {
    kKdKolben = 0,      // flask number
    kKdMasseKolben = 1, // m1
    kKdVolumen = 2,     // V
    kKdTemperatur = 3,
    kKdWasserdichte = 4, // out
    kKdMasseProbe = 5,   // m2
    kKdMasseWasser = 6,  // m3
    kKdDichte = 7,       // out
    kKorndichteZeilen = 8
};

struct KorndichteDaten {
    std::array<std::array<std::string, kKorndichteZeilen>, kKorndichteSpalten> werte; // [column][row]
    std::string mittelwert;                                                           // out
};

// The density of water at the temperature in degrees C, as the page uses it.
double KorndichteWasserdichte(double temperatur);

// Normalises the inputs (masses and volume two decimals, temperature one), computes the water
// density ("%.6f") of every determination with a temperature of at least 0.1, its grain density
// ("%.3f") when every mass is given and the denominator is not zero, and the mean of the
// unrounded grain densities ("%.3f").
void CalcKorndichteWerte(KorndichteDaten& daten);

// The page's inputs from field 2 of a stored daten_speziell (items 0 to 5: flask number, m1, V,
// temperature, m2, m3; sub-item = determination).
void LadeKorndichte(KorndichteDaten& daten, std::string_view datenSpeziell);

// The clipboard lines: the format version, the sub-type code (put in by the writer), then m1, V,
// temperature, m2 and m3 of the five determinations, each joined by "|".
std::vector<std::string> KorndichteZwischenablage(const KorndichteDaten& daten);
// Lines 2 to 6 of such a file into the inputs (a missing item leaves its cell empty); flask
// numbers stay. The lines must be at least seven.
void KorndichteEinfuegen(KorndichteDaten& daten, const std::vector<std::string>& zeilen);

} // namespace pages::classification
