#pragma once

// The printed page of the lime content (print code 10161): the title and the print table of the
// test object, built from the page's template 5104 and filled from field 4 of daten_speziell
// (items 0 to 11 with one "@" sub-item per determination, item 12 the mean). Texts are
// Windows-1252.
namespace renderer {

class DruckKontext;

inline constexpr int kKalkgehaltDruckFeld = 4;
inline constexpr int kKalkgehaltDruckMittelwert = 12; // items 0 to 11 are the value rows

void DrawKalkgehalt(DruckKontext& seite);

// Registers the layout under its print code (called by the generated registerLayoutGroups).
void registerKalkgehaltSeite();

} // namespace renderer
