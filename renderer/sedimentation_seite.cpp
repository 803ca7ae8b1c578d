/*
 * Draws the sheet from top to bottom in blocks that each begin with SetOffset and then count rows
 * from their own top, so one offset moves a whole block. Inside the ruled blocks the lines come
 * first and the texts after them, with pen 1 for the frame and pen 0 for the inner lines. A text's
 * y is the lower edge of its row: the first row of a block is written at y = 1. Registration ties
 * the drawing to its print code.
 */
#include "renderer/sedimentation_seite.h"

#include "renderer/druck_kontext.h"
#include "testobjects/druck_daten.h"

#include <array>

// The sedimentation below the page frame: the title, two blocks of constants and the table of
// the readings. Every value comes as the page stored it.
namespace renderer {

namespace {

constexpr int kZahl = testobjects::CDruckRaster::kZahlUnten;
constexpr int kRich = testobjects::CDruckRaster::kRichUnten;
constexpr int kRichMitte = testobjects::CDruckRaster::kRichZentriert;
// Column edges of both blocks of constants. The right half repeats the left one moved by 14: 9,
// 10.5, 12.5 and 16 become 23, 24.5, 26.5 and 30. The positions 14.25 and 28.25 used for values
// below are the middles of 12.5 to 16 and 26.5 to 30, so they must change together with these
// edges.
constexpr std::array<double, 9> kA{0, 9, 10.5, 12.5, 16, 23, 24.5, 26.5, 30};
// Column edges of the readings. The split of the first column at 1.8, between hours and minutes,
// is not among them and is written out where it is needed.
constexpr std::array<double, 10> kB{0, 3.6, 6, 9, 12.5, 16, 19.5, 23, 26.5, 30};
constexpr int kAblesungen = 12;

} // namespace

void DrawSedimentation(DruckKontext& seite)
{
    seite.raster.SetDC(seite.dc);
    seite.setRichFonts(0, 8, 50);
    const testobjects::CDruckDaten daten(seite.feld4);
    const auto wert = [&daten](int item, int sub) { return daten.GetZelle(item, sub, nullptr); };
    // Without a print table each caption becomes an empty text, while lines and values are still
    // drawn.
    const auto tab = [&seite](int zeile, int spalte) {
        return seite.tabelle ? seite.tabelle->GetZelle(zeile, spalte, nullptr) : std::string();
    };
    const auto zwischen = [&seite](int anker, double x1, double x2, double y, const std::string& text) {
        seite.raster.DrawTextZwischen(anker, x1, x2, y, text);
    };
    const auto linie = [&seite](double x1, double y1, double x2, double y2) { seite.raster.DrawLinie(x1, y1, x2, y2); };

    // Title.
    seite.raster.SetOffset(0, 16);
    seite.text(3, 3, 0, 0.4, seite.titel);
    seite.selectFont(0);

    // The hydrometer: designation and Az, VA, Cm on the left, Dmax, h, h1 - h0 and h0 on the right.
    seite.raster.SetOffset(0, 18);
    seite.selectPen(1);
    seite.raster.DrawRechteck(0, 0, 30, 4);
    seite.selectPen(0);
    for (int r = 1; r <= 3; ++r)
        linie(0, r, 30, r);
    for (int i : {1, 4, 5, 6, 7})
        linie(kA[static_cast<std::size_t>(i)], 0, kA[static_cast<std::size_t>(i)], 4);
    // These two edges start one row lower, which leaves 9 to 16 open in the first row for the
    // designation.
    for (int i : {2, 3})
        linie(kA[static_cast<std::size_t>(i)], 1, kA[static_cast<std::size_t>(i)], 4);
    seite.text(0, 3, 0, 1, tab(0, 0));
    // The hydrometer designation is the name of a device record: cut at its cell (9 to 16), so
    // that a long one cannot run over the constants on the right.
    seite.zelle(kA[1], 0, kA[4], 1);
    seite.text(0, kRich, 9, 1, wert(0, 0));
    // Ends the cut at the designation's cell; the constants that follow lie outside it.
    seite.zelleEnde();
    for (int r = 1; r <= 3; ++r) {
        seite.text(0, 3, 0, r + 1, tab(r, 0));
        zwischen(6, kA[1], kA[2], r + 1, tab(r, 1));
        zwischen(6, kA[2], kA[3], r + 1, tab(r, 2));
        seite.text(0, kZahl, 14.25, r + 1, wert(0, r));
    }
    // The first row on the right takes caption row 12 and value 9, out of sequence. Rows 4 to 6
    // then follow below it, hence r - 2: caption row 4 lands on y = 2.
    seite.text(0, 3, 16, 1, tab(12, 0));
    zwischen(kRichMitte, kA[5], kA[6], 1, tab(12, 1));
    zwischen(6, kA[6], kA[7], 1, tab(12, 2));
    zwischen(6, kA[7], kA[8], 1, wert(0, 9));
    for (int r = 4; r <= 6; ++r) {
        seite.text(0, 3, 16, r - 2, tab(r, 0));
        zwischen(kRichMitte, kA[5], kA[6], r - 2, tab(r, 1));
        zwischen(6, kA[6], kA[7], r - 2, tab(r, 2));
        zwischen(6, kA[7], kA[8], r - 2, wert(0, r));
    }

    // Grain density and dry mass.
    seite.raster.SetOffset(0, 22.5);
    seite.selectPen(1);
    seite.raster.DrawRechteck(0, 0, 30, 1);
    seite.selectPen(0);
    linie(0, 1, 30, 1);
    for (int i = 1; i <= 7; ++i)
        linie(kA[static_cast<std::size_t>(i)], 0, kA[static_cast<std::size_t>(i)], 1);
    seite.text(0, 3, 0, 1, tab(7, 0));
    zwischen(kRichMitte, kA[1], kA[2], 1, tab(7, 1));
    zwischen(6, kA[2], kA[3], 1, tab(7, 2));
    seite.text(0, kZahl, 14.25, 1, wert(0, 7));
    seite.text(0, 3, 16, 1, tab(8, 0));
    zwischen(6, kA[5], kA[6], 1, tab(8, 1));
    zwischen(6, kA[6], kA[7], 1, tab(8, 2));
    seite.text(0, kZahl, 28.25, 1, wert(0, 8));

    // The readings.
    seite.raster.SetOffset(0, 24.3);
    seite.selectPen(1);
    seite.raster.DrawRechteck(0, 0, 30, 15);
    seite.selectPen(0);
    for (int r = 1; r <= 14; ++r)
        linie(0, r, 30, r);
    for (int i : {1, 3, 4, 5, 7, 9})
        linie(kB[static_cast<std::size_t>(i)], 0, kB[static_cast<std::size_t>(i)], 15);
    // These edges divide a group, so they begin under the group captions: x = 6 splits the group
    // from 3.6 to 9. Edges between groups run the full height.
    for (int i : {2, 6, 8})
        linie(kB[static_cast<std::size_t>(i)], 1, kB[static_cast<std::size_t>(i)], 15);
    linie(1.8, 2, 1.8, 15);
    constexpr std::array<std::array<double, 2>, 6> kGruppen{
        {{0, 3.6}, {3.6, 9}, {9, 12.5}, {12.5, 16}, {16, 23}, {23, 30}}};
    for (std::size_t g = 0; g < kGruppen.size(); ++g)
        zwischen(6, kGruppen[g][0], kGruppen[g][1], 1, tab(9, static_cast<int>(g)));
    for (int c = 0; c <= 8; ++c)
        zwischen(kRichMitte, kB[static_cast<std::size_t>(c)], kB[static_cast<std::size_t>(c + 1)], 2, tab(10, c));
    zwischen(kRichMitte, 0, 1.8, 3, tab(11, 0));
    zwischen(kRichMitte, 1.8, 3.6, 3, tab(11, 1));
    // Captions 0 and 1 share the first column, so from 2 on the caption number is one ahead of its
    // column: caption 2 stands between kB[1] and kB[2], 3.6 to 6. The values below follow the same
    // shift.
    for (int c = 2; c <= 8; ++c)
        zwischen(kRichMitte, kB[static_cast<std::size_t>(c - 1)], kB[static_cast<std::size_t>(c)], 3, tab(11, c));
    for (int i = 1; i <= kAblesungen; ++i) {
        // Three caption rows come first: reading 1 stands at y = 4 and reading 12 at y = 15, the
        // lower edge of the frame. Another reading would need a taller frame and longer lines.
        const double y = i + 3;
        zwischen(6, 0, 1.8, y, wert(i, 0));
        zwischen(6, 1.8, 3.6, y, wert(i, 1));
        for (int k = 2; k <= 8; ++k)
            zwischen(6, kB[static_cast<std::size_t>(k - 1)], kB[static_cast<std::size_t>(k)], y, wert(i, k));
    }
}

void registerSedimentationSeite()
{
    registerLayout(10141, &DrawSedimentation);
}

} // namespace renderer
