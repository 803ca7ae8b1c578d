#pragma once

#include "common/caption_table.h"
#include "platform/draw/device_context.h"
#include "testobjects/druck_raster.h"
#include "testobjects/renderer_seam.h"

#include <array>
#include <optional>
#include <string>

namespace common {
class CDib;
}
namespace testobjects {
class CDruckDatenBase;
}

// The renderer of printed protocol pages: the fonts and pens of all layouts, the layout grid
// (30 columns by 67 rows over 168 by 260 mm, 0.01 mm device units with y upward) and the
// captions; it draws the page frame with logo band, header blocks and footer, then the layout
// chosen by the print code. Texts are Windows-1252. One object serves one page.
namespace renderer {

// What the renderer takes from the running program: the firm logo, the signature bitmap and
// the program's flag that asks for the signature on the pages being printed. Null members
// draw nothing.
struct DruckUmgebung {
    const common::CDib* logo = nullptr;
    const common::CDib* unterschrift = nullptr;
    const bool* unterschriftDrucken = nullptr;
};

class CProtokollDruck : public testobjects::ProtokollRenderer {
public:
    static constexpr int kFontAnzahl = 18;
    static constexpr int kPenAnzahl = 6;

    explicit CProtokollDruck(DruckUmgebung umgebung = {});

    void CreateFonts(testobjects::CVirtVersuch* versuch) override;
    void DrawSeite(platform::DeviceContext* dc, platform::Rect rect, int druckCode, Texte& texte,
                   const std::string& kopf, const std::string& fusstext, const std::string& titel) override;
    void DrawSeitenrahmen(platform::DeviceContext* dc, platform::Rect rect, int druckCode, Texte& texte,
                          const std::string& kopf, const std::string& fusstext) override;

    void DrawKopfblock0(platform::DeviceContext* dc, platform::Rect rect, const std::string& kopf,
                        const std::string& fusstext, bool mitBemerkung);
    void DrawKopfblock1(platform::DeviceContext* dc, platform::Rect rect, const std::string& kopfZeile);
    // A table at the current grid offset, its top left corner at grid point (0, 0); spalten
    // holds the left edge of every column and behind them the right edge of the last one.
    void DrawTabelle(const testobjects::CDruckDatenBase& daten, const double* spalten, int ersteZeile,
                     int spaltenAnzahl, int zeilen, bool mitRahmen);

    void DrawProctor(platform::DeviceContext* dc, platform::Rect rect, const std::string& feld4,
                     const std::string& feld5, const std::string& titel);

    // The page contents of the test types that draw the frame first are not laid out yet:
    // their pages print the frame alone.
    void DrawGlueverlust(platform::DeviceContext*, platform::Rect, const std::string&, const std::string&,
                         const std::string&) override
    {
    }
    void DrawKalkgehalt(platform::DeviceContext*, platform::Rect, const std::string&, const std::string&,
                        const std::string&, testobjects::CPPDruckDaten*) override
    {
    }
    void DrawSedimentation(platform::DeviceContext*, platform::Rect, const std::string&, const std::string&,
                           const std::string&, testobjects::CPPDruckDaten*) override
    {
    }
    void DrawTerzaghi(platform::DeviceContext*, platform::Rect, const std::string&, const std::string&,
                      const std::string&, common::CVersuchData*, testobjects::CPPDruckDaten*) override
    {
    }
    void DrawWasserdlkb(testobjects::CV_Wasserdlkb*, platform::DeviceContext*, platform::Rect, const std::string&,
                        const std::string&, const std::string&, testobjects::CPPDruckDaten*) override
    {
    }

    // Font n and pen n as CreateFonts made them; none for the empty slots and before it.
    const std::optional<platform::Font>& font(int n) const { return m_fonts[static_cast<std::size_t>(n)]; }
    const std::optional<platform::Pen>& pen(int n) const { return m_pens[static_cast<std::size_t>(n)]; }
    testobjects::CVirtVersuch* versuch() const { return m_versuch; }

private:
    void selectFont(int n);
    void selectPen(int n);
    // The rich-text fonts of the grid, remembered so that a bold table cell can put them back.
    void setRichFonts(int normal, int symbol, int versatz);
    // Text in font n at a grid point (current offset); rich-text anchors ignore the font.
    void text(int font, int anker, double x, double y, const std::string& s);
    void drawDiagrammSeite(int druckCode, const Texte& texte);

    std::array<std::optional<platform::Font>, kFontAnzahl> m_fonts;
    std::array<std::optional<platform::Pen>, kPenAnzahl> m_pens;
    testobjects::CVirtVersuch* m_versuch = nullptr;
    common::CCaptionTable m_captions;
    testobjects::CDruckRaster m_raster;
    std::string m_protNrPrefix;
    DruckUmgebung m_umgebung;
    platform::DeviceContext* m_dc = nullptr;
    int m_richNormal = -1;
    int m_richSymbol = -1;
    int m_richVersatz = 0;
};

// Makes CProtokollDruck the renderer of every printed page from now on; the programs call it
// once at start with what they loaded.
void registerRenderer(DruckUmgebung umgebung);

} // namespace renderer
