/*
 * Paints the footer preview in one pass. The context's state is saved first and restored last, so
 * the caller gets back its own map mode, pen, brush and font. In between come the white ground,
 * the black frame and the four texts, in that order, because the filled rectangle would cover
 * whatever was drawn before it.
 */
#include "masterdata/fusstext_vorschau.h"

namespace masterdata {

platform::Font VorschauFont(int schrift)
{
    platform::Font font;
    // The fixed-pitch face a printer driver picks for the modern family.
    font.face = schrift == 0 ? "Arial" : "Courier New";
    font.height = schrift == 0 ? 335 : 340;
    font.weight = platform::kFwNormal;
    font.escapement = 1;
    font.orientation = 1;
    return font;
}

void ZeichneFusstextVorschau(platform::DeviceContext& dc, platform::Size flaechePixel,
                             const std::array<std::string, 4>& texte, int schrift)
{
    const int gespeichert = dc.saveDC();
    dc.setMapMode(platform::MapMode::HiMetric);

    const platform::Size flaeche = dc.devicePixelsToHiMetric(flaechePixel);
    dc.selectPen(platform::Pen{platform::PenStyle::Solid, 0, platform::rgb(255, 255, 255)});
    dc.selectBrush(platform::solidBrush(platform::rgb(255, 255, 255)));
    // In this map mode y grows upward from the top edge, so the lower edge of the area is -cy.
    dc.rectangle(0, 0, flaeche.cx, -flaeche.cy);

    dc.selectPen(platform::Pen{platform::PenStyle::Solid, 40, platform::rgb(0, 0, 0)});
    dc.moveTo(200, -100);
    dc.lineTo(200, -1300);
    dc.lineTo(17200, -1300);
    dc.lineTo(17200, -100);
    dc.moveTo(200, -300);
    dc.lineTo(17200, -300);
    dc.moveTo(12900, -300);
    dc.lineTo(12900, -1300);

    dc.selectFont(VorschauFont(schrift));
    dc.setTextAlign(platform::kTaLeft | platform::kTaTop);
    dc.textOut(400, -450, texte[0]);
    dc.textOut(400, -850, texte[1]);
    dc.textOut(13000, -450, texte[2]);
    dc.textOut(13000, -850, texte[3]);

    dc.restoreDC(gespeichert);
}

} // namespace masterdata
