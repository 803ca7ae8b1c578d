#include "browser/protokolle.h"

#include "common/massnahmen_datei.h"
#include "common/text_helpers.h"
#include "platform/core/files.h"
#include "platform/xml/xml_document.h"

#include <cstdlib>

namespace browser {

const std::vector<std::string>& MassnahmeninfoNamen()
{
    static const std::vector<std::string> namen = {"massnahme_ID",
                                                   "massnahme_bezeichnung",
                                                   "massnahme_protNrPraefix",
                                                   "massnahme_auftraggeber",
                                                   "massnahme_fusstext",
                                                   "massnahme_unterschrift",
                                                   "massnahme_pfad",
                                                   "massnahme_dateiname",
                                                   "massnahme_dateipfad",
                                                   "metameta"};
    return namen;
}

namespace {

// The leading decimal number of a text, as the C library reads it; 0 without digits.
long leadingLong(const std::string& text)
{
    return std::strtol(text.c_str(), nullptr, 10);
}

int tiefe(const std::string& eintrag)
{
    return static_cast<int>(leadingLong(common::GetToken(eintrag, '|', 2)));
}

} // namespace

bool CProtokolle::LoadUebersicht(const std::filesystem::path& pfad,
                                 const std::function<void(std::string_view)>& meldung)
{
    auto text = platform::readBinaryFile(pfad);
    if (!text)
        return false;
    platform::XmlDocument xml;
    if (!xml.setDoc(text.value())) {
        if (meldung)
            meldung(kXmlFehler);
        return false;
    }
    return ParseUebersicht(xml);
}

bool CProtokolle::ParseUebersicht(platform::XmlDocument& xml)
{
    xml.resetPos();
    if (!xml.findElem("protokolle4uebersicht"))
        return false;
    // Each search goes on after the last element found, so the elements count only in the
    // order of the format; a missing one leaves its value empty.
    for (const std::string& name : MassnahmeninfoNamen()) {
        if (xml.findChildElem(name))
            m_infos[name] = xml.getChildData();
    }
    if (!xml.findChildElem("titelbaum"))
        return false;
    m_titelbaum = xml.getChildSubDoc();
    xml.intoElem();
    while (xml.findChildElem("titel"))
        m_titel.push_back(xml.getChildData());
    xml.outOfElem();

    if (!xml.findChildElem("gewaehlteTitel"))
        return false;
    xml.intoElem();
    while (xml.findChildElem("titel_ID"))
        m_gewaehlt.insert(xml.getChildData());
    xml.outOfElem();

    if (!xml.findChildElem("protokolle"))
        return false;
    std::vector<long> positionen;
    xml.intoElem();
    while (xml.findChildElem("protokoll_pos"))
        positionen.push_back(leadingLong(xml.getChildData()));
    xml.outOfElem();

    // Read-only and only for these steps: the overview appends to the working copy at any
    // other time. ReadSatz refuses any record over the record limit.
    common::CMassnahmenDatei datei;
    datei.SetPfad(GetMassnahmeninfo("massnahme_dateipfad"));
    if (!datei.OpenRead())
        return false;
    for (long position : positionen) {
        if (position < 0 || position > INT32_MAX)
            continue;
        std::string satz;
        if (!datei.ReadSatz(static_cast<std::int32_t>(position), satz))
            continue;
        auto protokoll = std::make_unique<common::CProtokoll>();
        if (protokoll->ReadXml(satz))
            m_protokolle.push_back(std::move(protokoll));
    }
    datei.Close();
    return true;
}

std::string CProtokolle::GetMassnahmeninfo(const std::string& name) const
{
    const auto it = m_infos.find(name);
    return it == m_infos.end() ? std::string() : it->second;
}

common::CProtokoll* CProtokolle::FindProtokoll(const std::string& id) const
{
    for (auto it = m_protokolle.rbegin(); it != m_protokolle.rend(); ++it) {
        if ((*it)->GetID() == id)
            return it->get();
    }
    return nullptr;
}

bool CProtokolle::AddProtokoll(std::unique_ptr<common::CProtokoll> protokoll)
{
    if (protokoll)
        m_protokolle.push_back(std::move(protokoll));
    return true;
}

bool CProtokolle::DeleteProtokoll(const std::string& id)
{
    for (auto it = m_protokolle.begin(); it != m_protokolle.end(); ++it) {
        if ((*it)->GetID() == id) {
            m_protokolle.erase(it);
            return true;
        }
    }
    return false;
}

bool CProtokolle::SetProtokollDaten(const std::string& id, const std::string& datenAllgemein,
                                    const std::string& datenSpeziell, const std::vector<common::MESSUNG>& messungen)
{
    common::CProtokoll* p = FindProtokoll(id);
    if (!p)
        return false;
    p->SetDaten(datenAllgemein, datenSpeziell);
    p->RemoveAllMessungen();
    for (const auto& m : messungen)
        p->AddMessung(m);
    return true;
}

bool CProtokolle::SetProtokollTitel(const std::string& id, const std::string& titelID)
{
    common::CProtokoll* p = FindProtokoll(id);
    if (!p)
        return false;
    p->SetTitelID(titelID);
    return true;
}

std::string CProtokolle::GetErstenGewaehltenTitel() const
{
    if (IsTitelGewaehlt("0"))
        return "0||0";
    for (const std::string& eintrag : m_titel) {
        if (IsTitelGewaehlt(common::GetToken(eintrag, '|', 0)))
            return common::GetToken(eintrag, '|', 0) + "|" + common::GetToken(eintrag, '|', 1) + "|" +
                   common::GetToken(eintrag, '|', 2);
    }
    return {};
}

std::string CProtokolle::GetTitelName(const std::string& titelID) const
{
    for (const std::string& eintrag : m_titel) {
        if (common::GetToken(eintrag, '|', 0) == titelID)
            return common::GetToken(eintrag, '|', 1);
    }
    return {};
}

std::string CProtokolle::GetParentTitelID(const std::string& titelID) const
{
    bool gemerkt = false;
    int gemerkteTiefe = 0;
    for (auto it = m_titel.rbegin(); it != m_titel.rend(); ++it) {
        const int t = tiefe(*it);
        if (gemerkt && gemerkteTiefe == t + 1)
            return common::GetToken(*it, '|', 0);
        if (common::GetToken(*it, '|', 0) == titelID) {
            gemerkt = true;
            gemerkteTiefe = t;
        }
    }
    return {};
}

std::string CProtokolle::GetTitelPfad(const std::string& titelID) const
{
    bool bekannt = false;
    for (const std::string& eintrag : m_titel)
        bekannt = bekannt || common::GetToken(eintrag, '|', 0) == titelID;
    if (!bekannt)
        return {};
    std::vector<std::string> kette{titelID};
    for (std::size_t i = 0; i < m_titel.size(); ++i) {
        std::string parent = GetParentTitelID(kette.front());
        if (parent.empty())
            break;
        kette.insert(kette.begin(), std::move(parent));
    }
    std::string pfad;
    for (std::size_t i = 0; i < kette.size(); ++i) {
        if (i > 0)
            pfad += " -> ";
        pfad += GetTitelName(kette[i]);
    }
    return pfad;
}

} // namespace browser
