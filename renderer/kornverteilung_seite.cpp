#include "renderer/kornverteilung_seite.h"

#include "common/feld_strings.h"
#include "platform/core/cp1252_literal.h"
#include "renderer/druck_kontext.h"
#include "testobjects/druck_daten.h"
#include "testobjects/kornverteilung_diagramm.h"

#include <array>

// The printed page of the grain size distribution by sieving below the page frame: title,
// sieving method, grading band, sieve loss and sample mass, the sieve table, the table of
// characteristic values and the grading chart. Every value comes as the sieve analysis page
// stored it in field 4 (the table) and field 5 (the chart text); the page computes nothing.
namespace renderer {

namespace {

constexpr int kRichZentriert = testobjects::CDruckRaster::kRichZentriert;
constexpr int kZahl = testobjects::CDruckRaster::kZahlUnten;
constexpr int kSiebe = 16;

// The characteristic values in the fixed print order: U, the d-values, the fractions from the
// share below 0.063 mm to the stones, the friction angle, Cc and the two permeabilities.
constexpr std::array<int, 18> kDruckReihenfolge{6, 10, 11, 12, 13, 14, 15, 16, 1, 0, 2, 3, 4, 5, 17, 7, 8, 9};

// The grain-size chart of field 5 in the printed pens and fonts.
void zeichneDiagramm(DruckKontext& seite, const platform::Rect& diagramm)
{
    if (seite.font(0) && seite.font(6) && seite.pen(1) && seite.pen(4)) {
        testobjects::DrawKornverteilungDiagramm(seite.dc, diagramm, seite.feld5, &seite.captions, &*seite.pen(1),
                                                &*seite.pen(4), &*seite.font(0), &*seite.font(6), false);
    }
}

} // namespace

void DrawKornverteilung(DruckKontext& seite)
{
    seite.raster.SetDC(seite.dc);
    const testobjects::CDruckDaten daten(seite.feld4);
    auto zelle = [&daten](int item, int k) { return daten.GetZelle(item, k, nullptr); };
    auto item = [&daten](int n) { return common::ohneNichtEndlichenWert(daten.GetZeile(n)); };

    // Positions below are page grid points; each block draws relative to its origin.
    BlockLage lage(seite);
    const std::string band = item(kKvDruckBandName) + "  " + item(kKvDruckBandUnten) + "/" + item(kKvDruckBandOben);
    const bool mitBand = !item(kKvDruckBandUnten).empty();

    seite.setRichFonts(0, 8, 50);
    seite.selectPen(1);
    seite.selectFont(0);

    // Sieve table: sizes, retained masses and shares, passing, limits and deviation.
    lage.block(0, 23);
    lage.rechteck(1, 0, 22, 16, 41);
    for (int y = 23; y <= 40; ++y) {
        lage.linie(0, 0, y, 16, y);
    }
    lage.linie(1, 0, 24, 10, 24);
    lage.linie(1, 10, 25, 16, 25);
    lage.linie(1, 3, 22, 3, 41);
    lage.linie(0, 6, 23, 6, 41);
    lage.linie(0, 8, 24, 8, 41);
    lage.linie(1, 8, 22, 8, 24);
    lage.linie(1, 10, 23, 10, 41);
    for (int x : {12, 14}) {
        lage.linie(0, x, 24, x, 41);
    }
    lage.text(0, 6, 1.5, 23, "Siebweite");
    lage.text(0, 6, 1.5, 24, "[mm]");
    lage.text(0, 6, 1.5, 25, "Schale");
    lage.text(0, 6, 5.5, 23, cp1252<"Siebrückstand">);
    lage.text(0, 6, 4.5, 24, "[g]");
    lage.text(0, 6, 7, 24, "[M.-%]");
    lage.text(0, 6, 12, 23, "Siebdurchgangssummen");
    lage.text(0, 6, 9, 24, "[M.-%]");
    lage.text(0, 6, 9.25, 25, "--");
    lage.text(0, 6, 13, 24, "Grenzwerte [M.-%]");
    lage.text(0, 6, 11, 25, "min");
    lage.text(0, 6, 13, 25, "max");
    lage.text(0, 6, 15, 25, "Abw.");
    for (int j = 0; j <= kSiebe; ++j) {
        const double y = 25 + j;
        lage.text(0, kZahl, 5, y, zelle(kKvDruckMasse, j));
        lage.text(0, kZahl, 7, y, zelle(kKvDruckRueckstand, j));
        if (j == 0) {
            continue;
        }
        lage.text(0, kZahl, 1.5, y, zelle(kKvDruckWeite, j));
        lage.text(0, kZahl, 9.25, y, zelle(kKvDruckDurchgang, j));
        lage.text(0, kZahl, 11.5, y, zelle(kKvDruckMinimum, j));
        lage.text(0, kZahl, 13.5, y, zelle(kKvDruckMaximum, j));
        lage.text(0, kZahl, 15.5, y, zelle(kKvDruckAbweichung, j));
    }

    // Title.
    lage.block(0, 16);
    lage.text(3, 3, 0, 16.4, seite.titel);
    seite.selectFont(0);

    // Test data.
    lage.block(0, 18);
    lage.text(0, 3, 0, 18, "Arbeitsweise");
    lage.text(0, 6, 5, 18, ":");
    lage.text(0, 3, 5, 18, item(kKvDruckArbeitsweise));
    lage.text(0, 3, 0, 19, cp1252<"Sieblinienbereich für">);
    lage.text(0, 6, 5, 19, ":");
    if (mitBand) {
        lage.text(0, 3, 5, 19, band);
    }
    lage.text(0, 3, 0, 20.5, "Siebverlust");
    lage.text(0, 6, 3, 20.5, ":");
    lage.text(0, 9, 5.5, 20.5, item(kKvDruckSiebverlust));
    lage.text(0, 3, 5.5, 20.5, "g");
    lage.text(0, 3, 0, 21.5, "Einwaage");
    lage.text(0, 6, 3, 21.5, ":");
    lage.text(0, 9, 5.5, 21.5, item(kKvDruckEinwaage));
    lage.text(0, 3, 5.5, 21.5, "g");

    // Characteristic values; a value the page did not choose keeps its line blank.
    lage.block(17, 23);
    for (int y = 23; y <= 40; ++y) {
        lage.linie(0, 16.15, y, 30, y);
    }
    for (double x : {22.5, 24.5}) {
        lage.linie(0, x, 22, x, 41);
    }
    lage.rechteck(1, 16.15, 22, 30, 41);
    lage.linie(1, 26.5, 22, 26.5, 41);
    for (std::size_t r = 0; r < kDruckReihenfolge.size(); ++r) {
        const int v = kDruckReihenfolge[r];
        const double y = 23 + static_cast<double>(r);
        if (zelle(kKvDruckName, v).empty()) {
            continue;
        }
        lage.text(0, 3, 16.2, y, zelle(kKvDruckName, v));
        lage.text(0, kRichZentriert, 23.5, y, zelle(kKvDruckSymbol, v));
        lage.text(0, 6, 25.5, y, zelle(kKvDruckEinheit, v));
        lage.text(0, kZahl, 28, y, zelle(kKvDruckWert, v));
    }

    // Chart.
    lage.block(0, 41);
    seite.selectPen(1);
    if (mitBand) {
        lage.text(0, 3, 3, 42.8, cp1252<"Sieblinienbereich für">);
        lage.text(0, 3, 7.2, 42.8, band);
    }
    lage.rechteck(1, 0, 41.27, 30, 63.1);
    const platform::Rect diagramm{seite.raster.MapX(3), seite.raster.MapY(43.27 - lage.oy()), seite.raster.MapX(29),
                                  seite.raster.MapY(60.1 - lage.oy())};
    zeichneDiagramm(seite, diagramm);
    seite.selectPen(1);
    seite.selectFont(0);
}

void DrawKornverteilungDiagrammSeite(DruckKontext& seite)
{
    zeichneDiagramm(seite, DiagrammSeite(seite));
}

void registerKornverteilungSeite()
{
    registerLayout(10001, &DrawKornverteilung);
    registerLayout(6, &DrawKornverteilung); // the old print code of the same page
    registerLayout(24, &DrawKornverteilungDiagrammSeite);
}

} // namespace renderer
