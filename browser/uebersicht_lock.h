#pragma once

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

// The eight runs of the lock line of a browser showing the measure of the protocol list. Every
// value is cleaned by the lock-line rule, so no value can end its run or add one.
std::string BuildUebersichtLockZeile(const CProtokolle& protokolle, const LockAngaben& angaben);

// Writes the line into "<lock folder>/<time stamp>.protokollliste_lock", waiting while the name is
// taken. Empty when the lock folder is missing (nothing written); otherwise the name formed,
// also when the file could not be created (deleting it later then fails silently).
std::string WriteUebersichtLockDatei(const std::filesystem::path& lockOrdner, std::string_view zeile,
                                     const platform::Clock& clock = platform::systemClock(),
                                     std::chrono::milliseconds pause = std::chrono::milliseconds(500));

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
// opened from this browser.
std::vector<std::string> EigeneProtokollLocks(const std::filesystem::path& lockOrdner, std::string_view uebersichtID);
// "[" ID "]" of each lock line, one after the other (an empty ID gives "[]").
std::string BracketedIDs(const std::vector<std::string>& lockZeilen);

// The hand-over argument must be a plain file name in the runtime folder: not empty, no
// folder separator, not "." or "..", no control byte.
bool IstEinfacherDateiname(std::string_view name);

} // namespace browser
