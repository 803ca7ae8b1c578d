#pragma once

// The printed page of the light falling weight test, 10 kg (print code 10031) and 15 kg (10121),
// old code 12: device data and two tables of five test points, all as the page stored them in
// field 4 of daten_speziell. The two variants print the same layout under their own title.
// Texts are Windows-1252.
namespace renderer {

class DruckKontext;

inline constexpr int kFallplatteDruckFeld = 4;

// Items of field 4. The per-point items hold one "@" sub-item per test point (0 to 9); station
// and layer keep their two lines joined by "#CRLF#".
enum FallplatteDruckItem : int {
    kLfgStation = 0,
    kLfgSchicht = 1,
    kLfgLage = 2,
    kLfgS1 = 3, // s1, s2, s3 (3 to 5) [mm]
    kLfgMittel = 6,
    kLfgEvd = 7,
    kLfgEvdSoll = 8,
    kLfgKopf = 9, // 9 to 19: device number, falling weight, drop height, plate diameter, sensor
                  // number, Evd min, Evd max, settlement range, compensation material and two
                  // entries without caption
    kLfgTv = 20,
};
inline constexpr int kLfgKopfWerte = 11;

void DrawFallplatte(DruckKontext& seite);

// Registers the layout under both print codes and the old one (called by the generated
// registerLayoutGroups).
void registerFallplatteSeite();

} // namespace renderer
