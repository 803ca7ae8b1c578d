#pragma once

#include "platform/core/cp1252_literal.h"

#include <string>

// The adjustment of a grading-curve text's grain-size axis (item 0, sizes in mm "@"-joined)
// and diagram head (item 8, "1" or "0") as the axis dialog offers it, without windows.
// Texts are Windows-1252 with "." as decimal point.
namespace pages::classification {

inline constexpr const char* kStandardVon = "0.001";
inline constexpr const char* kStandardBis = "200";
// PruefeGrenzen's refusals.
inline constexpr const char* kBisNichtUeberVon = cp1252<"tudu: Fehlermeldung für bis <= von">;
inline constexpr const char* kBisZuGross = cp1252<"tudu: Fehlermeldung für bis >= 1000.0">;

// The dialog's values: the axis bounds as texts and the head flag.
struct KornsumGrafik {
    std::string von;
    std::string bis;
    bool kopf = false;
};

// The bounds as the dialog opens: first and last size of item 0, the head flag of item 8.
KornsumGrafik KornsumGrafikAusText(const std::string& kurvenText);

// The new axis list: the lower bound, every standard size between the bounds, the upper
// bound; the lower and upper bound only where they lie beyond the nearest standard size.
std::string KornsumAchse(const std::string& von, const std::string& bis);

// Items 0 and 8 of the curve text from the values after OK; true when either changed.
bool KornsumGrafikAnwenden(std::string& kurvenText, const KornsumGrafik& grafik);

// A bound edit as it is left: "," read as ".", cut before the first character that is no
// digit and no point.
std::string BereinigeGrenze(const std::string& text);

// The check of OK: a refusal text, or none (then a lower bound below 1e-7 becomes "0.00001").
std::string PruefeGrenzen(KornsumGrafik& grafik);

// The head is drawn only on the standard axis: true when the flag is set while the bounds
// are not the standard ones, so that the dialog has to ask.
bool KopfBrauchtStandard(const KornsumGrafik& grafik);
// The question the dialog then asks.
std::string KopfFrage();

} // namespace pages::classification
