/*
 * Draws one printed page as a free function over DruckKontext, moving the raster offset down from
 * block to block (rows 16, 18, 23 and 31) and giving each block's positions relative to it. The
 * values are taken as stored text from feld4 and the chart from feld5, so no recommendation is
 * worked out here. The layout can be found by print code only after registerBodenaustauschSeite
 * has run.
 */
#include "renderer/bodenaustausch_seite.h"

#include "common/feld_strings.h"
#include "common/pfade.h"
#include "platform/core/cp1252_literal.h"
#include "renderer/druck_kontext.h"
#include "testobjects/bodenaustausch_diagramm.h"
#include "testobjects/druck_daten.h"

#include <string>

// Below the page frame: the title, the values, the three statements as sentences with the
// values inserted, and the nomogram.
namespace renderer {

void DrawBodenaustausch(DruckKontext& seite)
{
    seite.raster.SetDC(seite.dc);
    const testobjects::CDruckDaten daten(seite.feld4);
    const auto item = [&daten](int n) { return common::ohneNichtEndlichenWert(daten.GetZeile(n)); };

    seite.raster.SetOffset(0, 16);
    seite.text(3, 3, 0, 0.4, seite.titel);
    seite.selectFont(0);
    seite.selectPen(1);

    seite.raster.SetOffset(0, 18);
    const bool nummer = common::g_pfade.m_protokollnrDrucken;
    // Shifts the left column only: with the number printed, Ev1, Ev2 and their ratio move from
    // rows 0, 1, 2 to rows 1, 2, 3, which frees row 0 for the number line inserted below.
    const double k = nummer ? 1 : 0;
    std::vector<WertZeile> werte = {
        {"Ev1", 0, k, 5, 1, 7, 9, cp1252<"MN/m²">},
        {"Ev2", 0, k + 1, 5, 2, 7, 9, cp1252<"MN/m²">},
        {"Ev2 / Ev1", 0, k + 2, 5, 5, 7, 9, ""},
        {"geforderter Ev2 - Wert", 21, 0, 26, 3, 28, 9, cp1252<"MN/m²">},
        {cp1252<"geplante Einbaustärke">, 21, 1, 26, 4, 28, 9, "cm"},
    };
    if (nummer) {
        werte.insert(werte.begin(), WertZeile{"Plattendruckversuch Nr.", 0, 0, 5, 0, 5, 3, ""});
    }
    DrawWertZeilen(seite, daten, werte);

    seite.raster.SetOffset(0, 23);
    seite.text(3, 3, 0, 0, cp1252<"Erfahrungsgemäß zu erwartende Werte unter den gegebenen Bedingungen :">);
    // The heading above left font 3 selected; the sentences are drawn with font -1, which keeps
    // the selected font, so font 0 has to be chosen again first.
    seite.selectFont(0);
    const struct {
        double x, y;
        std::string text;
    } saetze[] = {
        {0, 1.5, "1) "},
        {1, 1.5,
         "Zum Erreichen eines Ev2-Wertes von " + item(3) +
             cp1252<" MN/m²  bei der Tragfähigkeit der Unterlage von Ev2  = "> + item(2) + cp1252<"  MN/m²">},
        {1, 2.5, cp1252<"wäre eine Einbaustärke von   "> + item(6) + "   cm notwendig."},
        {0, 4, "2) "},
        {1, 4,
         cp1252<"Mit der hier geplanten Einbaustärke von "> + item(4) +
             cp1252<" cm bei der Tragfähigkeit der Unterlage von Ev2  = "> + item(2) + cp1252<"  MN/m²">},
        {1, 5, cp1252<"wäre ein Ev2-Wert von   "> + item(7) + cp1252<"   MN/m² zu erwarten.">},
        {0, 6.5, "3) "},
        {1, 6.5,
         "Zum Erreichen eines Ev2 - Wertes von " + item(3) +
             cp1252<" MN/m²  mit der hier geplanten Einbaustärke von "> + item(4) + "  cm"},
        {1, 7.5, cp1252<"wäre ein Ev2 - Wert der Unterlage von   "> + item(8) + cp1252<"   MN/m² notwendig.">},
    };
    for (const auto& s : saetze) {
        seite.text(-1, 3, s.x, s.y, s.text);
    }

    seite.raster.SetOffset(0, 31);
    seite.selectPen(1);
    seite.raster.DrawRechteck(0, 0, 30, 32.75);
    // Mapped under the offset (0, 31) set above, so it must follow SetOffset; the chart area lies
    // inside the 30 by 32.75 frame.
    const platform::Rect plot{seite.raster.MapX(3), seite.raster.MapY(2), seite.raster.MapX(29),
                              seite.raster.MapY(29.75)};
    // The slots are optional and are dereferenced below; if one is empty, the page keeps its frame
    // and texts but gets no chart.
    if (seite.pen(1) && seite.pen(4) && seite.font(0) && seite.font(6)) {
        testobjects::DrawBodenaustauschDiagramm(seite.dc, plot, seite.feld5, &seite.captions, &*seite.pen(1),
                                                &*seite.pen(4), &*seite.font(0), &*seite.font(6), true);
    }
}

void registerBodenaustauschSeite()
{
    registerLayout(10101, &DrawBodenaustausch);
    registerLayout(29, &DrawBodenaustausch); // the old print code of the same page
}

} // namespace renderer
