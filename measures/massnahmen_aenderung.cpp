#include "measures/massnahmen_aenderung.h"

#include "common/protokoll.h"
#include "common/protokollnummern.h"
#include "platform/xml/xml_document.h"

#include <algorithm>
#include <climits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sys/stat.h>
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

std::optional<DateiZustand> ZustandVon(const std::string& pfad)
{
    struct stat st {};
    if (::stat(pfad.c_str(), &st) != 0)
        return std::nullopt;
    return DateiZustand{st.st_dev, st.st_ino, st.st_size, st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
}

fs::path MassnahmenSperrPfad(const fs::path& datei, const SchreibUmgebung& umgebung)
{
    fs::path ordner = umgebung.lockOrdner;
    if (ordner.empty()) {
        const fs::path massnahmen = datei.parent_path();
        ordner = massnahmen.filename() == "massnahmen" ? massnahmen.parent_path() / "lock" : massnahmen;
    }
    return ordner / (datei.filename().string() + kMassnahmenSperrEndung);
}

namespace {

// The measure's lock (its folder made when missing): waited for, or only tried once.
platform::Result<common::Sperrdatei> nimmMassnahmenSperre(const fs::path& datei, const SchreibUmgebung& umgebung,
                                                          bool warten)
{
    const fs::path sperrPfad = MassnahmenSperrPfad(datei, umgebung);
    std::error_code ec;
    fs::create_directories(sperrPfad.parent_path(), ec);
    const common::SperrRuns runs{{"datei", datei.filename().string()}};
    return warten ? common::Sperrdatei::nehmen(sperrPfad, runs, umgebung.zeiten)
                  : common::Sperrdatei::versuchen(sperrPfad, runs, umgebung.zeiten);
}

} // namespace

namespace {

// Records read from the held file go out through a buffer of this size (pieces of this size go
// straight through the atomic writer's own buffer).
constexpr std::size_t kKopierPuffer = std::size_t(1) << 20;

bool istSpezial(int typ)
{
    return typ == common::kSatzMetadaten || typ == common::kSatzTitelListe || typ == common::kSatzVorgabedaten;
}

} // namespace

MassnahmenBild::MassnahmenBild(common::MassnahmenInhalt inhalt)
{
    SetzeInhalt(std::move(inhalt));
    m_geaendert = false;
}

platform::Result<MassnahmenBild> MassnahmenBild::AusDatei(platform::ExclusiveFile& datei, const fs::path& pfad)
{
    MassnahmenBild bild;
    bild.m_datei = &datei;
    bild.m_pfad = pfad;
    bild.m_indexGebaut = true;
    // Held without sharing from before this moment until the image is done with: the stand of the
    // file read.
    bild.m_gelesenerStand = ZustandVon(pfad.string());
    // Room for the records of a large file at once (a protocol record takes a kilobyte or more): the
    // index grown step by step rehashes every identifier again and again.
    if (const auto groesse = datei.size(); groesse && groesse.value() > 0) {
        const std::size_t saetze = std::size_t(groesse.value() / 1024) + 16;
        bild.m_eintraege.reserve(saetze);
        bild.m_index.reserve(saetze);
    }
    auto r = common::walkMassnahmenDatei(datei, pfad, [&](int typ, std::int32_t offset, std::string_view text) {
        const std::size_t i = bild.m_eintraege.size();
        bild.m_eintraege.push_back(
            Eintrag{typ, std::size_t(offset) + common::kSatzKopfLaenge, std::uint32_t(text.size())});
        // Only the identity of a protocol is read now; the special records are small and asked
        // for by every change.
        if (typ == common::kSatzProtokoll) {
            if (auto id = common::ProtokollIDVon(text))
                bild.merkeProtokoll(std::move(*id), i);
        } else if (istSpezial(typ)) {
            bild.m_gelesen.emplace(i, text);
        }
    });
    if (!r)
        return r.error();
    return bild;
}

void MassnahmenBild::SetzeInhalt(common::MassnahmenInhalt inhalt)
{
    m_inhalt = std::move(inhalt);
    m_datei = nullptr;
    m_gelesen.clear();
    m_neu.clear();
    m_eintraege.clear();
    m_eintraege.reserve(m_inhalt.lebend.size() + 4);
    for (const auto& s : m_inhalt.lebend)
        m_eintraege.push_back(Eintrag{s.typ, s.text, s.laenge});
    m_index.clear();
    m_indexGebaut = false;
    m_geaendert = true;
    m_gelesenerStand.reset();
    m_geaenderteIDs.clear();
    m_angehaengt.clear();
}

std::string_view MassnahmenBild::Text(int index) const
{
    const std::size_t i = std::size_t(index);
    const Eintrag& e = m_eintraege.at(i);
    if (e.neu)
        return m_neu[e.text];
    if (!m_datei)
        return std::string_view(m_inhalt.bytes).substr(e.text, e.laenge);
    auto it = m_gelesen.find(i);
    if (it == m_gelesen.end()) {
        // Read from the held file; a text that cannot be read reads as empty, which no change
        // takes for a protocol.
        std::string text(e.laenge, '\0');
        const bool ok = m_datei->seek(std::int64_t(e.text)).ok() &&
                        m_datei->read(text.data(), text.size()).valueOr(0) == text.size();
        it = m_gelesen.emplace(i, ok ? std::move(text) : std::string()).first;
    }
    return it->second;
}

void MassnahmenBild::merkeProtokoll(std::string id, std::size_t index)
{
    auto [it, neu] = m_index.try_emplace(std::move(id), index);
    if (!neu) {
        m_eintraege[index].vorher = it->second;
        it->second = index;
    }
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
            merkeProtokoll(std::move(*id), i);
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
    for (std::size_t i = it->second; i != kKeiner; i = m_eintraege[i].vorher)
        if (!m_eintraege[i].weg)
            return static_cast<int>(i);
    return -1;
}

std::vector<std::pair<std::string, std::string_view>> MassnahmenBild::NeueProtokolle() const
{
    std::vector<std::pair<std::string, std::string_view>> neue;
    for (const auto& [id, index] : m_angehaengt)
        if (!m_eintraege[index].weg)
            neue.emplace_back(id, Text(int(index)));
    return neue;
}

void MassnahmenBild::ErsetzeProtokoll(const std::string& id, std::string text)
{
    baueIndex();
    m_geaenderteIDs.insert(id);
    if (const auto it = m_index.find(id); it != m_index.end()) {
        for (std::size_t i = it->second; i != kKeiner; i = m_eintraege[i].vorher)
            weg(i);
        m_index.erase(it);
    }
    HaengeProtokollAn(id, std::move(text));
}

void MassnahmenBild::HaengeProtokollAn(const std::string& id, std::string text)
{
    baueIndex();
    haengeAn(common::kSatzProtokoll, std::move(text));
    merkeProtokoll(id, m_eintraege.size() - 1);
    m_geaenderteIDs.insert(id);
    m_angehaengt.emplace_back(id, m_eintraege.size() - 1);
}

std::size_t MassnahmenBild::LoescheProtokolle(const std::unordered_set<std::string>& ids)
{
    baueIndex();
    std::size_t geloescht = 0;
    for (const std::string& id : ids) {
        const auto it = m_index.find(id);
        if (it == m_index.end())
            continue;
        for (std::size_t i = it->second; i != kKeiner; i = m_eintraege[i].vorher) {
            if (!m_eintraege[i].weg) {
                weg(i);
                ++geloescht;
            }
        }
        m_index.erase(it);
        m_geaenderteIDs.insert(id);
    }
    return geloescht;
}

bool MassnahmenBild::HatProtokollUnterTitel(const std::string& titelID) const
{
    for (std::size_t i = 0; i < m_eintraege.size(); ++i)
        if (!m_eintraege[i].weg && m_eintraege[i].typ == common::kSatzProtokoll &&
            platform::readRootAttribute(Text(int(i)), "protokoll", "titel_ID") == titelID)
            return true;
    return false;
}

bool MassnahmenBild::NummerBeiAnderemProtokoll(const std::string& nummer, const std::string& ausserID)
{
    const std::string gesucht = common::NummernEintrag(nummer);
    if (gesucht.empty())
        return false;
    baueIndex();
    // Only a record whose text holds the number as an item of its own (between "|" and "|" or
    // "}", blanks aside; in a record of data version 0.0.1 behind the "-" that ends the old
    // prefix, which reading cuts off) can carry it; the others are not parsed. A number with
    // characters that XML writes as entities stands there in another form: every record is
    // looked at then.
    const bool roh = gesucht.find_first_of("&<>\"'") == std::string::npos;
    const auto alsEintrag = [&](std::string_view text) {
        for (std::size_t pos = text.find(gesucht); pos != std::string_view::npos; pos = text.find(gesucht, pos + 1)) {
            std::size_t vor = pos;
            while (vor > 0 && text[vor - 1] == ' ')
                --vor;
            std::size_t nach = pos + gesucht.size();
            while (nach < text.size() && text[nach] == ' ')
                ++nach;
            if (vor > 0 && (text[vor - 1] == '|' || text[vor - 1] == '-') && nach < text.size() &&
                (text[nach] == '|' || text[nach] == '}'))
                return true;
        }
        return false;
    };
    // A record is one to look at when it is the current one of its protocol.
    const auto traegt = [&](std::size_t index, std::string_view text) {
        if (roh && !alsEintrag(text))
            return false;
        common::CProtokoll p;
        if (!p.ReadXml(text) || p.GetID() == ausserID)
            return false;
        const auto it = m_index.find(p.GetID());
        return it != m_index.end() && it->second == index && !m_eintraege[index].weg &&
               common::NummernEintrag(p.GetProtokollNr()) == gesucht;
    };
    std::size_t ausDatei = 0; // the entries that stand in the held file, in its order
    if (m_datei) {
        while (ausDatei < m_eintraege.size() && !m_eintraege[ausDatei].neu)
            ++ausDatei;
        bool gefunden = false;
        const auto r =
            common::walkMassnahmenDatei(*m_datei, m_pfad, [&](int typ, std::int32_t offset, std::string_view text) {
                if (gefunden || typ != common::kSatzProtokoll)
                    return;
                const std::size_t stelle = std::size_t(offset) + common::kSatzKopfLaenge;
                const auto it = std::lower_bound(m_eintraege.begin(), m_eintraege.begin() + std::ptrdiff_t(ausDatei),
                                                 stelle, [](const Eintrag& e, std::size_t s) { return e.text < s; });
                if (it != m_eintraege.begin() + std::ptrdiff_t(ausDatei) && it->text == stelle)
                    gefunden = traegt(std::size_t(it - m_eintraege.begin()), text);
            });
        // A file that cannot be read again cannot show the number free.
        if (!r || gefunden)
            return true;
    }
    for (std::size_t i = ausDatei; i < m_eintraege.size(); ++i)
        if (m_eintraege[i].typ == common::kSatzProtokoll && !m_eintraege[i].weg && traegt(i, Text(int(i))))
            return true;
    return false;
}

std::string MassnahmenBild::Spezial(int typ) const
{
    for (std::size_t i = m_eintraege.size(); i-- > 0;)
        if (!m_eintraege[i].weg && m_eintraege[i].typ == typ)
            return std::string(Text(int(i)));
    return {};
}

bool MassnahmenBild::OhneSaetze() const
{
    return std::none_of(m_eintraege.begin(), m_eintraege.end(), [](const Eintrag& e) { return !e.weg; });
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
    for (const Eintrag& e : m_eintraege) {
        if (e.weg)
            continue;
        const std::size_t laenge = e.neu ? m_neu[e.text].size() : e.laenge;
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
    // A live record read from the file stands in the bytes or the file read exactly as it is
    // written (head with flag 0, then its text): neighbouring ones go out as one run.
    std::optional<platform::ThreadBuffer> puffer;
    const auto kopiere = [&](std::size_t anfang, std::size_t ende) -> platform::Result<void> {
        if (!m_datei)
            return sink(std::string_view(m_inhalt.bytes).substr(anfang, ende - anfang));
        if (!puffer)
            puffer.emplace(kKopierPuffer);
        if (auto r = m_datei->seek(std::int64_t(anfang)); !r)
            return r;
        while (anfang < ende) {
            const std::size_t stueck = std::min(kKopierPuffer, ende - anfang);
            std::string& bytes = puffer->bytes();
            if (bytes.size() < stueck)
                bytes.resize(stueck);
            char* const daten = bytes.data();
            auto gelesen = m_datei->read(daten, stueck);
            if (!gelesen)
                return gelesen.error();
            if (gelesen.value() != stueck)
                return platform::makeError(EIO, "measure file ended before its records", m_pfad.string());
            if (auto r = sink(std::string_view(daten, stueck)); !r)
                return r;
            anfang += stueck;
        }
        return {};
    };
    std::size_t laufAnfang = 0, laufEnde = 0;
    const auto laufAus = [&]() -> platform::Result<void> {
        if (laufEnde == laufAnfang)
            return {};
        auto r = kopiere(laufAnfang, laufEnde);
        laufAnfang = laufEnde = 0;
        return r;
    };
    std::string satz;
    for (const Eintrag& e : m_eintraege) {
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
        // Every text was checked against the limit when the image was built (Pruefe).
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

namespace {

// The files of a save beside the measure file, named by the first digits of the save's lock
// token, so that a workstation that takes the lock over finds what its holder left: the new
// version before its rename (".<name>.<token>.tmp", a name the start's clean-up of day-old
// temporary files knows), and the version it replaced until the save is confirmed
// (".<name>.<token>.alt"; after a swap in one step it stands under the first name).
constexpr std::size_t kTokenStellen = 12;
constexpr std::string_view kAltEndung = ".alt";

std::string tokenTeil(const std::string& token)
{
    return token.substr(0, kTokenStellen);
}

fs::path neuPfad(const fs::path& datei, const std::string& token)
{
    return platform::keptReplaceNames(datei, tokenTeil(token)).temporary;
}

fs::path altPfad(const fs::path& datei, const std::string& token)
{
    return platform::keptReplaceNames(datei, tokenTeil(token)).kept;
}

bool existiert(const fs::path& pfad)
{
    struct stat st {};
    return ::lstat(pfad.c_str(), &st) == 0;
}

constexpr auto kEntfernenGeduld = std::chrono::seconds(2);

// The leftovers of saves of the measure file whose holders are gone, for the holder of its lock:
// the new version of a save never confirmed goes, and the version a save replaced takes the name
// again where the measure file is missing (its holder stood still or ended between its two
// renames); otherwise it is the version that save read, which the measure file holds in a newer
// form, and goes too. eigenes: the token of the caller's own lock, whose files are left alone.
void raeumeResteAuf(const fs::path& datei, const std::vector<std::string>& tokens)
{
    for (const std::string& token : tokens)
        platform::removeRetrying(neuPfad(datei, token), kEntfernenGeduld);
    if (!existiert(datei)) {
        // The newest version kept is the one the measure file had last.
        std::vector<std::pair<std::int64_t, fs::path>> alte;
        for (const std::string& token : tokens) {
            const fs::path alt = altPfad(datei, token);
            if (auto zeit = platform::fileModifiedTime(alt))
                alte.emplace_back(zeit.value(), alt);
        }
        std::sort(alte.begin(), alte.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        for (const auto& [zeit, alt] : alte)
            if (platform::renameRetrying(alt, datei, kEntfernenGeduld))
                break;
    }
    if (existiert(datei))
        for (const std::string& token : tokens)
            platform::removeRetrying(altPfad(datei, token), kEntfernenGeduld);
}

// The tokens of every leftover of a save beside the measure file, except the caller's own.
std::vector<std::string> resteTokens(const fs::path& datei, const std::string& eigenes)
{
    const std::string vorne = "." + datei.filename().string() + ".";
    std::vector<std::string> tokens;
    std::error_code ec;
    for (fs::directory_iterator it(datei.parent_path(), ec), ende; !ec && it != ende; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() != vorne.size() + kTokenStellen + 4 || name.compare(0, vorne.size(), vorne) != 0)
            continue;
        const std::string endung = name.substr(vorne.size() + kTokenStellen);
        const std::string token = name.substr(vorne.size(), kTokenStellen);
        if ((endung != ".tmp" && endung != kAltEndung) || token == tokenTeil(eigenes) ||
            token.find_first_not_of("0123456789abcdef") != std::string::npos)
            continue;
        if (std::find(tokens.begin(), tokens.end(), token) == tokens.end())
            tokens.push_back(token);
    }
    return tokens;
}

// The live records of a measure file by what a save can bring over: protocols by identifier,
// the special records by type.
struct Saetze {
    std::map<std::string, std::string> protokolle;
    std::map<int, std::string> spezial;
};

platform::Result<Saetze> leseSaetze(platform::ExclusiveFile& datei, const fs::path& pfad)
{
    Saetze saetze;
    auto r = common::walkMassnahmenDatei(datei, pfad, [&](int typ, std::int32_t, std::string_view text) {
        if (typ == common::kSatzProtokoll) {
            if (auto id = common::ProtokollIDVon(text))
                saetze.protokolle[*id] = std::string(text);
        } else if (istSpezial(typ)) {
            saetze.spezial[typ] = std::string(text);
        }
    });
    if (!r)
        return r.error();
    return saetze;
}

template <typename Key> std::optional<std::string> stand(const std::map<Key, std::string>& saetze, const Key& key)
{
    const auto it = saetze.find(key);
    return it == saetze.end() ? std::nullopt : std::optional<std::string>(it->second);
}

// What other workstations saved that a save of this one replaced, because its lock was taken over
// while it stood still: each record as this save wrote it (vorher) and as the other saved it
// (nachher). Brought into the measure file by the next save wherever the record is still as this
// one wrote it.
struct Nachtrag {
    struct Stand {
        std::optional<std::string> vorher;
        std::optional<std::string> nachher;
    };
    std::map<std::string, Stand> protokolle;
    std::map<int, Stand> spezial;
    fs::path ersetzt; // the file they were found in

    bool leer() const { return protokolle.empty() && spezial.empty(); }

    // Whether anything was brought in.
    bool WendeAn(MassnahmenBild& bild) const
    {
        bool geaendert = false;
        for (const auto& [id, s] : protokolle) {
            const int jetzt = bild.FindeProtokoll(id);
            const std::optional<std::string> ist =
                jetzt < 0 ? std::nullopt : std::optional<std::string>(std::string(bild.Text(jetzt)));
            if (ist != s.vorher)
                continue;
            if (s.nachher)
                bild.ErsetzeProtokoll(id, *s.nachher);
            else
                bild.LoescheProtokolle({id});
            geaendert = true;
        }
        for (const auto& [typ, s] : spezial) {
            const std::string ist = bild.Spezial(typ);
            if (ist == s.vorher.value_or(std::string()) && s.nachher) {
                bild.SetzeSpezial(typ, *s.nachher);
                geaendert = true;
            }
        }
        return geaendert;
    }
};

// The difference between the version a save read (gelesen, still held) and the one it replaced
// (ersetzt): what another workstation saved in between. bild is what the save wrote.
platform::Result<Nachtrag> nachtragVon(platform::ExclusiveFile& gelesen, const fs::path& datei, const fs::path& ersetzt,
                                       MassnahmenBild& bild)
{
    Nachtrag n;
    auto offen = platform::ExclusiveFile::open(ersetzt, platform::ExclusiveFile::Mode::Read);
    if (!offen) {
        // Removed by the workstation that took the lock over: then it was the version read.
        if (offen.error().code == ENOENT)
            return n;
        return offen.error();
    }
    auto alt = leseSaetze(gelesen, datei);
    if (!alt)
        return alt.error();
    auto anders = leseSaetze(offen.value(), ersetzt);
    if (!anders)
        return anders.error();
    std::set<std::string> ids;
    for (const auto* saetze : {&alt.value(), &anders.value()})
        for (const auto& [id, text] : saetze->protokolle)
            ids.insert(id);
    for (const std::string& id : ids) {
        const auto vorher = stand(alt.value().protokolle, id);
        const auto nachher = stand(anders.value().protokolle, id);
        if (vorher == nachher)
            continue;
        const int i = bild.FindeProtokoll(id);
        const auto geschrieben = i < 0 ? std::nullopt : std::optional<std::string>(std::string(bild.Text(i)));
        if (geschrieben != nachher)
            n.protokolle[id] = Nachtrag::Stand{geschrieben, nachher};
    }
    for (const int typ : {common::kSatzMetadaten, common::kSatzTitelListe, common::kSatzVorgabedaten}) {
        const auto vorher = stand(alt.value().spezial, typ);
        const auto nachher = stand(anders.value().spezial, typ);
        const std::string geschrieben = bild.Spezial(typ);
        if (vorher != nachher && nachher && geschrieben != *nachher)
            n.spezial[typ] = Nachtrag::Stand{geschrieben, nachher};
    }
    return n;
}

// One save under the measure lock. nachtrag: what an earlier round must bring in; ersetzt receives
// the version replaced by this round when its lock turned out to be taken over, with what it
// holds that others saved (the caller's next round brings it in).
platform::Result<void> aendereUnterSperre(const fs::path& datei, const SchreibUmgebung& umgebung,
                                          const std::function<bool(MassnahmenBild&)>& aendern, const Nachtrag* nachtrag,
                                          Nachtrag& neuerNachtrag, std::optional<DateiZustand>& nachher)
{
    auto sperre = nimmMassnahmenSperre(datei, umgebung, true);
    if (!sperre) {
        platform::Error e = sperre.error();
        if (e.code == EBUSY)
            e.code = kFehlerSperre;
        return e;
    }
    SperrMarke marke;
    const common::Sperrdatei& s = sperre.value();
    // What the holder whose lock was taken over left half done; and a measure file that is missing
    // because a holder stood still or ended between the two renames of its save.
    if (!s.abgeloestesToken().empty())
        raeumeResteAuf(datei, {tokenTeil(s.abgeloestesToken())});
    if (!existiert(datei))
        raeumeResteAuf(datei, resteTokens(datei, s.token()));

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
    // Only where the records stand is read into memory; the writing copies them from the held file.
    auto gelesen = MassnahmenBild::AusDatei(gehalten, datei);
    if (!gelesen)
        return gelesen.error();
    MassnahmenBild& bild = gelesen.value();
    const bool nachgetragen = nachtrag && nachtrag->WendeAn(bild);
    const bool geaendert = aendern(bild) && bild.Geaendert();
    if (!geaendert && !nachgetragen) {
        nachher = bild.Gelesen();
        return {};
    }
    if (auto geprueft = bild.Pruefe(); !geprueft)
        return geprueft.error();
    platform::FileOps& ops = umgebung.ops ? *umgebung.ops : platform::defaultFileOps();
    // Written through a bounded buffer, straight from the file read: a large measure file is
    // never held in memory.
    const auto schreiben = [&](const platform::ByteSink& sink) { return bild.Schreibe(sink); };
    const auto nochUnsere = [&]() -> platform::Result<void> {
        // Only while the lock is still ours: a holder that was thought gone and taken over
        // must not write over what the new holder wrote.
        if (!s.istNochUnsere())
            return platform::makeError(kFehlerSperreVerloren, "the measure lock was taken over", datei.string());
        return {};
    };
    platform::KeptReplace behalten = platform::keptReplaceNames(datei, tokenTeil(s.token()));
    behalten.release = [&gehalten] { gehalten.close(); };
    auto ersetzt = platform::writeFileKeepingReplaced(datei, schreiben, behalten, ops, nochUnsere);
    if (!ersetzt) {
        // The new version was removed before its rename by a workstation that took the lock over.
        if (ersetzt.error().code == ENOENT && !existiert(behalten.temporary) && existiert(datei))
            return platform::makeError(kFehlerSperreVerloren, "the measure lock was taken over before the write",
                                       datei.string());
        return ersetzt.error();
    }
    const fs::path& alt = ersetzt.value();
    // The lock still ours after the rename: nobody took it over since it was taken, so the
    // version replaced is the one read, and it goes.
    if (s.istNochUnsereNachher()) {
        nachher = ZustandVon(datei.string());
        if (!alt.empty())
            platform::removeRetrying(alt, kEntfernenGeduld);
        return {};
    }
    // Taken over while this program stood still (longer than the stale bound). The version
    // replaced may hold saves another workstation made meanwhile: they are looked for, and the
    // caller brings them in under the lock again. This change itself is not reported as written;
    // the sender keeps it and sends it again.
    if (!alt.empty() && gehalten.isOpen()) {
        auto n = nachtragVon(gehalten, datei, alt, bild);
        if (n && n.value().leer()) {
            platform::removeRetrying(alt, kEntfernenGeduld);
        } else if (n) {
            neuerNachtrag = std::move(n.value());
            neuerNachtrag.ersetzt = alt;
        }
    }
    return platform::makeError(kFehlerSperreVerloren, "the measure lock was taken over during the write",
                               datei.string());
}

} // namespace

platform::Result<void> AendereMassnahmenDatei(const fs::path& datei, const SchreibUmgebung& umgebung,
                                              const std::function<bool(MassnahmenBild&)>& aendern,
                                              std::optional<DateiZustand>* nachher)
{
    std::optional<DateiZustand> stand;
    const auto ergebnis = [&](platform::Result<void> r) {
        if (nachher)
            *nachher = r ? stand : std::nullopt;
        return r;
    };
    if (t_sperreGehalten)
        return ergebnis(platform::makeError(EDEADLK, "a measure lock is already held", datei.string()));
    // The versions replaced by rounds whose lock was taken over, kept until what they hold of
    // other workstations' saves is in the measure file.
    std::vector<fs::path> behalten;
    Nachtrag nachtrag;
    for (int runde = 0;; ++runde) {
        Nachtrag neu;
        stand.reset();
        auto r = aendereUnterSperre(datei, umgebung, aendern, nachtrag.leer() ? nullptr : &nachtrag, neu, stand);
        if (r) {
            for (const fs::path& alt : behalten)
                platform::removeRetrying(alt, kEntfernenGeduld);
            return ergebnis(r);
        }
        if (neu.leer() || runde == 2)
            return ergebnis(r);
        // Brought in by the next round, which writes this change again too.
        for (auto& [id, stand] : neu.protokolle)
            nachtrag.protokolle[id] = std::move(stand);
        for (auto& [typ, stand] : neu.spezial)
            nachtrag.spezial[typ] = std::move(stand);
        behalten.push_back(neu.ersetzt);
    }
}

platform::Result<void> BenenneMassnahmenDatei(const fs::path& von, const fs::path& ziel,
                                              const SchreibUmgebung& umgebung)
{
    platform::FileOps& ops = umgebung.ops ? *umgebung.ops : platform::defaultFileOps();
    auto verlinkt = ops.link(von, ziel);
    if (verlinkt) {
        platform::removeRetrying(von, kEntfernenGeduld);
        return {};
    }
    const int fehler = verlinkt.error().code;
    if (fehler != EPERM && fehler != ENOTSUP && fehler != EOPNOTSUPP && fehler != ENOSYS)
        return verlinkt.error();
    if (t_sperreGehalten)
        return platform::makeError(EDEADLK, "a measure lock is already held", ziel.string());
    auto sperre = nimmMassnahmenSperre(ziel, umgebung, true);
    if (!sperre)
        return sperre.error();
    SperrMarke marke;
    std::error_code ec;
    if (existiert(ziel) || fs::is_symlink(ziel, ec))
        return platform::makeError(EEXIST, "the measure file's name is taken", ziel.string());
    return platform::renameRetrying(von, ziel, platform::kBusyWait, ops);
}

void RaeumeMassnahmenOrdnerAuf(const fs::path& ordner, const SchreibUmgebung& umgebung)
{
    std::set<std::string> dateien;
    std::error_code ec;
    for (fs::directory_iterator it(ordner, ec), ende; !ec && it != ende; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // ".<measure>.lor.<token>.tmp" or ".alt"
        const std::size_t rest = kTokenStellen + 5;
        if (name.size() <= rest + 5 || name[0] != '.' || name[name.size() - rest] != '.')
            continue;
        const std::string datei = name.substr(1, name.size() - rest - 1);
        if (datei.size() > 4 && datei.compare(datei.size() - 4, 4, ".lor") == 0)
            dateien.insert(datei);
    }
    // A measure whose lock is held elsewhere is cleared up by the next one who takes it.
    for (const std::string& datei : dateien)
        (void)RaeumeMassnahmeAuf(ordner / datei, umgebung);
}

platform::Result<void> RaeumeMassnahmeAuf(const fs::path& datei, const SchreibUmgebung& umgebung)
{
    if (resteTokens(datei, "").empty())
        return {};
    auto sperre = nimmMassnahmenSperre(datei, umgebung, false);
    if (!sperre)
        return sperre.error();
    raeumeResteAuf(datei, resteTokens(datei, sperre.value().token()));
    return {};
}

} // namespace measures
