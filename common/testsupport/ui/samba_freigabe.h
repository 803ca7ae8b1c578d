#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <sys/types.h>
#include <vector>

// A real network share for the tests with real programs: a Samba server of its own on the
// loopback address (its own configuration, user and shared folder under a temporary root) and
// two workstations that reach the share through their own user-space SMB client mount
// (smbnetfs, each with its own HOME and credentials). On this client an open file can be neither
// renamed nor deleted, and file locks do not reach the other mount: what a laboratory's share
// may do and a local disk never does.
namespace testsupport {

namespace fs = std::filesystem;

// Why the share cannot be set up on this machine (no root, no /dev/fuse, smbd, smbpasswd or
// smbnetfs missing); empty when it can. A test calls GTEST_SKIP with it.
std::string sambaFehlt();

class SambaFreigabe {
public:
    // Sets everything up under the root folder (created, removed again at the end unless
    // LOR_TEST_BEHALTEN is set; a test may keep its own folders there, and programs started
    // from below it are ended should the test process die). fehler() tells what failed.
    // The clients keep what they learnt of a file's size and times for a second, as smbnetfs
    // does unless told otherwise: a file another client replaced meanwhile is then read up to
    // its former length. The workstations named in ohneZwischenspeicher (0, 1) keep nothing.
    // A workstation named in clientUmgebung runs its client with these variables as well.
    using Umgebung = std::map<std::string, std::string>;
    explicit SambaFreigabe(fs::path wurzel, std::set<int> ohneZwischenspeicher = {},
                           std::map<int, Umgebung> clientUmgebung = {});
    // Unmounts both mounts, stops the server and removes the root, also after a failed test.
    // Programs still working in a mount must have ended before.
    ~SambaFreigabe();
    SambaFreigabe(const SambaFreigabe&) = delete;
    SambaFreigabe& operator=(const SambaFreigabe&) = delete;

    bool bereit() const { return m_fehler.empty(); }
    const std::string& fehler() const { return m_fehler; }

    // The shared folder as the server has it (to look at what reached the server).
    fs::path server() const { return m_wurzel / "share"; }
    // The share as workstation 0 or 1 reaches it through its own mount.
    fs::path zugang(int platz) const;
    int port() const { return m_port; }

private:
    bool starteServer();
    bool mounte(int platz);
    void raeumeAuf();

    fs::path m_wurzel;
    int m_port = 0;
    pid_t m_smbd = 0;
    pid_t m_waechter = 0;
    std::vector<fs::path> m_mounts;
    std::string m_fehler;
    std::set<int> m_ohneZwischenspeicher;
    std::map<int, Umgebung> m_clientUmgebung;
};

} // namespace testsupport
