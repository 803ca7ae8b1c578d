#pragma once

// The printed page of the grain size distribution (print code 10001, old code 6) and the old
// grain-size chart page (code 24), drawn from field 4 (the print table the sieve analysis page
// stores) and field 5 (the grading-curve text). Texts are Windows-1252.
namespace renderer {

class DruckKontext;

inline constexpr int kKornverteilungDruckFeld = 4;
inline constexpr int kKornverteilungGrafikFeld = 5;

// Items of field 4. The sieve items hold 17 sub-items: the pan (0), then the 16 sieves; the
// characteristic values one sub-item each, in the order of the sieve analysis.
enum KornverteilungDruckItem : int {
    kKvDruckWeite = 0,        // sieve size
    kKvDruckMasse = 1,        // retained mass [g]
    kKvDruckRueckstand = 2,   // retained share [M.-%]
    kKvDruckDurchgang = 3,    // passing [M.-%]
    kKvDruckMinimum = 4,      // lower band limit
    kKvDruckMaximum = 5,      // upper band limit
    kKvDruckAbweichung = 6,   // deviation from the band
    kKvDruckEinwaage = 7,     // sample mass
    kKvDruckSiebverlust = 8,  // sieve loss
    kKvDruckArbeitsweise = 9, // sieving method
    kKvDruckName = 12,        // printed name of a characteristic value (empty: not printed)
    kKvDruckSymbol = 13,
    kKvDruckEinheit = 14,
    kKvDruckWert = 15,
    kKvDruckVollerName = 16, // its name, printed or not
    kKvDruckBandName = 17,   // grading band
    kKvDruckBandUnten = 18,
    kKvDruckBandOben = 19,
};

void DrawKornverteilung(DruckKontext& seite);
void DrawKornverteilungDiagrammSeite(DruckKontext& seite);

// Registers both layouts under their print codes (called by registerLayoutGroups).
void registerKornverteilungSeite();

} // namespace renderer
