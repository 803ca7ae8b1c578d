#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

// The water content by oven drying without windows: up to ten determinations, each with three
// description texts and the tare, wet and dry masses, give a water content each and their mean.
// Texts are Windows-1252 with "." as decimal point; masses in g, water contents as fractions.
// A value that cannot be formed stays an empty text.
namespace pages::classification {

inline constexpr int kWassergehaltZeilen = 10;
inline constexpr int kWassergehaltTexte = 3;

// One determination: the texts as the page shows them (line breaks as CR LF), the masses as
// typed (normalised by the evaluation) and the water content it computes.
struct WassergehaltZeile {
    std::array<std::string, kWassergehaltTexte> texte;
    std::string tara;    // mT
    std::string feucht;  // mT + mf
    std::string trocken; // mT + md
    std::string w;       // out
};

struct WassergehaltDaten {
    std::array<std::string, kWassergehaltTexte> ueberschriften;
    std::array<WassergehaltZeile, kWassergehaltZeilen> zeilen;
    std::string mittelwert; // out
};

// The default heading of text column 0 to 2.
const std::string& WassergehaltStandardUeberschrift(int spalte);

// The page's inputs from field 2 of a stored daten_speziell: the cells of the ten rows with
// "#CRLF#" as CR LF, and the headings, an empty one replaced by its default.
void LadeWassergehalt(WassergehaltDaten& daten, std::string_view datenSpeziell);

// Normalises the masses to one decimal, computes every water content (three decimals) and the
// mean of the unrounded ones, and holds every description to two lines.
void CalcWassergehaltWerte(WassergehaltDaten& daten);

// A description cell held to two lines: its first two lines (at most 250 characters each),
// each without blanks around it, joined by CR LF; trailing blanks and an empty second line go.
std::string ZweiZeilig(const std::string& text);

// Line breaks as the data texts store them ("#CRLF#") and back (CR LF).
std::string ZeilenumbruchSpeichern(const std::string& text);
std::string ZeilenumbruchLaden(const std::string& text);

// The clipboard file's lines: the format version, then the ten tare, wet and dry masses, each
// line the cells of rows 0 to 9 joined by "|".
std::vector<std::string> WassergehaltZwischenablage(const WassergehaltDaten& daten);
// Lines 1 to 3 of such a file into the masses of the ten rows (a missing item leaves its cell
// empty); the texts and headings stay. The lines must be at least four.
void WassergehaltEinfuegen(WassergehaltDaten& daten, const std::vector<std::string>& zeilen);

} // namespace pages::classification
