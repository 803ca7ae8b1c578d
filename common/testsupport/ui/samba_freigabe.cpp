/*
 * Runs a private smbd on a free loopback port and mounts its one share twice through smbnetfs,
 * with all files below m_wurzel. The constructor checks the machine, makes the folders, starts the
 * watcher and the server, then mounts workstations 0 and 1. A step that fails leaves its text in
 * m_fehler and ends the set-up without an exception, so the destructor still runs. The port chosen
 * in starteServer is part of the path that zugang gives, so the server must be up before a mount.
 * raeumeAuf stops the watcher, then takes down mounts, server and folder in this order.
 */
#include "common/testsupport/ui/samba_freigabe.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <netinet/in.h>
#include <random>
#include <sstream>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace testsupport {

namespace {

using namespace std::chrono_literals;

// A program of the server or client packages; also where root's PATH is not set, as under a
// test runner that cleans the environment.
std::string programmPfad(const char* name)
{
    // PATH is searched first, so a program found there wins over the fixed folders. The result is
    // empty when no folder has the program, which sambaFehlt relies on.
    QStringList orte = QString::fromLocal8Bit(qgetenv("PATH")).split(':', Qt::SkipEmptyParts);
    orte << "/usr/sbin"
         << "/sbin"
         << "/usr/bin"
         << "/bin";
    return QStandardPaths::findExecutable(name, orte).toStdString();
}

// The status is the exit code, or -1 when the program did not start, did not end in time or
// crashed; ausgabe then holds a message or what the program printed.
struct Lauf {
    int status = -1;
    std::string ausgabe;
};

Lauf fuehreAus(const std::string& programm, const QStringList& argumente, const QProcessEnvironment& umgebung,
               const std::string& eingabe = {})
{
    QProcess p;
    p.setProcessEnvironment(umgebung);
    // Error output joins the normal output, so the failure texts built from ausgabe show both.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QString::fromStdString(programm), argumente);
    Lauf lauf;
    if (!p.waitForStarted(10000))
        return {-1, programm + " startet nicht"};
    if (!eingabe.empty())
        p.write(eingabe.data(), qint64(eingabe.size()));
    // Closing the channel gives the program an end of input, so one that reads to the end does not
    // wait for more.
    p.closeWriteChannel();
    if (!p.waitForFinished(30000)) {
        p.kill();
        // The killed process is waited for, so that it has ended before the QProcess object goes.
        p.waitForFinished(5000);
        return {-1, programm + " endet nicht"};
    }
    lauf.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    lauf.ausgabe = p.readAll().toStdString();
    return lauf;
}

bool schreibe(const fs::path& datei, const std::string& text,
              fs::perms rechte = fs::perms::owner_read | fs::perms::owner_write)
{
    {
        // The inner block closes the file before its permissions change. A file that could not be
        // opened also fails at the flush, because the stream keeps its error state.
        std::ofstream out(datei, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush())
            return false;
    }
    std::error_code ec;
    fs::permissions(datei, rechte, ec);
    return !ec;
}

// A port of the loopback address that nobody listens on now.
int freierPort()
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0)
        return 0;
    sockaddr_in a{};
    // The port stays 0 in the zeroed address, which lets the kernel pick a free one at bind;
    // getsockname then tells which. A failure gives 0.
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t laenge = sizeof a;
    int port = 0;
    if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &laenge) == 0)
        port = ntohs(a.sin_port);
    ::close(s);
    return port;
}

bool nimmtVerbindungAn(int port)
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0)
        return false;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(std::uint16_t(port));
    // A completed TCP connect is enough; nothing is sent, and the connection is closed at once.
    const bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(s);
    return ok;
}

// Signal 0 only checks that the process can be signalled. The test for pid > 0 matters because
// kill takes 0 as the caller's whole process group.
bool lebt(pid_t pid)
{
    return pid > 0 && ::kill(pid, 0) == 0;
}

