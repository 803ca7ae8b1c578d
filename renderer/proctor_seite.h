#pragma once

// The printed page of the Proctor test (print code 10011, old code 2) and the old Proctor chart
// page (code 25), and the items the entry page stores for them: field 4 of daten_speziell holds
// the values of the printed page (the items marked "per specimen" with one "@" sub-item per
// specimen), field 5 the chart text. Texts are Windows-1252.
namespace renderer {

class DruckKontext;

inline constexpr int kProctorDruckFeld = 4;
inline constexpr int kProctorGrafikFeld = 5;

// Items of field 4.
enum ProctorDruckItem : int {
    kDruckTara = 0,             // per specimen
    kDruckTaraTrocken = 1,      // per specimen
    kDruckTaraFeucht = 2,       // per specimen
    kDruckWassergehalt = 3,     // per specimen
    kDruckZylinder = 4,         // mould mass, per specimen
    kDruckHoehe = 5,            // per specimen
    kDruckVolumen = 6,          // per specimen
    kDruckZylinderFeucht = 7,   // per specimen
    kDruckZylinderTrocken = 8,  // per specimen
    kDruckFeuchtdichte = 9,     // per specimen
    kDruckTrockendichte = 10,   // per specimen
    kDruckUeberkorn = 11,       // over-size share
    kDruckWUeberkorn = 12,      // water content of the over-size grain
    kDruckRhoUeberkorn = 13,    // density of the over-size grain
    kDruckWKorrigiert = 14,     // per specimen
    kDruckRhoKorrigiert = 15,   // per specimen
    kDruckKorndichte = 16,      // grain density
    kDruckPorenanteil = 17,     // per specimen
    kDruckLuftporen = 18,       // per specimen
    kDruckErgebnisW = 19,       // the seven water contents of the results
    kDruckErgebnisRho = 20,     // the four densities (100, 98, 97, 95 %)
    kDruckErgebnisN = 21,       // the four porosities
    kDruckErgebnisNa = 22,      // the seven air-void shares
    kDruckForm = 25,            // mould letter
    kDruckZylinderDaten = 26,   // 26 to 35: the mould and device values of the header block
    kDruckDurchmesser = 26,     // d1
    kDruckZylinderHoehe = 27,   // h1
    kDruckZylinderVolumen = 28, // computed from d1 and h1
    kDruckZylinderMasse = 29,
    kDruckZylinderWeitere = 30, // 30 to 35: mould items 4 to 9
};

// The layouts, as registered by registerProctorSeite.
void DrawProctor(DruckKontext& seite);
void DrawProctorDiagrammSeite(DruckKontext& seite);

// Registers both layouts under their print codes (called by the generated registerLayoutGroups).
void registerProctorSeite();

} // namespace renderer
