#include "measures/massnahmen_aenderung.h"

#include "common/protokoll.h"

#include <thread>

namespace measures {

namespace {

// Set while this process holds a measure lock: a change never takes a second one.
thread_local bool t_sperreGehalten = false;

struct SperrMarke {
    SperrMarke() { t_sperreGehalten = true; }
    ~SperrMarke() { t_sperreGehalten = false; }
};

} // namespace

fs::path MassnahmenSperrPfad(const fs::path& datei, const SchreibUmgebung& umgebung)
{
    fs::path ordner = umgebung.lockOrdner;
    if (ordner.empty()) {
        const fs::path massnahmen = datei.parent_path();
        ordner = massnahmen.filename() == "massnahmen" ? massnahmen.parent_path() / "lock" : massnahmen;
    }
    return ordner / (datei.filename().string() + kMassnahmenSperrEndung);
}

MassnahmenBild::MassnahmenBild(std::vector<common::Satz> saetze)
    : m_saetze(std::move(saetze)), m_weg(m_saetze.size(), 0)
{
}

void MassnahmenBild::baueIndex()
{
    if (m_indexGebaut)
        return;
    m_indexGebaut = true;
    for (std::size_t i = 0; i < m_saetze.size(); ++i) {
        if (m_weg[i] || m_saetze[i].typ != common::kSatzProtokoll)
            continue;
        if (auto id = common::ProtokollIDVon(m_saetze[i].text))
            m_index[*id].push_back(i);
    }
}

void MassnahmenBild::weg(std::size_t index)
{
    if (!m_weg[index]) {
        m_weg[index] = 1;
        m_geaendert = true;
    }
}

int MassnahmenBild::FindeProtokoll(const std::string& id)
{
    baueIndex();
    const auto it = m_index.find(id);
    if (it == m_index.end())
        return -1;
    for (auto r = it->second.rbegin(); r != it->second.rend(); ++r)
        if (!m_weg[*r])
            return static_cast<int>(*r);
    return -1;
}

void MassnahmenBild::ErsetzeProtokoll(const std::string& id, std::string text)
{
    baueIndex();
    auto& liste = m_index[id];
    for (std::size_t i : liste)
        weg(i);
    liste.clear();
    HaengeProtokollAn(id, std::move(text));
}

void MassnahmenBild::HaengeProtokollAn(const std::string& id, std::string text)
{
    baueIndex();
    m_saetze.push_back(common::Satz{common::kSatzProtokoll, std::move(text)});
    m_weg.push_back(0);
    m_index[id].push_back(m_saetze.size() - 1);
    m_geaendert = true;
}

std::size_t MassnahmenBild::LoescheProtokolle(const std::unordered_set<std::string>& ids)
{
    baueIndex();
    std::size_t geloescht = 0;
    for (const std::string& id : ids) {
        const auto it = m_index.find(id);
        if (it == m_index.end())
            continue;
        for (std::size_t i : it->second) {
            if (!m_weg[i]) {
                weg(i);
                ++geloescht;
            }
        }
        m_index.erase(it);
    }
    return geloescht;
}

std::string MassnahmenBild::Spezial(int typ) const
{
    for (std::size_t i = m_saetze.size(); i-- > 0;)
        if (!m_weg[i] && m_saetze[i].typ == typ)
            return m_saetze[i].text;
    return {};
}

void MassnahmenBild::SetzeSpezial(int typ, std::string text)
{
    for (std::size_t i = 0; i < m_saetze.size(); ++i)
        if (m_saetze[i].typ == typ)
            weg(i);
    m_saetze.push_back(common::Satz{typ, std::move(text)});
    m_weg.push_back(0);
    m_geaendert = true;
}

void MassnahmenBild::SetzeSaetze(std::vector<common::Satz> saetze)
{
    m_saetze = std::move(saetze);
    m_weg.assign(m_saetze.size(), 0);
    m_index.clear();
    m_indexGebaut = false;
    m_geaendert = true;
}

std::vector<common::Satz> MassnahmenBild::Saetze() const
{
    std::vector<common::Satz> saetze;
    saetze.reserve(m_saetze.size());
    for (std::size_t i = 0; i < m_saetze.size(); ++i)
        if (!m_weg[i])
            saetze.push_back(m_saetze[i]);
    return saetze;
}

platform::Result<void> AendereMassnahmenDatei(const fs::path& datei, const SchreibUmgebung& umgebung,
                                              const std::function<bool(MassnahmenBild&)>& aendern)
{
    if (t_sperreGehalten)
        return platform::makeError(EDEADLK, "a measure lock is already held", datei.string());
    const fs::path sperrPfad = MassnahmenSperrPfad(datei, umgebung);
    std::error_code ec;
    fs::create_directories(sperrPfad.parent_path(), ec);
    auto sperre = common::Sperrdatei::nehmen(sperrPfad, {{"datei", datei.filename().string()}}, umgebung.zeiten);
    if (!sperre) {
        platform::Error e = sperre.error();
        if (e.code == EBUSY)
            e.code = kFehlerSperre;
        return e;
    }
    SperrMarke marke;

    // The measure file is held without sharing while it is read and replaced, as every other
    // user of measure files does; a reader holding it briefly is waited for.
    platform::ExclusiveFile gehalten;
    for (int versuch = 0;; ++versuch) {
        auto offen = platform::ExclusiveFile::open(datei, platform::ExclusiveFile::Mode::Read);
        if (offen) {
            gehalten = std::move(offen.value());
            break;
        }
        if (offen.error().code != EBUSY || versuch >= 25)
            return offen.error();
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
    }
    auto saetze = common::readLebendeSaetze(gehalten, datei);
    if (!saetze)
        return saetze.error();
    MassnahmenBild bild(std::move(saetze.value()));
    if (!aendern(bild) || !bild.Geaendert())
        return {};
    auto bytes = common::buildMassnahmenDatei(bild.Saetze());
    if (!bytes)
        return bytes.error();
    platform::FileOps& ops = umgebung.ops ? *umgebung.ops : platform::defaultFileOps();
    const common::Sperrdatei& s = sperre.value();
    return platform::writeFileAtomic(datei, bytes.value(), ops, [&]() -> platform::Result<void> {
        // Only while the lock is still ours: a holder that was thought gone and taken over
        // must not write over what the new holder wrote.
        if (!s.istNochUnsere())
            return platform::makeError(kFehlerSperreVerloren, "the measure lock was taken over", datei.string());
        return {};
    });
}

} // namespace measures
