#include "common/lock_line.h"
#include "common/sperrdatei.h"
#include "platform/core/atomic_file.h"
#include "platform/core/files.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <poll.h>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace common {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Umgebung = std::vector<std::pair<std::string, std::string>>;

// A helper process (sperre_helfer) with its standard output.
class Helfer {
public:
    Helfer(const std::vector<std::string>& args, const Umgebung& umgebung = {})
    {
        // Everything the child needs is built before fork: a test process may run threads.
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            const std::string eintrag = *e;
            const std::string name = eintrag.substr(0, eintrag.find('='));
            if (std::none_of(umgebung.begin(), umgebung.end(), [&](const auto& u) { return u.first == name; }))
                env.push_back(eintrag);
        }
        for (const auto& [name, wert] : umgebung)
            env.push_back(name + "=" + wert);
        std::vector<std::string> alle{LOR_SPERRE_HELFER};
        alle.insert(alle.end(), args.begin(), args.end());
        std::vector<char*> argv, envp;
        for (std::string& a : alle)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        for (std::string& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        int rohr[2];
        if (::pipe2(rohr, O_CLOEXEC) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::dup2(rohr[1], 1);
            ::execve(argv[0], argv.data(), envp.data());
            ::_exit(127);
        }
        ::close(rohr[1]);
        m_out = rohr[0];
    }
    ~Helfer()
    {
        if (m_pid > 0 && !m_beendet) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        if (m_out >= 0)
            ::close(m_out);
    }
    pid_t pid() const { return m_pid; }

    // The next line of output, or nothing when none came in time.
    std::optional<std::string> zeile(std::chrono::milliseconds frist = 20s)
    {
        const auto ende = std::chrono::steady_clock::now() + frist;
        for (;;) {
            const std::size_t nl = m_puffer.find('\n');
            if (nl != std::string::npos) {
                std::string z = m_puffer.substr(0, nl);
                m_puffer.erase(0, nl + 1);
                return z;
            }
            const auto rest =
                std::chrono::duration_cast<std::chrono::milliseconds>(ende - std::chrono::steady_clock::now());
            if (rest.count() <= 0 || !lies(int(rest.count())))
                return std::nullopt;
        }
    }
    // Every line until the process ends, and its exit status.
    std::vector<std::string> alleZeilen(int* status = nullptr)
    {
        std::vector<std::string> zeilen;
        while (auto z = zeile(60s))
            zeilen.push_back(*z);
        int s = 0;
        ::waitpid(m_pid, &s, 0);
        m_beendet = true;
        if (status)
            *status = s;
        return zeilen;
    }
    void toeten()
    {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
        m_beendet = true;
        while (lies(0)) {
        }
    }
    // Waits until the process has stopped itself.
    bool angehalten()
    {
        int s = 0;
        return ::waitpid(m_pid, &s, WUNTRACED) == m_pid && WIFSTOPPED(s);
    }

private:
    bool lies(int millis)
    {
        pollfd p{m_out, POLLIN, 0};
        if (::poll(&p, 1, millis) <= 0)
            return false;
        char puffer[4096];
        const ssize_t n = ::read(m_out, puffer, sizeof puffer);
        if (n <= 0)
            return false;
        m_puffer.append(puffer, std::size_t(n));
        return true;
    }

    pid_t m_pid = -1;
    int m_out = -1;
    std::string m_puffer;
    bool m_beendet = false;
};

class SperrdateiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::random_device rd;
        m_dir = fs::temp_directory_path() / ("sperrdatei_" + std::to_string(rd()) + std::to_string(rd()));
        fs::create_directories(m_dir);
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }
    fs::path pfad(const std::string& name) const { return m_dir / name; }
    std::string lies(const std::string& name) const { return platform::readBinaryFile(pfad(name)).valueOr(""); }
    // A lock line as a holder on another machine writes it.
    void fremdeSperre(const std::string& name, const std::string& token = "fremd")
    {
        ASSERT_TRUE(platform::writeBinaryFile(pfad(name), buildLockLine({{"computer", "PC7"},
                                                                         {"user", "anna"},
                                                                         {"maschine", "andere-maschine"},
                                                                         {"boot", "b"},
                                                                         {"pid", "4711"},
                                                                         {"start", "99"},
                                                                         {"token", token}})));
    }
    // Ages the lock's modification time, as minutes without a touch would.
    void altern(const std::string& name, std::chrono::seconds alter)
    {
        const auto t = std::chrono::system_clock::now() - alter;
        const auto s = std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
        timespec zeiten[2] = {{s, 0}, {s, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, pfad(name).c_str(), zeiten, 0), 0);
    }

    fs::path m_dir;
};

SperrZeiten kurz(std::chrono::milliseconds verfall, std::chrono::milliseconds warten)
{
    SperrZeiten z;
    z.verfall = verfall;
    z.warten = warten;
    z.beruehren = std::chrono::milliseconds(100);
    return z;
}

// Another process on this machine, for the test run's variables.
Umgebung testLauf(Umgebung mehr = {})
{
    mehr.emplace_back("LOR_TEST_DRIVER", "1");
    return mehr;
}

// Counters that take the lock back to back: a waiter polls and may find it taken many times in a
// row on a busy machine, so these wait longer than a change does. What they check is that no
// acknowledged count is lost, not how long a wait lasts.
Umgebung zaehlerLauf()
{
    return testLauf({{"LOR_TEST_SPERRE_WARTEN_MS", "120000"}});
}

