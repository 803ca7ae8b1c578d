#include "renderer/terzaghi_seite.h"

#include "common/text_helpers.h"
#include "renderer/druck_kontext.h"
#include "testobjects/diagramm_helfer.h"
#include "testobjects/druck_daten.h"
#include "testobjects/kornverteilung_diagramm.h"

#include <array>

// The filter stability below the page frame. Every value comes as the page stored it.
namespace renderer {

namespace {

constexpr std::array<double, 7> kC{0, 2.8, 5.6, 8.4, 11.2, 14, 16.8};

// One pair of conditions: retention in rows 0 to 2, permeability in rows 3 to 5.
void zeichneBedingungen(DruckKontext& seite, const testobjects::CDruckDaten& werte, int fein, int grob,
                        const char* feinName, const char* grobName, int ergebnis)
{
    const auto wert = [&werte](int item, int sub) { return werte.GetZelle(item, sub, nullptr); };
    testobjects::CDruckDaten t("");
    const std::string grobD15 = std::string("d15<t>") + grobName;
    t.SetZelle(0, 0, "Sperrbed.");
    t.SetZelle(0, 1, std::string("d85<t>") + feinName + "<n>*4");
    t.SetZelle(0, 2, ">=");
    t.SetZelle(0, 3, grobD15);
    t.SetZelle(1, 1, wert(fein, 5));
    t.SetZelle(1, 2, ">=");
    t.SetZelle(1, 3, wert(grob, 0));
    t.SetZelle(2, 2, wert(14, ergebnis));
    t.SetZelle(3, 0, "Durchfl.");
    t.SetZelle(3, 1, std::string("d15<t>") + feinName + "<n>*4");
    t.SetZelle(3, 2, "<=");
    t.SetZelle(3, 3, grobD15);
    t.SetZelle(4, 1, wert(fein, 4));
    t.SetZelle(4, 2, "<=");
    t.SetZelle(4, 3, wert(grob, 0));
    t.SetZelle(5, 2, wert(14, ergebnis + 1));
    seite.DrawTabelle(t, kC.data(), 0, 4, 6, true);
}

} // namespace

void DrawTerzaghi(DruckKontext& seite)
{
    seite.raster.SetDC(seite.dc);
    seite.setRichFonts(0, 8, 50);
    const testobjects::CDruckDaten werte(seite.feld4);

    // Title.
    seite.raster.SetOffset(0, 16);
    seite.text(3, 3, 0, 0.4, seite.titel);

    // The chart of the three curves.
    seite.raster.SetOffset(0, 16.9);
    seite.selectPen(2);
    seite.raster.DrawRechteck(0, 0.27, 30, 20.1);
    const platform::Pen kurvenStift{platform::PenStyle::Solid, 20, platform::rgb(0, 0, 0)};
    if (seite.font(0) && seite.font(6) && seite.pen(4)) {
        const platform::Rect diagramm{seite.raster.MapX(3), seite.raster.MapY(2.27), seite.raster.MapX(29),
                                      seite.raster.MapY(17.1)};
        testobjects::DrawKornverteilungDiagramm(seite.dc, diagramm, seite.feld5, &seite.captions, &kurvenStift,
                                                &*seite.pen(4), &*seite.font(0), &*seite.font(6), false);
    }

    // The legend above the sieve columns of each material, when the chart has its markers.
    seite.raster.SetOffset(0, 38.5);
    if (!common::GetToken(seite.feld5, '|', 9).empty()) {
        seite.dc->selectPen(kurvenStift);
        for (int i = 0; i < 3; ++i) {
            const int y = seite.raster.MapY(0);
            testobjects::DrawMarkerLinie(*seite.dc, i, platform::rgb(0, 0, 0),
                                         seite.raster.MapX(kC[static_cast<std::size_t>(2 * i)]) + 800, y,
                                         seite.raster.MapX(kC[static_cast<std::size_t>(2 * i + 2)]) - 800, y, 100);
        }
    }
    if (!seite.tabelle)
        return;
    testobjects::CPPDruckDaten& tabelle = *seite.tabelle;

    // The sieve data of the three materials under their designations.
    for (int k = 0; k < 3; ++k)
        tabelle.SetZelle(1, 2 * k, werte.GetZelle(6 + k, 6, nullptr));
    seite.raster.SetOffset(0, 39.5);
    seite.DrawTabelle(tabelle, kC.data(), 0, 6, 3, true);
    seite.raster.SetOffset(0, 42.6);
    seite.DrawTabelle(testobjects::CDruckDatenInv(seite.feld4), kC.data(), 0, 6, 21, true);

    // The characteristic diameters; the row of the marker check boxes stays empty.
    seite.raster.SetOffset(17.3, 39.5);
    seite.DrawTabelle(tabelle, kC.data(), 3, 4, 3, true);
    for (int c = 0; c < 6; ++c)
        for (int j = 1; j <= 3; ++j)
            tabelle.SetZelle(6 + c, j, werte.GetZelle(5 + j, c, nullptr));
    for (int j = 0; j <= 3; ++j)
        tabelle.SetZelle(9, j, "");
    seite.raster.SetOffset(17.3, 42.6);
    seite.DrawTabelle(tabelle, kC.data(), 6, 4, 6, true);

    // The conditions: soil against filter 1, filter 1 against filter 2.
    seite.raster.SetOffset(17.3, 50.6);
    zeichneBedingungen(seite, werte, 6, 7, "Boden", "Filter 1", 0);
    seite.raster.SetOffset(17.3, 57.6);
    zeichneBedingungen(seite, werte, 7, 8, "Filter 1", "Filter 2", 2);
}

void registerTerzaghiSeite()
{
    registerLayout(10151, &DrawTerzaghi);
}

} // namespace renderer
