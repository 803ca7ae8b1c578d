#pragma once

#include "pages/compaction/verdichtung_auswertung.h"

#include <array>
#include <string>
#include <vector>

// The nuclear gauge (test type 1007) without windows: three readings of two quantities per test
// point, their means and the derived third quantity, by input mode; the fields the gauge page
// stores and reads and its clipboard lines. Its degree-of-compaction page is that of field
// density (verdichtung_auswertung.h) with the gauge's water content and dry density as inputs.
namespace pages::compaction {

// The input modes: which two quantities the gauge delivers.
enum TroxlerModus : int {
    kModusWT = 0, // water content and dry density
    kModusWF = 1, // water content and moist density
    kModusFT = 2, // moist density and dry density
};

// The mode a stored value means: 0, 1 or 2; anything else is WT.
int TroxlerModus(int wert);
// "WT", "WF" or "FT".
std::string TroxlerModusKuerzel(int modus);

struct TroxlerSpalte {
    std::string station, schicht, lage;
    std::array<std::string, 3> oben, unten;                // the readings of the upper and lower group
    std::string wassergehalt, trockendichte, feuchtdichte; // out
};

using TroxlerSpalten = std::array<TroxlerSpalte, kVerdichtungSpalten>;

// The gauge: probe, model, source 1, source 2.
using TroxlerGeraet = std::array<std::string, 4>;

// The gauge calculation on every column (station and layer are left alone).
void CalcTroxlerDichte(TroxlerSpalten& spalten, int modus);

// The gauge column as the degree of compaction reads it.
GradEingang TroxlerGradEingang(const TroxlerSpalte& spalte);

// The stored fields of the gauge page; the mode is the stored one, or vorgabe when none is stored.
void LadeTroxler(const testobjects::CVirtVersuch& versuch, TroxlerSpalten& spalten, TroxlerGeraet& geraet, int& modus,
                 int vorgabe);
void SpeichereTroxler(testobjects::CVirtVersuch& versuch, const TroxlerSpalten& spalten, const TroxlerGeraet& geraet,
                      int modus);

// The ten lines of the clipboard file "dt" + mode code (line 1, the version, is "1").
std::vector<std::string> TroxlerZwischenablage(const TroxlerSpalten& spalten, const GradSpalten& grad, int modus);
// Takes lines 3 to 10 (zeilen[0] is line 1) into the readings, grain densities and targets.
void TroxlerEinfuegen(const std::vector<std::string>& zeilen, TroxlerSpalten& spalten, GradSpalten& grad);

} // namespace pages::compaction
