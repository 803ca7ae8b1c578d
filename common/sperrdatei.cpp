#include "common/sperrdatei.h"

#include "common/lock_line.h"
#include "common/system_helpers.h"
#include "platform/core/atomic_file.h"
#include "platform/core/cp1252.h"
#include "platform/core/files.h"
#include "platform/core/system.h"

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace common {

namespace {

using namespace std::chrono;

constexpr const char* kUhrProbeEndung = ".uhrprobe";
constexpr const char* kAbgeloestEndung = ".abgeloest";
constexpr const char* kFreiEndung = ".frei";
// How long a rename or removal in the lock folder is tried again while the share reports the file
// busy (a close still on its way to the server).
constexpr milliseconds kBelegtGeduld{2000};
constexpr std::size_t kMaxSperrGroesse = 64 * 1024;
// The modification time a process gives a lock file of its own that it no longer holds (or never
// held) but cannot find under its name: the epoch, which no lock that is touched carries.
constexpr nanoseconds kAufgegeben{0};

bool testLauf()
{
    return std::getenv("LOR_TEST_DRIVER") != nullptr;
}

milliseconds testZeit(const char* name, milliseconds standard)
{
    if (!testLauf())
        return standard;
    const char* wert = std::getenv(name);
    if (!wert || !*wert)
        return standard;
    char* ende = nullptr;
    const long long ms = std::strtoll(wert, &ende, 10);
    return (ende && *ende == '\0' && ms > 0) ? milliseconds(ms) : standard;
}

std::string ersteZeile(const fs::path& pfad)
{
    std::ifstream in(pfad);
    std::string zeile;
    std::getline(in, zeile);
    while (!zeile.empty() && (zeile.back() == '\n' || zeile.back() == '\r' || zeile.back() == ' '))
        zeile.pop_back();
    return zeile;
}

std::string zufallsHex(int bytes)
{
    static thread_local std::mt19937_64 zufall{[] {
        std::random_device rd;
        return (std::uint64_t(rd()) << 32) ^ rd() ^ std::uint64_t(::getpid()) ^
               std::uint64_t(steady_clock::now().time_since_epoch().count());
    }()};
    std::string text;
    static const char* const kHex = "0123456789abcdef";
    for (int i = 0; i < bytes; ++i) {
        const auto b = static_cast<unsigned>(zufall() & 0xFF);
        text += kHex[b >> 4];
        text += kHex[b & 15];
    }
    return text;
}

nanoseconds mtimeVon(const struct stat& st)
{
    return seconds(st.st_mtim.tv_sec) + nanoseconds(st.st_mtim.tv_nsec);
}

platform::Error fehler(int code, const std::string& was, const fs::path& pfad)
{
    return platform::makeError(code, was + ": " + platform::errnoText(code), pfad.string());
}

// Reads the whole small file at the path without following a link.
bool leseKlein(const fs::path& pfad, std::string& text, struct stat* st = nullptr)
{
    platform::refreshFileAttributes(pfad);
    const int fd = ::open(pfad.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    struct stat s {};
    if (::fstat(fd, &s) != 0 || !S_ISREG(s.st_mode)) {
        ::close(fd);
        return false;
    }
    text.clear();
    char puffer[4096];
    while (text.size() < kMaxSperrGroesse) {
        const ssize_t n = ::read(fd, puffer, sizeof puffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        text.append(puffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    if (st)
        *st = s;
    return true;
}

std::string tokenVon(const std::string& text)
{
    return SperrInhaber{parseLockLine(text)}.token();
}

// The token of the lock line in the file behind the descriptor, wherever that file stands now.
std::string tokenDurch(int fd)
{
    std::string text;
    char puffer[4096];
    while (text.size() < kMaxSperrGroesse) {
        const ssize_t n = ::pread(fd, puffer, sizeof puffer, off_t(text.size()));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        text.append(puffer, static_cast<std::size_t>(n));
    }
    return tokenVon(text);
}

// Marks the lock file behind the descriptor as given up: its modification time goes back to
// kAufgegeben. A taker that has the file moved away this moment to look at it may put it back
// under its name; it then stands for nobody (see istVerfallen).
void markiereAufgegeben(int fd)
{
    const timespec zeiten[2] = {{0, UTIME_OMIT}, {duration_cast<seconds>(kAufgegeben).count(), 0}};
    // Best effort: unmarked, that rare taker judges the lock by its age.
    (void)::futimens(fd, zeiten);
}

bool schreibeAlles(int fd, std::string_view text, off_t ab)
{
    while (!text.empty()) {
        const ssize_t n = ::pwrite(fd, text.data(), text.size(), ab);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        text.remove_prefix(static_cast<std::size_t>(n));
        ab += n;
    }
    return true;
}

// Renames the lock file away and looks at what was moved: when it is the file expected (the
// token, and for a lock without token the same inode), it is removed and true returned;
// otherwise it is put back under its name unless that has been taken meanwhile. When the file
// cannot be moved away, false with the error in renameFehler.
bool entferneWennUnsere(const fs::path& pfad, const std::string& token, ino_t inode, const char* endung,
                        int* renameFehler = nullptr)
{
    const fs::path weg = pfad.string() + "." + zufallsHex(8) + endung;
    // A share that renames no open file refuses while its holder has it open, and for a moment
    // after a close (of ours, or of a reader's) that is still on its way to the server.
    if (auto r = platform::renameRetrying(pfad, weg, kBelegtGeduld); !r) {
        if (renameFehler)
            *renameFehler = r.error().code;
        return false;
    }
    std::string text;
    struct stat st {};
    const bool gelesen = leseKlein(weg, text, &st);
    const std::string gefunden = gelesen ? tokenVon(text) : std::string();
    const bool erwartet = gelesen && gefunden == token && (!token.empty() || st.st_ino == inode);
    if (!erwartet) {
        // Another holder's lock: back under its name, never over a lock made meanwhile (a link
        // does not replace). Where it cannot go back (a share without links), its holder's check
        // before writing fails.
        (void)::link(weg.c_str(), pfad.c_str());
    }
    platform::removeRetrying(weg, kBelegtGeduld);
    return erwartet;
}

} // namespace

// --- intervals and identity --------------------------------------------------------------------

SperrZeiten sperrZeiten()
{
    SperrZeiten z;
    z.verfall = testZeit("LOR_TEST_SPERRE_VERFALL_MS", z.verfall);
    z.beruehren = testZeit("LOR_TEST_SPERRE_BERUEHREN_MS", z.beruehren);
    z.warten = testZeit("LOR_TEST_SPERRE_WARTEN_MS", z.warten);
    return z;
}

const SperrKennung& SperrKennung::dieserProzess()
{
    // Taken again in a child made by fork: it is another process.
    static std::mutex mutex;
    static SperrKennung kennung;
    std::lock_guard<std::mutex> lock(mutex);
    if (kennung.pid == ::getpid())
        return kennung;
    SperrKennung k;
    k.computer = GetRechnerName();
    k.user = GetBenutzerName();
    k.maschine = ersteZeile("/etc/machine-id");
    if (k.maschine.empty())
        k.maschine = ersteZeile("/var/lib/dbus/machine-id");
    k.boot = ersteZeile("/proc/sys/kernel/random/boot_id");
    std::error_code ec;
    k.pidNs = fs::read_symlink("/proc/self/ns/pid", ec).string();
    k.pid = ::getpid();
    k.start = platform::processStartTime(k.pid);
    kennung = std::move(k);
    return kennung;
}

std::string SperrInhaber::wert(std::string_view key) const
{
    const auto it = werte.find(std::string(key));
    return it == werte.end() ? std::string() : it->second;
}

SperrInhaber leseSperre(const fs::path& pfad)
{
    std::string text;
    if (!leseKlein(pfad, text))
        return {};
    return SperrInhaber{parseLockLine(text)};
}

bool istVonDieserMaschine(const SperrInhaber& inhaber, const SperrKennung& ich)
{
    // Values are compared as the lock line holds them (cleaned of brackets).
    return !ich.maschine.empty() && lockValueEquals(inhaber.wert("maschine"), ich.maschine) &&
           lockValueEquals(inhaber.computer(), ich.computer) && lockValueEquals(inhaber.wert("pidns"), ich.pidNs) &&
           !inhaber.wert("pid").empty() && std::strtoull(inhaber.wert("start").c_str(), nullptr, 10) != 0;
}

bool istVerfallen(const SperrInhaber& inhaber, const SperrKennung& ich, std::optional<nanoseconds> geaendert,
                  std::optional<nanoseconds> jetzt, const SperrZeiten& zeiten)
{
    if (istVonDieserMaschine(inhaber, ich)) {
        if (!lockValueEquals(inhaber.wert("boot"), ich.boot))
            return true;
        const std::int64_t pid = std::strtoll(inhaber.wert("pid").c_str(), nullptr, 10);
        const std::uint64_t start = std::strtoull(inhaber.wert("start").c_str(), nullptr, 10);
        if (platform::processStartTime(pid) != start)
            return true;
        // Its holder runs but has given this lock up: a taker had the file moved away to look at
        // it while the holder removed it, and put it back.
        return geaendert && *geaendert == kAufgegeben;
    }
    // Another machine, or a lock whose line is not (yet) complete: only its age can tell, on the
    // shared folder's own clock, since the machines' clocks need not agree.
    if (!geaendert || !jetzt)
        return false;
    if (inhaber.token().empty() && zeiten.ohneInhaberBleibt)
        return false;
    const auto grenze = inhaber.token().empty() ? std::min(zeiten.verfall, zeiten.unvollstaendig) : zeiten.verfall;
    return *jetzt - *geaendert >= duration_cast<nanoseconds>(grenze);
}

namespace {

// Probes whose removal the share refused for longer than the pause allows; tried again with the
// next probe and at the end of the process (what still stays is removed at the next start).
std::mutex g_probenMutex;
std::vector<fs::path> g_liegenGeblieben;

void entferneLiegengebliebene()
{
    std::lock_guard<std::mutex> lock(g_probenMutex);
    std::erase_if(g_liegenGeblieben, [](const fs::path& p) { return platform::removeRetrying(p, milliseconds(0)); });
}

void entferneProbe(const fs::path& probe)
{
    entferneLiegengebliebene();
    if (platform::removeRetrying(probe, kBelegtGeduld))
        return;
    std::lock_guard<std::mutex> lock(g_probenMutex);
    if (g_liegenGeblieben.empty())
        std::atexit(entferneLiegengebliebene);
    g_liegenGeblieben.push_back(probe);
}

} // namespace

bool istSperrordnerRest(std::string_view name)
{
    for (const char* endung : {kUhrProbeEndung, kAbgeloestEndung, kFreiEndung}) {
        const std::size_t n = std::strlen(endung);
        if (name.size() > n && name.substr(name.size() - n) == endung)
            return true;
    }
    return false;
}

std::optional<nanoseconds> ordnerUhr(const fs::path& ordner)
{
    const fs::path probe = ordner / (zufallsHex(8) + kUhrProbeEndung);
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        return std::nullopt;
    std::optional<nanoseconds> jetzt;
    struct stat st {};
    if (schreibeAlles(fd, "x", 0) && ::fsync(fd) == 0 && ::fstat(fd, &st) == 0)
        jetzt = mtimeVon(st);
    ::close(fd);
    entferneProbe(probe);
    return jetzt;
}

bool sperreStehtNoch(const fs::path& pfad, const SperrZeiten& zeiten)
{
    return sperreStehtNoch(pfad, leseSperre(pfad), zeiten);
}

bool sperreStehtNoch(const fs::path& pfad, const SperrInhaber& inhaber, const SperrZeiten& zeiten)
{
    struct stat st {};
    if (::lstat(pfad.c_str(), &st) != 0)
        return errno != ENOENT && errno != ENOTDIR;
    const SperrKennung& ich = SperrKennung::dieserProzess();
    // Only this machine can tell at once that a holder has gone.
    if (istVonDieserMaschine(inhaber, ich))
        return !istVerfallen(inhaber, ich, mtimeVon(st), std::nullopt, zeiten);
    return !istVerfallen(inhaber, ich, mtimeVon(st), ordnerUhr(pfad.parent_path()), zeiten);
}

SperrZeiten programmSperrZeiten()
{
    SperrZeiten zeiten = sperrZeiten();
    zeiten.unvollstaendig = zeiten.verfall;
    return zeiten;
}

bool programmSperreStehtNoch(const fs::path& pfad)
{
    return sperreStehtNoch(pfad, programmSperrZeiten());
}

bool programmSperreStehtNoch(const fs::path& pfad, const SperrInhaber& inhaber)
{
    return sperreStehtNoch(pfad, inhaber, programmSperrZeiten());
}

SperrZeiten arbeitsplatzSperrZeiten()
{
    SperrZeiten zeiten = sperrZeiten();
    zeiten.ohneInhaberBleibt = true;
    return zeiten;
}

// --- the held lock ---------------------------------------------------------------------------

// One thread of the process touches every lock file it holds, each at its interval: a lock
// costs no thread of its own. Started with the first lock held and kept for the process's life
// (never destroyed, so no exit waits for it); a child made by fork starts its own.
class Beruehrdienst {
public:
    static Beruehrdienst& instanz()
    {
        static std::mutex mutex;
        static Beruehrdienst* dienst = nullptr;
        std::lock_guard<std::mutex> lock(mutex);
        if (!dienst || dienst->m_pid != ::getpid())
            dienst = new Beruehrdienst; // the one of the parent stays with the parent
        return *dienst;
    }

    std::uint64_t an(int fd, milliseconds intervall, off_t laenge)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const std::uint64_t nr = m_naechste++;
        m_eintraege.emplace(nr, Eintrag{fd, intervall, steady_clock::now() + intervall, laenge});
        m_cv.notify_all();
        return nr;
    }

    // Writes a new line into the lock file while no touch comes in between (a touch cuts the file
    // to the length of its line).
    bool neueZeile(std::uint64_t nr, std::string_view text)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto it = m_eintraege.find(nr);
        if (it == m_eintraege.end())
            return false;
        Eintrag& e = it->second;
        if (!schreibeAlles(e.fd, text, 0) || ::ftruncate(e.fd, off_t(text.size())) != 0)
            return false;
        e.laenge = off_t(text.size());
        return ::fsync(e.fd) == 0;
    }

    // Once this returns the descriptor is never touched again: it may be closed.
    void ab(std::uint64_t nr)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_eintraege.erase(nr);
    }

private:
    struct Eintrag {
        int fd;
        milliseconds intervall;
        steady_clock::time_point faellig;
        off_t laenge; // of the lock line
    };

    Beruehrdienst() : m_pid(::getpid())
    {
        std::thread([this] { lauf(); }).detach();
    }

    void lauf()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            if (m_eintraege.empty()) {
                m_cv.wait(lock);
            } else {
                auto frueheste = steady_clock::time_point::max();
                for (const auto& [nr, e] : m_eintraege)
                    frueheste = std::min(frueheste, e.faellig);
                m_cv.wait_until(lock, frueheste);
            }
            const auto jetzt = steady_clock::now();
            for (auto& [nr, e] : m_eintraege) {
                if (e.faellig <= jetzt) {
                    // A change of the file's length, even to the same length, is stamped by the
                    // file system holding it, on a share by the server with its own clock: the
                    // age the other workstations judge the lock by. A time set by this
                    // workstation (futimens) would carry its own clock, which may be minutes off.
                    // A refresh that fails leaves the lock older; the next one tries again.
                    (void)::ftruncate(e.fd, e.laenge);
                    e.faellig = jetzt + e.intervall;
                }
            }
        }
    }

    const pid_t m_pid;
    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::map<std::uint64_t, Eintrag> m_eintraege;
    std::uint64_t m_naechste = 1;
};

