#pragma once

// The printed page of the grain density by pycnometer (print code 10081, old code 27) and the
// items the page stores for it in field 4 of daten_speziell: one "@" sub-item per determination,
// the mean as a whole item. Texts are Windows-1252.
namespace renderer {

class DruckKontext;

inline constexpr int kKorndichteDruckFeld = 4;

// Items of field 4.
enum KorndichteDruckItem : int {
    kKdDruckKolben = 0,      // flask number
    kKdDruckMasseKolben = 1, // m1
    kKdDruckVolumen = 2,     // V
    kKdDruckTemperatur = 3,
    kKdDruckWasserdichte = 4,
    kKdDruckMasseProbe = 5,  // m2
    kKdDruckMasseWasser = 6, // m3
    kKdDruckDichte = 7,      // grain density of the determination
    kKdDruckMittelwert = 9,  // the mean grain density
};

void DrawKorndichte(DruckKontext& seite);

// Registers the layout under its print codes (called by the generated registerLayoutGroups).
void registerKorndichteSeite();

} // namespace renderer
