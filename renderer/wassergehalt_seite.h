#pragma once

// The printed page of the water content (print code 10111, old code 30) and the items the page
// stores for it in field 4 of daten_speziell: the columns item by item with one "@" sub-item per
// determination, the headings and the mean as whole items. Texts are Windows-1252; a text cell
// holds its two lines joined by "#CRLF#".
namespace renderer {

class DruckKontext;

inline constexpr int kWassergehaltDruckFeld = 4;

// Items of field 4.
enum WassergehaltDruckItem : int {
    kWgText1 = 0,        // per determination
    kWgText2 = 1,        // per determination
    kWgText3 = 2,        // per determination
    kWgTara = 3,         // mT, per determination
    kWgFeucht = 4,       // mT + mf, per determination
    kWgTrocken = 5,      // mT + md, per determination
    kWgUeberschrift = 6, // 6 to 8: the headings of the text columns
    kWgWassergehalt = 9, // w, per determination
    kWgMittelwert = 10,  // the mean water content
};

void DrawWassergehalt(DruckKontext& seite);

// Registers the layout under its print codes (called by the generated registerLayoutGroups).
void registerWassergehaltSeite();

} // namespace renderer
