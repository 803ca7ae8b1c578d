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
// frame and nothing else.
namespace common {
class CVersuchData;
}

namespace testobjects {

class CPPDruckDaten;
class CVirtVersuch;
class CV_Wasserdlkb;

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

    // The page contents of the test types that draw the frame first.
    virtual void DrawGlueverlust(platform::DeviceContext* dc, platform::Rect rect, const std::string& feld4,
                                 const std::string& feld5, const std::string& titel) = 0;
    virtual void DrawKalkgehalt(platform::DeviceContext* dc, platform::Rect rect, const std::string& feld4,
                                const std::string& feld5, const std::string& titel, CPPDruckDaten* tabelle) = 0;
    virtual void DrawSedimentation(platform::DeviceContext* dc, platform::Rect rect, const std::string& feld4,
                                   const std::string& feld5, const std::string& titel, CPPDruckDaten* tabelle) = 0;
    virtual void DrawTerzaghi(platform::DeviceContext* dc, platform::Rect rect, const std::string& feld4,
                              const std::string& feld5, const std::string& titel, common::CVersuchData* daten,
                              CPPDruckDaten* tabelle) = 0;
    virtual void DrawWasserdlkb(CV_Wasserdlkb* versuch, platform::DeviceContext* dc, platform::Rect rect,
                                const std::string& feld4, const std::string& feld5, const std::string& titel,
                                CPPDruckDaten* tabelle) = 0;
};

using ProtokollRendererFactory = std::function<std::unique_ptr<ProtokollRenderer>()>;

// Installs the factory of the renderer; an empty one restores RahmenRenderer. Returns the
// factory installed before, so tests can put it back.
ProtokollRendererFactory setProtokollRendererFactory(ProtokollRendererFactory factory);
// A renderer for one page from the installed factory (never null).
std::unique_ptr<ProtokollRenderer> createProtokollRenderer();

// The renderer until the real one is registered: transparent text and the page frame around
// the layout grid (30 columns, 67 rows on 16800 by 26000 units from (2500, -1620)); the page
// contents are left empty.
class RahmenRenderer : public ProtokollRenderer {
public:
    static constexpr int kRasterX0 = 2500;
    static constexpr int kRasterY0 = -1620;
    static constexpr int kRasterBreite = 16800;
    static constexpr int kRasterHoehe = 26000;
    static constexpr int kRasterSpalten = 30;
    static constexpr int kRasterZeilen = 67;

    void CreateFonts(CVirtVersuch* versuch) override { m_versuch = versuch; }
    void DrawSeite(platform::DeviceContext* dc, platform::Rect rect, int druckCode, Texte& texte,
                   const std::string& kopf, const std::string& fusstext, const std::string& titel) override;
    void DrawSeitenrahmen(platform::DeviceContext* dc, platform::Rect rect, int druckCode, Texte& texte,
                          const std::string& kopf, const std::string& fusstext) override;
    void DrawGlueverlust(platform::DeviceContext*, platform::Rect, const std::string&, const std::string&,
                         const std::string&) override
    {
    }
    void DrawKalkgehalt(platform::DeviceContext*, platform::Rect, const std::string&, const std::string&,
                        const std::string&, CPPDruckDaten*) override
    {
    }
    void DrawSedimentation(platform::DeviceContext*, platform::Rect, const std::string&, const std::string&,
                           const std::string&, CPPDruckDaten*) override
    {
    }
    void DrawTerzaghi(platform::DeviceContext*, platform::Rect, const std::string&, const std::string&,
                      const std::string&, common::CVersuchData*, CPPDruckDaten*) override
    {
    }
    void DrawWasserdlkb(CV_Wasserdlkb*, platform::DeviceContext*, platform::Rect, const std::string&,
                        const std::string&, const std::string&, CPPDruckDaten*) override
    {
    }

private:
    CVirtVersuch* m_versuch = nullptr;
};

} // namespace testobjects
