/*
 * Prints a comparison of curves as a framed chart with a legend table beneath it. Chart texts and
 * colours are first gathered from the test object into arrays indexed by curve, and axes are
 * completed before the chart is drawn. The legend reuses the same colour array for its line
 * samples, so both must keep the same curve order. Without a test object the frames, captions and
 * samples still print, but the header cells stay empty.
 */
#include "renderer/grafmisch_seite.h"

#include "common/feld_strings.h"
#include "platform/core/cp1252_literal.h"
#include "renderer/druck_kontext.h"
#include "testobjects/diagramm_helfer.h"
#include "testobjects/grafmisch_diagramm.h"
#include "testobjects/virt_versuch.h"

#include <array>

namespace renderer {

namespace {

// Eight edges bound seven columns: the captions, then six curves of 4.4 each. A seventh curve
// would read past the end of this array.
constexpr std::array<double, 8> kX{0, 3.5, 7.9, 12.3, 16.7, 21.1, 25.5, 29.9};
// Row 0 is 1.5 high for the line sample, rows 1 and 2 are 1.2, and rows 3 to 9 are 2.8 to give
// wrapped text room.
constexpr std::array<double, 11> kY{0, 1.5, 2.7, 3.9, 6.7, 9.5, 12.3, 15.1, 17.9, 20.7, 23.5};
// The position here is also the sub-item number read for the row, so reordering the captions alone
// would mislabel the values.
constexpr std::array<const char*, 10> kZeilen{
    "Linie",
    "Protokoll Nr.",
    cp1252<"Prüfdatum">,
    "Bereich / Bauabschnitt",
    "Station / Profil",
    cp1252<"Schicht / Höhe">,
    "Lage zur Achse",
    "Bodenart",
    "Bodenherkunft",
    "Kommentar",
};
constexpr int kMusterBreite = 40;
constexpr int kMusterMarker = 100;

// Text in the cell of legend column c and row r, as the legend places it.
void zelle(DruckKontext& seite, int c, int r, const std::string& text, bool zentriert)
{
    const auto sc = static_cast<std::size_t>(c);
    const auto sr = static_cast<std::size_t>(r);
    const double d = r == 0 ? 0.4 : 0.2;
    // Both sides shift by 0.1, so the text keeps the full column width: column 1, row 1 gives x
    // 3.6 to 8 and y 1.7 to 2.7.
    platform::Rect rect{seite.raster.MapX(kX[sc] + 0.1), seite.raster.MapY(kY[sr] + d),
                        seite.raster.MapX(kX[sc + 1] + 0.1), seite.raster.MapY(kY[sr + 1])};
    // Long text wraps at the cell width but is not clipped, so it can run below the cell; an
    // ampersand prints as itself.
    const unsigned format = platform::kDtWordBreak | platform::kDtNoClip | platform::kDtNoPrefix |
                            (zentriert ? platform::kDtCenter : platform::kDtLeft);
    // A value that could not be computed, as an older version wrote it, is left out as on every
    // printed page.
    if (!common::istNichtEndlicherWert(text))
        seite.dc->drawText(text, rect, format);
}

} // namespace

void DrawGrafikmisch(DruckKontext& seite)
{
    seite.raster.SetDC(seite.dc);
    const testobjects::CVirtVersuch* versuch = seite.versuch;
    const bool proctor = versuch && versuch->GetPruefartVER() == 2;

    seite.setRichFonts(0, 8, 50);
    seite.selectPen(1);
    seite.selectFont(3);

    seite.raster.SetOffset(0, 16);
    seite.text(-1, 3, 0, 0.4, seite.titel);

    // The chart.
    seite.raster.SetOffset(0, 17);
    seite.selectPen(1);
    seite.raster.DrawRechteck(0, 0.27, 30, 22.1);
    // Lies inside the frame with 3 free on the left, 1 on the right, 2 above and 3 below. It is
    // mapped with the offset set above, so it must be computed before the legend moves it.
    const platform::Rect diagramm{seite.raster.MapX(3), seite.raster.MapY(2.27), seite.raster.MapX(29),
                                  seite.raster.MapY(19.1)};
    testobjects::GrafmischTexte texte;
    testobjects::GrafmischFarben farben{};
    for (int c = 0; c < testobjects::kGrafmischKurven; ++c) {
        const auto s = static_cast<std::size_t>(c);
        if (versuch) {
            texte[s] = versuch->GetSpeziellWertText(6, c);
            farben[s] = testobjects::GrafmischFarbe(versuch->GetSpeziellUnterwert(2, 1, c)).value_or(0);
        }
    }
    // Column 0 carries the axes; a comparison stored without them there takes them from the
    // first curve that has them.
    testobjects::GrafmischAchsenErgaenzen(texte, proctor);
    // The pens and fonts are dereferenced below, so if one is missing the chart is left out while
    // the legend still prints.
    if (seite.font(0) && seite.font(6) && seite.pen(1) && seite.pen(4)) {
        testobjects::DrawGrafmischDiagramm(seite.dc, diagramm, texte, farben, proctor, &seite.captions, &*seite.pen(1),
                                           &*seite.pen(4), &*seite.font(0), &*seite.font(6), false, true);
    }

    // The legend.
    seite.raster.SetOffset(0, 40);
    seite.selectFont(0);
    seite.selectPen(1);
    seite.raster.DrawRechteck(0, 0, kX[7], kY[10]);
    seite.selectPen(0);
    for (std::size_t r = 1; r <= 9; ++r) {
        seite.raster.DrawLinie(0, kY[r], kX[7], kY[r]);
    }
    for (std::size_t c = 1; c <= 6; ++c) {
        seite.raster.DrawLinie(kX[c], 0, kX[c], kY[10]);
    }
    for (int r = 0; r < static_cast<int>(kZeilen.size()); ++r) {
        zelle(seite, 0, r, kZeilen[static_cast<std::size_t>(r)], false);
    }
    // Column 0 holds the captions, so legend column c belongs to curve c - 1.
    for (int c = 1; c <= testobjects::kGrafmischKurven; ++c) {
        const auto sc = static_cast<std::size_t>(c);
        const platform::Color farbe = farben[sc - 1];
        const platform::Pen vorher =
            seite.dc->selectPen(platform::Pen{platform::PenStyle::Solid, kMusterBreite, farbe});
        // The sample keeps 1 clear of each column edge: for c = 1 it runs from 4.5 to 6.9.
        const platform::Point a = seite.raster.MapPunkt(kX[sc] + 1, 0.8);
        const platform::Point b = seite.raster.MapPunkt(kX[sc + 1] - 1, 0.8);
        testobjects::DrawMarkerLinie(*seite.dc, c - 1, farbe, a.x, a.y, b.x, b.y, kMusterMarker);
        // Puts back the pen that was selected before the wide coloured one.
        seite.dc->selectPen(vorher);
        for (int r = 1; r <= 9; ++r) {
            // Column c reads item c + 3, so curves 1 to 6 use items 4 to 9; row 0 is skipped
            // because it shows the sample.
            zelle(seite, c, r, versuch ? versuch->GetSpeziellUnterwert(2, c + 3, r) : std::string(), true);
        }
    }
    seite.selectPen(1);
    seite.selectFont(0);
}

void registerGrafmischSeite()
{
    registerLayout(10181, &DrawGrafikmisch);
}

} // namespace renderer
