#pragma once

#include "common/sperrdatei.h"
#include "common/system_helpers.h"
#include "platform/core/clock.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The browser's own lock file in the shared lock folder, the scan of the editors' protocol
// locks in its folder "p", and the check of the hand-over name. No windows; Windows-1252 texts.
namespace browser {

class CProtokolle;

// Extension of the lock file of a running browser.
inline constexpr std::string_view kUebersichtLockEndung = "protokollliste_lock";

using common::GetMassnahmeDateiname;

// Who and when, for the lock line.
struct LockAngaben {
    std::string rechner;
    std::string benutzer;
    std::string threadID;  // decimal
    std::string zeitpunkt; // "%Y-%m-%d %H:%M"
};

// The eight runs of the lock line of a browser showing the measure of the protocol list, and the
// line they make. Every value is cleaned by the lock-line rule, so no value can end its run or add
// one.
common::SperrRuns UebersichtLockRuns(const CProtokolle& protokolle, const LockAngaben& angaben);
std::string BuildUebersichtLockZeile(const CProtokolle& protokolle, const LockAngaben& angaben);

// A browser's lock file, held while the browser runs: its line carries the runs given and the
// holder's own (process, start, token), and the file is touched while held, so that the other
// programs can tell the lock of a browser that ended abnormally. Deleted when released.
struct UebersichtLock {
    std::string pfad;
    common::Sperrdatei sperre;
};

// Creates "<lock folder>/<time stamp>.protokollliste_lock" with the runs; a name that is taken
// moves on to the next second. The path is empty when the lock folder is missing (nothing
// written); otherwise it is the name formed, also when the file could not be created (then
// nothing is held).
UebersichtLock WriteUebersichtLockDatei(const std::filesystem::path& lockOrdner, const common::SperrRuns& runs,
                                        const platform::Clock& clock = platform::systemClock());

// The identifiers of the protocols open in an editor (lock files without extension in the folder
// "p" of the lock folder), and of those whose lock names another computer than this one.
struct ProtokollLocks {
    std::vector<std::string> offen;
    std::vector<std::string> woanders;
};
ProtokollLocks ScanProtokollLocks(const std::filesystem::path& lockOrdner, std::string_view rechner);

// Whether the protocol's lock still stands for an editor at the moment of asking: false when the
// lock has gone since the last scan, when it was taken by a process of this machine that no
// longer runs (an editor that was killed leaves its lock behind), or when it is another
// machine's (or names no process) and has not been touched for the stale bound, measured on the
// lock folder's clock: a running editor touches its lock, and the editor started for such a
// protocol takes the lock over.
bool ProtokollNochGesperrt(const std::filesystem::path& lockOrdner, const std::string& protokollID);

// The first lines of the protocol locks that carry "[protuebID=<uebersichtID>]": the editors
// opened from this browser that still run (a lock left by one that ended abnormally is passed
// over, see common::sperreStehtNoch).
std::vector<std::string> EigeneProtokollLocks(const std::filesystem::path& lockOrdner, std::string_view uebersichtID);
// "[" ID "]" of each lock line, one after the other (an empty ID gives "[]").
std::string BracketedIDs(const std::vector<std::string>& lockZeilen);

} // namespace browser
