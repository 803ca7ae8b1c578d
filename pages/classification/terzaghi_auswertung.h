#pragma once

#include "platform/core/cp1252_literal.h"

#include <array>
#include <string>
#include <string_view>

namespace common {
class CVersuchData;
}

// The filter stability after Terzaghi without windows: three grading curves (the soil and two
// filter layers), each taken over from a grain-size protocol with its d15, d50 and d85; the
// retention and permeability conditions of the soil against filter 1 and of filter 1 against
// filter 2; and the grain-size chart text of the three curves. A condition is judged only from
// two present values: an empty d leaves A or A' empty and the condition undecided. Texts are
// Windows-1252 with "." as decimal point.
namespace pages::classification {

inline constexpr int kTerzaghiKurven = 3;  // soil, filter 1, filter 2
inline constexpr int kTerzaghiZeilen = 21; // sieve rows of a curve
inline constexpr int kTerzaghiBedingungen = 4;

inline constexpr const char* kTerzaghiXAchse = "0.02@0.063@0.125@0.25@0.5@1@2@4@8@22.4@32@63@90";
inline constexpr const char* kTerzaghiYAchse = "0@10@20@30@40@50@60@70@80@90@100";
inline constexpr const char* kTerzaghiTitel = cp1252<"Filterstabilität nach Terzaghi">;
inline constexpr const char* kErfuellt = cp1252<"erfüllt">;
inline constexpr const char* kNichtErfuellt = cp1252<"nicht erfüllt">;

struct TerzaghiKurve {
    std::string label; // "<prefix>-<number>" of the grain-size protocol
    std::array<std::string, kTerzaghiZeilen> sieb;
    std::array<std::string, kTerzaghiZeilen> durchgang;
    std::string d15, d50, d85;
    std::string a;       // out: 4 * d15, "%.3f"
    std::string aStrich; // out: 4 * d85, "%.3f"
};

// The conditions in their order on the page and in the stored results.
enum TerzaghiBedingung {
    kSperrBodenFilter1 = 0,      // 4 * d85 soil >= d15 filter 1
    kDurchflussBodenFilter1 = 1, // 4 * d15 soil <= d15 filter 1
    kSperrFilter1Filter2 = 2,    // 4 * d85 filter 1 >= d15 filter 2
    kDurchflussFilter1Filter2 = 3
};

struct TerzaghiDaten {
    std::array<TerzaghiKurve, kTerzaghiKurven> kurven;
    std::array<bool, 2> marker{};                           // the A and A' markers of the soil and of filter 1 shown
    std::array<std::string, kTerzaghiBedingungen> ergebnis; // "erfüllt", "nicht erfüllt" or empty
    std::string diagramm;                                   // the chart text (field 5)
};

// The two value cells of a condition (left, right) as the page shows them.
std::array<std::string, 2> TerzaghiWerte(const TerzaghiDaten& daten, int bedingung);

// Normalises the curves, forms A and A', the chart text (x labels and head flag kept from the
// current one) and the four results.
void CalcFilterstabilitaet(TerzaghiDaten& daten);

// The page's values from a stored daten_speziell (field 2 and the chart text of field 5).
void LadeTerzaghi(TerzaghiDaten& daten, std::string_view datenSpeziell);
// Fields 2, 4 and 5.
void SpeichereTerzaghi(const TerzaghiDaten& daten, common::CVersuchData& versuch);

// The x labels for an axis from von to bis [mm] over the filter chart's sieve list: the lower
// bound first when it lies below the first size inside, every size inside, the upper bound last
// when it lies beyond the last.
std::string TerzaghiAchse(const std::string& von, const std::string& bis);

} // namespace pages::classification
