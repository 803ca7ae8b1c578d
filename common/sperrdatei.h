#pragma once

#include "platform/core/result.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Lock files that the workstations sharing one data folder take against each other: the lock
// around each change of a measure file and the lock of a protocol open in an editor. A lock is
// taken by creating its file exclusively and reading back the random token written into it;
// only the holder whose token the file carries may act, and it checks that again right before
// the write the lock guards. A lock whose holder has gone is taken over by renaming it away and
// checking what was renamed; a lock is never deleted and created anew in one step. Texts are
// Windows-1252 lock lines (see lock_line.h).
namespace common {

namespace fs = std::filesystem;

// The intervals of the lock rules.
struct SperrZeiten {
    // A lock of another machine whose modification time has not changed for this long is stale.
    std::chrono::milliseconds verfall{std::chrono::minutes(2)};
    // A holder touches its lock this often while it holds it.
    std::chrono::milliseconds beruehren{std::chrono::seconds(20)};
    // The longest wait for a lock that another holds.
    std::chrono::milliseconds warten{std::chrono::seconds(10)};
    // A lock without a complete line (its creator ended between the create and the write) is
    // stale when untouched this long. Safe although short: a creator that is merely slow finds
    // another token when it reads its line back, and a line written meanwhile keeps the file.
    std::chrono::milliseconds unvollstaendig{std::chrono::seconds(2)};
    // A line without the holder's runs never ages: only a holder that touches its lock can be
    // judged gone (the lock of a workstation, which an older program may hold without touching).
    bool ohneInhaberBleibt = false;
};

// The intervals in force: the defaults above; in a test run (LOR_TEST_DRIVER set) the variables
// LOR_TEST_SPERRE_VERFALL_MS, LOR_TEST_SPERRE_BERUEHREN_MS and LOR_TEST_SPERRE_WARTEN_MS
// shorten them.
SperrZeiten sperrZeiten();

// This process as a lock records it, so that a taker on the same machine can tell at once
// whether the holder still runs.
struct SperrKennung {
    std::string computer;
    std::string user;
    std::string maschine; // /etc/machine-id
    std::string boot;     // the kernel's boot id
    std::string pidNs;    // the pid namespace; pids of other namespaces say nothing here
    std::int64_t pid = 0;
    std::uint64_t start = 0; // the process's start in clock ticks since boot

    static const SperrKennung& dieserProzess();
};

// The runs a caller puts into its lock line, in order; the holder's own runs follow them.
using SperrRuns = std::vector<std::pair<std::string, std::string>>;

// What a lock file says. Empty when it could not be read.
struct SperrInhaber {
    std::map<std::string, std::string> werte;

    std::string wert(std::string_view key) const;
    std::string computer() const { return wert("computer"); }
    std::string user() const { return wert("user"); }
    std::string token() const { return wert("token"); }
    std::string zeit() const { return wert("zeit"); }
};

// Reads the lock line of a lock file without following a link; nothing for a missing file,
// a link or anything but a regular file.
SperrInhaber leseSperre(const fs::path& pfad);

// The lock was taken by a process of this machine (same machine id, computer name and pid
// namespace) that recorded its pid and start time.
bool istVonDieserMaschine(const SperrInhaber& inhaber, const SperrKennung& ich);

// A lock is stale when its holder has gone: on this machine (same machine id, computer name
// and pid namespace) at once when the boot id differs or the process with that pid and start
// time no longer runs, or when its holder gave it up (Sperrdatei::freigeben sets its
// modification time back to the epoch); any other lock only when its modification time
// (geaendert) lies at least zeiten.verfall behind the shared folder's clock (jetzt: the
// modification time of a file just written into the lock folder). Without the times only the
// process of this machine decides.
bool istVerfallen(const SperrInhaber& inhaber, const SperrKennung& ich,
                  std::optional<std::chrono::nanoseconds> geaendert, std::optional<std::chrono::nanoseconds> jetzt,
                  const SperrZeiten& zeiten);

// The clock of the shared folder: the modification time of a probe file written into it and
// removed again (its extension is matched by no scan of the lock folder). A probe the share
// refuses to remove for a while is tried again later in the process.
std::optional<std::chrono::nanoseconds> ordnerUhr(const fs::path& ordner);
// Whether the name is one of the short-lived files of a lock folder: a clock probe, or a lock file
// moved away to be looked at before it is removed. Such a file that is older than a few seconds
// was left behind (a program that ended at that moment, a share that refused the removal).
bool istSperrordnerRest(std::string_view name);

// Whether the lock file at the path still stands for a holder at the moment of asking: false
// when it is gone, when a process of this machine took it that no longer runs or that gave it
// up, or when it is another machine's (or names no process) and has not been touched for the
// stale bound of istVerfallen, on the folder's clock. A link or anything unreadable counts as
// standing.
bool sperreStehtNoch(const fs::path& pfad, const SperrZeiten& zeiten = sperrZeiten());
// The same with the lock's line already read (inhaber), which is not read again.
bool sperreStehtNoch(const fs::path& pfad, const SperrInhaber& inhaber, const SperrZeiten& zeiten);

// The intervals for the lock of a running program (a protocol overview's, an editor's protocol
// lock), whose line is written whole at once, by older programs too: a line without the holder's
// runs ages like another machine's, never sooner.
SperrZeiten programmSperrZeiten();

// sperreStehtNoch with programmSperrZeiten.
bool programmSperreStehtNoch(const fs::path& pfad);
bool programmSperreStehtNoch(const fs::path& pfad, const SperrInhaber& inhaber);

// The intervals for the lock of a workstation (the overview program's main lock, a list lock):
// a line without the holder's runs, written by an older program that does not touch its lock,
// stands until it is deleted, as that program expects.
SperrZeiten arbeitsplatzSperrZeiten();

// What tests put in place of the real calls.
struct SperrOps {
    // Creates the lock file (flags O_CREAT|O_EXCL|O_NOFOLLOW|...); a test puts a create in that
    // is not atomic, as on file systems without an exclusive create.
    std::function<int(const char* pfad, int flags, unsigned mode)> erzeuge;
    // This process as the lock records it; tests play other machines and dead holders.
    const SperrKennung* kennung = nullptr;
};

// One held lock file. The holder touches it (through the descriptor it created, never by path)
// every zeiten.beruehren while it holds it. Released on destruction.
class Sperrdatei {
public:
    Sperrdatei();
    ~Sperrdatei();
    Sperrdatei(Sperrdatei&& other) noexcept;
    Sperrdatei& operator=(Sperrdatei&& other) noexcept;
    Sperrdatei(const Sperrdatei&) = delete;
    Sperrdatei& operator=(const Sperrdatei&) = delete;

