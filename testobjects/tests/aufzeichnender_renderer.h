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
        void DrawInhalt(const SeitenInhalt& inhalt) override
        {
            RendererAufruf& r = m_a.aufrufe.emplace_back();
            r.name = "DrawInhalt";
            r.druckCode = inhalt.druckCode;
            r.feld4 = inhalt.feld4;
            r.feld5 = inhalt.feld5;
            r.titel = inhalt.titel;
            r.versuch = inhalt.versuch;
            r.tabelle = inhalt.tabelle;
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
        RendererAufzeichnung& m_a;
    };

    ProtokollRendererFactory m_vorher;
};

} // namespace testobjects::testing
