#pragma once

// The printed page of the permeability test (print code 10171): the title, the table of the
// specimen's characteristics, the table of the readings of the constant-head (variant 0 or 1)
// or the falling-head test (variant 2 and above) with the result k10, and the chart. The tables
// are the test object's print table (template 5105) and, appended for each drawing, the rows of
// the variant's template 5106 or 5107; the values come from field 4 of daten_speziell, the chart
// from field 5. Texts are Windows-1252.
namespace renderer {

class DruckKontext;

inline constexpr int kWasserdlkbDruckFeld = 4;
inline constexpr int kWasserdlkbGrafikFeld = 5;

// Items of field 4 (each also in field 2 at the same place, but for the result).
enum WasserdlkbDruckItem : int {
    kWdDruckKennwerte = 0,   // items 0 to 9: the ten characteristics, sub-item 0
    kWdDruckVersuch = 10,    // sub-items: apparatus, head value (h or a), l, A
    kWdDruckAblesungen = 11, // items 11 to 26: the 16 readings, 7 sub-items each
    kWdDruckErgebnis = 27,   // the resulting k10
};

void DrawWasserdlkb(DruckKontext& seite);

// Registers the layout under its print code (called by the generated registerLayoutGroups).
void registerWasserdlkbSeite();

} // namespace renderer
