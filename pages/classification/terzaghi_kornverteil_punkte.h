#pragma once

#include "pages/classification/kornverteil_auswahl.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

// What the filter stability takes over from a grain-size protocol of the measure: the points of
// its grading curve, as the protocol choice of the curve comparison reads them, and its d15, d50
// and d85. Texts are Windows-1252.
namespace pages::classification {

inline constexpr int kKornverteilPunkte = kKornverteilPaare;

struct TerzaghiKornverteilung {
    std::array<std::pair<std::string, std::string>, kKornverteilPunkte> punkte; // (size, passing)
    int anzahl = 0;                                                             // pairs filled
    std::string d15, d50, d85;
};

// The curve points (LeseKornverteilPunkte) and d15, d50, d85 (LeseKornverteilWerte) of a
// grain-size protocol's daten_speziell.
TerzaghiKornverteilung LeseTerzaghiKornverteilung(std::string_view datenSpeziell);

} // namespace pages::classification
