#pragma once

#include "platform/draw/device_context.h"
#include "renderer/druck_kontext.h"
#include "testobjects/renderer_seam.h"

#include <optional>
#include <string>

namespace common {
class CDib;
}
namespace testobjects {
class CDruckDatenBase;
}

// The renderer of printed protocol pages: it draws the page frame with logo band, header
// blocks and footer, then the layout registered for the page's print code (druck_kontext.h),
// over a page context holding the fonts, pens, grid (30 columns by 67 rows over 168 by 260 mm,
// 0.01 mm device units with y upward) and captions. Texts are Windows-1252. One object serves
// one page.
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
    static constexpr int kFontAnzahl = DruckKontext::kFontAnzahl;
    static constexpr int kPenAnzahl = DruckKontext::kPenAnzahl;

    explicit CProtokollDruck(DruckUmgebung umgebung = {});

    void CreateFonts(testobjects::CVirtVersuch* versuch) override;
    void DrawSeite(platform::DeviceContext* dc, platform::Rect rect, int druckCode, Texte& texte,
                   const std::string& kopf, const std::string& fusstext, const std::string& titel) override;
    void DrawSeitenrahmen(platform::DeviceContext* dc, platform::Rect rect, int druckCode, Texte& texte,
                          const std::string& kopf, const std::string& fusstext) override;
    void DrawInhalt(const testobjects::SeitenInhalt& inhalt) override;

    void DrawKopfblock0(platform::DeviceContext* dc, platform::Rect rect, const std::string& kopf,
                        const std::string& fusstext, bool mitBemerkung);
    void DrawKopfblock1(platform::DeviceContext* dc, platform::Rect rect, const std::string& kopfZeile);
    void DrawTabelle(const testobjects::CDruckDatenBase& daten, const double* spalten, int ersteZeile,
                     int spaltenAnzahl, int zeilen, bool mitRahmen)
    {
        m_seite.DrawTabelle(daten, spalten, ersteZeile, spaltenAnzahl, zeilen, mitRahmen);
    }

    const std::optional<platform::Font>& font(int n) const { return m_seite.font(n); }
    const std::optional<platform::Pen>& pen(int n) const { return m_seite.pen(n); }
    testobjects::CVirtVersuch* versuch() const { return m_seite.versuch; }
    DruckKontext& seite() { return m_seite; }

private:
    // The layout of the page's print code; the few old codes without a registered layout.
    void drawLayout();

    DruckKontext m_seite;
    std::string m_protNrPrefix;
    DruckUmgebung m_umgebung;
};

// Makes CProtokollDruck the renderer of every printed page from now on; the programs call it
// once at start with what they loaded.
void registerRenderer(DruckUmgebung umgebung);
// What the program registered last (empty before), for other printed sheets of the program that
// draw the same logo.
DruckUmgebung registrierteDruckUmgebung();

} // namespace renderer
