#pragma once

#include "testobjects/druck_daten.h"
#include "testobjects/renderer_seam.h"

#include <memory>
#include <string>
#include <vector>

// A renderer for tests that writes down every call with its arguments, one line each, and
// installs itself as the renderer for as long as the recorder lives.
namespace testobjects::testing {

struct RendererAufruf {
    std::string name;
    int druckCode = 0;
    std::vector<std::string> texte;
    std::string kopf;
    std::string fusstext;
    std::string titel;
    std::string feld4;
    std::string feld5;
    CVirtVersuch* versuch = nullptr;
    const void* daten = nullptr;
    CPPDruckDaten* tabelle = nullptr;
};

class RendererAufzeichnung {
public:
    RendererAufzeichnung()
    {
        m_vorher = setProtokollRendererFactory([this] { return std::make_unique<Renderer>(*this); });
    }
    ~RendererAufzeichnung() { setProtokollRendererFactory(m_vorher); }
    RendererAufzeichnung(const RendererAufzeichnung&) = delete;
    RendererAufzeichnung& operator=(const RendererAufzeichnung&) = delete;

    std::vector<RendererAufruf> aufrufe;

private:
    class Renderer : public ProtokollRenderer {
    public:
        explicit Renderer(RendererAufzeichnung& a) : m_a(a) {}
        void CreateFonts(CVirtVersuch* versuch) override
        {
            RendererAufruf r;
            r.name = "CreateFonts";
            r.versuch = versuch;
            m_a.aufrufe.push_back(r);
        }
        void DrawSeite(platform::DeviceContext*, platform::Rect, int druckCode, Texte& texte, const std::string& kopf,
                       const std::string& fusstext, const std::string& titel) override
        {
            rahmen("DrawSeite", druckCode, texte, kopf, fusstext).titel = titel;
        }
        void DrawSeitenrahmen(platform::DeviceContext*, platform::Rect, int druckCode, Texte& texte,
                              const std::string& kopf, const std::string& fusstext) override
        {
            rahmen("DrawSeitenrahmen", druckCode, texte, kopf, fusstext);
        }
        void DrawGlueverlust(platform::DeviceContext*, platform::Rect, const std::string& feld4,
                             const std::string& feld5, const std::string& titel) override
        {
            seite("DrawGlueverlust", feld4, feld5, titel, nullptr, nullptr, nullptr);
        }
        void DrawKalkgehalt(platform::DeviceContext*, platform::Rect, const std::string& feld4,
                            const std::string& feld5, const std::string& titel, CPPDruckDaten* tabelle) override
        {
            seite("DrawKalkgehalt", feld4, feld5, titel, nullptr, nullptr, tabelle);
        }
        void DrawSedimentation(platform::DeviceContext*, platform::Rect, const std::string& feld4,
                               const std::string& feld5, const std::string& titel, CPPDruckDaten* tabelle) override
        {
            seite("DrawSedimentation", feld4, feld5, titel, nullptr, nullptr, tabelle);
        }
        void DrawTerzaghi(platform::DeviceContext*, platform::Rect, const std::string& feld4, const std::string& feld5,
                          const std::string& titel, common::CVersuchData* daten, CPPDruckDaten* tabelle) override
        {
            seite("DrawTerzaghi", feld4, feld5, titel, nullptr, daten, tabelle);
        }
        void DrawWasserdlkb(CV_Wasserdlkb* versuch, platform::DeviceContext*, platform::Rect, const std::string& feld4,
                            const std::string& feld5, const std::string& titel, CPPDruckDaten* tabelle) override
        {
            seite("DrawWasserdlkb", feld4, feld5, titel, versuch, nullptr, tabelle);
        }

    private:
        RendererAufruf& rahmen(const char* name, int druckCode, const Texte& texte, const std::string& kopf,
                               const std::string& fusstext)
        {
            RendererAufruf& r = m_a.aufrufe.emplace_back();
            r.name = name;
            r.druckCode = druckCode;
            r.texte = texte;
            r.kopf = kopf;
            r.fusstext = fusstext;
            return r;
        }
        void seite(const char* name, const std::string& feld4, const std::string& feld5, const std::string& titel,
                   const void* versuch, const void* daten, CPPDruckDaten* tabelle)
        {
            RendererAufruf r;
            r.name = name;
            r.feld4 = feld4;
            r.feld5 = feld5;
            r.titel = titel;
            r.daten = versuch ? versuch : daten;
            r.tabelle = tabelle;
            m_a.aufrufe.push_back(r);
        }

        RendererAufzeichnung& m_a;
    };

    ProtokollRendererFactory m_vorher;
};

} // namespace testobjects::testing