struct Sperrdatei::Beruehrer {
    Beruehrer(int fd, milliseconds intervall, off_t laenge)
        : m_dienst(Beruehrdienst::instanz()), m_nr(m_dienst.an(fd, intervall, laenge))
    {
    }
    ~Beruehrer() { m_dienst.ab(m_nr); }

    Beruehrdienst& m_dienst;
    std::uint64_t m_nr;
};

Sperrdatei::Sperrdatei() = default;

Sperrdatei::~Sperrdatei()
{
    freigeben();
}

Sperrdatei::Sperrdatei(Sperrdatei&& other) noexcept
{
    *this = std::move(other);
}

Sperrdatei& Sperrdatei::operator=(Sperrdatei&& other) noexcept
{
    if (this != &other) {
        freigeben();
        m_fd = other.m_fd;
        m_pfad = std::move(other.m_pfad);
        m_token = std::move(other.m_token);
        m_abgeloest = std::move(other.m_abgeloest);
        m_kennung = std::move(other.m_kennung);
        m_zeiten = other.m_zeiten;
        m_beruehrer = std::move(other.m_beruehrer);
        other.m_fd = -1;
    }
    return *this;
}

std::string Sperrdatei::zeile(const SperrRuns& runs) const
{
    SperrRuns alle = runs;
    const auto hat = [&](const char* key) {
        return std::any_of(runs.begin(), runs.end(), [&](const auto& r) { return r.first == key; });
    };
    if (!hat("computer"))
        alle.emplace_back("computer", m_kennung.computer);
    if (!hat("user"))
        alle.emplace_back("user", m_kennung.user);
    alle.emplace_back("maschine", m_kennung.maschine);
    alle.emplace_back("boot", m_kennung.boot);
    alle.emplace_back("pidns", m_kennung.pidNs);
    alle.emplace_back("pid", std::to_string(m_kennung.pid));
    alle.emplace_back("start", std::to_string(m_kennung.start));
    alle.emplace_back("token", m_token);
    alle.emplace_back("zeit", GetTimestamp());
    return buildLockLine(alle);
}

