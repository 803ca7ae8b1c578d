#include "renderer/plattendruck_seite.h"

#include "common/feld_strings.h"
#include "common/text_helpers.h"
#include "platform/core/cp1252_literal.h"
#include "renderer/druck_kontext.h"
#include "testobjects/druck_daten.h"
#include "testobjects/plattendruck_diagramm.h"

#include <algorithm>

// The printed page of the plate load test below the page frame. Every value comes as stored by
// the plate load page in field 4 (one "@" sub-item per load step) and the chart text in field
// 5; the page converts nothing but the three step counts.
namespace renderer {

namespace {

constexpr int kZahl = testobjects::CDruckRaster::kZahlUnten;
constexpr int kRich = testobjects::CDruckRaster::kRichUnten;
constexpr int kRichRechts = testobjects::CDruckRaster::kRichRechts;
constexpr int kOhneFont = -1;

} // namespace

void DrawPlattendruck(DruckKontext& seite)
{
    seite.raster.SetDC(seite.dc);
    const testobjects::CDruckDaten daten(seite.feld4);
    auto item = [&daten](int n) { return common::ohneNichtEndlichenWert(daten.GetZeile(n)); };
    auto eintrag = [&daten](int n, int r) { return daten.GetZelle(n, r, nullptr); };

    // Positions below are page grid points; each block draws relative to its origin.
    BlockLage lage(seite);

    seite.setRichFonts(0, 8, 50);

    // Title.
    lage.block(0, 16);
    lage.text(3, 3, 0, 16.4, seite.titel);

    // Device data: caption, colon and value in two groups of four rows.
    lage.block(0, 18);
    seite.selectPen(1);
    seite.selectFont(0);
    const struct {
        const char* caption;
        int item;
        const char* nachsatz;
    } gruppe1[] = {{cp1252<"Übersetzungsfaktor   Ü">, kLPKopf, ""},
                   {"Plattendurchmesser", kLPKopf + 1, " mm"},
                   {"Plattenunterlage", kLPKopf + 2, ""},
                   {"", kLPKopf + 3, ""}},
      gruppe2[] = {{cp1252<"Gerätetyp">, kLPKopf + 4, ""},
                   {cp1252<"Gerätenummer">, kLPKopf + 5, ""},
                   {"Aufnehmer", kLPKopf + 6, ""},
                   {"Aufnehmernummer", kLPKopf + 7, ""}};
    for (int i = 0; i < 4; ++i) {
        const double y = 17.8 + i;
        lage.text(kOhneFont, 3, 0, y, gruppe1[i].caption);
        lage.text(kOhneFont, 6, 5, y, ":");
        lage.text(kOhneFont, 3, 5, y, item(gruppe1[i].item) + gruppe1[i].nachsatz);
        lage.text(kOhneFont, 3, 21, y, gruppe2[i].caption);
        lage.text(kOhneFont, 6, 26, y, ":");
        lage.text(kOhneFont, 3, 26, y, item(gruppe2[i].item));
    }

    // Head of the load-step tables.
    lage.block(0, 22);
    for (int y = 22; y <= 62; ++y) {
        lage.linie(0, 0, y, 6, y);
    }
    lage.rechteck(1, 0, 21, 6, 24);
    lage.linie(1, 2, 21, 2, 24);
    lage.linie(0, 4, 22, 4, 23);
    lage.text(0, 3, 0, 22, "N - Spg.");
    lage.text(0, 3, 3, 22, "Setzung ");
    lage.text(0, 6, 3, 23, "s");
    lage.text(0, 6, 5, 23, cp1252<"s * Ü">);
    lage.text(0, 6, 1, 24, cp1252<"MN/m²">);
    lage.text(0, 6, 4, 24, "0.01 * mm");

    // The counts of load steps; a count that is not a number is 0, a negative one prints no row.
    const int n1 = common::leadingInt(item(PlattendruckAstItem(0)));
    const int n2 = common::leadingInt(item(PlattendruckAstItem(1)));
    const int n3 = common::leadingInt(item(PlattendruckAstItem(2)));
    // The frame of one table: caption cell from kopf to oben, rows from oben to unten.
    const auto rahmen = [&](double kopf, double oben, double unten, const char* name) {
        lage.rechteck(1, 0, kopf, 6, oben);
        lage.rechteck(1, 0, oben, 6, unten);
        lage.linie(1, 2, oben, 2, unten);
        lage.linie(0, 4, oben, 4, unten);
        lage.text(0, 6, 3, oben, name);
    };
    // Entries 0 .. anzahl (at most hoechstens) of three items, one row each from ersteZeile. Each
    // entry is cut at its column, so that a huge typed number cannot run over its neighbours or
    // off the paper.
    const auto zeilen = [&](int erstesItem, int anzahl, int hoechstens, double ersteZeile) {
        for (int r = 0; r <= std::min(anzahl, hoechstens); ++r) {
            const double y = ersteZeile + r;
            lage.zelle(0, y - 1, 2, y);
            lage.text(0, kZahl, 0.7, y, eintrag(erstesItem, r));
            lage.zelle(2, y - 1, 4, y);
            lage.text(0, kZahl, 3.5, y, eintrag(erstesItem + 1, r));
            lage.zelle(4, y - 1, 6, y);
            lage.text(0, kZahl, 5.5, y, eintrag(erstesItem + 2, r));
        }
        seite.zelleEnde();
    };

    // First loading, with the printed zero row above its first step.
    lage.block(0, 27);
    rahmen(24, 25, 41, "Erstbelastung");
    for (double x : {0.7, 3.5, 5.5}) {
        lage.text(0, kZahl, x, 26, "0");
    }
    zeilen(PlattendruckAstItem(0) + 1, n1, 14, 27);

    // Unloading.
    lage.block(0, 43);
    rahmen(41, 42, 47, "Entlastung");
    zeilen(PlattendruckAstItem(1) + 1, n2, 4, 43);

    // Second loading.
    lage.block(0, 49);
    rahmen(47, 48, 63, "Zweitbelastung");
    zeilen(PlattendruckAstItem(2) + 1, n3, 14, 49);

    // Results: coefficients of both fitted curves, the moduli and their ratio with targets.
    lage.block(6, 60);
    lage.rechteck(1, 6.25, 59, 30, 63);
    lage.linie(1, 6.25, 61, 30, 61);
    lage.linie(0, 17, 60, 25, 60);
    lage.linie(0, 6.25, 62, 21, 62);
    for (double x : {8.0, 11.0, 14.0}) {
        lage.linie(0, x, 59, x, 63);
    }
    for (double x : {19.0, 23.0}) {
        lage.linie(0, x, 60, x, 63);
    }
    for (double x : {17.0, 21.0, 25.0}) {
        lage.linie(1, x, 59, x, 63);
    }
    lage.text(kOhneFont, kRich, 6.5, 62, "E<t>v1");
    lage.text(kOhneFont, kRich, 6.5, 63, "E<t>v2");
    lage.text(0, 6, 9.5, 61, "a0");
    lage.text(0, kZahl, 9.5, 62, item(kLPErstA0));
    lage.text(0, kZahl, 9.5, 63, item(kLPZweitA0));
    lage.text(0, 6, 12.5, 61, "a1");
    lage.text(0, kZahl, 12.5, 62, item(kLPErstA0 + 1));
    lage.text(0, kZahl, 12.5, 63, item(kLPZweitA0 + 1));
    lage.text(0, 6, 15.5, 61, "a2");
    lage.text(0, kZahl, 15.5, 62, item(kLPErstA0 + 2));
    lage.text(0, kZahl, 15.5, 63, item(kLPZweitA0 + 2));
    lage.text(kOhneFont, kRichRechts, 18.7, 60, cp1252<"E<t>v<n>-Werte [MN/m²]">);
    lage.text(0, 6, 18, 61, "IST");
    lage.text(0, 6, 20, 61, "SOLL");
    lage.text(0, 6, 22, 61, "IST");
    lage.text(0, 6, 24, 61, "SOLL");
    lage.text(1, 9, 19, 62, item(kLPEv1));
    lage.text(1, 9, 19, 63, item(kLPEv2));
    if (!item(kLPSollEv2).empty()) {
        lage.text(0, 9, 21, 63, ">=" + item(kLPSollEv2));
    }
    lage.text(kOhneFont, kRichRechts, 23.3, 60, "E<t>v2<n> / E<t>v1 <n>[-]");
    lage.text(1, 6, 22, 62.5, item(kLPVerhaeltnis));
    if (!item(kLPSollVerhaeltnis).empty()) {
        lage.text(0, 6, 24, 62.5, "<=" + item(kLPSollVerhaeltnis));
    }

    // Chart.
    lage.block(6, 21);
    seite.selectPen(1);
    seite.selectFont(0);
    const platform::Rect diagramm{seite.raster.MapX(9.25 - lage.ox()), seite.raster.MapY(24 - lage.oy()),
                                  seite.raster.MapX(29 - lage.ox()), seite.raster.MapY(57.15 - lage.oy())};
    lage.rechteck(1, 6.25, 21, 30, 58.65);
    if (seite.pen(1) && seite.pen(4) && seite.font(0) && seite.font(6)) {
        testobjects::DrawPlattendruckDiagramm(seite.dc, diagramm, seite.feld5, &seite.captions, &*seite.pen(1),
                                              &*seite.pen(4), &*seite.font(0), &*seite.font(6));
    }
}

void registerPlattendruckSeite()
{
    registerLayout(10051, &DrawPlattendruck);
    registerLayout(15, &DrawPlattendruck); // the old print code of the same page
}

} // namespace renderer
