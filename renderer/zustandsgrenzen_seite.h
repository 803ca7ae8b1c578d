#pragma once

// The printed page of the consistency limits (print code 10061, old code 22): four tables of
// determinations (liquid limit, plastic limit, natural water content, over-size), the results
// and the four consistency charts. Every value comes as the entry page stored it in field 4 of
// daten_speziell, the chart text in field 5; the page computes nothing. Texts are Windows-1252.
namespace renderer {

class DruckKontext;

inline constexpr int kZustandsgrenzenDruckFeld = 4;
inline constexpr int kZustandsgrenzenGrafikFeld = 5;

// Items of field 4. The items of the determinations hold one "@" sub-item per column: 0 to 6
// the liquid limit, 7 to 9 the natural water content, 10 to 14 the plastic limit.
enum ZustandsgrenzenDruckItem : int {
    kZgDruckTara = 0,         // per column
    kZgDruckTaraFeucht = 1,   // per column
    kZgDruckTaraTrocken = 2,  // per column
    kZgDruckW = 3,            // per column
    kZgDruckSchlagzahl = 4,   // per liquid-limit column
    kZgDruckWMittel = 5,      // mean natural water content
    kZgDruckErgebnisse = 7,   // 7 to 13: w, wL, wp, Ip, Ic, IL and an empty spare row
    kZgDruckMd = 15,          // dry mass of the whole sample
    kZgDruckMue = 16,         // dry mass of the grains > 0.4 mm
    kZgDruckWue = 17,         // water content of those grains
    kZgDruckUe = 18,          // their share
    kZgDruckWKorrigiert = 19, // natural water content of the fraction < 0.4 mm
};

void DrawZustandsgrenzen(DruckKontext& seite);

// Registers the layout under its print codes (called by the generated registerLayoutGroups).
void registerZustandsgrenzenSeite();

} // namespace renderer
