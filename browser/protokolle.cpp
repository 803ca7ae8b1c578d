#include "browser/protokolle.h"

#include "common/massnahmen_datei.h"
#include "common/text_helpers.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace browser {

namespace {

int tiefe(const std::string& eintrag)
{
    return static_cast<int>(std::strtol(common::GetToken(eintrag, '|', 2).c_str(), nullptr, 10));
}

} // namespace

bool CProtokolle::LoadUebersicht(const std::filesystem::path& pfad,
                                 const std::function<void(std::string_view)>& meldung)
{
    const auto geladen = LadeUebersicht(pfad);
    if (geladen)
        return true;
    if (geladen.error().code == common::kUebergabeKeinXml && meldung)
        meldung(kXmlFehler);
    else
        std::fprintf(stderr, "lor1: the measure is not read: %s: %s\n", geladen.error().path.c_str(),
                     geladen.error().message.c_str());
    return false;
}

platform::Result<void> CProtokolle::LadeUebersicht(const std::filesystem::path& pfad)
{
    auto uebergabe = common::ReadMassnahmenUebergabe(pfad);
    if (!uebergabe)
        return uebergabe.error();
    return Uebernehme(uebergabe.value());
}

platform::Result<void> CProtokolle::Uebernehme(const common::MassnahmenUebergabe& u)
{
    m_infos = u.infos;
    m_titelbaum = u.titelbaum;
    m_titel = u.titel;
    m_gewaehlt = std::set<std::string>(u.gewaehlteTitel.begin(), u.gewaehlteTitel.end());

    // Read-only and only for these steps: the overview appends to the working copy at any
    // other time. The file is looked at first, so that nothing but a measure file is read, and
    // ReadSatz refuses any record over the record limit.
    const std::filesystem::path pfad = m_infos.massnahme_dateipfad;
    if (auto umfang = common::PruefeMassnahmenDateiUmfang(pfad); !umfang)
        return umfang.error();
    common::CMassnahmenDatei datei;
    datei.SetPfad(pfad);
    if (!datei.OpenRead())
        return platform::makeError(EIO, "measure file cannot be opened", pfad.string());
    for (const std::int32_t position : u.protokollPositionen) {
        std::string satz;
        if (!datei.ReadSatz(position, satz))
            continue;
        auto protokoll = common::ReadProtokollXml(satz);
        if (protokoll)
            m_protokolle.push_back(std::make_unique<common::CProtokoll>(protokoll.value()));
    }
    datei.Close();
    return {};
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