bool warte(const std::function<bool()>& bedingung, std::chrono::milliseconds frist)
{
    // The steady clock keeps the limit independent of changes to the system time. The condition is
    // tested before the time, so one that already holds succeeds even with no time left; with 5 s
    // and pauses of 20 ms it is tested about 250 times at most.
    const auto ende = std::chrono::steady_clock::now() + frist;
    while (!bedingung()) {
        if (std::chrono::steady_clock::now() > ende)
            return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

// Whether a file system is mounted at the folder (it lies on another device than its parent).
bool istGemountet(const fs::path& ordner)
{
    struct stat hier {};
    struct stat oben {};
    // Both folders must be readable by stat; a missing one counts as not mounted.
    return ::stat(ordner.c_str(), &hier) == 0 && ::stat(ordner.parent_path().c_str(), &oben) == 0 &&
           hier.st_dev != oben.st_dev;
}

// A file that cannot be opened gives an empty string, which atoi turns into 0, the value that
// stands for "no process" in the pid members.
std::string lies(const fs::path& datei)
{
    std::ifstream in(datei, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Used both for the server's user in starteServer and for the clients' login in mounte, which must
// agree.
constexpr const char* kPasswort = "lor-test";

} // namespace

std::string sambaFehlt()
{
    if (::geteuid() != 0)
        return "the Samba share needs root (a server of its own and FUSE mounts)";
    if (!fs::exists("/dev/fuse"))
        return "the Samba share needs /dev/fuse";
    // The first program not found ends the search, so the message names one package at a time.
    for (const auto& [programm, paket] :
         {std::pair{"smbd", "samba"}, std::pair{"smbpasswd", "samba-common-bin"}, std::pair{"smbnetfs", "smbnetfs"}})
        if (programmPfad(programm).empty())
            return std::string("the Samba share needs ") + programm + " (Debian package " + paket + ")";
    return {};
}

SambaFreigabe::SambaFreigabe(fs::path wurzel, std::set<int> ohneZwischenspeicher,
                             std::map<int, Umgebung> clientUmgebung)
    : m_wurzel(std::move(wurzel)), m_ohneZwischenspeicher(std::move(ohneZwischenspeicher)),
      m_clientUmgebung(std::move(clientUmgebung))
{
    // Nothing has been started yet: both pids are 0 and m_mounts is empty, so the later clean-up
    // has no process to stop and nothing to unmount.
    if (const std::string fehlt = sambaFehlt(); !fehlt.empty()) {
        m_fehler = fehlt;
        return;
    }
    std::error_code ec;
    for (const char* ordner :
         {"smb/private", "smb/lock", "smb/state", "smb/cache", "smb/pid", "smb/log", "smb/ncalrpc", "share"})
        fs::create_directories(m_wurzel / ordner, ec);
    if (ec) {
        m_fehler = "cannot create " + m_wurzel.string() + ": " + ec.message();
        return;
    }
    // The share is the laboratory's folder: every workstation writes into it.
    fs::permissions(m_wurzel / "share", fs::perms::all, ec);

    // Whatever becomes of this process (a failed assertion, a time bound that kills it), a
    // watcher of its own session cleans up once it has gone: the programs started from below the
    // root, both mounts, the server and the folder.
    const std::string r = m_wurzel.string();
    // The shell writes its own pid, since setsid may fork and the pid of the started process would
    // then be another. kill -0 fails once the test process has gone, so the cleaning begins about
    // a second later at most. Programs are recognised by their /proc exe link pointing below the
    // root; smbd lies elsewhere and is therefore ended through its pid file. umount -l detaches
    // mounts that are still busy.
    const std::string skript = "echo $$ > '" + r + "/waechter.pid'; while kill -0 " + std::to_string(::getpid()) +
                               " 2>/dev/null; do sleep 1; done; "
                               "for p in /proc/[0-9]*; do case \"$(readlink $p/exe)\" in '" +
                               r +
                               "'/*) kill -9 ${p#/proc/};; esac; done; sleep 0.5; "
                               "for m in '" +
                               r + "'/ws*/mnt; do umount -l \"$m\"; done; kill $(cat '" + r +
                               "/smb/pid/smbd.pid') 2>/dev/null; sleep 1; rm -rf '" + r + "'";
    qint64 waechter = 0;
    if (!QProcess::startDetached("setsid", {"sh", "-c", QString::fromStdString(skript)}, QString(), &waechter)) {
        m_fehler = "the cleaning watcher does not start";
        return;
    }
    warte([&] { return fs::exists(m_wurzel / "waechter.pid"); }, 5s);
    m_waechter = pid_t(std::atoi(lies(m_wurzel / "waechter.pid").c_str()));

    if (!starteServer())
        return;
    // The first mount that fails ends the set-up; a mount already entered in m_mounts is left to
    // the destructor.
    for (int platz = 0; platz < 2; ++platz)
        if (!mounte(platz))
            return;
}

SambaFreigabe::~SambaFreigabe()
{
    raeumeAuf();
}

fs::path SambaFreigabe::zugang(int platz) const
{
    return m_wurzel / ("ws" + std::to_string(platz)) / "mnt" / ("127.0.0.1:" + std::to_string(m_port)) / "daten";
}

bool SambaFreigabe::starteServer()
{
    const fs::path smb = m_wurzel / "smb";
    const QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    // A port taken between the look and the server's bind is tried again with another.
    for (int versuch = 0; versuch < 3; ++versuch) {
        m_port = freierPort();
        const std::string s = smb.string();
        // The configuration is written anew in each round because the port is part of it. The
        // directories, log and password database all lie below the root, apart from those of a
        // Samba installed on the machine.
        const std::string konfiguration =
            "[global]\n"
            "interfaces = 127.0.0.1/8\n"
            "bind interfaces only = yes\n"
            "smb ports = " +
            std::to_string(m_port) + "\nprivate dir = " + s + "/private\nlock directory = " + s +
            "/lock\nstate directory = " + s + "/state\ncache directory = " + s + "/cache\npid directory = " + s +
            "/pid\nncalrpc dir = " + s + "/ncalrpc\nlog file = " + s + "/log/smbd.log\npassdb backend = tdbsam:" + s +
            "/private/passdb.tdb\n"
            "server role = standalone server\n"
            "map to guest = never\n"
            "disable netbios = yes\n"
            "load printers = no\n"
            "printing = bsd\n"
            "printcap name = /dev/null\n"
            "disable spoolss = yes\n"
            "server min protocol = SMB2_10\n"
            "\n[daten]\n"
            "path = " +
            (m_wurzel / "share").string() +
            "\nread only = no\n"
            "create mask = 0666\n"
            "directory mask = 0777\n";
        if (!schreibe(smb / "smb.conf", konfiguration, fs::perms::owner_read | fs::perms::owner_write)) {
            m_fehler = "cannot write smb.conf";
            return false;
        }
        // The user is added once: the password database stays in the private folder, and later
        // rounds change only the port. With -s smbpasswd reads the password from standard input,
        // where it is expected twice.
        if (versuch == 0) {
            const Lauf nutzer = fuehreAus(programmPfad("smbpasswd"),
                                          {"-c", QString::fromStdString(s + "/smb.conf"), "-s", "-a", "root"}, umgebung,
                                          std::string(kPasswort) + "\n" + kPasswort + "\n");
            if (nutzer.status != 0) {
                m_fehler = "smbpasswd: " + nutzer.ausgabe;
                return false;
            }
        }
        // With -D smbd goes into the background, so exit code 0 does not yet mean that it serves.
        // The port must take a connection, and the pid file must be there for m_smbd to be read
        // from it.
        const Lauf start =
            fuehreAus(programmPfad("smbd"), {"-D", "-s", QString::fromStdString(s + "/smb.conf")}, umgebung);
        const fs::path pidDatei = smb / "pid" / "smbd.pid";
        if (start.status == 0 && warte([&] { return nimmtVerbindungAn(m_port); }, 10s) &&
            warte([&] { return fs::exists(pidDatei); }, 5s)) {
            m_smbd = pid_t(std::atoi(lies(pidDatei).c_str()));
            return true;
        }
        // A server left by a failed round is ended and its pid file removed; otherwise the next
        // round would find the old file and could take a stale pid for its own server.
        if (fs::exists(pidDatei)) {
            const pid_t pid = pid_t(std::atoi(lies(pidDatei).c_str()));
            if (pid > 0)
                ::kill(pid, SIGTERM);
            warte([&] { return !lebt(pid); }, 5s);
            fs::remove(pidDatei);
        }
        m_fehler = "smbd does not answer on port " + std::to_string(m_port) + ": " + start.ausgabe +
                   lies(smb / "log" / "smbd.log");
    }
    return false;
}

bool SambaFreigabe::mounte(int platz)
{
    const fs::path ws = m_wurzel / ("ws" + std::to_string(platz));
    const fs::path smb = ws / "home" / ".smb";
    std::error_code ec;
    fs::create_directories(smb, ec);
    fs::create_directories(ws / "mnt", ec);
    // smbnetfs refuses configuration files that others may read.
    if (!schreibe(smb / "smb.conf", "[global]\n client min protocol = SMB2_10\n") ||
        !schreibe(smb / "smbnetfs.conf", "include \"smbnetfs.auth\"\ninclude \"smbnetfs.host\"\n"
                                         "smb_query_browsers \"false\"\nuse_libsecret \"false\"\n"
                                         "stat_workaround_depth 0\n") ||
        !schreibe(smb / "smbnetfs.auth", std::string("auth \"127.0.0.1\" \"root\" \"") + kPasswort + "\"\n") ||
        !schreibe(smb / "smbnetfs.host", "host \"127.0.0.1\" visible=true\n")) {
        m_fehler = "cannot write the client configuration of workstation " + std::to_string(platz);
        return false;
    }
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    // HOME leads smbnetfs to the .smb folder written above, which keeps the two workstations'
    // settings apart. The test's variables come afterwards and can therefore replace any of the
    // same name, HOME included.
    umgebung.insert("HOME", QString::fromStdString((ws / "home").string()));
    // The index operator adds an empty entry for a workstation without variables, so the loop then
    // does nothing.
    for (const auto& [name, wert] : m_clientUmgebung[platz])
        umgebung.insert(QString::fromStdString(name), QString::fromStdString(wert));
    QStringList argumente{QString::fromStdString((ws / "mnt").string()), "-o", "allow_other"};
    // With times of 0 the kernel keeps no attributes or names and asks the client again. The set
    // {1} gives these options to workstation 1 and leaves workstation 0 with the defaults.
    if (m_ohneZwischenspeicher.count(platz))
        argumente << "-o"
                  << "attr_timeout=0,entry_timeout=0,negative_timeout=0";
    // Success needs both exit code 0 and a folder that comes to lie on another device than its
    // parent within 10 s.
    const Lauf mount = fuehreAus(programmPfad("smbnetfs"), argumente, umgebung);
    if (mount.status != 0 || !warte([&] { return istGemountet(ws / "mnt"); }, 10s)) {
        m_fehler = "smbnetfs does not mount workstation " + std::to_string(platz) + ": " + mount.ausgabe;
        return false;
    }
    // Entered before the share is tested, so that a mount which never reaches the server is still
    // taken down by raeumeAuf.
    m_mounts.push_back(ws / "mnt");
    // The error code keeps is_directory from throwing while the share is not reachable; such an
    // error only means another try.
    if (!warte([&] { return fs::is_directory(zugang(platz), ec); }, 15s)) {
        m_fehler = "workstation " + std::to_string(platz) + " does not reach the share " + zugang(platz).string();
        return false;
    }
    return true;
}

void SambaFreigabe::raeumeAuf()
{
    // The watcher goes first, as its work is done here; left running, it would do its own cleaning
    // once the test process ends.
    if (m_waechter > 0) {
        ::kill(m_waechter, SIGKILL);
        m_waechter = 0;
    }
    // Stays true only if every mount is gone. Deleting the root with one still in place would
    // descend into it and delete through the client.
    bool alleWeg = true;
    for (const fs::path& mount : m_mounts) {
        // A client that still finishes a write is given a moment; then the mount is detached.
        if (!warte([&] { return ::umount2(mount.c_str(), 0) == 0 || !istGemountet(mount); }, 3s))
            (void)::umount2(mount.c_str(), MNT_DETACH);
        alleWeg = alleWeg && !istGemountet(mount);
    }
    m_mounts.clear();
    if (m_smbd > 0) {
        ::kill(m_smbd, SIGTERM);
        // SIGTERM lets smbd shut down by itself; SIGKILL follows only if it is still there after 5
        // s.
        if (!warte([&] { return !lebt(m_smbd); }, 5s))
            ::kill(m_smbd, SIGKILL);
        m_smbd = 0;
    }
    std::error_code ec;
    // The variable counts as soon as it is set, whatever its value; the folder with logs and
    // configuration then stays for a look.
    if (alleWeg && !std::getenv("LOR_TEST_BEHALTEN"))
        fs::remove_all(m_wurzel, ec);
}

} // namespace testsupport
