#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

// The loss on ignition without windows: up to five crucibles weighed empty (m1), with the sample
// before (m2) and after ignition (m3) give the mass loss m4 = m2 - m3, the loss on ignition
// Vgl = m4 / (m2 - m1) (a fraction) and the mean. Texts are Windows-1252 with "." as decimal
// point; a value that cannot be formed stays an empty text.
namespace pages::classification {

inline constexpr int kGlueverlustSpalten = 5;

// Rows of a partial test.
enum GlueverlustZeile {
    kGvTiegel = 0, // crucible number, as typed
    kGvM1 = 1,
    kGvM2 = 2,
    kGvM3 = 3,
    kGvM4 = 4,  // out
    kGvVgl = 5, // out
    kGlueverlustZeilen = 6
};

struct GlueverlustDaten {
    std::array<std::array<std::string, kGlueverlustZeilen>, kGlueverlustSpalten> werte; // [column][row]
    std::string mittelwert;                                                             // out
};

// Normalises the masses to two decimals; m4 ("%.2f") wherever m2 and m3 are given, "0.00"
// included; Vgl ("%.3f") where m1, m2 and m3 are given and the sample mass m2 - m1 is not zero
// (within 0.0001); the mean of the unrounded Vgl ("%.3f").
void CalcGlueverlustWerte(GlueverlustDaten& daten);

// The inputs from field 2 of a stored daten_speziell (items 0 to 3, sub-item = column).
void LadeGlueverlust(GlueverlustDaten& daten, std::string_view datenSpeziell);

// The clipboard lines: version, sub-type code (put in by the writer), m1, m2 and m3 of the five
// columns joined by "|"; and back (at least five lines; crucible numbers stay).
std::vector<std::string> GlueverlustZwischenablage(const GlueverlustDaten& daten);
void GlueverlustEinfuegen(GlueverlustDaten& daten, const std::vector<std::string>& zeilen);

} // namespace pages::classification
