// Texts built from a measure for the other programs: the hand-over to the protocol overview
// and the side files of the protocol editor.
#include "common/protokoll.h"
#include "common/text_helpers.h"
#include "measures/massnahme.h"
#include "platform/core/files.h"
#include "platform/xml/xml_document.h"

namespace measures {

namespace {

// Items 0 and 2 of the client joined by ", ", trailing commas and blanks removed.
std::string auftraggeberKurz(const std::string& auftraggeber)
{
    std::string text = common::GetToken(auftraggeber, '|', 0) + ", " + common::GetToken(auftraggeber, '|', 2);
    while (!text.empty() && (text.back() == ',' || text.back() == ' '))
        text.pop_back();
    return text;
}

} // namespace

void CMassnahme::WriteUebersichtXml(std::string& out, const std::string& titelID, bool nurGewaehlterTitel) const
{
    platform::XmlDocument xml;
    xml.addElem("protokolle4uebersicht");
    xml.setAttrib("version", "0.0.1");
    for (const char* key : {"ID", "bezeichnung", "protNrPraefix", "auftraggeber", "fusstext", "unterschrift"}) {
        const std::string wert = GetMetadatum(key);
        xml.addChildElem(std::string("massnahme_") + key,
                         std::string_view(key) == "auftraggeber" ? auftraggeberKurz(wert) : wert);
    }
    std::vector<std::string> namen;
    GetTitelPfad(titelID, namen);
    std::string pfad;
    for (const std::string& name : namen)
        pfad += " --> " + name;
    xml.addChildElem("massnahme_pfad", pfad);
    xml.addChildElem("massnahme_dateiname", GetDateiname());
    xml.addChildElem("massnahme_dateipfad", m_strPfad);
    xml.addChildElem("metameta", GetMetadatum("metameta"));

    xml.addChildElem("titelbaum");
    xml.intoElem();
    for (const std::string& eintrag : m_titel)
        xml.addChildElem("titel", eintrag);
    xml.outOfElem();

    // The titles whose protocols are listed; for one title alone the overview gets no chosen
    // title at all and only that title's own protocols.
    std::vector<std::string> gewaehlt{titelID};
    if (!nurGewaehlterTitel)
        GetUntertitel(titelID, gewaehlt);
    xml.addChildElem("gewaehlteTitel");
    if (!nurGewaehlterTitel) {
        xml.intoElem();
        for (const std::string& id : gewaehlt)
            xml.addChildElem("titel_ID", id);
        xml.outOfElem();
    }

    xml.addChildElem("protokolle");
    xml.intoElem();
    const auto& keys = m_datei.GetKeyIndex();
    for (const std::string& id : gewaehlt) {
        for (const auto& p : m_protokolle) {
            if (p->GetTitelID() != id)
                continue;
            const auto it = keys.find(p->GetID());
            if (it == keys.end())
                continue;
            xml.addChildSubDoc("<protokoll_pos>" + std::to_string(it->second) + "</protokoll_pos>");
        }
    }
    xml.outOfElem();
    out = xml.getDoc();
}

bool CMassnahme::WriteVorgabedatenDatei(const std::string& path) const
{
    std::string text;
    for (const auto& [key, wert] : m_vorgaben) {
        std::string einzeilig;
        for (char c : wert) {
            if (c == '\r')
                continue;
            einzeilig += c == '\n' ? '|' : c;
        }
        text += "\r\n[" + key + "|" + einzeilig + "]";
    }
    return platform::writeBinaryFile(path, text).ok();
}

bool CMassnahme::WriteBezugsdatei(int art, const std::string& path) const
{
    const char* pruefart = art == 1 ? "1001" : art == 5 ? "1005" : nullptr;
    std::string text;
    if (pruefart) {
        for (const auto& p : m_protokolle)
            if (p->GetPruefartID() == pruefart)
                text += p->GetBezugsZeile() + "\n";
    }
    // Rewritten after every action for every measure: a file that says this already stays.
    const auto vorhanden = platform::readBinaryFile(path);
    if (vorhanden && vorhanden.value() == platform::toTextMode(text))
        return true;
    return platform::writeTextFile(path, text).ok();
}

} // namespace measures
