#include "renderer/rammsondierung_seite.h"

#include "common/text_helpers.h"
#include "platform/core/cp1252_literal.h"
#include "renderer/druck_kontext.h"
#include "testobjects/druck_daten.h"
#include "testobjects/rammsondierung_diagramm.h"

// The printed page of dynamic probing below the page frame: probe and starting point, the table
// of blow counts in three column groups of 3 m, the levels below the starting point and the
// chart. Every value is printed as the probing pages stored it in field 4 (and the chart text
// in field 5); the layout makes only the depth of each step.
namespace renderer {

namespace {

constexpr int kRichRechts = testobjects::CDruckRaster::kRichRechts;
constexpr const char* kNeuerTitel = " Erkundung durch Sondierung nach DIN EN ISO 22476-2";

} // namespace

void DrawRammsondierung(DruckKontext& seite)
{
    seite.raster.SetDC(seite.dc);
    seite.setRichFonts(0, 8, 50);
    const testobjects::CDruckDaten daten(seite.feld4);
    const auto item = [&daten](int n) { return daten.GetZeile(n); };
    const auto eintrag = [&daten](int n, int k) { return daten.GetZelle(n, k, nullptr); };

    // Positions below are page grid points; each block draws relative to its origin.
    BlockLage lage(seite);

    // Title: the newer standard only when the stored data ask for it exactly.
    lage.block(0, 16);
    lage.text(3, 3, 0, 16.4, item(kRsTitelWahl) == "1" ? std::string(kNeuerTitel) : seite.titel);

    // Probe and starting point.
    lage.block(0, 18);
    seite.selectPen(1);
    seite.selectFont(0);
    lage.text(0, 3, 0, 18.3, cp1252<"Sondiergerät">);
    lage.text(0, 3, 0, 19.3, "Spitzenquerschnitt");
    lage.text(0, 3, 0, 20.3, "Spitzendurchmesser");
    for (double y : {18.3, 19.3, 20.3})
        lage.text(0, 6, 5, y, ":");
    lage.text(0, 9, 7, 18.3, item(kRsKopf));
    lage.text(0, 9, 7, 19.3, item(kRsKopf + 1));
    lage.text(0, 9, 7, 20.3, item(kRsKopf + 2));
    lage.text(0, 9, 9, 19.3, cp1252<"cm²">);
    lage.text(0, 9, 9, 20.3, "mm");
    lage.text(0, 3, 11.5, 18.3, "Fallgewicht");
    lage.text(0, 3, 11.5, 19.3, "Rammenergie");
    for (double y : {18.3, 19.3})
        lage.text(0, 6, 14.5, y, ":");
    lage.text(0, 9, 16, 18.3, item(kRsKopf + 3));
    lage.text(0, 9, 16, 19.3, item(kRsKopf + 4));
    lage.text(0, 9, 18, 18.3, "kg");
    lage.text(0, 9, 18, 19.3, cp1252<"kJ/m²">);
    lage.rechteck(1, 18.3, 17, 30, 21);
    lage.text(0, 3, 18.5, 18.3, "Anzsatzpunkt 'AP'");
    lage.text(0, 3, 18.5, 19.3, cp1252<"NN-Höhe AP">);
    for (double y : {18.3, 19.3})
        lage.text(0, 6, 22.5, y, ":");
    lage.text(0, 3, 22.7, 18.3, item(kRsKopf + 5));
    lage.text(0, 3, 22.7, 19.3, item(kRsKopf + 6));

    // The table of blow counts: three groups of 3 m, each of three blocks of ten steps and the
    // "drehbar" row of the metre. The lines first, then the texts.
    lage.block(0, 23);
    for (int y = 23; y <= 55; ++y)
        lage.linie(0, 0, y, 18, y);
    for (int g = 0; g < 3; ++g) {
        const double x = 6 * g;
        lage.rechteck(1, x, 21, x + 6, 22);
        lage.linie(1, x + 1, 21, x + 1, 23);
        for (int b = 0; b < 3; ++b) {
            const double t = 22 + 11 * b;
            lage.rechteck(1, x, t + 10, x + 6, t + 11);
            lage.rechteck(1, x, t, x + 6, t + 11);
            lage.linie(1, x + 1, t, x + 1, t + 10);
            lage.linie(1, x + 2.5, t - 1, x + 2.5, t + 11);
        }
    }
    for (int g = 0; g < 3; ++g) {
        const double x = 6 * g;
        lage.text(0, 6, x + 0.5, 22, "T");
        lage.text(-1, kRichRechts, x + 1.65, 22, "N<t>10");
        lage.text(0, 3, x + 3, 22, "Bemerkung");
        for (int b = 0; b < 3; ++b) {
            for (int s = 0; s < 10; ++s) {
                const int n = 30 * g + 10 * b + s;
                const double y = 23 + 11 * b + s;
                lage.text(0, 9, x + 1, y, common::formatFixed((n + 1) / 10.0, 1));
                // Blow count and remark are typed texts: each is cut at its cell, so that a long
                // one cannot run over the depth or into the next group.
                lage.zelle(x + 1, y - 1, x + 2.5, y);
                lage.text(0, 9, x + 2.5, y, eintrag(kRsSchlaege, n));
                lage.zelle(x + 2.5, y - 1, x + 6, y);
                lage.text(0, 3, x + 2.5, y, eintrag(kRsBemerkungen, n));
                seite.zelleEnde();
            }
            lage.text(0, 3, x, 33 + 11 * b, "drehbar");
            lage.text(0, 3, x + 2.5, 33 + 11 * b, eintrag(kRsDrehbar, 3 * g + b));
        }
    }

    // Water, fill and utility zone below the starting point.
    lage.block(0, 57);
    const struct {
        const char* name;
        int item;
    } stufen[] = {{"Wasseranschnitt", kRsKopf + 7}, {cp1252<"Auffüllung">, kRsKopf + 8}, {"Leitungszone", kRsKopf + 9}};
    for (int i = 0; i < 3; ++i) {
        const double y = 57 + i;
        lage.text(0, 3, 0, y, stufen[i].name);
        lage.text(0, 3, 4, y, "unter AP");
        lage.text(0, 6, 6, y, ":");
        lage.text(0, 9, 8, y, item(stufen[i].item));
        lage.text(0, 3, 8, y, "m");
    }
    lage.text(0, 3, 9, 59, "bis");
    lage.text(0, 9, 11, 59, item(kRsKopf + 10));
    lage.text(0, 3, 11, 59, "m");

    // The chart beside the table, whatever field 5 holds.
    lage.block(0, 21);
    lage.rechteck(1, 18.3, 21, 30, 63);
    const platform::Rect diagramm{seite.raster.MapX(20.8 - lage.ox()), seite.raster.MapY(24 - lage.oy()),
                                  seite.raster.MapX(29.7 - lage.ox()), seite.raster.MapY(62.5 - lage.oy())};
    if (seite.pen(1) && seite.pen(4) && seite.font(0) && seite.font(6)) {
        testobjects::DrawRammsondierungDiagrammDruck(seite.dc, diagramm, seite.feld5, &seite.captions, &*seite.pen(1),
                                                     &*seite.pen(4), &*seite.font(0), &*seite.font(6));
    }
    seite.selectPen(1);
    seite.selectFont(0);
}

void registerRammsondierungSeite()
{
    registerLayout(10041, &DrawRammsondierung);
    registerLayout(9, &DrawRammsondierung); // the old print code of the same page
}

} // namespace renderer
