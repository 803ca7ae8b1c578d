#include "renderer/kalkgehalt_seite.h"

#include "renderer/druck_kontext.h"
#include "testobjects/druck_daten.h"

// The lime content below the page frame: the title and one table whose captions are the texts
// of the page's template and whose values are the five determinations.
namespace renderer {

namespace {

constexpr double kSpalten[] = {0, 8.4, 11.2, 14, 16.8, 19.6, 22.4, 25.2, 28};

} // namespace

void DrawKalkgehalt(DruckKontext& seite)
{
    seite.raster.SetDC(seite.dc);
    seite.setRichFonts(0, 8, 50);
    if (seite.tabelle)
        seite.tabelle->FillZellen(1, 3, 13, 5, seite.feld4, 0);

    seite.raster.SetOffset(0, 16);
    seite.text(3, 3, 0, 0.4, seite.titel);

    seite.raster.SetOffset(0, 17);
    if (seite.tabelle)
        seite.DrawTabelle(*seite.tabelle, kSpalten, 0, 8, 14, true);
}

void registerKalkgehaltSeite()
{
    registerLayout(10161, &DrawKalkgehalt);
}

} // namespace renderer