platform::Result<Sperrdatei> Sperrdatei::nehmen(const fs::path& pfad, const SperrRuns& runs, const SperrZeiten& zeiten,
                                                SperrInhaber* inhaber, const SperrOps& ops)
{
    return nimm(pfad, runs, zeiten, inhaber, ops, true, true);
}

platform::Result<Sperrdatei> Sperrdatei::versuchen(const fs::path& pfad, const SperrRuns& runs,
                                                   const SperrZeiten& zeiten, SperrInhaber* inhaber,
                                                   const SperrOps& ops)
{
    return nimm(pfad, runs, zeiten, inhaber, ops, false, true);
}

platform::Result<Sperrdatei> Sperrdatei::reservieren(const fs::path& pfad, const SperrRuns& runs,
                                                     const SperrZeiten& zeiten, const SperrOps& ops)
{
    return nimm(pfad, runs, zeiten, nullptr, ops, false, false);
}

platform::Result<Sperrdatei> Sperrdatei::nimm(const fs::path& pfad, const SperrRuns& runs, const SperrZeiten& zeiten,
                                              SperrInhaber* inhaber, const SperrOps& ops, bool warten, bool uebernehmen)
{
    Sperrdatei sperre;
    sperre.m_pfad = pfad;
    sperre.m_kennung = ops.kennung ? *ops.kennung : SperrKennung::dieserProzess();
    sperre.m_zeiten = zeiten;

    const auto ende = steady_clock::now() + zeiten.warten;
    auto pause = milliseconds(10);
    SperrInhaber zuletzt;
    std::string abgeloest; // the token of the stale lock taken over last
    for (;;) {
        sperre.m_token = zufallsHex(16);
        const std::string text = sperre.zeile(runs);
        constexpr int kFlags = O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
        const int fd = ops.erzeuge ? ops.erzeuge(pfad.c_str(), kFlags, 0666) : ::open(pfad.c_str(), kFlags, 0666);
        if (fd >= 0) {
            // On a share the line reaches the other workstations only once flushed; on a disk of
            // this machine they read it from the same cache at once, and after a power cut the
            // lock is stale whatever it holds (another boot, or an incomplete line).
            const bool geschrieben = schreibeAlles(fd, text, 0) && ::ftruncate(fd, off_t(text.size())) == 0 &&
                                     (platform::isLocalFileSystem(pfad.parent_path()) || ::fsync(fd) == 0);
            if (!geschrieben) {
                const int code = errno ? errno : EIO;
                // Holding no complete line, it stands for nobody; removed only while it is still
                // the file under the name (a taker may have moved it away to look at it, and
                // another lock stand there now).
                markiereAufgegeben(fd);
                struct stat eigene {};
                struct stat dort {};
                if (::fstat(fd, &eigene) == 0 && ::lstat(pfad.c_str(), &dort) == 0 && eigene.st_ino == dort.st_ino &&
                    eigene.st_dev == dort.st_dev)
                    ::unlink(pfad.c_str());
                ::close(fd);
                return fehler(code, "cannot write lock file", pfad);
            }
            // Only the holder whose token is in the file holds the lock; where the exclusive
            // create is not atomic a second creator's line may stand there instead.
            std::string zurueck;
            if (leseKlein(pfad, zurueck) && tokenVon(zurueck) == sperre.m_token) {
                sperre.m_fd = fd;
                sperre.m_beruehrer = std::make_unique<Beruehrer>(fd, zeiten.beruehren, off_t(text.size()));
                sperre.m_abgeloest = std::move(abgeloest);
                return sperre;
            }
            // Not taken. Where the file made still holds our line, a taker has moved it away to
            // look at it (and may put it back) or another lock stands in its place: it must not
            // stand for this running process. One that holds the line of another creator (a
            // create that is not exclusive) is that one's lock and stays as it is.
            if (tokenDurch(fd) == sperre.m_token)
                markiereAufgegeben(fd);
            ::close(fd);
            zuletzt = SperrInhaber{parseLockLine(zurueck)};
            // A name another creator got at the same moment is taken, as an exclusive create that
            // failed would have said.
            if (!uebernehmen) {
                if (inhaber)
                    *inhaber = zuletzt;
                return fehler(EEXIST, "lock name is taken", pfad);
            }
        } else if (errno == EEXIST) {
            struct stat st {};
            std::string vorhanden;
            if (!leseKlein(pfad, vorhanden, &st)) {
                // Gone meanwhile (try again at once), not a regular file (never ours to take), or a
                // lock file that cannot be opened this moment: a share may refuse to open a file
                // whose removal is under way, and its client may still list a file just removed.
                // That one is waited for like a held lock.
                struct stat lst {};
                if (::lstat(pfad.c_str(), &lst) != 0)
                    continue;
                if (!S_ISREG(lst.st_mode))
                    return fehler(EEXIST, "lock name is taken by something that is no lock file", pfad);
                zuletzt = SperrInhaber{};
                if (!uebernehmen) {
                    if (inhaber)
                        *inhaber = zuletzt;
                    return fehler(EEXIST, "lock name is taken", pfad);
                }
            } else {
                // Created by another taker this very moment, which writes its line right after: read
                // again shortly, so that a refusal names the holder.
                for (int versuch = 0; vorhanden.empty() && versuch < 10; ++versuch) {
                    std::this_thread::sleep_for(milliseconds(10));
                    if (!leseKlein(pfad, vorhanden, &st))
                        vorhanden.clear();
                }
                zuletzt = SperrInhaber{parseLockLine(vorhanden)};
                if (!uebernehmen) {
                    if (inhaber)
                        *inhaber = zuletzt;
                    return fehler(EEXIST, "lock name is taken", pfad);
                }
                std::optional<nanoseconds> jetzt;
                if (!istVonDieserMaschine(zuletzt, sperre.m_kennung))
                    jetzt = ordnerUhr(pfad.parent_path());
                if (istVerfallen(zuletzt, sperre.m_kennung, mtimeVon(st), jetzt, zeiten)) {
                    // Looked at again at once. One that cannot be moved away (no right to remove files
                    // in the lock folder, say) keeps the name like a held lock: looking again at once
                    // would never end.
                    int renameFehler = 0;
                    if (entferneWennUnsere(pfad, zuletzt.token(), st.st_ino, kAbgeloestEndung, &renameFehler)) {
                        abgeloest = zuletzt.token();
                        continue;
                    }
                    if (renameFehler == 0 || renameFehler == ENOENT)
                        continue;
                }
            }
        } else {
            return fehler(errno, "cannot create lock file", pfad);
        }

        if (!warten || steady_clock::now() + pause > ende) {
            if (inhaber)
                *inhaber = zuletzt;
            return platform::makeError(EBUSY, "lock is held by " + zuletzt.computer() + "/" + zuletzt.user(),
                                       pfad.string());
        }
        // Growing pauses with a little jitter, so waiting takers do not retry in step.
        std::this_thread::sleep_for(pause + milliseconds(zufallsHex(1)[0] % 10));
        pause = std::min<milliseconds>(pause * 3 / 2 + milliseconds(5), milliseconds(250));
    }
}

