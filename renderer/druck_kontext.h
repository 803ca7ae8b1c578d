#pragma once

#include "common/caption_table.h"
#include "platform/draw/device_context.h"
#include "testobjects/druck_raster.h"
#include "testobjects/renderer_seam.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace testobjects {
class CDruckDatenBase;
class CDruckDaten;
class CPPDruckDaten;
class CVirtVersuch;
} // namespace testobjects

// The page context of one printed protocol page: the fonts and pens of every layout, the page
// grid, the captions of the printed texts, the device context and what the test object hands
// over for the page. A printed layout is a free function over it, registered by print code;
// the renderer draws the frame, then the layout of the page's code. Device units are 0.01 mm
// with y upward; texts are Windows-1252.
namespace renderer {

inline constexpr int kNotizSeitenMax = testobjects::kDruckseitenMax;

class DruckKontext {
public:
    static constexpr int kFontAnzahl = 18;
    static constexpr int kPenAnzahl = 6;

    // Fonts 0 to 16 and pens 0 to 4 of every printed page, and the caption table.
    void CreateFonts();
    // A new page on dc: the page grid at offset (0, 0), no rich-text fonts.
    void InitSeite(platform::DeviceContext* seitenDc);

    // The page being drawn.
    platform::DeviceContext* dc = nullptr;
    platform::Rect rect;
    int druckCode = 0;
    std::string kopfZeile; // print-data row 0: "|" and general field 1 with "@" for "|"
    std::string feld4;     // fields 4 and 5 of daten_speziell
    std::string feld5;
    std::string titel;                             // general item 0.1
    std::string protNrPrefix;                      // the measure's protocol-number prefix
    testobjects::CVirtVersuch* versuch = nullptr;  // not owned
    testobjects::CPPDruckDaten* tabelle = nullptr; // the print table of a frame-first test object

    testobjects::CDruckRaster raster;
    common::CCaptionTable captions;

    // Font n and pen n as CreateFonts made them; none for the empty slots and before it.
    const std::optional<platform::Font>& font(int n) const { return m_fonts[static_cast<std::size_t>(n)]; }
    const std::optional<platform::Pen>& pen(int n) const { return m_pens[static_cast<std::size_t>(n)]; }
    void selectFont(int n);
    void selectPen(int n);
    // The rich-text fonts of the grid, remembered so that a bold table cell can put them back.
    void setRichFonts(int normal, int symbol, int versatz);
    // Text in font n at a grid point (current offset); font -1 keeps the selected one, and
    // rich-text anchors ignore it.
    void text(int font, int anker, double x, double y, const std::string& s);
    // Texts drawn until zelleEnde are cut at the cell from grid point (x1, y1) to (x2, y2) of the
    // current offset, so that a long value cannot run over its neighbours.
    void zelle(double x1, double y1, double x2, double y2);
    void zelleEnde();
    std::string caption(const char* key, int n) const { return captions.GetItem(key, n); }
    // A table at the current grid offset, its top left corner at grid point (0, 0); spalten
    // holds the left edge of every column and behind them the right edge of the last one. Each
    // cell's text is cut at the cell.
    void DrawTabelle(const testobjects::CDruckDatenBase& daten, const double* spalten, int ersteZeile,
                     int spaltenAnzahl, int zeilen, bool mitRahmen);

private:
    std::array<std::optional<platform::Font>, kFontAnzahl> m_fonts;
    std::array<std::optional<platform::Pen>, kPenAnzahl> m_pens;
    int m_richNormal = -1;
    int m_richSymbol = -1;
    int m_richVersatz = 0;
};

// Draws on the page grid relative to the origin of the block being drawn, so that a layout gives
// every position as a point of the whole page.
class BlockLage {
public:
    explicit BlockLage(DruckKontext& seite) : m_seite(seite) {}

    // The next block starts at page grid point (x, y).
    void block(double x, double y)
    {
        m_ox = x;
        m_oy = y;
        m_seite.raster.SetOffset(x, y);
    }
    void text(int font, int anker, double x, double y, const std::string& s)
    {
        m_seite.text(font, anker, x - m_ox, y - m_oy, s);
    }
    void zelle(double x1, double y1, double x2, double y2)
    {
        m_seite.zelle(x1 - m_ox, y1 - m_oy, x2 - m_ox, y2 - m_oy);
    }
    void linie(int pen, double x1, double y1, double x2, double y2)
    {
        m_seite.selectPen(pen);
        m_seite.raster.DrawLinie(x1 - m_ox, y1 - m_oy, x2 - m_ox, y2 - m_oy);
    }
    void rechteck(int pen, double x1, double y1, double x2, double y2)
    {
        m_seite.selectPen(pen);
        m_seite.raster.DrawRechteck(x1 - m_ox, y1 - m_oy, x2 - m_ox, y2 - m_oy);
    }
    double ox() const { return m_ox; }
    double oy() const { return m_oy; }

private:
    DruckKontext& m_seite;
    double m_ox = 0;
    double m_oy = 0;
};

// One line of caption, colon, value and unit at grid row y of the current offset, in the
// selected font: the caption at xCaption (anchor 3), ":" at xKolon (anchor 6), item `item` of
// the print data at xWert by `anker`, the unit at xWert (anchor 3). A share is printed through
// the paths object's percent setting.
struct WertZeile {
    const char* caption;
    double xCaption;
    double y;
    double xKolon;
    int item;
    double xWert;
    int anker;
    std::string einheit;
    bool anteil = false;
};
void DrawWertZeilen(DruckKontext& seite, const testobjects::CDruckDaten& daten, const std::vector<WertZeile>& zeilen);

// The old chart pages (codes 24 and 25): grid offset (0, 6), a rectangle from (0, 0) to (30, 20)
// in the selected pen; the chart rectangle from grid point (3, 1) to (29, 17) in device units.
platform::Rect DiagrammSeite(DruckKontext& seite);

// A printed layout: draws the page content below the frame.
using DruckLayout = void (*)(DruckKontext& seite);

// Registers the layout of a print code (each renderer/<name>_seite.cpp at program start; a code may be
// registered under its old number too). Returns the layout registered before, or null.
DruckLayout registerLayout(int druckCode, DruckLayout layout);
// The layout of the print code, or null (the page then prints its frame alone).
DruckLayout findLayout(int druckCode);
// The registered print codes, ascending.
std::vector<int> registrierteLayouts();

} // namespace renderer
