#include "renderer/bindemittel_seite.h"

#include "common/feld_strings.h"
#include "common/pfade.h"
#include "platform/core/cp1252_literal.h"
#include "renderer/druck_kontext.h"
#include "testobjects/bindemittel_diagramm.h"
#include "testobjects/druck_daten.h"

#include <string>

// Below the page frame: the title, the soil values (with the reference protocol's number when
// protocol numbers are printed), the chart and the recommendation.
namespace renderer {

void DrawBindemittel(DruckKontext& seite)
{
    seite.raster.SetDC(seite.dc);
    const testobjects::CDruckDaten daten(seite.feld4);

    seite.raster.SetOffset(0, 16);
    seite.text(3, 3, 0, 0.4, seite.titel);
    seite.selectFont(0);
    seite.selectPen(1);

    // Soil values: three rows on the left, below the reference number when it is printed, and
    // two on the right.
    seite.raster.SetOffset(0, 18);
    const bool nummer = common::g_pfade.m_protokollnrDrucken;
    const double k = nummer ? 1 : 0;
    const std::string prozent = common::g_pfade.GetProzentEinheit();
    std::vector<WertZeile> werte = {
        {"Proctordichte", 0, k, 5, 1, 7, 9, cp1252<"g/cm³">},      {"wopt", 0, k + 1, 5, 2, 7, 9, prozent, true},
        {"Korndichte", 0, k + 2, 5, 3, 7, 9, cp1252<"g/cm³">},     {"wnat", 23, 0, 26, 4, 28, 9, prozent, true},
        {cp1252<"Außentemp.">, 23, 1, 26, 5, 28, 9, cp1252<"°C">},
    };
    if (nummer) {
        werte.insert(werte.begin(), WertZeile{"Werte lt. Proctorversuch", 0, 0, 5, 0, 5, 3, ""});
    }
    DrawWertZeilen(seite, daten, werte);

    seite.raster.SetOffset(0, 59);
    DrawWertZeilen(seite, daten,
                   {{"Bindemittel", 0, 0, 5, 6, 5.5, 3, ""},
                    {"Bindemittelzugabe", 0, 1, 5, 7, 7, 9, "%"},
                    {"Bindemittelzugabe", 0, 2, 5, 8, 7, 9, cp1252<"Kg/m³">},
                    {"Wasserzugabe", 0, 3, 5, 9, 7, 9, cp1252<"L/m³">}});

    seite.raster.SetOffset(0, 22);
    seite.selectPen(1);
    seite.raster.DrawRechteck(0, 0, 30, 35);
    const platform::Rect plot{seite.raster.MapX(3), seite.raster.MapY(2), seite.raster.MapX(29), seite.raster.MapY(32)};
    if (seite.pen(1) && seite.pen(4) && seite.font(0) && seite.font(6)) {
        testobjects::DrawBindemittelDiagramm(seite.dc, plot, seite.feld5, &seite.captions, &*seite.pen(1),
                                             &*seite.pen(4), &*seite.font(0), &*seite.font(6), true);
    }
}

void registerBindemittelSeite()
{
    registerLayout(10091, &DrawBindemittel);
    registerLayout(28, &DrawBindemittel); // the old print code of the same page
}

} // namespace renderer