TEST_F(SperrdateiTest, ManyProcessesCountingUnderTheLockLoseNothing)
{
    constexpr int kProzesse = 4;
    constexpr int kJe = 25;
    std::vector<std::unique_ptr<Helfer>> helfer;
    for (int i = 0; i < kProzesse; ++i)
        helfer.push_back(
            std::make_unique<Helfer>(std::vector<std::string>{"zaehlen", pfad("z.sperre").string(),
                                                              pfad("zaehler").string(), std::to_string(kJe)},
                                     zaehlerLauf()));
    std::set<long> bestaetigt;
    for (auto& h : helfer) {
        int status = 0;
        for (const std::string& z : h->alleZeilen(&status)) {
            ASSERT_EQ(z.rfind("ok ", 0), 0u) << z;
            EXPECT_TRUE(bestaetigt.insert(std::stol(z.substr(3))).second) << z;
        }
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(lies("zaehler"), std::to_string(kProzesse * kJe));
    EXPECT_EQ(bestaetigt.size(), std::size_t(kProzesse * kJe));
    EXPECT_FALSE(fs::exists(pfad("z.sperre")));
}

TEST_F(SperrdateiTest, KilledHolderOfThisMachineIsTakenOverAndNoAcknowledgedCountIsLost)
{
    Helfer halter({"halten", pfad("z.sperre").string()});
    ASSERT_EQ(halter.zeile(), "gehalten");
    halter.toeten();
    // Its process is gone: the lock is stale at once, well within the wait.
    auto s = Sperrdatei::nehmen(pfad("z.sperre"), {}, kurz(10min, 10s));
    ASSERT_TRUE(s.ok()) << s.error().message;
    s.value().freigeben();

    // Counters killed in the middle of their work: every write they acknowledged is there.
    std::vector<std::unique_ptr<Helfer>> helfer;
    for (int i = 0; i < 3; ++i)
        helfer.push_back(std::make_unique<Helfer>(
            std::vector<std::string>{"zaehlen", pfad("z.sperre").string(), pfad("zaehler").string(), "30"},
            zaehlerLauf()));
    int bestaetigt = 0;
    for (int i = 0; i < 5; ++i)
        if (auto z = helfer[0]->zeile(); z && z->rfind("ok ", 0) == 0)
            ++bestaetigt;
    helfer[0]->toeten();
    // What it acknowledged before it died, beyond the lines read so far, counts as well.
    while (auto z = helfer[0]->zeile(std::chrono::milliseconds(0)))
        if (z->rfind("ok ", 0) == 0)
            ++bestaetigt;
    // A write refused because the lock looked lost ("weg": a taker had the file moved away for a
    // moment to look at it) wrote nothing and acknowledged nothing; any other line is a fault.
    for (std::size_t i = 1; i < helfer.size(); ++i)
        for (const std::string& z : helfer[i]->alleZeilen()) {
            if (z == "weg")
                continue;
            EXPECT_EQ(z.rfind("ok ", 0), 0u) << z;
            ++bestaetigt;
        }
    const int zaehler = std::stoi(lies("zaehler"));
    // The killed one may have written one count that it could not acknowledge any more.
    EXPECT_GE(zaehler, bestaetigt);
    EXPECT_LE(zaehler, bestaetigt + 1);
}

// Two takers find a killed holder's lock at once. The first removes it and makes its own; the
// second, still about to move away the lock it judged stale, moves away the new one instead,
// sees another token and puts it back. Meanwhile the new lock's maker, still running, has let it
// go: it gave it up, or its read-back found nothing and it pauses before its next try. The lock
// put back stands for nobody: every taker, of this machine and of another, takes it at once.
TEST_F(SperrdateiTest, LockPutBackByATakerAfterItsMakerLetItGoStandsForNobody)
{
    const auto wegstellen = [&] { fs::rename(pfad("z.sperre"), pfad("angesehen")); };
    const auto zurueckstellen = [&] {
        ASSERT_EQ(::link(pfad("angesehen").c_str(), pfad("z.sperre").c_str()), 0);
        fs::remove(pfad("angesehen"));
    };
    SperrKennung andere = SperrKennung::dieserProzess();
    andere.maschine = "andere-maschine";
    andere.computer = "ANDERER";
    SperrOps vonAnderer;
    vonAnderer.kennung = &andere;

    for (const SperrOps& ops : {SperrOps{}, vonAnderer}) {
        const char* wer = ops.kennung ? "another machine" : "this machine";
        auto gehalten = Sperrdatei::nehmen(pfad("z.sperre"), {}, kurz(10min, 1s));
        ASSERT_TRUE(gehalten.ok()) << gehalten.error().message;
        wegstellen();
        gehalten.value().freigeben();
        zurueckstellen();
        ASSERT_EQ(leseSperre(pfad("z.sperre")).token(), gehalten.value().token());
        if (!ops.kennung) {
            EXPECT_FALSE(sperreStehtNoch(pfad("z.sperre"), kurz(10min, 1s)));
        }
        auto s = Sperrdatei::nehmen(pfad("z.sperre"), {}, kurz(10min, 1s), nullptr, ops);
        ASSERT_TRUE(s.ok()) << wer << ": " << s.error().message;
        s.value().freigeben();
        EXPECT_TRUE(fs::is_empty(m_dir)) << wer;
    }

    // Moved away between its create and its read-back, put back while it pauses: its own next
    // try takes it, and nobody else sees it standing meanwhile.
    int versuch = 0;
    bool stand = true;
    SperrOps ops;
    ops.erzeuge = [&](const char* p, int flags, unsigned mode) {
        if (++versuch == 2) {
            zurueckstellen();
            stand = sperreStehtNoch(pfad("z.sperre"), kurz(10min, 1s));
        }
        const int fd = ::open(p, flags, mode);
        if (versuch == 1)
            wegstellen();
        return fd;
    };
    auto s = Sperrdatei::nehmen(pfad("z.sperre"), {}, kurz(10min, 1s), nullptr, ops);
    ASSERT_TRUE(s.ok()) << s.error().message;
    EXPECT_FALSE(stand);
    EXPECT_EQ(leseSperre(pfad("z.sperre")).token(), s.value().token());
}

// A lock whose line cannot be written is given up: its maker removes it only while it is still
// the file under the name, never another lock that stands there after a taker moved it away.
TEST_F(SperrdateiTest, LockThatCannotBeWrittenRemovesNoOtherLock)
{
    SperrOps ops;
    ops.erzeuge = [&](const char* p, int flags, unsigned mode) {
        // Read-only: its line cannot be written.
        const int fd = ::open(p, (flags & ~O_RDWR) | O_RDONLY, mode);
        fs::rename(pfad("z.sperre"), pfad("angesehen"));
        fremdeSperre("z.sperre");
        return fd;
    };
    auto s = Sperrdatei::nehmen(pfad("z.sperre"), {}, kurz(10min, 1s), nullptr, ops);
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(leseSperre(pfad("z.sperre")).token(), "fremd");
    // Its own file, should it come back under the name, stands for nobody.
    struct stat st {};
    ASSERT_EQ(::stat(pfad("angesehen").c_str(), &st), 0);
    EXPECT_EQ(st.st_mtim.tv_sec, 0);

    // Without a taker in between the file it made is gone.
    fs::remove(pfad("angesehen"));
    fs::remove(pfad("z.sperre"));
    ops.erzeuge = [](const char* p, int flags, unsigned mode) { return ::open(p, (flags & ~O_RDWR) | O_RDONLY, mode); };
    EXPECT_FALSE(Sperrdatei::nehmen(pfad("z.sperre"), {}, kurz(10min, 1s), nullptr, ops).ok());
    EXPECT_TRUE(fs::is_empty(m_dir));
}

TEST_F(SperrdateiTest, LockOfAnotherMachineIsNotTakenBeforeTheStaleBound)
{
    fremdeSperre("m.sperre");
    SperrInhaber inhaber;
    auto s = Sperrdatei::nehmen(pfad("m.sperre"), {}, kurz(60s, 400ms), &inhaber);
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.error().code, EBUSY);
    EXPECT_EQ(inhaber.computer(), "PC7");
    EXPECT_EQ(inhaber.token(), "fremd");
    // Untouched for longer than the bound, on the folder's own clock: taken over.
    altern("m.sperre", 61s);
    s = Sperrdatei::nehmen(pfad("m.sperre"), {}, kurz(60s, 400ms));
    ASSERT_TRUE(s.ok()) << s.error().message;
    EXPECT_EQ(leseSperre(pfad("m.sperre")).token(), s.value().token());
    // Nothing left behind: neither the lock taken over nor the clock probe.
    s.value().freigeben();
    EXPECT_TRUE(fs::is_empty(m_dir));
}

