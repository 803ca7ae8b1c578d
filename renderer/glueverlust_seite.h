#pragma once

// The printed page of the loss on ignition (print code 10131) and the items the page stores for
// it in field 4 of daten_speziell: one "@" sub-item per partial test, the mean as a whole item.
// Texts are Windows-1252.
namespace renderer {

class DruckKontext;

inline constexpr int kGlueverlustDruckFeld = 4;

// Items of field 4.
enum GlueverlustDruckItem : int {
    kGvDruckTiegel = 0,
    kGvDruckM1 = 1,
    kGvDruckM2 = 2,
    kGvDruckM3 = 3,
    kGvDruckM4 = 4,
    kGvDruckVgl = 5,
    kGvDruckMittelwert = 9,
};

void DrawGlueverlust(DruckKontext& seite);

// Registers the layout under its print code (called by the generated registerLayoutGroups).
void registerGlueverlustSeite();

} // namespace renderer
