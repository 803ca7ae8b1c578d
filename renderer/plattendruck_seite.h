#pragma once

// The printed page of the static plate load test (print code 10051, old code 15): the device
// data, the load steps of the three branches, the chart and the results, all as the plate load
// page stored them in fields 4 and 5 of daten_speziell. Texts are Windows-1252.
namespace renderer {

class DruckKontext;

inline constexpr int kPlattendruckDruckFeld = 4;
inline constexpr int kPlattendruckGrafikFeld = 5;

// Items of field 4. The three branches each have a count and three lists with one "@" sub-item
// per load step; the other items are single values.
enum PlattendruckDruckItem : int {
    kLPErstAnzahl = 0,   // first loading: number of load steps
    kLPErstLast = 1,     // loads [MN/m2]
    kLPErstAblesung = 2, // dial readings s
    kLPErstSetzung = 3,  // settlements s * factor [0.01 mm]
    kLPEntAnzahl = 4,    // unloading, items 4 to 7 as above
    kLPZweitAnzahl = 8,  // second loading, items 8 to 11 as above
    kLPErstA0 = 14,      // first loading a0, a1, a2 (14 to 16) and Ev1 (17)
    kLPEv1 = 17,
    kLPZweitA0 = 18, // second loading a0, a1, a2 (18 to 20) and Ev2 (21)
    kLPEv2 = 21,
    kLPVerhaeltnis = 22, // Ev2/Ev1
    kLPKopf = 25,        // 25 to 32: factor, diameter, subgrade, the unlabelled text, device
                         // type, device number, sensor, sensor number
    kLPSollEv2 = 34,
    kLPSollVerhaeltnis = 35,
};
// Items 0, 4 and 8: the count of branch ast (0 first loading, 1 unloading, 2 second loading);
// the lists follow it.
constexpr int PlattendruckAstItem(int ast)
{
    return kLPErstAnzahl + 4 * ast;
}

void DrawPlattendruck(DruckKontext& seite);

// Registers the layout under its print code and the old one (called by the generated
// registerLayoutGroups).
void registerPlattendruckSeite();

} // namespace renderer
