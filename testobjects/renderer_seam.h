#pragma once

#include "platform/draw/device_context.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The page renderer as the test objects call it: one renderer is made per printed page, gets
// its fonts for the test object, then draws the frame and header blocks and the layout chosen
// by the print code (10000 + (test type - 1000) * 10 + page). Device units are 0.01 mm with y
// upward; texts are Windows-1252.
//
// The renderer lives in a folder above this one, so the test objects reach it only through
// this interface and a factory. Until the renderer registers its factory at program start
// (setProtokollRendererFactory), every page is drawn by RahmenRenderer, which draws the page
// frame and nothing else. The layouts themselves are registered with the renderer by print
// code; the test objects know none of them.
namespace testobjects {

// A file note prints each of its pages under its own code, 10201 for page 1 up to this many;
// no protocol prints more pages.
inline constexpr int kDruckseitenMax = 99;

class CPPDruckDaten;
class CVirtVersuch;

// What a test object that draws the frame first hands to the layout of its print code.
struct SeitenInhalt {
    platform::DeviceContext* dc = nullptr;
    platform::Rect rect;
    int druckCode = 0;
    std::string feld4; // fields 4 and 5 of daten_speziell
    std::string feld5;
    std::string titel;
    CVirtVersuch* versuch = nullptr;  // the test object itself
    CPPDruckDaten* tabelle = nullptr; // its print table, if it has one
};

class ProtokollRenderer {
public:
    using Texte = std::vector<std::string>;

    virtual ~ProtokollRenderer() = default;

    // Remembers the test object and makes fonts, pens and the caption map; first of all calls.
    virtual void CreateFonts(CVirtVersuch* versuch) = 0;
    // texte: the header field and fields 4 and 5 of daten_speziell; kopf: measure name,
    // remark, client and protocol number prefix joined by "|".
    virtual void DrawSeite(platform::DeviceContext* dc, platform::Rect rect, int druckCode, Texte& texte,
                           const std::string& kopf, const std::string& fusstext, const std::string& titel) = 0;
    virtual void DrawSeitenrahmen(platform::DeviceContext* dc, platform::Rect rect, int druckCode, Texte& texte,
                                  const std::string& kopf, const std::string& fusstext) = 0;
    // The page content below a frame drawn by DrawSeitenrahmen: the layout of the print code.
    virtual void DrawInhalt(const SeitenInhalt& inhalt) = 0;
};

using ProtokollRendererFactory = std::function<std::unique_ptr<ProtokollRenderer>()>;

// Installs the factory of the renderer; an empty one restores RahmenRenderer. Returns the
// factory installed before, so tests can put it back.
ProtokollRendererFactory setProtokollRendererFactory(ProtokollRendererFactory factory);
// A renderer for one page from the installed factory (never null).
std::unique_ptr<ProtokollRenderer> createProtokollRenderer();

// The renderer until the real one is registered: transparent text and the page frame around
// the page grid (druck_raster.h); the page contents are left empty.
class RahmenRenderer : public ProtokollRenderer {
public:
    void CreateFonts(CVirtVersuch* versuch) override { m_versuch = versuch; }
    void DrawSeite(platform::DeviceContext* dc, platform::Rect rect, int druckCode, Texte& texte,
                   const std::string& kopf, const std::string& fusstext, const std::string& titel) override;
    void DrawSeitenrahmen(platform::DeviceContext* dc, platform::Rect rect, int druckCode, Texte& texte,
                          const std::string& kopf, const std::string& fusstext) override;
    void DrawInhalt(const SeitenInhalt&) override {}

private:
    CVirtVersuch* m_versuch = nullptr;
};

} // namespace testobjects
