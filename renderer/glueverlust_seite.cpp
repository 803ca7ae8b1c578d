/*
 * Draws the loss on ignition sheet as two ruled tables that share one set of column edges. Field 4
 * is wrapped once in a CDruckDaten, and small lambdas place lines, units and rows of five values
 * from it. Coordinates count from the current raster offset, so each block sets its offset before
 * it draws. The registration function ties the drawing to its print code.
 */
#include "renderer/glueverlust_seite.h"

#include "common/feld_strings.h"
#include "common/text_helpers.h"
#include "platform/core/cp1252_literal.h"
#include "renderer/druck_kontext.h"
#include "testobjects/druck_daten.h"

#include <array>

// The loss on ignition below the page frame: the title, the table of the weighings and the table
// of the results with the mean. Every value comes as the page stored it.
namespace renderer {

namespace {

constexpr int kZahl = testobjects::CDruckRaster::kZahlUnten;
constexpr int kRich = testobjects::CDruckRaster::kRichUnten;
// Column edges: captions from 0 to 9, symbols to 10.5, units to 12.5, then five partial tests of
// 3.5 each. Partial test s lies between kE[3 + s] and kE[4 + s], so s = 0 spans 12.5 to 16.
constexpr std::array<double, 9> kE{0, 9, 10.5, 12.5, 16, 19.5, 23, 26.5, 30};

} // namespace

void DrawGlueverlust(DruckKontext& seite)
{
    seite.raster.SetDC(seite.dc);
    seite.setRichFonts(0, 8, 50);
    const testobjects::CDruckDaten daten(seite.feld4);
    auto linie = [&seite](double x1, double y1, double x2, double y2) { seite.raster.DrawLinie(x1, y1, x2, y2); };
    // Units sit at (10.5 + 12.5) / 2 = 11.5; r is the lower edge of the row, counted from the
    // block's offset.
    auto einheit = [&seite](double r, const char* text) { seite.text(0, 6, (kE[2] + kE[3]) / 2, r, text); };
    // Values are anchored 1 left of their column's right edge: 15 for s = 0, 29 for s = 4.
    auto werte = [&](int item, double r) {
        for (int s = 0; s < 5; ++s)
            seite.text(0, kZahl, kE[4 + s] - 1, r, daten.GetZelle(item, s, nullptr));
    };

    // Title.
    seite.raster.SetOffset(0, 16);
    seite.text(3, 3, 0, 0.4, seite.titel);

    // The weighings.
    seite.raster.SetOffset(0, 18);
    seite.selectPen(1);
    seite.raster.DrawRechteck(0, 0, 30, 5);
    linie(12.5, 0, 12.5, 5);
    seite.selectPen(0);
    for (int r = 1; r <= 4; ++r)
        linie(0, r, 30, r);
    // The symbol and unit columns start below row 2, since the number and crucible rows have
    // neither.
    linie(9, 2, 9, 5);
    linie(10.5, 2, 10.5, 5);
    for (double x : {12.5, 16.0, 19.5, 23.0, 26.5})
        linie(x, 0, x, 5);
    seite.text(0, 3, 0, 1, "Teilversuch Nummer");
    seite.text(0, 3, 0, 2, "Tiegel-Nr.");
    seite.text(0, 3, 0, 3, "Masse Tiegel");
    seite.text(0, 3, 0, 4, cp1252<"Masse Tiegel + ungeglühte Probe">);
    seite.text(0, 3, 0, 5, cp1252<"Masse Tiegel + geglühte Probe">);
    seite.text(0, kRich, 9, 3, "m1");
    seite.text(0, kRich, 9, 4, "m2");
    seite.text(0, kRich, 9, 5, "m3");
    for (int r = 3; r <= 5; ++r)
        einheit(r, "[g]");
    for (int s = 0; s < 5; ++s) {
        const double mitte = (kE[3 + s] + kE[4 + s]) / 2;
        seite.text(0, 6, mitte, 1, common::FormatDouble(s + 1, 0));
        // The crucible number is a typed text: cut at its cell, so that a long one cannot run
        // over the next partial test.
        seite.zelle(kE[3 + s], 1, kE[4 + s], 2);
        seite.text(0, 6, mitte, 2, daten.GetZelle(kGvDruckTiegel, s, nullptr));
        seite.zelleEnde();
    }
    werte(kGvDruckM1, 3);
    werte(kGvDruckM2, 4);
    werte(kGvDruckM3, 5);

    // The results.
    seite.raster.SetOffset(0, 24.3);
    seite.selectPen(1);
    seite.raster.DrawRechteck(0, 0, 30, 3);
    linie(12.5, 0, 12.5, 3);
    seite.selectPen(0);
    linie(0, 1, 30, 1);
    linie(0, 2, 30, 2);
    for (double x : {9.0, 10.5, 12.5})
        linie(x, 0, x, 3);
    // These lines stop at 2, which leaves the third row as one wide cell for the mean.
    for (double x : {16.0, 19.5, 23.0, 26.5})
        linie(x, 0, x, 2);
    seite.text(0, 3, 0, 1, "Masseverlust");
    seite.text(0, 3, 0, 2, cp1252<"Glühverlust (Teilversuch)">);
    seite.text(0, 3, 0, 3, cp1252<"Glühverlust Mittelwert">);
    seite.text(0, 3, 9, 1, "m4");
    seite.text(0, 3, 9, 2, "Vgl");
    seite.text(0, 3, 9, 3, "Vgl");
    einheit(1, "[g]");
    werte(kGvDruckM4, 1);
    werte(kGvDruckVgl, 2);
    // The mean is a whole item, so it is read with GetZeile; its x is (19.5 + 23) / 2 = 21.25, the
    // middle of 12.5 to 30.
    seite.text(0, kZahl, (kE[5] + kE[6]) / 2, 3, common::ohneNichtEndlichenWert(daten.GetZeile(kGvDruckMittelwert)));
}

void registerGlueverlustSeite()
{
    registerLayout(10131, &DrawGlueverlust);
}

} // namespace renderer