platform::Result<Sperrdatei> nimmArbeitsplatzSperre(const fs::path& pfad, const SperrRuns& runs,
                                                    std::string_view computer, std::string_view user,
                                                    SperrInhaber* inhaber)
{
    const SperrZeiten zeiten = arbeitsplatzSperrZeiten();
    // Our own name is taken over by removing it and trying again: a few times at most, should
    // another program of this workstation take it in between.
    for (int versuch = 0;; ++versuch) {
        SperrInhaber gefunden;
        auto sperre = Sperrdatei::versuchen(pfad, runs, zeiten, &gefunden);
        if (sperre || sperre.error().code != EBUSY || versuch == 2 || !lockValueEquals(gefunden.computer(), computer) ||
            !lockValueEquals(gefunden.user(), user)) {
            if (inhaber)
                *inhaber = std::move(gefunden);
            return sperre;
        }
        // Our own name: a running program of this workstation keeps it (a stale one would have
        // been taken over above); any other lock of ours is taken over.
        if (istVonDieserMaschine(gefunden, SperrKennung::dieserProzess()))
            return Sperrdatei();
        // Moved away and looked at first: a lock another workstation took meanwhile stays.
        struct stat st {};
        // Not removed, the next attempt of the loop finds it again.
        if (::lstat(pfad.c_str(), &st) == 0)
            (void)entferneWennUnsere(pfad, gefunden.token(), st.st_ino, kAbgeloestEndung);
    }
}

