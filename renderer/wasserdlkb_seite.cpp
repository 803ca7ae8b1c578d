#include "renderer/wasserdlkb_seite.h"

#include "renderer/druck_kontext.h"
#include "testobjects/druck_daten.h"
#include "testobjects/versuche.h"
#include "testobjects/wasserdlkb_diagramm.h"

// The permeability test below the page frame. The rows of the readings are appended to a copy of
// the test object's print table, so that a page drawn twice (preview, then print) is the same.
namespace renderer {

namespace {

constexpr double kKennwertSpalten[] = {0, 8.4, 12.6, 16.8, 21, 25.2};
constexpr double kVersuchSpalten[] = {0, 4.2, 8.4, 12.6, 16.8, 21, 25.2, 30};
constexpr int kKennwertZeilen = 11;
constexpr int kVersuchZeilen = 24;
constexpr int kAblesungen = 16;
constexpr int kZellen = 7;
// Rows of the reading table in the print table.
constexpr int kZeileGeraet = 11;
constexpr int kZeileKopfwert = 12;
constexpr int kZeileErsteAblesung = 18;
constexpr int kZeileErgebnis = 34;

} // namespace

void DrawWasserdlkb(DruckKontext& seite)
{
    seite.raster.SetDC(seite.dc);
    seite.setRichFonts(0, 8, 50);

    testobjects::CPPDruckDaten tabelle;
    if (seite.tabelle)
        tabelle = *seite.tabelle;
    const auto* versuch = dynamic_cast<const testobjects::CV_Wasserdlkb*>(seite.versuch);
    const bool veraenderlich = seite.versuch && seite.versuch->GetPruefartVER() > 1;
    // Without templates (none handed to the test object) the table of the readings stays empty.
    const testobjects::DialogTemplate vorlage =
        versuch ? versuch->Vorlage(veraenderlich ? 5107 : 5106) : testobjects::DialogTemplate();
    while (tabelle.GetZeilenAnzahl() < kKennwertZeilen)
        tabelle.AddZeile({}, 0, 0);
    tabelle.AddZeilen(vorlage, 40101, 8, kVersuchZeilen);

    const testobjects::CDruckDaten werte(seite.feld4);
    tabelle.FillZellen(1, 2, 10, 1, seite.feld4, kWdDruckKennwerte);
    tabelle.SetZelle(kZeileGeraet, 3, werte.GetZelle(kWdDruckVersuch, 0, nullptr));
    for (int k = 1; k <= 3; ++k)
        tabelle.SetZelle(kZeileKopfwert + k - 1, 4, werte.GetZelle(kWdDruckVersuch, k, nullptr));
    tabelle.FillZellen(kZeileErsteAblesung, 0, kAblesungen, kZellen, seite.feld4, kWdDruckAblesungen);
    tabelle.SetZelle(kZeileErgebnis, 6, werte.GetZelle(kWdDruckErgebnis, 0, nullptr));

    seite.raster.SetOffset(0, 16);
    seite.text(3, 3, 0, 0.4, seite.titel);

    seite.raster.SetOffset(0, 17);
    seite.DrawTabelle(tabelle, kKennwertSpalten, 0, 5, kKennwertZeilen, true);

    seite.raster.SetOffset(0, 28.5);
    seite.DrawTabelle(tabelle, kVersuchSpalten, kKennwertZeilen, 7, kVersuchZeilen, true);

    seite.raster.SetOffset(0, 53);
    seite.selectPen(1);
    seite.raster.DrawRechteck(0, 0, 30, 10.5);
    const platform::Rect diagramm{seite.raster.MapX(3.5), seite.raster.MapY(1), seite.raster.MapX(29),
                                  seite.raster.MapY(7.5)};
    auto zeiger = [](const auto& wert) { return wert ? &*wert : nullptr; };
    testobjects::DrawWasserdlkbDiagramm(seite.dc, diagramm, seite.feld5, &seite.captions, zeiger(seite.pen(1)),
                                        zeiger(seite.pen(0)), zeiger(seite.font(0)), zeiger(seite.font(6)), false);
}

void registerWasserdlkbSeite()
{
    registerLayout(10171, &DrawWasserdlkb);
}

} // namespace renderer
