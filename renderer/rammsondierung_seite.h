#pragma once

// The printed page of dynamic probing (print code 10041, old code 9): probe and starting point,
// the blow counts and remarks of the 90 steps of 10 cm, the levels below the starting point and
// the chart, as the probing pages stored them in fields 4 and 5 of daten_speziell. Texts are
// Windows-1252.
namespace renderer {

class DruckKontext;

inline constexpr int kRammsondierungDruckFeld = 4;
inline constexpr int kRammsondierungGrafikFeld = 5;

// Items of field 4 (and of field 2, which has the same layout).
enum RammsondierungDruckItem : int {
    kRsSchlaege = 0,    // blow count N10 of step k, sub-items 0 to 89
    kRsBemerkungen = 1, // remark of step k
    kRsDrehbar = 2,     // rating of metre m, sub-items 0 to 8
    kRsKopf = 3,        // 3 to 13: probe, tip cross-section, tip diameter, falling weight, driving
                        // energy, starting point, its height, water, fill, utility zone from, to
    kRsTitelWahl = 36,  // "1" selects the title of the newer standard; the pages never write it
};
inline constexpr int kRsKopfWerte = 11;

void DrawRammsondierung(DruckKontext& seite);

// Registers the layout under its print code and the old one (called by the generated
// registerLayoutGroups).
void registerRammsondierungSeite();

} // namespace renderer
