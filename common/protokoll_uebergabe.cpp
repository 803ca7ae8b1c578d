#include "common/protokoll_uebergabe.h"

#include "platform/core/files.h"
#include "platform/xml/xml_document.h"

namespace common {

namespace {

constexpr const char* kWurzel = "protokoll4protokollprogramm";

} // namespace

std::string BuildProtokollUebergabe(const ProtokollUebergabe& u)
{
    platform::XmlDocument xml;
    xml.addElem(kWurzel);
    xml.setAttrib("version", "0.0.1");
    xml.setAttrib("pruefart_ID", u.pruefart_ID);
    xml.setAttrib("pruefart_VER", u.pruefart_VER);
    xml.setAttrib("protokolluebersichtID", u.protokolluebersichtID);
    xml.setAttrib("aktion", u.aktion);
    xml.addChildElem("massnahmeninfos");
    xml.intoElem();
    // The title tree stands before "metameta"; the order is part of the format.
    for (const MassnahmeninfoFeld& feld : MassnahmeninfoFelder()) {
        if (feld.wert == &Massnahmeninfos::metameta)
            xml.addChildElem("massnahme_baum", u.massnahme_baum);
        xml.addChildElem(feld.name, u.infos.*feld.wert);
    }
    xml.outOfElem();
    // A text that is no XML cannot be embedded; the editor then finds no protocol and opens
    // an empty one, as for a missing element.
    (void)xml.addChildSubDoc(u.protokoll);
    return xml.getDoc();
}

platform::Result<std::string> WriteProtokollUebergabe(const std::filesystem::path& ordner, std::string_view suffix,
                                                      const ProtokollUebergabe& uebergabe, const platform::Clock& clock)
{
    return WriteUebergabeDatei(ordner, suffix, kProtokollUebergabeEndung, BuildProtokollUebergabe(uebergabe), clock);
}

platform::Result<ProtokollUebergabe> ParseProtokollUebergabe(std::string_view bytes)
{
    // Read as a text file, line by line, each line followed by a line end.
    std::string text = platform::fromTextMode(bytes);
    if (!text.empty() && text.back() != '\n')
        text += '\n';
    platform::XmlDocument xml;
    if (!xml.setDoc(text))
        return platform::makeError(kUebergabeKeinXml, "no XML document");
    if (!xml.findElem(kWurzel))
        return platform::makeError(kUebergabeOhneElement, std::string("no element \"") + kWurzel + "\"");

    ProtokollUebergabe u;
    u.protokolluebersichtID = xml.getAttrib("protokolluebersichtID");
    u.pruefart_ID = xml.getAttrib("pruefart_ID");
    u.pruefart_VER = xml.getAttrib("pruefart_VER");
    u.aktion = xml.getAttrib("aktion");
    if (xml.findChildElem("massnahmeninfos")) {
        xml.intoElem();
        auto lies = [&xml](std::string_view name, std::string& wert) {
            xml.resetChildPos();
            if (xml.findChildElem(name))
                wert = xml.getChildData();
        };
        for (const MassnahmeninfoFeld& feld : MassnahmeninfoFelder())
            lies(feld.name, u.infos.*feld.wert);
        lies("massnahme_baum", u.massnahme_baum);
        xml.outOfElem();
    }
    if (xml.findChildElem("protokoll"))
        u.protokoll = xml.getChildSubDoc();
    return u;
}

platform::Result<ProtokollUebergabe> ReadProtokollUebergabe(const std::filesystem::path& pfad)
{
    return ReadUebergabe<ProtokollUebergabe>(pfad, &ParseProtokollUebergabe);
}

} // namespace common
