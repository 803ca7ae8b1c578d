#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

// The light falling weight test (10 kg and 15 kg) without windows: per test point the three
// settlement amplitudes and tv are normalised in place, the mean settlement and the dynamic
// modulus Evd follow from them. Texts are Windows-1252 with "." as decimal point; settlements
// in mm, tv in ms, Evd in MN/m2. A value that cannot be formed stays an empty text.
namespace pages::compaction {

inline constexpr int kFallplatteSpalten = 10;

// The constants of Evd = c / mean settlement.
inline constexpr double kFallplatteKonstante10kg = 22.5;
inline constexpr double kFallplatteKonstante15kg = 33.75;

struct FallplattePunkt {
    // In, normalised by the evaluation: s1 to s3 with three decimals, tv with two.
    std::string s1, s2, s3, tv;
    // Out: mean settlement ("%.3f") and Evd ("%.1f"), empty without a result.
    std::string mittel, evd;
};

using FallplattePunkte = std::array<FallplattePunkt, kFallplatteSpalten>;

// Evaluates one test point: no result while a settlement is missing; Evd only when the mean,
// rounded to three decimals, is greater than 0.001.
void BerechneFallplattePunkt(FallplattePunkt& punkt, bool fallgewicht15kg);
// Evaluates all ten test points.
void BerechneFallplatte(FallplattePunkte& punkte, bool fallgewicht15kg);

// A target value as the page keeps it: every "," turned into ".", blanks trimmed; no number
// check.
std::string NormalisiereEvdSoll(std::string_view soll);

// The compensation material shown when the protocol holds none.
inline constexpr const char* kFallplatteAusgleichsmaterial = "Sand";
std::string FallplatteAusgleichsmaterial(std::string_view gespeichert);

// The eight clipboard lines behind the format version and the sub-type code: s1, s2, s3 and
// tv of columns 0 to 4, then of columns 5 to 9, each the five values joined by "|".
std::vector<std::string> FallplatteZwischenablageZeilen(const FallplattePunkte& punkte);
// Takes s1, s2, s3 and tv of every column from the clipboard lines as read (line 0 the
// version, line 1 the code, lines 2 to 9 as written); a missing value reads empty. False, with
// the points unchanged, when fewer than ten lines are given.
bool LeseFallplatteZwischenablage(const std::vector<std::string>& zeilen, FallplattePunkte& punkte);

} // namespace pages::compaction