bool Sperrdatei::istNochUnsere() const
{
    if (m_fd < 0)
        return false;
    sperrTestHalt("vor_pruefung");
    return istNochUnsereNachher();
}

bool Sperrdatei::istNochUnsereNachher() const
{
    std::string text;
    return m_fd >= 0 && leseKlein(m_pfad, text) && tokenVon(text) == m_token;
}

platform::Result<void> Sperrdatei::setzeRuns(const SperrRuns& runs)
{
    if (m_fd < 0)
        return platform::makeError(EBADF, "lock is not held", m_pfad.string());
    const std::string text = zeile(runs);
    // Written in front of the old line and then cut, so a reader never meets an empty file.
    errno = 0;
    if (!m_beruehrer || !m_beruehrer->m_dienst.neueZeile(m_beruehrer->m_nr, text))
        return fehler(errno ? errno : EIO, "cannot rewrite lock file", m_pfad);
    return {};
}

void Sperrdatei::beruehreAb()
{
    m_beruehrer.reset();
}

void Sperrdatei::freigeben()
{
    if (m_fd < 0)
        return;
    beruehreAb();
    // Not under its name: a taker may have it moved away this moment to look at it, and the file
    // it puts back must not stand for this running process. Marked only then: a lock marked while
    // still under its name could be taken over and the new holder's file be moved away below.
    struct stat eigene {};
    struct stat dort {};
    if (::fstat(m_fd, &eigene) == 0 &&
        (::lstat(m_pfad.c_str(), &dort) != 0 || dort.st_ino != eigene.st_ino || dort.st_dev != eigene.st_dev))
        markiereAufgegeben(m_fd);
    // Closed before the removal: a share whose clients cannot rename or delete an open file would
    // refuse it while this holder still has it open, and the lock would stay, naming this running
    // process. The file under the name is removed only when it carries this holder's token; one
    // that another has taken over meanwhile stays.
    ::close(m_fd);
    m_fd = -1;
    for (int versuch = 0; versuch < 3; ++versuch) {
        std::string text;
        struct stat st {};
        if (!leseKlein(m_pfad, text, &st)) {
            // Not under its name: a taker may have it moved away this moment to look at it and
            // put it back; looked for again shortly.
            if (versuch == 2)
                return;
            std::this_thread::sleep_for(milliseconds(20));
            continue;
        }
        if (tokenVon(text) != m_token)
            return;
        int renameFehler = 0;
        if (entferneWennUnsere(m_pfad, m_token, st.st_ino, kFreiEndung, &renameFehler))
            return;
        // Not removed: a taker that had it moved away to look at it (and puts it back), or a
        // share that still reports it busy. Once it cannot be removed, it is marked as given up
        // (its modification time set back to the epoch), so that it stands for nobody.
        if (renameFehler != 0 && renameFehler != ENOENT)
            break;
        std::this_thread::sleep_for(milliseconds(20));
    }
    const int fd = ::open(m_pfad.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return;
    if (tokenDurch(fd) == m_token)
        markiereAufgegeben(fd);
    ::close(fd);
}

// --- identifiers -----------------------------------------------------------------------------

platform::Result<Reservierung> reserviereID(const fs::path& ordner, std::string id,
                                            const std::function<std::string(const std::string&)>& naechste,
                                            const std::function<SperrRuns(const std::string&)>& runs, int versuche,
                                            const SperrZeiten& zeiten, const SperrOps& ops)
{
    std::error_code ec;
    fs::create_directories(ordner, ec);
    for (int i = 0; i < versuche; ++i) {
        if (id.empty() || id == "." || id == ".." || id.find('/') != std::string::npos)
            return platform::makeError(EINVAL, "identifier is no plain file name", id);
        auto r = Sperrdatei::reservieren(ordner / id, runs(id), zeiten, ops);
        if (r)
            return Reservierung{id, std::move(r.value())};
        if (r.error().code != EEXIST)
            return r.error();
        id = naechste(id);
    }
    return platform::makeError(EEXIST, "no free identifier", ordner.string());
}

std::string naechsteSekunde(std::string_view zeitstempel)
{
    std::tm tm{};
    const std::string text(zeitstempel);
    const bool stempel = text.size() == 12 && std::all_of(text.begin(), text.end(), ::isdigit) &&
                         ::strptime(text.c_str(), "%y%m%d%H%M%S", &tm) != nullptr;
    if (!stempel)
        return GetTimestampCompact();
    // Counted on the stamp itself, not on local time, so a change of daylight saving time can
    // neither repeat nor skip a stamp.
    const std::time_t spaeter = ::timegm(&tm) + 1;
    std::tm danach{};
    ::gmtime_r(&spaeter, &danach);
    char puffer[16];
    std::strftime(puffer, sizeof puffer, "%y%m%d%H%M%S", &danach);
    return puffer;
}

void sperrTestHalt(std::string_view punkt)
{
    if (!testLauf())
        return;
    const char* halt = std::getenv("LOR_TEST_SPERRE_HALT");
    if (halt && punkt == halt)
        ::raise(SIGSTOP);
}

} // namespace common
