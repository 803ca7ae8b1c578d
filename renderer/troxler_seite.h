#pragma once

// The printed page of the radiometric density determination with a nuclear gauge (print code
// 10071, old code 23), and the items the two gauge pages store for it in field 4 of
// daten_speziell: one "@" sub-item per test point, except the gauge texts and the input mode.
// The degree-of-compaction block starts at item 11 (GradDruckItem, verdichtung_seite.h). Texts
// are Windows-1252.
namespace renderer {

class DruckKontext;

inline constexpr int kTroxlerDruckFeld = 4;

// Items of field 4.
enum TroxlerDruckItem : int {
    kTDStation = 0,
    kTDSchicht = 1,
    kTDLage = 2,
    kTDOben1 = 3, // 3 to 5: the upper readings
    kTDWassergehalt = 6,
    kTDUnten1 = 7, // 7 to 9: the lower readings
    kTDTrockendichte = 10,
    kTDGrad = 11,  // 11 to 29: the degree-of-compaction page
    kTDSonde = 31, // 31 to 34: probe, model, source 1, source 2 (whole items)
    kTDFeuchtdichte = 35,
    kTDModus = 36, // input mode "%d", whole item
};

void DrawTroxler(DruckKontext& seite);

// Registers the layout under its print code and the old one (called by the generated
// registerLayoutGroups).
void registerTroxlerSeite();

} // namespace renderer
