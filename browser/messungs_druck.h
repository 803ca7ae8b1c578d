#pragma once

#include "common/protokoll.h"
#include "platform/draw/draw_types.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {
class DeviceContext;
}

// The summary sheet "Zusammenstellung der Prüfergebnisse" of the browser: a landscape table of the
// selected measurements, one row each, with the protocol's identification and soil description on
// the left and the result columns of its key-data group on the right. Geometry in 0.01 mm with y
// upward, texts Windows-1252.
namespace browser {

// The table's 25 columns.
inline constexpr int kMessungsSpalten = 25;

// Boundary i (0 to 25) of the table's columns relative to its left edge: 0 for the left edge,
// 27500 for the right one.
int MessungsSpaltenGrenze(int i);

// The breaking of a cell text into fragments that fit a column, measured with the font selected
// on dc. Blanks separate the fragments; the cell's word-break puts them on lines.
//
// Whether no single word of the text is wider than breite.
bool PasstInBreite(platform::DeviceContext* dc, int breite, std::string_view text);
// Every word broken by UmbrechenWort, the fragments joined by single blanks.
std::string UmbrechenText(platform::DeviceContext* dc, int breite, std::string_view text);
// One word: at hyphens first, then before word stems, then between characters.
std::string UmbrechenWort(platform::DeviceContext* dc, int breite, std::string_view wort);
// Splits before the known word stems (case-sensitive, at least three characters before the stem)
// with a hyphen at the end of the left part, until the word fits.
std::string TrenneWortstamm(platform::DeviceContext* dc, int breite, std::string_view wort);
// The longest fitting beginnings of the word, one after another, without hyphens; unchanged when
// not even one character fits.
std::string TrenneZeichen(platform::DeviceContext* dc, int breite, std::string_view wort);

class CMessungsDruck {
public:
    // Rows of the first page, of every later page; the blocks above the rows.
    static constexpr int kBudgetErsteSeite = 13500;
    static constexpr int kBudgetFolgeseite = 15300;
    static constexpr int kSpaltenkopfHoehe = 1600;
    static constexpr int kKopfbandHoehe = 1300;
    static constexpr int kLogoHoehe = 1800;
    static constexpr int kTabellenBreite = 27500;
    // Added to the text height of every row.
    static constexpr int kZeilenZugabe = 160;

    CMessungsDruck();

    void RemoveAll();
    void SetBaustelle(std::string baustelle) { m_baustelle = std::move(baustelle); }
    void SetProtNrPraefix(std::string praefix) { m_protNrPraefix = std::move(praefix); }
    // zeile: the 25 cells of the measurement joined by "|", in the stored form.
    void AddZeile(std::string zeile, const common::CProtokoll& protokoll);

    // Measures and paginates the rows on dc (the printer's context); the page count, 0 without
    // rows. Cell texts too wide for their column are broken for printing; a row taller than a
    // page goes on over the pages after it.
    int BerechneSeiten(platform::DeviceContext* dc);
    // Page seite (from 1) with the table's left edge at rect.left and its lowest line at
    // rect.bottom. Page 1 shows the firm logo the program registered for its printed pages
    // (renderer::registerRenderer); protocol numbers as the paths object says at that moment.
    void PrintSeite(int seite, platform::DeviceContext* dc, platform::Rect rect);

    // The text height of a row on dc with its cells broken to their columns; zeile is rewritten
    // with the broken cells.
    int GetZeilenhoehe(platform::DeviceContext* dc, std::string& zeile, int gruppe);
    // Cuts a (broken) row text after the lines that fit the height: zeile keeps them, the result
    // holds the rest of each cell (empty when no cell could be cut). A cell is cut between words.
    std::string TeileZeile(platform::DeviceContext* dc, std::string& zeile, int gruppe, int hoehe);

    int GetSeitenanzahl() const { return m_seitenanzahl; }
    int GetZeilenAnzahl() const { return static_cast<int>(m_zeilen.size()); }
    // Of row i after the pagination: its text (perhaps broken), height (with the row's margin)
    // and page; -1 before. A row taller than a page is cut into several rows, one after another.
    const std::string& GetZeile(int i) const { return m_zeilen[static_cast<std::size_t>(i)]; }
    int GetZeilenHoeheMitZugabe(int i) const { return m_hoehen[static_cast<std::size_t>(i)]; }
    int GetZeilenSeite(int i) const { return m_seiten[static_cast<std::size_t>(i)]; }

private:
    int X(int i) const { return m_x0 + MessungsSpaltenGrenze(i); }
    void vLinie(platform::DeviceContext* dc, int x, int y1, int y2, const platform::Pen& pen);
    void hLinie(platform::DeviceContext* dc, int y, int x1, int x2, const platform::Pen& pen);
    void drawLogoblock(platform::DeviceContext* dc, int oben, int unten);
    void drawKopfband(platform::DeviceContext* dc, int seite, int oben);
    void drawSpaltenkopf(platform::DeviceContext* dc, int gruppe, const common::CProtokoll& protokoll, int oben);
    void drawZeile(platform::DeviceContext* dc, int i, int oben);
    const platform::Pen& grenzPen(int grenze) const;

    platform::Font m_fontNormal;
    platform::Font m_fontFett;
    platform::Font m_fontTitel;
    platform::Font m_fontSymbol;
    platform::Pen m_penDuenn;
    platform::Pen m_penMittel;
    platform::Pen m_penDick;

    std::vector<common::CProtokoll> m_protokolle;
    std::vector<std::string> m_zeilen;
    std::vector<int> m_hoehen;
    std::vector<int> m_seiten;
    std::vector<bool> m_fortsetzung; // the row goes on with the row before it

    std::string m_baustelle;
    std::string m_protNrPraefix;
    int m_seitenanzahl = 0;
    int m_x0 = 0;
};

} // namespace browser
