// Texts built from a measure for the other programs: the hand-over to the protocol overview
// and the side files of the protocol editor.
#include "common/massnahmen_uebergabe.h"
#include "common/protokoll.h"
#include "common/text_helpers.h"
#include "measures/massnahme.h"
#include "platform/core/files.h"

#include <set>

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

common::MassnahmenUebergabe CMassnahme::GetUebersicht(const std::string& titelID, bool nurGewaehlterTitel) const
{
    common::MassnahmenUebergabe u;
    u.infos.massnahme_ID = GetMetadatum("ID");
    u.infos.massnahme_bezeichnung = GetMetadatum("bezeichnung");
    u.infos.massnahme_protNrPraefix = GetMetadatum("protNrPraefix");
    u.infos.massnahme_auftraggeber = auftraggeberKurz(GetMetadatum("auftraggeber"));
    u.infos.massnahme_fusstext = GetMetadatum("fusstext");
    u.infos.massnahme_unterschrift = GetMetadatum("unterschrift");
    std::vector<std::string> namen;
    GetTitelPfad(titelID, namen);
    for (const std::string& name : namen)
        u.infos.massnahme_pfad += " --> " + name;
    u.infos.massnahme_dateiname = GetDateiname();
    u.infos.massnahme_dateipfad = m_strPfad;
    u.infos.metameta = GetMetadatum("metameta");
    u.titel = m_titel;

    // The titles whose protocols are listed; for one title alone the overview gets no chosen
    // title at all and only that title's own protocols.
    std::vector<std::string> gewaehlt{titelID};
    if (!nurGewaehlterTitel) {
        GetUntertitel(titelID, gewaehlt);
        u.gewaehlteTitel = gewaehlt;
    }
    const auto& keys = m_datei.GetKeyIndex();
    for (const std::string& id : gewaehlt) {
        for (const auto& p : m_protokolle) {
            if (p->GetTitelID() != id)
                continue;
            const auto it = keys.find(p->GetID());
            if (it != keys.end())
                u.protokollPositionen.push_back(it->second);
        }
    }
    // The whole measure also lists, last, the protocols filed under a title its list no longer
    // holds (stored before such filings were refused): nowhere else would the user find them,
    // and from here they can be moved to a title.
    if (titelID == "0" && !nurGewaehlterTitel) {
        const std::set<std::string> titel(gewaehlt.begin(), gewaehlt.end());
        for (const auto& p : m_protokolle) {
            if (titel.count(p->GetTitelID()))
                continue;
            const auto it = keys.find(p->GetID());
            if (it != keys.end())
                u.protokollPositionen.push_back(it->second);
        }
    }
    return u;
}

void CMassnahme::WriteUebersichtXml(std::string& out, const std::string& titelID, bool nurGewaehlterTitel) const
{
    out = common::BuildMassnahmenUebergabe(GetUebersicht(titelID, nurGewaehlterTitel));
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
    return platform::writeBinaryFileIfChanged(path, text).ok();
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
    // Rebuilt at every start: a file that says this already stays, confirmed by its time (the
    // runtime clean-up goes by a file's age).
    const auto geschrieben = platform::writeTextFileIfChanged(path, text);
    if (geschrieben && !geschrieben.value())
        (void)platform::touchFile(path);
    return geschrieben.ok();
}

} // namespace measures