TEST_F(SperrdateiTest, LockWithoutCompleteLineCountsByItsAgeAlone)
{
    // Its creator ended between the create and the write: stale after a short bound, well
    // within one wait, not after the bound of a lock whose holder may still work.
    ASSERT_TRUE(platform::writeBinaryFile(pfad("leer.sperre"), ""));
    EXPECT_FALSE(Sperrdatei::nehmen(pfad("leer.sperre"), {}, kurz(60s, 200ms)).ok());
    altern("leer.sperre", 3s);
    EXPECT_TRUE(Sperrdatei::nehmen(pfad("leer.sperre"), {}, kurz(60s, 200ms)).ok());
    // An empty lock that is only now turning old is waited for and then taken.
    ASSERT_TRUE(platform::writeBinaryFile(pfad("leer2.sperre"), ""));
    EXPECT_TRUE(Sperrdatei::nehmen(pfad("leer2.sperre"), {}, kurz(60s, 10s)).ok());
    // A complete line of another machine is not taken this early.
    fremdeSperre("halb.sperre");
    altern("halb.sperre", 3s);
    EXPECT_FALSE(Sperrdatei::nehmen(pfad("halb.sperre"), {}, kurz(60s, 200ms)).ok());
}

// Another taker has just created the lock and writes its line a moment later: a refusal still
// names it (the message tells the user which workstation works with the data).
TEST_F(SperrdateiTest, LockCreatedThisMomentIsReadWithItsLine)
{
    const int fd = ::open(pfad("neu.sperre").c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    ASSERT_GE(fd, 0);
    const std::string zeile = buildLockLine({{"computer", "PC7"}, {"user", "anna"}, {"token", "fremd"}});
    std::thread schreiber([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        EXPECT_EQ(::write(fd, zeile.data(), zeile.size()), ssize_t(zeile.size()));
    });
    SperrInhaber inhaber;
    const auto s = Sperrdatei::versuchen(pfad("neu.sperre"), {}, kurz(60s, 0ms), &inhaber);
    schreiber.join();
    ::close(fd);
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(inhaber.computer(), "PC7");
    EXPECT_EQ(inhaber.user(), "anna");
}

TEST_F(SperrdateiTest, LockOfThisMachineFromAnEarlierBootIsStaleAtOnce)
{
    const SperrKennung& ich = SperrKennung::dieserProzess();
    ASSERT_TRUE(platform::writeBinaryFile(pfad("b.sperre"), buildLockLine({{"computer", ich.computer},
                                                                           {"maschine", ich.maschine},
                                                                           {"boot", "frueherer-start"},
                                                                           {"pidns", ich.pidNs},
                                                                           {"pid", std::to_string(ich.pid)},
                                                                           {"start", std::to_string(ich.start)},
                                                                           {"token", "alt"}})));
    EXPECT_TRUE(Sperrdatei::nehmen(pfad("b.sperre"), {}, kurz(10min, 100ms)).ok());
}

TEST_F(SperrdateiTest, TouchedLockStaysAliveAndAStoppedHolderLosesIt)
{
    // A holder that counts as another machine touches its lock every 100 ms.
    Helfer halter({"halten", pfad("t.sperre").string()},
                  testLauf({{"LOR_TEST_COMPUTERNAME", "ANDERER"}, {"LOR_TEST_SPERRE_BERUEHREN_MS", "100"}}));
    ASSERT_EQ(halter.zeile(), "gehalten");
    EXPECT_FALSE(Sperrdatei::nehmen(pfad("t.sperre"), {}, kurz(800ms, 2s)).ok());
    ::kill(halter.pid(), SIGSTOP);
    ASSERT_TRUE(halter.angehalten());
    EXPECT_TRUE(Sperrdatei::nehmen(pfad("t.sperre"), {}, kurz(800ms, 5s)).ok());
}

TEST_F(SperrdateiTest, LocksHeldAtOnceAreEachTouchedAndAReleasedOneNoMore)
{
    // Aged first, so a touch shows as a modification time younger than a minute.
    const auto jung = [&](const std::string& name) {
        struct stat st {};
        return ::stat(pfad(name).c_str(), &st) == 0 &&
               std::chrono::system_clock::now() - std::chrono::system_clock::from_time_t(st.st_mtime) < 60s;
    };
    const auto wartenBis = [&](const auto& bedingung) {
        for (auto bis = std::chrono::steady_clock::now() + 10s; std::chrono::steady_clock::now() < bis;
             std::this_thread::sleep_for(20ms))
            if (bedingung())
                return true;
        return false;
    };
    SperrZeiten zeiten = kurz(10min, 100ms);
    zeiten.beruehren = 50ms;
    auto a = Sperrdatei::nehmen(pfad("a.sperre"), {}, zeiten);
    auto b = Sperrdatei::nehmen(pfad("b.sperre"), {}, zeiten);
    ASSERT_TRUE(a.ok() && b.ok());
    altern("a.sperre", 10min);
    altern("b.sperre", 10min);
    EXPECT_TRUE(wartenBis([&] { return jung("a.sperre") && jung("b.sperre"); }));

    // The released lock's descriptor is closed and its file gone; the other is still touched.
    a.value().freigeben();
    EXPECT_FALSE(fs::exists(pfad("a.sperre")));
    altern("b.sperre", 10min);
    EXPECT_TRUE(wartenBis([&] { return jung("b.sperre"); }));
}

TEST_F(SperrdateiTest, HolderStoppedBeforeItsLastCheckWritesNothingWhenItResumes)
{
    ASSERT_TRUE(platform::writeBinaryFile(pfad("daten"), "alt"));
    Helfer halter({"schreiben", pfad("d.sperre").string(), pfad("daten").string(), "vom angehaltenen"},
                  testLauf({{"LOR_TEST_COMPUTERNAME", "ANDERER"},
                            {"LOR_TEST_SPERRE_BERUEHREN_MS", "100"},
                            {"LOR_TEST_SPERRE_HALT", "vor_pruefung"}}));
    ASSERT_EQ(halter.zeile(), "gehalten");
    ASSERT_TRUE(halter.angehalten());
    // Past the bound another workstation takes the lock and writes.
    auto s = Sperrdatei::nehmen(pfad("d.sperre"), {}, kurz(800ms, 5s));
    ASSERT_TRUE(s.ok()) << s.error().message;
    ASSERT_TRUE(platform::writeFileAtomic(pfad("daten"), "vom neuen Halter"));
    s.value().freigeben();
    ::kill(halter.pid(), SIGCONT);
    int status = 0;
    EXPECT_EQ(halter.alleZeilen(&status), std::vector<std::string>{"weg"});
    EXPECT_EQ(lies("daten"), "vom neuen Halter");
    for (const auto& e : fs::directory_iterator(m_dir))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
}

TEST_F(SperrdateiTest, CreateThatIsNotExclusiveIsCaughtByTheToken)
{
    // On a share without an atomic exclusive create a second taker "creates" the file too.
    SperrOps nichtExklusiv;
    nichtExklusiv.erzeuge = [](const char* p, int flags, unsigned mode) { return ::open(p, flags & ~O_EXCL, mode); };

    // After the first one holds it: its last check before writing fails.
    auto a = Sperrdatei::nehmen(pfad("x.sperre"), {}, kurz(10min, 1s));
    ASSERT_TRUE(a.ok());
    auto b = Sperrdatei::nehmen(pfad("x.sperre"), {}, kurz(10min, 1s), nullptr, nichtExklusiv);
    ASSERT_TRUE(b.ok());
    EXPECT_FALSE(a.value().istNochUnsere());
    EXPECT_TRUE(b.value().istNochUnsere());
    a.value().freigeben(); // and it does not remove the other's lock
    EXPECT_EQ(leseSperre(pfad("x.sperre")).token(), b.value().token());
    b.value().freigeben();
    EXPECT_FALSE(fs::exists(pfad("x.sperre")));

    // Both between create and read-back: the one whose line is not in the file gives up.
    std::optional<platform::Result<Sperrdatei>> zweiter;
    SperrOps mitZweitem;
    mitZweitem.erzeuge = [&](const char* p, int flags, unsigned mode) {
        const int fd = ::open(p, flags & ~O_EXCL, mode);
        zweiter.emplace(Sperrdatei::nehmen(pfad("y.sperre"), {}, kurz(10min, 300ms), nullptr, nichtExklusiv));
        return fd;
    };
    auto erster = Sperrdatei::nehmen(pfad("y.sperre"), {}, kurz(10min, 300ms), nullptr, mitZweitem);
    ASSERT_TRUE(zweiter.has_value());
    ASSERT_TRUE(erster.ok());
    const bool ersterHaelt = erster.value().istNochUnsere();
    const bool zweiterHaelt = zweiter->ok() && zweiter->value().istNochUnsere();
    EXPECT_NE(ersterHaelt, zweiterHaelt);

    // An identifier reserved by another creator at the same moment counts as taken: the
    // reservation moves on to the next name, as after a create that failed.
    SperrOps reserviertDazwischen;
    reserviertDazwischen.erzeuge = [&](const char* p, int flags, unsigned mode) {
        const int fd = ::open(p, flags & ~O_EXCL, mode);
        if (std::string_view(p).ends_with("240101120000")) {
            EXPECT_TRUE(Sperrdatei::reservieren(p, {}, kurz(10min, 300ms), nichtExklusiv).ok());
        }
        return fd;
    };
    auto r = reserviereID(
        m_dir, "240101120000", naechsteSekunde, [](const std::string&) { return SperrRuns{}; }, 5, kurz(10min, 300ms),
        reserviertDazwischen);
    ASSERT_TRUE(r.ok()) << r.error().message;
    EXPECT_EQ(r.value().id, "240101120001");
}

// A lock whose holder has gone but that cannot be moved away (here its moved-away name would be
// too long; in use, a lock folder where this user may not remove files) keeps its name like a
// held one: a taker that tries once is refused at once and one that waits when its wait ends,
// never retrying for ever. Each taker runs in a child that an alarm ends should it hang.
TEST_F(SperrdateiTest, StaleLockThatCannotBeMovedAwayEndsTheAttempt)
{
    const std::string name = std::string(240, 'x') + ".sperre";
    fremdeSperre("kurz");
    fs::rename(pfad("kurz"), pfad(name));
    altern(name, 120s);
    for (const bool warten : {false, true}) {
        const pid_t kind = ::fork();
        ASSERT_GE(kind, 0);
        if (kind == 0) {
            ::alarm(10);
            const auto s = warten ? Sperrdatei::nehmen(pfad(name), {}, kurz(60s, 500ms))
                                  : Sperrdatei::versuchen(pfad(name), {}, kurz(60s, 500ms));
            ::_exit(s.ok() ? 1 : s.error().code == EBUSY ? 0 : 2);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(kind, &status, 0), kind);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "waiting " << warten << ", status " << status;
    }
    EXPECT_EQ(leseSperre(pfad(name)).token(), "fremd");
}

TEST_F(SperrdateiTest, ReleaseRemovesOnlyTheOwnLock)
{
    auto a = Sperrdatei::nehmen(pfad("r.sperre"), {{"ID", "1"}}, kurz(10min, 1s));
    ASSERT_TRUE(a.ok());
    // Taken over meanwhile by a workstation that thought this holder gone.
    fremdeSperre("neu");
    fs::rename(pfad("neu"), pfad("r.sperre"));
    a.value().freigeben();
    EXPECT_EQ(leseSperre(pfad("r.sperre")).token(), "fremd");
    // Rewriting through the descriptor keeps the token and never leaves the file empty.
    fs::remove(pfad("r.sperre"));
    auto b = Sperrdatei::nehmen(pfad("r.sperre"), {{"ID", "1"}, {"protID", "ein langer Text"}}, kurz(10min, 1s));
    ASSERT_TRUE(b.ok());
    ASSERT_TRUE(b.value().setzeRuns({{"ID", "1"}, {"protID", "kurz"}}).ok());
    const SperrInhaber inhaber = leseSperre(pfad("r.sperre"));
    EXPECT_EQ(inhaber.wert("protID"), "kurz");
    EXPECT_EQ(inhaber.token(), b.value().token());
    EXPECT_EQ(lies("r.sperre").rfind("[ID=1][protID=kurz][computer=", 0), 0u) << lies("r.sperre");
}

TEST_F(SperrdateiTest, ReservedIdentifiersMoveToTheNextFreeSecond)
{
    fremdeSperre("240101120000");
    ASSERT_TRUE(platform::writeBinaryFile(pfad("240101120001"), ""));
    auto r = reserviereID(m_dir, "240101120000", naechsteSekunde, [](const std::string& id) {
        return SperrRuns{{"ID", id}};
    });
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.value().id, "240101120002");
    EXPECT_EQ(leseSperre(pfad("240101120002")).wert("ID"), "240101120002");
    EXPECT_EQ(reserviereID(m_dir, "../x", naechsteSekunde, [](const std::string&) { return SperrRuns{}; }).error().code,
              EINVAL);

    struct Fall {
        const char* stempel;
        const char* danach;
    };
    for (const Fall& f : {Fall{"240101120000", "240101120001"}, Fall{"240131235959", "240201000000"},
                          Fall{"240228235959", "240229000000"}, Fall{"231231235959", "240101000000"},
                          Fall{"240331015959", "240331020000"}}) // the night of the clock change
        EXPECT_EQ(naechsteSekunde(f.stempel), f.danach) << f.stempel;
    EXPECT_EQ(naechsteSekunde("kein Stempel").size(), 12u);
}

} // namespace
} // namespace common