    // Takes the lock at the path. While another holds it, tries again with growing pauses up to
    // zeiten.warten; a stale lock is taken over. Error EBUSY when the wait ended (holder: who
    // holds it), another errno when the lock file cannot be made.
    static platform::Result<Sperrdatei> nehmen(const fs::path& pfad, const SperrRuns& runs,
                                               const SperrZeiten& zeiten = sperrZeiten(),
                                               SperrInhaber* inhaber = nullptr, const SperrOps& ops = {});
    // The same with a single attempt: EBUSY at once when a live holder has it.
    static platform::Result<Sperrdatei> versuchen(const fs::path& pfad, const SperrRuns& runs,
                                                  const SperrZeiten& zeiten = sperrZeiten(),
                                                  SperrInhaber* inhaber = nullptr, const SperrOps& ops = {});
    // Only the exclusive create: EEXIST whenever the name is taken, whoever holds it (a name
    // that is reserved, not a lock that is waited for).
    static platform::Result<Sperrdatei> reservieren(const fs::path& pfad, const SperrRuns& runs,
                                                    const SperrZeiten& zeiten = sperrZeiten(),
                                                    const SperrOps& ops = {});

    bool gehalten() const { return m_fd >= 0; }
    const fs::path& pfad() const { return m_pfad; }
    const std::string& token() const { return m_token; }
    // The token of the stale lock this take moved away (its holder gone or standing still), empty
    // when the name was free: what that holder left half done is the new holder's to clear up.
    const std::string& abgeloestesToken() const { return m_abgeloest; }

    // The lock file at the path still carries this holder's token: the check right before the
    // write that the lock guards. A test run can stop the process just before it (see
    // sperrTestHalt, point "vor_pruefung").
    bool istNochUnsere() const;
    // The same without the stopping point: the look after the write.
    bool istNochUnsereNachher() const;
    // Writes the lock line anew with other runs of the caller, through the descriptor; the
    // holder's own runs and the token stay.
    platform::Result<void> setzeRuns(const SperrRuns& runs);
    // Gives the lock up: closes the lock file, then removes it when it still carries this holder's
    // token (it is renamed away first and looked at, so a lock that another has taken over
    // meanwhile stays). A file of this holder that cannot be removed (a taker had it moved away
    // and put it back, or a share keeps refusing) is marked as given up (its modification time
    // set back to the epoch), so that it stands for nobody.
    void freigeben();

private:
    struct Beruehrer;

    static platform::Result<Sperrdatei> nimm(const fs::path& pfad, const SperrRuns& runs, const SperrZeiten& zeiten,
                                             SperrInhaber* inhaber, const SperrOps& ops, bool warten, bool uebernehmen);
    std::string zeile(const SperrRuns& runs) const;
    void beruehreAb();

    int m_fd = -1;
    fs::path m_pfad;
    std::string m_token;
    std::string m_abgeloest;
    SperrKennung m_kennung;
    SperrZeiten m_zeiten;
    std::unique_ptr<Beruehrer> m_beruehrer;
};

// Takes the lock of a workstation (computer and user, as the runs name them): a list lock or the
// overview program's main lock, with arbeitsplatzSperrZeiten. A stale lock is taken over, and so is
// one that names this computer and user but no running program of this machine (left behind, or
// written by an older program). One that a running program of this computer and user holds is
// left to it: the result is then a Sperrdatei that holds nothing. Error EBUSY when another
// workstation holds it (holder: who), another errno when the lock file cannot be made.
platform::Result<Sperrdatei> nimmArbeitsplatzSperre(const fs::path& pfad, const SperrRuns& runs,
                                                    std::string_view computer, std::string_view user,
                                                    SperrInhaber* inhaber = nullptr);

// Reserves an identifier by its lock "<ordner>/<id>": creates it exclusively; while the name is
// taken moves on to naechste(id) (for a time-stamp identifier the next second). runs(id) gives
// the lock line of an identifier. The identifier reserved and its held lock, or an error after
// the given number of names.
struct Reservierung {
    std::string id;
    Sperrdatei sperre;
};
platform::Result<Reservierung> reserviereID(const fs::path& ordner, std::string id,
                                            const std::function<std::string(const std::string&)>& naechste,
                                            const std::function<SperrRuns(const std::string&)>& runs,
                                            int versuche = 1000, const SperrZeiten& zeiten = sperrZeiten(),
                                            const SperrOps& ops = {});

// The "%y%m%d%H%M%S" time stamp one second later; a text that is no such stamp gives the stamp
// of the current time.
std::string naechsteSekunde(std::string_view zeitstempel);

// A stopping point for tests: in a test run with LOR_TEST_SPERRE_HALT naming the point the
// process stops itself (SIGSTOP) there until it is continued.
void sperrTestHalt(std::string_view punkt);

} // namespace common
