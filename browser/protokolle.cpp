#include "browser/protokolle.h"

#include "common/massnahmen_datei.h"
#include "common/text_helpers.h"
#include "platform/core/system.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

namespace browser {

namespace {

int tiefe(const std::string& eintrag)
{
    return static_cast<int>(std::strtol(common::GetToken(eintrag, '|', 2).c_str(), nullptr, 10));
}

// The records of a measure file read through one window of its bytes, filled forward in large
// steps: the hand-over lists the records in file order, so the file is read once from front to
// back. An offset outside the window, or a record the window holds only in part, fills the window
// from that offset.
class SatzFenster {
public:
    explicit SatzFenster(platform::ExclusiveFile& datei) : m_datei(datei) {}

    // The record's text; empty for an offset that is no whole record (cut short, over the limit,
    // beyond the file) and for an empty record.
    std::string_view Satz(std::int32_t offset)
    {
        if (offset < 0)
            return {};
        if (const auto text = imFenster(offset))
            return *text;
        if (!fuellen(offset))
            return {};
        return imFenster(offset).value_or(std::string_view());
    }

private:
    static constexpr std::size_t kFenster = std::size_t(1) << 20;
    static_assert(kFenster >= common::kSatzKopfLaenge + common::kMaxSatzLaenge);

    // The text when the window holds the whole record; an empty text for a record that can be
    // none (over the limit); nothing when the window does not hold it whole.
    std::optional<std::string_view> imFenster(std::int32_t offset) const
    {
        if (m_start < 0 || offset < m_start || std::size_t(offset - m_start) > m_bytes.size())
            return std::nullopt;
        const std::string_view rest = std::string_view(m_bytes).substr(std::size_t(offset - m_start));
        if (rest.size() < common::kSatzKopfLaenge)
            return std::nullopt;
        const auto b = [&](std::size_t i) { return std::uint32_t(static_cast<unsigned char>(rest[i])); };
        const std::uint32_t laenge = b(0) | b(1) << 8 | b(2) << 16 | b(3) << 24;
        if (laenge > common::kMaxSatzLaenge)
            return std::string_view();
        if (rest.size() - common::kSatzKopfLaenge >= laenge)
            return rest.substr(common::kSatzKopfLaenge, laenge);
        return std::nullopt;
    }

    bool fuellen(std::int32_t offset)
    {
        m_start = -1;
        m_bytes.resize(kFenster);
        if (!m_datei.seek(offset))
            return false;
        const auto gelesen = m_datei.read(m_bytes.data(), m_bytes.size());
        if (!gelesen)
            return false;
        m_bytes.resize(gelesen.value());
        m_start = offset;
        return true;
    }

