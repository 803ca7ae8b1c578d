#include "common/massnahmen_datei.h"

#include "common/protokoll.h"
#include "common/system_helpers.h"
#include "platform/core/cp1252.h"

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace common {

namespace {

using platform::ExclusiveFile;

std::uint32_t readLe32(const char* p)
{
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return std::uint32_t(u[0]) | (std::uint32_t(u[1]) << 8) | (std::uint32_t(u[2]) << 16) | (std::uint32_t(u[3]) << 24);
}

void appendHeader(std::string& out, std::uint32_t laenge, int typ, int flag)
{
    out.push_back(char(laenge & 0xFF));
    out.push_back(char((laenge >> 8) & 0xFF));
    out.push_back(char((laenge >> 16) & 0xFF));
    out.push_back(char((laenge >> 24) & 0xFF));
    out.push_back(char(typ));
    out.push_back(char(flag));
}

struct SatzKopf {
    std::int64_t offset = 0;
    std::uint32_t laenge = 0;
    unsigned char typ = 0;
    unsigned char flag = 0;
};

// Walks the records of a file front to back through one large buffer, so a file is read
// once, in big reads, whatever the size of its records.
class SatzLeser {
public:
    enum class Status { Satz, Ende, Abgeschnitten, ZuLang, Fehler };

    explicit SatzLeser(ExclusiveFile& file) : m_file(file), m_buffer(kPuffer) {}

    // The next record's header, and its text when asked for; the text is a view into the
    // buffer, valid until the next call.
    Status next(SatzKopf& kopf, std::string_view* text)
    {
        kopf.offset = m_dateiPos + std::int64_t(m_pos);
        if (!fill(4))
            return m_fehler ? Status::Fehler : (available() == 0 ? Status::Ende : Status::Abgeschnitten);
        if (!fill(kSatzKopfLaenge))
            return m_fehler ? Status::Fehler : Status::Abgeschnitten;
        const char* p = m_buffer.data() + m_pos;
        kopf.laenge = readLe32(p);
        kopf.typ = static_cast<unsigned char>(p[4]);
        kopf.flag = static_cast<unsigned char>(p[5]);
        if (kopf.laenge > kMaxSatzLaenge)
            return Status::ZuLang;
        const std::size_t gesamt = kSatzKopfLaenge + kopf.laenge;
        if (!fill(gesamt))
            return m_fehler ? Status::Fehler : Status::Abgeschnitten;
        if (text)
            *text = std::string_view(m_buffer.data() + m_pos + kSatzKopfLaenge, kopf.laenge);
        m_pos += gesamt;
        return Status::Satz;
    }

    const platform::Error& fehler() const { return m_fehlerText; }

private:
    static constexpr std::size_t kPuffer = 1 << 16;

    std::size_t available() const { return m_end - m_pos; }

    // Makes at least n bytes available; false at the end of the file or on a read error.
    bool fill(std::size_t n)
    {
        if (available() >= n)
            return true;
        if (m_pos > 0) {
            std::memmove(m_buffer.data(), m_buffer.data() + m_pos, available());
            m_dateiPos += std::int64_t(m_pos);
            m_end -= m_pos;
            m_pos = 0;
        }
        while (m_end < n && !m_eof) {
            auto r = m_file.read(m_buffer.data() + m_end, m_buffer.size() - m_end);
            if (!r) {
                m_fehler = true;
                m_fehlerText = r.error();
                return false;
            }
            if (r.value() == 0)
                m_eof = true;
            m_end += r.value();
        }
        return m_end >= n;
    }

    ExclusiveFile& m_file;
    std::vector<char> m_buffer;
    std::size_t m_pos = 0;
    std::size_t m_end = 0;
    std::int64_t m_dateiPos = 0;
    bool m_eof = false;
    bool m_fehler = false;
    platform::Error m_fehlerText;
};

platform::Error damageError(const std::filesystem::path& pfad, SatzLeser::Status status, std::int64_t offset)
{
    if (status == SatzLeser::Status::ZuLang)
        return platform::makeError(kFehlerBeschaedigt,
                                   "record at offset " + std::to_string(offset) + " is longer than the limit",
                                   pfad.string());
    return platform::makeError(kFehlerBeschaedigt, "record at offset " + std::to_string(offset) + " is cut short",
                               pfad.string());
}

} // namespace

CMassnahmenDatei::~CMassnahmenDatei()
{
    Close();
}

bool CMassnahmenDatei::SetPfad(const std::filesystem::path& pfad)
{
    m_pfad = pfad;
    return true;
}

bool CMassnahmenDatei::Load(bool)
{
    return tryLoad().ok();
}

platform::Result<void> CMassnahmenDatei::tryLoad(const SatzBesucher& besucher)
{
    // A second load reads the file as it is now.
    m_textIndex.clear();
    m_keyIndex.clear();
    m_veralteteOffsets.clear();
    m_metadatenOffset = m_titelListeOffset = m_vorgabedatenOffset = -1;
    m_beschaedigt = false;
    m_schadensOffset = -1;
    auto opened = ExclusiveFile::open(m_pfad, ExclusiveFile::Mode::Read);
    if (!opened)
        return opened.error();
    ExclusiveFile file = std::move(opened.value());
    auto r = walkMassnahmenDatei(
        file, m_pfad,
        [&](int typ, std::int32_t offset, std::string_view text) { merkeSatz(typ, offset, text, besucher); },
        &m_schadensOffset);
    m_beschaedigt = m_schadensOffset >= 0;
    return r;
}

platform::Result<void> walkMassnahmenDatei(ExclusiveFile& datei, const std::filesystem::path& pfad,
                                           const SatzBesucher& besucher, std::int32_t* schadensOffset)
{
    if (!datei.seek(0))
        return platform::makeError(EIO, "cannot seek", pfad.string());
    SatzLeser leser(datei);
    SatzKopf kopf;
    std::string_view text;
    for (;;) {
        const auto status = leser.next(kopf, &text);
        if (status == SatzLeser::Status::Ende)
            return {};
        if (status == SatzLeser::Status::Fehler)
            return leser.fehler();
        if (status != SatzLeser::Status::Satz || kopf.offset > INT32_MAX) {
            if (schadensOffset)
                *schadensOffset = kopf.offset > INT32_MAX ? INT32_MAX : std::int32_t(kopf.offset);
            return damageError(pfad, status, kopf.offset);
        }
        if (kopf.flag == 0)
            besucher(kopf.typ, std::int32_t(kopf.offset), text);
    }
}

void CMassnahmenDatei::merkeSatz(int typ, std::int32_t offset, std::string_view text, const SatzBesucher& besucher)
{
    if (besucher)
        besucher(typ, offset, text);
    // Records arrive in file order, so a protocol's text goes to the end of the index.
    switch (typ) {
    case kSatzProtokoll:
        if (!besucher)
            m_textIndex.emplace_hint(m_textIndex.end(), offset, text);
        break;
    case kSatzMetadaten:
        m_metadatenOffset = offset;
        break;
    case kSatzTitelListe:
        m_titelListeOffset = offset;
        break;
    case kSatzVorgabedaten:
        m_vorgabedatenOffset = offset;
        break;
    default:
        break;
    }
}

platform::Result<void> CMassnahmenDatei::loadBytes(std::string_view b, const SatzBesucher& besucher)
{
    m_textIndex.clear();
    m_keyIndex.clear();
    m_veralteteOffsets.clear();
    m_metadatenOffset = m_titelListeOffset = m_vorgabedatenOffset = -1;
    m_beschaedigt = false;
    m_schadensOffset = -1;
    std::size_t pos = 0;
    while (pos < b.size()) {
        SatzLeser::Status status = SatzLeser::Status::Satz;
        std::uint32_t laenge = 0;
        if (b.size() - pos < kSatzKopfLaenge)
            status = SatzLeser::Status::Abgeschnitten;
        else if ((laenge = readLe32(b.data() + pos)) > kMaxSatzLaenge)
            status = SatzLeser::Status::ZuLang;
        else if (b.size() - pos - kSatzKopfLaenge < laenge)
            status = SatzLeser::Status::Abgeschnitten;
        if (status != SatzLeser::Status::Satz || pos > std::size_t(INT32_MAX)) {
            m_beschaedigt = true;
            m_schadensOffset = pos > std::size_t(INT32_MAX) ? INT32_MAX : std::int32_t(pos);
            return damageError(m_pfad, status, std::int64_t(pos));
        }
        if (b[pos + 5] == 0)
            merkeSatz(static_cast<unsigned char>(b[pos + 4]), std::int32_t(pos),
                      b.substr(pos + kSatzKopfLaenge, laenge), besucher);
        pos += kSatzKopfLaenge + laenge;
    }
    return {};
}

std::string_view SatzText(std::string_view bytes, std::int32_t offset)
{
    if (offset < 0 || std::size_t(offset) > bytes.size() || bytes.size() - std::size_t(offset) < kSatzKopfLaenge)
        return {};
    const std::uint32_t laenge = readLe32(bytes.data() + offset);
    if (laenge > kMaxSatzLaenge || bytes.size() - std::size_t(offset) - kSatzKopfLaenge < laenge)
        return {};
    return bytes.substr(std::size_t(offset) + kSatzKopfLaenge, laenge);
}

bool CMassnahmenDatei::OpenRead()
{
    Close();
    auto opened = ExclusiveFile::open(m_pfad, ExclusiveFile::Mode::Read);
    if (!opened)
        return false;
    m_file = std::move(opened.value());
    return true;
}

bool CMassnahmenDatei::OpenWrite()
{
    Close();
    // Appending behind a record that cannot be read would bury the new records too.
    if (m_beschaedigt)
        return false;
    auto opened = ExclusiveFile::open(m_pfad, ExclusiveFile::Mode::OpenAlways);
    if (!opened)
        return false;
    m_file = std::move(opened.value());
    m_schreibend = true;
    return true;
}

bool CMassnahmenDatei::Close()
{
    if (m_file.isOpen()) {
        // Close cannot report: a write that mattered was flushed (and checked) by its writer.
        if (m_schreibend && m_flush)
            (void)m_file.flush();
        m_file.close();
    }
    m_schreibend = false;
    return true;
}

bool CMassnahmenDatei::ReadSatz(std::int32_t offset, std::string& text)
{
    text.clear();
    if (!m_file.isOpen() || offset < 0 || !m_file.seek(offset))
        return false;
    char kopf[kSatzKopfLaenge];
    auto n = m_file.read(kopf, sizeof kopf);
    if (!n || n.value() != sizeof kopf)
        return false;
    const std::uint32_t laenge = readLe32(kopf);
    if (laenge > kMaxSatzLaenge)
        return false;
    std::string buffer(laenge, '\0');
    auto m = m_file.read(buffer.data(), laenge);
    if (!m || m.value() != laenge)
        return false;
    text = std::move(buffer);
    return true;
}

std::string CMassnahmenDatei::readSpecial(std::int32_t offset)
{
    std::string text;
    // A record that cannot be read gives the empty text, as none would.
    if (offset >= 0)
        (void)ReadSatz(offset, text);
    return text;
}

std::string CMassnahmenDatei::ReadMetadaten()
{
    return readSpecial(m_metadatenOffset);
}

std::string CMassnahmenDatei::ReadTitelListe()
{
    return readSpecial(m_titelListeOffset);
}

std::string CMassnahmenDatei::ReadVorgabedaten()
{
    return readSpecial(m_vorgabedatenOffset);
}

platform::Result<std::int32_t> CMassnahmenDatei::tryAppendSatz(int typ, const std::string& text)
{
    if (text.size() > kMaxSatzLaenge)
        return platform::makeError(kFehlerSatzZuLang,
                                   "text of " + std::to_string(text.size()) + " bytes is longer than a record may be",
                                   m_pfad.string());
    if (!m_file.isOpen() || !m_schreibend)
        return platform::makeError(EBADF, "file is not open for writing", m_pfad.string());
    auto ende = m_file.seekToEnd();
    if (!ende)
        return ende.error();
    if (ende.value() > INT32_MAX)
        return platform::makeError(EFBIG, "file has outgrown its record offsets", m_pfad.string());
    std::string satz;
    satz.reserve(kSatzKopfLaenge + text.size());
    appendHeader(satz, std::uint32_t(text.size()), typ, 0);
    satz += text;
    if (auto written = m_file.write(satz); !written) {
        // A record cut short would hide every later one: take the partial bytes back.
        std::error_code ec;
        std::filesystem::resize_file(m_pfad, std::uintmax_t(ende.value()), ec);
        return written.error();
    }
    return std::int32_t(ende.value());
}

std::int32_t CMassnahmenDatei::AppendSatz(int typ, const std::string& text)
{
    return tryAppendSatz(typ, text).valueOr(-1);
}

bool CMassnahmenDatei::markDeleted(std::int32_t offset)
{
    if (!m_file.isOpen() || !m_schreibend || offset < 0)
        return false;
    return m_file.seek(std::int64_t(offset) + 5).ok() && m_file.write(std::string_view("\x01", 1)).ok();
}

bool CMassnahmenDatei::AppendProtokoll(const std::string& key, const std::string& text)
{
    const std::int32_t offset = AppendSatz(kSatzProtokoll, text);
    if (offset < 0)
        return false;
    SetKey(key, offset);
    return true;
}

bool CMassnahmenDatei::UpdateProtokoll(const std::string& key, const std::string& text)
{
    auto it = m_keyIndex.find(key);
    if (it == m_keyIndex.end())
        return false;
    const std::int32_t neu = AppendSatz(kSatzProtokoll, text);
    if (neu < 0)
        return false;
    std::vector<std::int32_t> alte = std::move(m_veralteteOffsets[key]);
    alte.push_back(it->second);
    it->second = neu;
    std::vector<std::int32_t> offen;
    for (std::int32_t alt : alte)
        if (!markDeleted(alt))
            offen.push_back(alt);
    // Not yet flagged: tried again by the next write of the key; readers take the newest.
    if (offen.empty())
        m_veralteteOffsets.erase(key);
    else
        m_veralteteOffsets[key] = std::move(offen);
    return true;
}

bool CMassnahmenDatei::DeleteProtokoll(const std::string& key)
{
    auto it = m_keyIndex.find(key);
    if (it == m_keyIndex.end())
        return false;
    if (!markDeleted(it->second))
        return false;
    m_keyIndex.erase(it);
    auto alte = m_veralteteOffsets.find(key);
    if (alte != m_veralteteOffsets.end()) {
        // A record left live is an older version of the protocol: the reader keeps the last one of each key.
        for (std::int32_t alt : alte->second)
            (void)markDeleted(alt);
        m_veralteteOffsets.erase(alte);
    }
    return true;
}

std::int32_t CMassnahmenDatei::WriteSpezialSatz(int typ, const std::string& text, std::int32_t ersetzterOffset)
{
    const std::int32_t neu = AppendSatz(typ, text);
    // A record left live is an older one of its type: the reader keeps the last one.
    if (neu >= 0 && ersetzterOffset >= 0)
        (void)markDeleted(ersetzterOffset);
    return neu;
}

bool CMassnahmenDatei::WriteMetadaten(const std::string& text)
{
    const std::int32_t neu = WriteSpezialSatz(kSatzMetadaten, text, m_metadatenOffset);
    if (neu >= 0)
        m_metadatenOffset = neu;
    return neu >= 0;
}

bool CMassnahmenDatei::WriteTitelListe(const std::string& text)
{
    const std::int32_t neu = WriteSpezialSatz(kSatzTitelListe, text, m_titelListeOffset);
    if (neu >= 0)
        m_titelListeOffset = neu;
    return neu >= 0;
}

bool CMassnahmenDatei::WriteVorgabedaten(const std::string& text)
{
    const std::int32_t neu = WriteSpezialSatz(kSatzVorgabedaten, text, m_vorgabedatenOffset);
    if (neu >= 0)
        m_vorgabedatenOffset = neu;
    return neu >= 0;
}

void CMassnahmenDatei::SetKey(const std::string& key, std::int32_t offset)
{
    auto [it, neu] = m_keyIndex.try_emplace(key, offset);
    if (neu || it->second == offset)
        return;
    if (it->second < offset) {
        m_veralteteOffsets[key].push_back(it->second);
        it->second = offset;
    } else {
        m_veralteteOffsets[key].push_back(offset);
    }
}

void CMassnahmenDatei::BuildKeyIndex(const std::function<std::string(const std::string&)>& keyOf)
{
    for (const auto& [offset, text] : m_textIndex) {
        std::string key = keyOf(text);
        if (!key.empty())
            SetKey(key, offset);
    }
}

platform::Result<void> tryCompactMassnahmenDatei(const std::filesystem::path& quelle, const std::filesystem::path& ziel,
                                                 platform::FileOps& ops)
{
    auto source = ExclusiveFile::open(quelle, ExclusiveFile::Mode::Read);
    if (!source)
        return source.error();
    // Hold the old target without sharing while its replacement is written, as every
    // other user of measure files does.
    ExclusiveFile targetLock;
    std::error_code ec;
    if (std::filesystem::exists(ziel, ec)) {
        auto lock = ExclusiveFile::open(ziel, ExclusiveFile::Mode::Read);
        if (!lock)
            return lock.error();
        targetLock = std::move(lock.value());
    }

    std::string out;
    if (auto size = source.value().size())
        out.reserve(std::size_t(size.value()));
    SatzLeser leser(source.value());
    SatzKopf kopf;
    std::string_view text;
    for (;;) {
        const auto status = leser.next(kopf, &text);
        if (status == SatzLeser::Status::Ende)
            break;
        if (status == SatzLeser::Status::Fehler)
            return leser.fehler();
        if (status != SatzLeser::Status::Satz)
            return damageError(quelle, status, kopf.offset);
        if (kopf.flag != 0)
            continue;
        appendHeader(out, kopf.laenge, kopf.typ, 0);
        out.append(text);
    }
    // Both let go before the new file takes the target's name: a share whose clients cannot
    // rename an open file would refuse it while the target is held, even by this program.
    source.value().close();
    targetLock.close();
    return platform::writeFileAtomic(ziel, out, ops);
}

platform::Result<MassnahmenInhalt> readMassnahmenInhalt(ExclusiveFile& datei, const std::filesystem::path& pfad)
{
    MassnahmenInhalt inhalt;
    auto groesse = datei.size();
    if (!groesse)
        return groesse.error();
    if (!datei.seek(0))
        return platform::makeError(EIO, "cannot seek", pfad.string());
    inhalt.bytes.resize(std::size_t(groesse.value()));
    auto gelesen = datei.read(inhalt.bytes.data(), inhalt.bytes.size());
    if (!gelesen)
        return gelesen.error();
    inhalt.bytes.resize(gelesen.value());
    const std::string& b = inhalt.bytes;
    std::size_t pos = 0;
    while (pos < b.size()) {
        if (pos > std::size_t(INT32_MAX))
            return platform::makeError(kFehlerBeschaedigt,
                                       "record at offset " + std::to_string(pos) + " is beyond the record offsets",
                                       pfad.string());
        if (b.size() - pos < kSatzKopfLaenge)
            return damageError(pfad, SatzLeser::Status::Abgeschnitten, std::int64_t(pos));
        const std::uint32_t laenge = readLe32(b.data() + pos);
        if (laenge > kMaxSatzLaenge)
            return damageError(pfad, SatzLeser::Status::ZuLang, std::int64_t(pos));
        if (b.size() - pos - kSatzKopfLaenge < laenge)
            return damageError(pfad, SatzLeser::Status::Abgeschnitten, std::int64_t(pos));
        if (b[pos + 5] == 0)
            inhalt.lebend.push_back(
                MassnahmenInhalt::Satz{static_cast<unsigned char>(b[pos + 4]), pos + kSatzKopfLaenge, laenge});
        pos += kSatzKopfLaenge + laenge;
    }
    return inhalt;
}

bool appendSatzBytes(std::string& out, int typ, std::string_view text)
{
    if (text.size() > kMaxSatzLaenge)
        return false;
    appendHeader(out, std::uint32_t(text.size()), typ, 0);
    out.append(text);
    return true;
}

bool CompactMassnahmenDatei(const std::filesystem::path& quelle, const std::filesystem::path& ziel)
{
    return tryCompactMassnahmenDatei(quelle, ziel).ok();
}

bool CheckMassnahmenDatei(const std::filesystem::path& pfad)
{
    auto opened = ExclusiveFile::open(pfad, ExclusiveFile::Mode::Read);
    if (!opened)
        return false;
    SatzLeser leser(opened.value());
    SatzKopf kopf;
    for (;;) {
        const auto status = leser.next(kopf, nullptr);
        if (status == SatzLeser::Status::Ende)
            return true;
        if (status != SatzLeser::Status::Satz)
            return false;
    }
}

platform::Result<void> PruefeMassnahmenDateiUmfang(const std::filesystem::path& pfad)
{
    const int fd = ::open(pfad.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return platform::makeError(errno, std::string("cannot open: ") + platform::errnoText(errno), pfad.string());
    struct stat st {};
    platform::Result<void> ergebnis;
    if (::fstat(fd, &st) != 0)
        ergebnis = platform::makeError(errno, std::string("cannot stat: ") + platform::errnoText(errno), pfad.string());
    else if (!S_ISREG(st.st_mode))
        ergebnis = platform::makeError(EINVAL, "not a regular file", pfad.string());
    else if (st.st_size > INT32_MAX)
        ergebnis = platform::makeError(EFBIG, "too large for 32-bit record offsets", pfad.string());
    else {
        // A file system without holes answers with the end of the file (or refuses the
        // question): then there is none.
        const off_t loch = ::lseek(fd, 0, SEEK_HOLE);
        if (loch >= 0 && loch < st.st_size)
            ergebnis = platform::makeError(ENODATA, "has a hole at " + std::to_string(loch), pfad.string());
    }
    ::close(fd);
    return ergebnis;
}

platform::Result<platform::ExclusiveFile> OeffneMassnahmenDateiWartend(const std::filesystem::path& pfad)
{
    auto offen = platform::ExclusiveFile::open(pfad, platform::ExclusiveFile::Mode::Read);
    for (int versuch = 1; !offen && offen.error().code == EBUSY && versuch < 100; ++versuch) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        offen = platform::ExclusiveFile::open(pfad, platform::ExclusiveFile::Mode::Read);
    }
    return offen;
}

namespace {

// Walks the live records of the measure file beside the working copy given, as it stands now;
// false when it cannot be read or is damaged (what stands in front of a damage may be half of a
// change).
bool WalkGespeicherteMassnahme(const std::filesystem::path& arbeitskopie,
                               const std::function<void(int, std::string_view)>& satz)
{
    const std::filesystem::path datei =
        arbeitskopie.parent_path() / GetMassnahmeDateiname(arbeitskopie.filename().string());
    if (!PruefeMassnahmenDateiUmfang(datei))
        return false;
    auto offen = OeffneMassnahmenDateiWartend(datei);
    if (!offen)
        return false;
    return bool(walkMassnahmenDatei(offen.value(), datei,
                                    [&](int typ, std::int32_t, std::string_view text) { satz(typ, text); }));
}

} // namespace

std::optional<std::string> LeseGespeichertenProtokollText(const std::filesystem::path& arbeitskopie,
                                                          const std::string& id)
{
    if (id.empty())
        return std::nullopt;
    std::optional<std::string> gefunden;
    // Streamed: only the protocol sought is kept, however large the measure file.
    if (!WalkGespeicherteMassnahme(arbeitskopie, [&](int typ, std::string_view text) {
            if (typ == kSatzProtokoll && ProtokollIDVon(text) == id)
                gefunden = std::string(text);
        }))
        return std::nullopt;
    return gefunden;
}

std::optional<std::set<std::string>> LeseGespeicherteProtokollnummern(const std::filesystem::path& arbeitskopie)
{
    std::set<std::string> nummern;
    if (!WalkGespeicherteMassnahme(arbeitskopie, [&](int typ, std::string_view text) {
            if (typ != kSatzProtokoll)
                return;
            if (auto protokoll = ReadProtokollXml(text); protokoll && !protokoll.value().GetProtokollNr().empty())
                nummern.insert(protokoll.value().GetProtokollNr());
        }))
        return std::nullopt;
    return nummern;
}

} // namespace common
