#include "measures/massnahmen_aenderung.h"

#include "common/protokoll.h"

#include <climits>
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

MassnahmenBild::MassnahmenBild(common::MassnahmenInhalt inhalt)
{
    SetzeInhalt(std::move(inhalt));
    m_geaendert = false;
}

void MassnahmenBild::SetzeInhalt(common::MassnahmenInhalt inhalt)
{
    m_inhalt = std::move(inhalt);
    m_neu.clear();
    m_eintraege.clear();
    m_eintraege.reserve(m_inhalt.lebend.size() + 4);
    for (const auto& s : m_inhalt.lebend)
        m_eintraege.push_back(Eintrag{s.typ, s.text, s.laenge, false, false});
    m_index.clear();
    m_indexGebaut = false;
    m_geaendert = true;
}

std::string_view MassnahmenBild::Text(int index) const
{
    const Eintrag& e = m_eintraege.at(std::size_t(index));
    if (e.neu)
        return m_neu[e.text];
    return std::string_view(m_inhalt.bytes).substr(e.text, e.laenge);
}

void MassnahmenBild::baueIndex()
{
    if (m_indexGebaut)
        return;
    m_indexGebaut = true;
    for (std::size_t i = 0; i < m_eintraege.size(); ++i) {
        if (m_eintraege[i].weg || m_eintraege[i].typ != common::kSatzProtokoll)
            continue;
        if (auto id = common::ProtokollIDVon(Text(int(i))))
            m_index[*id].push_back(i);
    }
}

void MassnahmenBild::weg(std::size_t index)
{
    if (!m_eintraege[index].weg) {
        m_eintraege[index].weg = true;
        m_geaendert = true;
    }
}

void MassnahmenBild::haengeAn(int typ, std::string text)
{
    m_neu.push_back(std::move(text));
    m_eintraege.push_back(Eintrag{typ, m_neu.size() - 1, 0, true, false});
    m_geaendert = true;
}

int MassnahmenBild::FindeProtokoll(const std::string& id)
{
    baueIndex();
    const auto it = m_index.find(id);
    if (it == m_index.end())
        return -1;
    for (auto r = it->second.rbegin(); r != it->second.rend(); ++r)
        if (!m_eintraege[*r].weg)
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
    haengeAn(common::kSatzProtokoll, std::move(text));
    m_index[id].push_back(m_eintraege.size() - 1);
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
            if (!m_eintraege[i].weg) {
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
    for (std::size_t i = m_eintraege.size(); i-- > 0;)
        if (!m_eintraege[i].weg && m_eintraege[i].typ == typ)
            return std::string(Text(int(i)));
    return {};
}

void MassnahmenBild::SetzeSpezial(int typ, std::string text)
{
    for (std::size_t i = 0; i < m_eintraege.size(); ++i)
        if (m_eintraege[i].typ == typ)
            weg(i);
    haengeAn(typ, std::move(text));
}

platform::Result<void> MassnahmenBild::Pruefe() const
{
    std::size_t groesse = 0;
    std::size_t letzter = 0;
    for (std::size_t i = 0; i < m_eintraege.size(); ++i) {
        if (m_eintraege[i].weg)
            continue;
        const std::size_t laenge = Text(int(i)).size();
        if (laenge > common::kMaxSatzLaenge)
            return platform::makeError(common::kFehlerSatzZuLang,
                                       "text of " + std::to_string(laenge) + " bytes is longer than a record may be");
        letzter = groesse;
        groesse += common::kSatzKopfLaenge + laenge;
    }
    if (letzter > std::size_t(INT32_MAX))
        return platform::makeError(EFBIG, "measure file would outgrow its record offsets");
    return {};
}

platform::Result<void> MassnahmenBild::Schreibe(const platform::ByteSink& sink) const
{
    if (auto r = Pruefe(); !r)
        return r;
    // A live record read from the file stands in the bytes read exactly as it is written (head
    // with flag 0, then its text): neighbouring ones go out as one run.
    const std::string_view gelesen(m_inhalt.bytes);
    std::size_t laufAnfang = 0, laufEnde = 0;
    const auto laufAus = [&]() -> platform::Result<void> {
        if (laufEnde == laufAnfang)
            return {};
        auto r = sink(gelesen.substr(laufAnfang, laufEnde - laufAnfang));
        laufAnfang = laufEnde = 0;
        return r;
    };
    std::string satz;
    for (std::size_t i = 0; i < m_eintraege.size(); ++i) {
        const Eintrag& e = m_eintraege[i];
        if (e.weg)
            continue;
        if (!e.neu) {
            const std::size_t anfang = e.text - common::kSatzKopfLaenge;
            if (laufEnde != anfang || laufEnde == laufAnfang) {
                if (auto r = laufAus(); !r)
                    return r;
                laufAnfang = anfang;
            }
            laufEnde = e.text + e.laenge;
            continue;
        }
        if (auto r = laufAus(); !r)
            return r;
        satz.clear();
        (void)common::appendSatzBytes(satz, e.typ, m_neu[e.text]);
        if (auto r = sink(satz); !r)
            return r;
    }
    return laufAus();
}

platform::Result<std::string> MassnahmenBild::Bytes() const
{
    std::string out;
    auto r = Schreibe([&](std::string_view teil) -> platform::Result<void> {
        out.append(teil);
        return {};
    });
    if (!r)
        return r.error();
    return out;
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
    // A reader copying a large file on a slow share may take a while: wait as long as for the lock.
    platform::ExclusiveFile gehalten;
    const auto bis = std::chrono::steady_clock::now() + umgebung.zeiten.warten;
    for (;;) {
        auto offen = platform::ExclusiveFile::open(datei, platform::ExclusiveFile::Mode::Read);
        if (offen) {
            gehalten = std::move(offen.value());
            break;
        }
        if (offen.error().code != EBUSY || std::chrono::steady_clock::now() >= bis)
            return offen.error();
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
    }
    auto inhalt = common::readMassnahmenInhalt(gehalten, datei);
    if (!inhalt)
        return inhalt.error();
    MassnahmenBild bild(std::move(inhalt.value()));
    if (!aendern(bild) || !bild.Geaendert())
        return {};
    if (auto geprueft = bild.Pruefe(); !geprueft)
        return geprueft.error();
    platform::FileOps& ops = umgebung.ops ? *umgebung.ops : platform::defaultFileOps();
    const common::Sperrdatei& s = sperre.value();
    // Written through a bounded buffer, straight from the bytes read: a large measure file is
    // not built a second time in memory.
    const auto schreiben = [&](const platform::ByteSink& sink) { return bild.Schreibe(sink); };
    auto geschrieben = platform::writeFileAtomicStreamed(datei, schreiben, ops, [&]() -> platform::Result<void> {
        // Only while the lock is still ours: a holder that was thought gone and taken over
        // must not write over what the new holder wrote.
        if (!s.istNochUnsere())
            return platform::makeError(kFehlerSperreVerloren, "the measure lock was taken over", datei.string());
        return {};
    });
    // Taken over between the check and the rename (this program stood still longer than the
    // stale bound): the new holder may have read the file before the rename, so this change is
    // not reported as written; the sender keeps it and sends it again.
    if (geschrieben && !s.istNochUnsereNachher())
        return platform::makeError(kFehlerSperreVerloren, "the measure lock was taken over during the write",
                                   datei.string());
    return geschrieben;
}

} // namespace measures
