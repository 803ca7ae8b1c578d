#pragma once

#include <string>
#include <vector>

namespace testobjects {
class CDruckDaten;
}

// The printed page of the field density test with the degree of compaction (print code 10021,
// old code 20), and the items the two field density pages store for it in field 4 of
// daten_speziell (print-data row 1): every item but the procedure holds one "@" sub-item per
// test point. Texts are Windows-1252.
namespace renderer {

class DruckKontext;

inline constexpr int kVerdichtungDruckFeld = 4;

// Items of field 4.
enum VerdichtungDruckItem : int {
    kVDStation = 0, // "#CRLF#" before a second line
    kVDSchicht = 1, // likewise
    kVDLage = 2,
    kVDTara = 3, // water-content sample
    kVDTaraFeucht = 4,
    kVDTaraTrocken = 5,
    kVDWassergehalt = 6,
    kVDAblesung1 = 7, // 7 to 9: the volume readings
    kVDVolumen = 10,
    kVDProbeTara = 11,    // soil sample
    kVDProbeTrocken = 12, // its dry mass (not printed)
    kVDFeuchtdichte = 13,
    kVDTrockendichte = 14,
    kVDGrad = 15, // 15 to 33: the degree-of-compaction page (GradDruckItem from here)
    kVDProbeTaraFeucht = 34,
    kVDVerfahren = 37, // the procedure id, whole item
};

// Items of the degree-of-compaction block, counted from its first item (15 for field density,
// 11 for the nuclear gauge).
enum GradDruckItem : int {
    kGDWassergehalt = 0,
    kGDTrockendichte = 1,
    kGDKorndichte = 2,
    kGDPorenanteil = 3,
    kGDLuftporen = 4,
    kGDWasserporen = 5,
    kGDPorenzahl = 6,
    kGDSaettigung = 7,
    kGDArt = 8,
    kGDProctorNr = 9,
    kGDProctordichte = 10,
    kGDWOpt = 11,
    kGDUeberkorn = 12,
    kGDWUeberkorn = 13,
    kGDRhoUeberkorn = 14,
    kGDRhoPrKorrigiert = 15,
    kGDWOptKorrigiert = 16,
    kGDVerdichtungsgrad = 17,
    kGDSoll = 18,
};

void DrawVerdichtung(DruckKontext& seite);

// One row of a labelled block of the field density and nuclear gauge pages: name, symbol (tagged
// text) and unit in the caption part, and item `item` of each test point in its column.
struct VerdichtungDruckZeile {
    std::string name, symbol, einheit;
    int item = -1;           // -1: no values
    bool anteil = false;     // the unit and the values are shares (CPfade::FormatAnteil)
    bool fettWert = false;   // the values in bold
    bool fettZeile = false;  // name, symbol, unit and values in bold
    bool symbolText = false; // the symbol is plain text (font 0, anchor 3)
    bool zentriert = false;  // the values centred in their column instead of on the decimal point
};

// A row with its item, optionally a share and with bold values.
VerdichtungDruckZeile VerdichtungZeile(std::string name, std::string symbol, std::string einheit, int item,
                                       bool anteil = false, bool fett = false);

// A block of rows at the current grid offset from y = oben to y = unten: its frames (caption
// part and test points), thin lines at oben + 1 ... unten - 1, the lines between name, symbol
// and unit (unless ohneSpaltenLinien), the heading in bold (none when empty; the rows then start
// one row higher), then the rows; the symbols stand at symbolX.
void DrawVerdichtungBlock(DruckKontext& seite, const testobjects::CDruckDaten& daten, double oben, double unten,
                          const std::string& kopf, const std::vector<VerdichtungDruckZeile>& zeilen,
                          bool ohneSpaltenLinien = false, double symbolX = 6);

// The blocks below the measurements that both pages share: soil parameters, reference Proctor,
// over-size and the degree of compaction, from item erstesItem of the degree-of-compaction data
// on (GradDruckItem); the nuclear gauge writes the primes without a blank. The "DPr" symbols
// of the degree of compaction stand one column left of the other symbols.
void DrawVerdichtungsgradBloecke(DruckKontext& seite, const testobjects::CDruckDaten& daten, int erstesItem,
                                 bool troxler);

// Registers the layout under its print code and the old one (called by the generated
// registerLayoutGroups).
void registerVerdichtungSeite();

} // namespace renderer
