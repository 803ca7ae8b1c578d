#pragma once

#include "common/sperrdatei.h"
#include "common/workstation.h"
#include "platform/core/cp1252_literal.h"

#include <filesystem>
#include <map>
#include <string>

// The list lock that guards a master-data list while a workstation edits or rewrites it, taken
// alike by the overview program's editors and by the test editor.
namespace common {

// The refusal shown in front of the holder's description when another workstation holds a list.
inline constexpr const char* kDatenGesperrtText =
    cp1252<"Die Daten werden z.Z. von einem anderen Rechner aus bearbeitet.\nVersuchen Sie es später nochmal.\n\n\n">;

// The lock of the sieve catalogue "siebweiten.db".
inline constexpr const char* kSperreSiebweiten = "siebweitenkatalog.lock";
// The lock of the binder list "bindemittel.db".
inline constexpr const char* kSperreBindemittel = "GD_Bindemittel.lock";
// The regulation-name lists "vorschriftenbezeichnungen_<type>.db" have no lock of their own: they
// share the binders' one.
inline constexpr const char* kSperreVorschriften = kSperreBindemittel;

// Reads the lock line of the file into the map (key -> value; later runs win). Adds nothing
// when the file cannot be read; a link or anything but a plain file is not read.
void ReadLockDatei(const std::filesystem::path& path, std::map<std::string, std::string>& map);

// The lock of one master-data list: a lock file in the lock folder holding
// "[computer=..][user=..][timestamp=..]" and the holder's own runs, touched while it is held.
// Taken by an exclusive create, so two workstations can never both hold it. The same computer
// and user take a left-behind lock over; so does anyone once its holder has gone (its process
// ended on this machine, or untouched for the stale bound from another), since such a lock
// would keep the list from every other workstation until someone deleted it by hand.
class CLock {
public:
    CLock(std::filesystem::path lockFolder, Workstation workstation = Workstation::current());

    // True when the lock is taken, or when a running program of this workstation holds it (it
    // stays that program's). False with info describing the holder when another workstation
    // holds it, or with info untouched when the file cannot be written.
    bool Lock(const std::string& name, std::string& info, const std::string& timestamp);
    bool Lock(const std::string& name, std::string& info);
    // Why the last Lock could not write the lock file (code 0 when it did, or when another
    // workstation holds the lock).
    const platform::Error& Fehler() const { return m_fehler; }
    // Gives up the lock of the last Lock: its file is deleted when it is still ours.
    void Unlock();
    const std::filesystem::path& GetPfad() const { return m_pfad; }

private:
    std::filesystem::path m_lockFolder;
    Workstation m_workstation;
    std::filesystem::path m_pfad;
    Sperrdatei m_sperre;
    platform::Error m_fehler;
};

} // namespace common
