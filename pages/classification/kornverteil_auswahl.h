#pragma once

#include <array>
#include <string>
#include <string_view>

// What the choice of a grain-size or Proctor protocol of the measure hands back for the
// protocol highlighted in its list: up to 32 points of the grading curve (grain size, percent
// passing) and three values of its table of characteristic values. Read from the protocol's
// daten_speziell; texts are Windows-1252.
namespace pages::classification {

inline constexpr int kKornverteilPaare = 32;

struct KornverteilPunkte {
    // Pair k is punkte[2k] (grain size) and punkte[2k + 1] (passing); the pairs behind the last
    // point are empty.
    std::array<std::string, 2 * kKornverteilPaare> punkte;
    int anzahl = 0; // pairs filled
};

// Sub-item spalte of item zeile of field feld of a data text; empty when absent.
std::string GetTabellenZelle(std::string_view daten, int feld, int zeile, int spalte);

// The curve points of a grain-size protocol, in list order: the joined points of field 5
// (items 10 and 12) from the last to the first, when there are at least two of them, then the
// sieve rows (sizes: item 0 of field 2, passing: item 3 of field 4 from sub-item 1 on), of
// which only those larger than 0.125 mm count when the joined points were taken. At most 32.
KornverteilPunkte LeseKornverteilPunkte(std::string_view datenSpeziell);

// The three values handed back with a protocol: sub-items 11, 14 and 16 of item 15 of field 4
// (d15, d50 and d85 of a grain-size protocol).
std::array<std::string, 3> LeseKornverteilWerte(std::string_view datenSpeziell);

} // namespace pages::classification
