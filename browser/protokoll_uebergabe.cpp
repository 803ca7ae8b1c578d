#include "browser/protokoll_uebergabe.h"

#include "browser/protokolle.h"
#include "common/protokoll.h"
#include "platform/core/files.h"
#include "platform/xml/xml_document.h"

#include <cerrno>

namespace browser {

namespace {

// Far more than one browser can hand over in a burst; the bound only keeps a broken folder from
// looping for ever.
constexpr int kVersuche = 3600;

std::string stempel(const platform::Clock& clock, int sekunden)
{
    return platform::formatLocalTime(clock.now() + std::chrono::seconds(sekunden), "%y%m%d%H%M%S");
}

} // namespace

std::string BuildProtokollUebergabe(const CProtokolle& protokolle, const common::CProtokoll& protokoll,
                                    const UebergabeKopf& kopf)
{
    platform::XmlDocument xml;
    xml.addElem("protokoll4protokollprogramm");
    xml.setAttrib("version", "0.0.1");
    xml.setAttrib("pruefart_ID", kopf.pruefartID);
    xml.setAttrib("pruefart_VER", kopf.pruefartVER);
    xml.setAttrib("protokolluebersichtID", kopf.uebersichtID);
    xml.setAttrib("aktion", kopf.aktion);
    xml.addChildElem("massnahmeninfos");
    xml.intoElem();
    // The editor searches these forward only: the order is part of the format.
    for (const std::string& name : MassnahmeninfoNamen()) {
        if (name == "metameta")
            xml.addChildElem("massnahme_baum", protokolle.GetTitelbaum());
        xml.addChildElem(name, protokolle.GetMassnahmeninfo(name));
    }
    xml.outOfElem();
    (void)xml.addChildSubDoc(protokoll.WriteXml());
    return std::string(kXmlDeklaration) + xml.getDoc();
}

platform::Result<std::string> WriteProtokollUebergabe(const std::filesystem::path& ordner, std::string_view suffix,
                                                      std::string_view text, const platform::Clock& clock)
{
    for (int k = 0; k < kVersuche; ++k) {
        const std::string name = stempel(clock, k) + std::string(suffix) + std::string(kUebergabeEndung);
        auto erstellt = platform::createExclusive(ordner / name, text);
        if (erstellt)
            return name;
        if (erstellt.error().code != EEXIST)
            return erstellt.error();
    }
    return platform::makeError(EEXIST, "no free hand-over name", ordner.string());
}

std::string NeueProtokollID(const CProtokolle& protokolle, std::set<std::string>& vergeben,
                            const platform::Clock& clock)
{
    std::string id = stempel(clock, 0);
    for (int k = 1; k < kVersuche && (vergeben.count(id) != 0 || protokolle.FindProtokoll(id) != nullptr); ++k)
        id = stempel(clock, k);
    vergeben.insert(id);
    return id;
}

} // namespace browser