    platform::ExclusiveFile& m_datei;
    std::string m_bytes;
    std::int64_t m_start = -1;
};

} // namespace

bool CProtokolle::LoadUebersicht(const std::filesystem::path& pfad,
                                 const std::function<void(std::string_view)>& meldung)
{
    const auto geladen = LadeUebersicht(pfad);
    if (geladen)
        return true;
    const platform::Error& fehler = geladen.error();
    if (fehler.code == common::kUebergabeKeinXml && meldung)
        meldung(kXmlFehler);
    else
        std::fprintf(stderr, "lor1: the measure is not read: %s: %s\n", fehler.path.c_str(), fehler.message.c_str());
    return false;
}

platform::Result<void> CProtokolle::LadeUebersicht(const std::filesystem::path& pfad)
{
    const auto uebergabe = [&pfad] {
        // The hand-over's text and its offsets take about one and a half times its bytes: the heap
        // for them grows at once and is faulted in beside the read (a fresh page of a fresh
        // process is costly, and a large hand-over would otherwise take thousands of them).
        std::error_code fehler;
        const std::uintmax_t bytes = std::filesystem::file_size(pfad, fehler);
        const platform::HeapReserve speicher(fehler ? 0 : static_cast<std::size_t>(bytes / 2 * 3));
        return common::ReadMassnahmenUebergabe(pfad);
    }();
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
    // The overview, or a browser started just before for another title, holds the copy for a
    // moment while it writes or reads it: waited for, as the overview waits for a measure file.
    auto datei = common::OeffneMassnahmenDateiWartend(pfad);
    if (!datei) {
        platform::Error fehler = datei.error();
        fehler.path = pfad.string(); // the measure file, not the hand-over, is named to the user
        return fehler;
    }
    // The protocols kept take about the bytes of the file: the heap for them grows at once and is
    // faulted in beside the load.
    const platform::HeapReserve speicher(static_cast<std::size_t>(datei.value().size().valueOr(0)));
    SatzFenster fenster(datei.value());
    m_protokolle.reserve(u.protokollPositionen.size());
    for (const std::int32_t position : u.protokollPositionen) {
        const std::string_view satz = fenster.Satz(position);
        if (satz.empty())
            continue;
        auto protokoll = common::ReadProtokollXml(satz);
        if (protokoll)
            m_protokolle.push_back(std::make_unique<common::CProtokoll>(std::move(protokoll.value())));
    }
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

ProtokollIndex::ProtokollIndex(const CProtokolle& protokolle)
{
    const int anzahl = protokolle.GetProtokollAnzahl();
    m_nachId.reserve(static_cast<std::size_t>(anzahl));
    for (int i = 0; i < anzahl; ++i)
        if (const common::CProtokoll* p = protokolle.GetProtokoll(i))
            m_nachId.insert_or_assign(p->GetID(), p);
}

const common::CProtokoll* ProtokollIndex::Find(const std::string& id) const
{
    const auto it = m_nachId.find(id);
    return it == m_nachId.end() ? nullptr : it->second;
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

void CProtokolle::DeleteProtokolle(const std::set<std::string>& ids)
{
    if (ids.empty())
        return;
    std::erase_if(m_protokolle, [&](const std::unique_ptr<common::CProtokoll>& p) { return ids.contains(p->GetID()); });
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

std::set<std::string> CProtokolle::SetProtokollTitel(const std::set<std::string>& ids, const std::string& titelID)
{
    std::set<std::string> gefunden;
    for (auto it = m_protokolle.rbegin(); it != m_protokolle.rend() && gefunden.size() < ids.size(); ++it) {
        const std::string& id = (*it)->GetID();
        if (ids.contains(id) && gefunden.insert(id).second)
            (*it)->SetTitelID(titelID);
    }
    return gefunden;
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

std::string CProtokolle::GetEigenenTitel() const
{
    if (!m_gewaehlt.empty())
        return {};
    // Only the measure itself has no path.
    if (m_infos.massnahme_pfad.empty())
        return "0";
    // The paths in one pass over the list, which is in tree order.
    std::vector<std::string> namen;
    std::vector<std::string> treffer;
    for (const std::string& eintrag : m_titel) {
        const std::size_t t = static_cast<std::size_t>(std::max(tiefe(eintrag), 1));
        if (namen.size() >= t)
            namen.resize(t - 1);
        namen.push_back(common::GetToken(eintrag, '|', 1));
        std::string pfad;
        for (const std::string& name : namen)
            pfad += " --> " + name;
        if (pfad == m_infos.massnahme_pfad)
            treffer.push_back(common::GetToken(eintrag, '|', 0));
    }
    if (treffer.size() == 1)
        return treffer.front();
    // Every protocol it holds is filed under its title.
    for (const auto& p : m_protokolle)
        if (treffer.empty() || std::find(treffer.begin(), treffer.end(), p->GetTitelID()) != treffer.end())
            return p->GetTitelID();
    return {};
}

bool CProtokolle::IsTitelGezeigt(const std::string& titelID) const
{
    if (IsTitelGewaehlt(titelID))
        return true;
    return m_gewaehlt.empty() && !titelID.empty() && titelID == GetEigenenTitel();
}

} // namespace browser
