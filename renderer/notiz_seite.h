#pragma once

// The printed pages of the file note (print code 10200 + page, page 1 to kNotizSeitenMax) and
// the items the note page stores for them in field 4 of daten_speziell. Texts are Windows-1252;
// the multi-line texts hold their lines joined by "#CRLF#".
namespace renderer {

class DruckKontext;

inline constexpr int kNotizDruckFeld = 4;

// Items of field 4.
enum NotizDruckItem : int {
    kNzBereich = 0,
    kNzBetreff = 1,
    kNzHier = 2,
    kNzNummer = 3, // the protocol number, printed after the measure's prefix
    kNzDatum = 4,  // YYYYMMDD
    kNzBearbeiter = 5,
    kNzText = 6,
    kNzAnlagen = 7,
    kNzAnlagenEigeneSeite = 8, // "1" or "0"
    kNzSeiten = 10,
    kNzUeberschrift = 12,
};

void DrawNotiz(DruckKontext& seite);

// Registers the layout under the codes of every note page (called by the generated
// registerLayoutGroups).
void registerNotizSeite();

} // namespace renderer
