#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>

// What the filter stability takes over from a grain-size protocol of the measure: the points of
// its grading curve and its d15, d50 and d85. (The comparison of curves reads the same points
// through its own protocol choice; this is the filter stability's least copy of that reading.)
// Texts are Windows-1252.
namespace pages::classification {

inline constexpr int kKornverteilPunkte = 32;

struct KornverteilPunkte {
    std::array<std::pair<std::string, std::string>, kKornverteilPunkte> punkte; // (size, passing)
    int anzahl = 0;                                                             // pairs filled
    std::string d15, d50, d85;
};

// The points of a grain-size protocol's daten_speziell: first the combined curve of items 10 and
// 12 of field 5 from its last point to its first (only when it has two points or more), then
// the sieve rows (sizes item 0 of field 2, passing item 3 of field 4 from sub-item 1), without
// those of 0.125 mm or less when the combined curve came first; at most 32 pairs. d15, d50 and
// d85 are sub-items 11, 14 and 16 of item 15 of field 4.
KornverteilPunkte LeseKornverteilPunkte(std::string_view datenSpeziell);

} // namespace pages::classification
