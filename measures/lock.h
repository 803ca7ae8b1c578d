#pragma once

#include "measures/massnahme.h"

#include <filesystem>
#include <map>
#include <string>

namespace measures {

// The refusal the master-data commands show in front of the holder's description.
inline constexpr const char* kDatenGesperrtText =
    "Die Daten werden z.Z. von einem anderen Rechner aus bearbeitet.\nVersuchen Sie es sp\xe4ter nochmal.\n\n\n";

// Reads the lock line of the file into the map (key -> value; later runs win). Adds nothing
// when the file cannot be read; a link or anything but a plain file is not read.
void ReadLockDatei(const std::filesystem::path& path, std::map<std::string, std::string>& map);

// The lock of one master-data list while its editor is open: a lock file in the lock folder
// holding "[computer=..][user=..][timestamp=..]". Taken by an exclusive create, so two
// workstations can never both hold it; the same computer and user take a left-behind lock over.
class CLock {
public:
    CLock(std::filesystem::path lockFolder, Workstation workstation = Workstation::current());

    // True when the lock is taken. False with info describing the holder when another
    // workstation holds it, or with info untouched when the file cannot be written.
    bool Lock(const std::string& name, std::string& info, const std::string& timestamp);
    bool Lock(const std::string& name, std::string& info);
    // Deletes the lock file of the last Lock; a file already gone is no error.
    void Unlock();
    const std::filesystem::path& GetPfad() const { return m_pfad; }

private:
    std::filesystem::path m_lockFolder;
    Workstation m_workstation;
    std::filesystem::path m_pfad;
};

} // namespace measures
