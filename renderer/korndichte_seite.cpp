#include "renderer/korndichte_seite.h"

#include "common/feld_strings.h"
#include "common/text_helpers.h"
#include "platform/core/cp1252_literal.h"
#include "renderer/druck_kontext.h"
#include "testobjects/druck_daten.h"

#include <array>

// The grain density below the page frame: the title, the flask block, the test block and the
// mean. Every value comes as the page stored it; the layout only numbers the determinations.
namespace renderer {

namespace {

constexpr int kZahl = testobjects::CDruckRaster::kZahlUnten;
constexpr int kRich = testobjects::CDruckRaster::kRichUnten;
constexpr std::array<double, 5> kSpaltenX{12.5, 16, 19.5, 23, 26.5};

double rechts(int d)
{
    return 16 + 3.5 * d;
}

double mitte(int d)
{
    return 14.25 + 3.5 * d;
}

} // namespace

void DrawKorndichte(DruckKontext& seite)
{
    seite.raster.SetDC(seite.dc);
    seite.setRichFonts(0, 8, 50);
    const testobjects::CDruckDaten daten(seite.feld4);
    auto zelle = [&daten](int item, int d) { return daten.GetZelle(item, d, nullptr); };
    auto linie = [&seite](int pen, double x1, double y1, double x2, double y2) {
        seite.selectPen(pen);
        seite.raster.DrawLinie(x1, y1, x2, y2);
    };
    auto beschriftung = [&seite](double r, const char* name, const char* symbol, const char* einheit) {
        seite.text(0, 3, 0, r, name);
        if (*symbol)
            seite.text(0, kRich, 9, r, symbol);
        if (*einheit)
            seite.text(0, 6, 11.5, r, einheit);
    };
    // The frame of a block in pen 1, its rows and the columns in pen 0 from row ab.
    auto block = [&](double hoehe, double ab) {
        seite.selectPen(1);
        seite.raster.DrawRechteck(0, 0, 30, hoehe);
        linie(1, 12.5, 0, 12.5, hoehe);
        for (int r = 1; r < hoehe; ++r)
            linie(0, 0, r, 30, r);
        for (double x : {9.0, 10.5, 12.5, 16.0, 19.5, 23.0, 26.5})
            linie(0, x, ab, x, hoehe);
    };

    // Title.
    seite.raster.SetOffset(0, 16);
    seite.text(3, 3, 0, 0.4, seite.titel);

    // Flasks.
    seite.raster.SetOffset(0, 18);
    block(4, 0);
    seite.selectFont(0);
    beschriftung(1, "Teilversuch Nummer", "", "");
    beschriftung(2, "Kolben-Nr.", "", "");
    beschriftung(3, "Masse Kolben", "m1", "[g]");
    beschriftung(4, "Volumen Kolben", "V", cp1252<"[cm³]">);
    for (int d = 0; d < static_cast<int>(kSpaltenX.size()); ++d) {
        seite.text(0, 6, mitte(d), 1, common::FormatDouble(d + 1, 0));
        // The flask number is a typed text: cut at its cell, so that a long one cannot run over
        // the next determination.
        seite.zelle(rechts(d) - 3.5, 1, rechts(d), 2);
        seite.text(0, 6, mitte(d), 2, zelle(kKdDruckKolben, d));
        seite.zelleEnde();
        seite.text(0, kZahl, rechts(d) - 1, 3, zelle(kKdDruckMasseKolben, d));
        seite.text(0, kZahl, rechts(d) - 1, 4, zelle(kKdDruckVolumen, d));
    }

    // Test liquid, temperature, masses and the grain densities.
    seite.raster.SetOffset(0, 22.3);
    block(6, 1);
    beschriftung(1, cp1252<"Prüfflüssigkeit">, "", "");
    beschriftung(2, cp1252<"Prüftemperatur">, "c", cp1252<"[°C]">);
    beschriftung(3, "Dichte des Wassers bei c", "<fs>r<fn><t>wc", cp1252<"[g/cm³]">);
    beschriftung(4, "Masse Kolben + Probe", "m2", "[g]");
    beschriftung(5, cp1252<"Masse Kolben + Probe + Prüfflüssigkeit">, "m3", "[g]");
    beschriftung(6, "Rohdichte (Teilversuch)", "<fs>r<fn>", cp1252<"[g/cm³]">);
    seite.text(0, 6, 21.25, 1, "Wasser");
    for (int d = 0; d < static_cast<int>(kSpaltenX.size()); ++d) {
        seite.text(0, kZahl, rechts(d) - 1, 2, zelle(kKdDruckTemperatur, d));
        seite.text(0, 9, rechts(d) - 0.5, 3, zelle(kKdDruckWasserdichte, d));
        seite.text(0, kZahl, rechts(d) - 1, 4, zelle(kKdDruckMasseProbe, d));
        seite.text(0, kZahl, rechts(d) - 1, 5, zelle(kKdDruckMasseWasser, d));
        seite.text(0, 9, rechts(d) - 0.5, 6, zelle(kKdDruckDichte, d));
    }

    // The mean.
    seite.raster.SetOffset(0, 28.6);
    linie(1, 0, 0, 30, 0);
    linie(1, 0, 1, 30, 1);
    for (double x : {0.0, 12.5, 30.0})
        linie(1, x, 0, x, 1);
    linie(0, 9, 0, 9, 1);
    linie(0, 10.5, 0, 10.5, 1);
    beschriftung(1, "Rohdichte", "<fs>r<fn>", cp1252<"[g/cm³]">);
    seite.text(0, 6, 21.25, 1, common::ohneNichtEndlichenWert(daten.GetZeile(kKdDruckMittelwert)));
}

void registerKorndichteSeite()
{
    registerLayout(10081, &DrawKorndichte);
    registerLayout(27, &DrawKorndichte); // the old print code of the same page
}

} // namespace renderer
