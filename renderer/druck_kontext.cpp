/*
 * Keeps the drawing state that the page layouts share and the registry that maps print codes to
 * them. CreateFonts fills the font and pen slots, InitSeite then binds a device context for each
 * page, and a layout afterwards selects slots and draws through the raster relative to its current
 * offset. DrawTabelle and DrawWertZeilen build on these primitives for tables and for caption and
 * value rows. Selections and the offset stay in force after a call, so the order of drawing calls
 * matters.
 */
#include "renderer/druck_kontext.h"

#include "common/feld_strings.h"
#include "common/pfade.h"
#include "testobjects/druck_daten.h"

#include <map>

namespace renderer {

namespace {

// Takes escapement and orientation separately, which font 6 needs (2700 and 0); schrift below uses
// one angle for both.
platform::Font tahoma(int hoehe, int escapement, int orientation, int weight)
{
    return platform::Font{"Tahoma", hoehe, 0, escapement, orientation, weight};
}

platform::Font schrift(const char* face, int hoehe, int winkel, int weight)
{
    return platform::Font{face, hoehe, 0, winkel, winkel, weight};
}

// The map is created on first use, so layouts can be registered during program start whatever the
// initialisation order of the source files. Its key order is what makes registrierteLayouts
// ascending.
std::map<int, DruckLayout>& layouts()
{
    static std::map<int, DruckLayout> l;
    return l;
}

} // namespace

void DruckKontext::CreateFonts()
{
    m_fonts[0] = tahoma(300, 0, 0, 400);
    m_fonts[1] = tahoma(300, 0, 0, 700);
    m_fonts[2] = tahoma(335, 0, 0, 400);
    m_fonts[3] = tahoma(335, 0, 0, 700);
    m_fonts[4] = tahoma(525, 0, 0, 400);
    m_fonts[5] = tahoma(525, 0, 0, 700);
    m_fonts[6] = tahoma(300, 2700, 0, 400);
    m_fonts[7] = tahoma(300, 2701, 2701, 700);
    m_fonts[8] = schrift("Symbol", 335, 1, 400);
    m_fonts[9] = schrift("Symbol", 335, 1, 700);
    m_fonts[10] = schrift("Arial", 335, 1, 400);
    m_fonts[11] = schrift("Courier New", 335, 1, 400);
    m_fonts[12] = schrift("Courier New", 335, 1, 600);
    m_fonts[13] = schrift("Courier New", 350, 1, 400);
    m_fonts[14] = schrift("Courier New", 330, 2701, 600);
    m_fonts[15] = schrift("Arial", 335, 1, 400);
    m_fonts[16] = schrift("Times New Roman", 310, 2701, 400);

    m_pens[0] = platform::Pen{platform::PenStyle::Solid, 1, platform::rgb(100, 100, 100)};
    m_pens[1] = platform::Pen{platform::PenStyle::Solid, 20, platform::rgb(0, 0, 0)};
    m_pens[2] = platform::Pen{platform::PenStyle::Solid, 40, platform::rgb(0, 0, 0)};
    m_pens[3] = platform::Pen{platform::PenStyle::Dot, 20, platform::rgb(220, 220, 220)};
    m_pens[4] = platform::Pen{platform::PenStyle::Dot, 1, platform::rgb(0, 0, 0)};

    // The built-in table: always there.
    (void)captions.Load();
}

void DruckKontext::InitSeite(platform::DeviceContext* seitenDc)
{
    dc = seitenDc;
    raster.InitSeite();
    raster.SetDC(seitenDc);
    raster.SetOffset(0, 0);
    // Forgets the indices of the page before, so that a bold table cell cannot put that page's
    // rich-text fonts back.
    m_richNormal = m_richSymbol = -1;
    m_richVersatz = 0;
}

// n must be a valid slot index, since -1 is handled only in text(), and dc must be set. An empty
// slot leaves the selected font as it is.
void DruckKontext::selectFont(int n)
{
    if (const auto& f = m_fonts[static_cast<std::size_t>(n)]) {
        dc->selectFont(*f);
    }
}

void DruckKontext::selectPen(int n)
{
    if (const auto& p = m_pens[static_cast<std::size_t>(n)]) {
        dc->selectPen(*p);
    }
}

void DruckKontext::setRichFonts(int normal, int symbol, int versatz)
{
    // Indices are remembered rather than pointers, because DrawTabelle passes them through this
    // method again. A negative index or an empty slot reaches the raster as null.
    m_richNormal = normal;
    m_richSymbol = symbol;
    m_richVersatz = versatz;
    const auto* n = normal >= 0 && m_fonts[static_cast<std::size_t>(normal)]
                        ? &*m_fonts[static_cast<std::size_t>(normal)]
                        : nullptr;
    const auto* s = symbol >= 0 && m_fonts[static_cast<std::size_t>(symbol)]
                        ? &*m_fonts[static_cast<std::size_t>(symbol)]
                        : nullptr;
    raster.SetFonts(n, s, versatz);
}

// A font given here stays selected afterwards, so later calls with -1 go on using it.
void DruckKontext::text(int font, int anker, double x, double y, const std::string& s)
{
    if (font >= 0) {
        selectFont(font);
    }
    raster.DrawText(anker, x, y, s);
}

void DruckKontext::zelle(double x1, double y1, double x2, double y2)
{
    if (dc != nullptr) {
        // The corners are converted to device units now, so changing the offset later does not
        // move the clip.
        dc->setTextClip(platform::Rect{raster.MapX(x1), raster.MapY(y1), raster.MapX(x2), raster.MapY(y2)});
    }
}

void DruckKontext::zelleEnde()
{
    if (dc != nullptr) {
        dc->setTextClip(std::nullopt);
    }
}

void DruckKontext::DrawTabelle(const testobjects::CDruckDatenBase& daten, const double* spalten, int ersteZeile,
                               int spaltenAnzahl, int zeilen, bool mitRahmen)
{
    if (dc == nullptr || spaltenAnzahl <= 0 || zeilen <= 0) {
        return;
    }
    const int n = spaltenAnzahl;
    selectFont(0);
    if (mitRahmen) {
        selectPen(1);
        raster.DrawRechteck(0, 0, spalten[n], zeilen);
        selectPen(0);
        for (int r = 1; r <= zeilen - 1; ++r) {
            raster.DrawLinie(0, r, spalten[n], r);
        }
    }
    // y is where a row's text stands, while r is the row's top edge. The first bold cell of a row
    // adds 0.1, which the following cells and rows keep: after two rows with bold cells, the text
    // of row 2 stands at 3.2 instead of 3.
    double y = 1;
    for (int r = 0; r < zeilen; ++r) {
        bool fettVerschoben = false;
        double xl = spalten[0];
        for (int c = 0; c < n; ++c) {
            int flags = 0;
            // Text and flags of the first cell hold for the whole merged cell; those of the absent
            // cells behind it are not used.
            const std::string text = daten.GetZelle(ersteZeile + r, c, &flags);
            // Cells marked absent merge into this one, never past the table's last column.
            while (c < n - 1) {
                int naechste = 0;
                // Only the flags of the next cell are wanted.
                (void)daten.GetZelle(ersteZeile + r, c + 1, &naechste);
                if ((naechste & testobjects::kZelleFehlt) == 0) {
                    break;
                }
                ++c;
            }
            // c is now the last column merged. With cell 2 absent, cell 1 runs from spalten[1] to
            // spalten[3], and the loop goes on with cell 3.
            const double xr = spalten[c + 1];
            const bool fett = (flags & testobjects::kZelleFett) != 0;
            if (fett && !fettVerschoben) {
                y += 0.1;
                fettVerschoben = true;
            }
            // setRichFonts overwrites m_richNormal, so the old index is saved here and put back
            // after the cell; symbol font and shift pass through unchanged.
            const int vorherNormal = m_richNormal;
            if (fett) {
                setRichFonts(3, m_richSymbol, m_richVersatz);
            }
            // The text is cut at its (merged) cell, so that a long one cannot run over the next
            // cell or past the table; below, the band leaves room for the descenders of a row
            // moved down by bold cells.
            zelle(xl, r, xr, y + 0.25);
            if ((flags & testobjects::kZelleZentriert) != 0) {
                raster.DrawTextZwischen(testobjects::CDruckRaster::kRichZentriert, xl, xr, y, text);
            } else {
                raster.DrawText(testobjects::CDruckRaster::kRichUnten, xl, y, text);
            }
            zelleEnde();
            if (fett) {
                setRichFonts(vorherNormal, m_richSymbol, m_richVersatz);
            }
            // Drawn only at the right edge of the merged cell, so no line crosses it; pen 0 is
            // still selected from the row lines.
            if (mitRahmen) {
                raster.DrawLinie(xr, r, xr, r + 1);
            }
            xl = xr;
        }
        y += 1;
    }
}

platform::Rect DiagrammSeite(DruckKontext& seite)
{
    // This offset remains set for the caller, and the returned rectangle is mapped under it.
    seite.raster.SetOffset(0, 6);
    seite.raster.DrawRechteck(0, 0, 30, 20);
    return platform::Rect{seite.raster.MapX(3), seite.raster.MapY(1), seite.raster.MapX(29), seite.raster.MapY(17)};
}

DruckLayout registerLayout(int druckCode, DruckLayout layout)
{
    DruckLayout& eintrag = layouts()[druckCode];
    // Copied before the change, because eintrag refers into the map and is gone after the erase. A
    // new code yields null here; registering null removes the code, so it is no longer listed.
    const DruckLayout vorher = eintrag;
    eintrag = layout;
    if (!layout) {
        layouts().erase(druckCode);
    }
    return vorher;
}

DruckLayout findLayout(int druckCode)
{
    // Uses find because operator[] would add an empty entry for an unknown code.
    const auto it = layouts().find(druckCode);
    return it == layouts().end() ? nullptr : it->second;
}

std::vector<int> registrierteLayouts()
{
    std::vector<int> codes;
    for (const auto& [code, layout] : layouts()) {
        codes.push_back(code);
    }
    return codes;
}

// Every text is drawn with font -1, so the caller must select the font first.
void DrawWertZeilen(DruckKontext& seite, const testobjects::CDruckDaten& daten, const std::vector<WertZeile>& zeilen)
{
    for (const WertZeile& z : zeilen) {
        // Filtered before FormatAnteil, so the percent formatting works on the filtered text.
        std::string wert = common::ohneNichtEndlichenWert(daten.GetZeile(z.item));
        if (z.anteil) {
            wert = common::g_pfade.FormatAnteil(wert);
        }
        seite.text(-1, 3, z.xCaption, z.y, z.caption);
        seite.text(-1, 6, z.xKolon, z.y, ":");
        seite.text(-1, z.anker, z.xWert, z.y, wert);
        if (!z.einheit.empty()) {
            seite.text(-1, 3, z.xWert, z.y, z.einheit);
        }
    }
}

} // namespace renderer
