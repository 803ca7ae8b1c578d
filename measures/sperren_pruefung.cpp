#include "measures/sperren_pruefung.h"

#include "common/lock_line.h"
#include "common/sperrdatei.h"
#include "measures/lock.h"
#include "measures/startup.h"
#include "platform/core/cp1252_literal.h"
#include "platform/core/files.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

namespace measures {

namespace fs = std::filesystem;

namespace {

constexpr const char* kUebersichtLocks = "*.protokollliste_lock";

std::string wert(const std::map<std::string, std::string>& map, const std::string& key)
{
    const auto it = map.find(key);
    return it == map.end() ? std::string() : it->second;
}

std::map<std::string, std::string> leseSperre(const fs::path& pfad)
{
    std::map<std::string, std::string> map;
    ReadLockDatei(pfad, map);
    return map;
}

// Whether the lock file of a protocol overview or editor stands for a running program. One left
// by a program that ended abnormally (its process gone, or another machine's untouched for the
// stale bound) stands for none: it would keep the measure from every workstation, and the
// overview it names from being opened again, until someone deleted it by hand.
bool laeuft(const fs::path& pfad)
{
    return common::programmSperreStehtNoch(pfad);
}

} // namespace

bool CheckMainLocks(const fs::path& lockOrdner, const Workstation& workstation, std::string& meldung)
{
    const std::string eigene =
        fs::path(HauptsperrePfad(lockOrdner.string(), workstation.computer, workstation.user)).filename().string();
    std::string zeilen;
    int anzahl = 0;
    for (const std::string& name : platform::findFiles(lockOrdner, "*.main_lock")) {
        // A main lock whose program has gone (ended abnormally) stands for no running program;
        // one of an older program, which does not touch it, stands until that program ends.
        if (name == eigene || !common::sperreStehtNoch(lockOrdner / name, common::arbeitsplatzSperrZeiten()))
            continue;
        const auto map = leseSperre(lockOrdner / name);
        zeilen += "Computer: " + wert(map, "computer") + ", User: " + wert(map, "user") +
                  ", seit: " + wert(map, "timestamp") + "\n";
        ++anzahl;
    }
    if (anzahl == 0)
        return true;
    meldung = kAndereLorProgramme + zeilen;
    return false;
}

bool CheckMassnahmeGesperrt(const fs::path& lockOrdner, const std::string& dateiname, const Workstation& workstation,
                            std::string& meldung)
{
    for (const std::string& name : platform::findFiles(lockOrdner, kUebersichtLocks)) {
        const auto map = leseSperre(lockOrdner / name);
        if (!common::lockValueEquals(wert(map, "massnahmeDateiname"), dateiname))
            continue;
        if (common::lockValueEquals(wert(map, "user"), workstation.user) &&
            common::lockValueEquals(wert(map, "computer"), workstation.computer))
            continue;
        if (!laeuft(lockOrdner / name))
            continue;
        meldung = kMassnahmeAnderswoInArbeit + wert(map, "computer") + "\nBenutzer:    " + wert(map, "user") +
                  "\nseit:    " + wert(map, "timestamp");
        return false;
    }
    return true;
}

bool FindeProtokollUebersicht(const fs::path& lockOrdner, const std::string& massnahmeID,
                              const std::string& obersterTitelID, std::string& threadID)
{
    for (const std::string& name : platform::findFiles(lockOrdner, kUebersichtLocks)) {
        const auto map = leseSperre(lockOrdner / name);
        if (map.empty())
            continue;
        if (common::lockValueEquals(wert(map, "massnahmeID"), massnahmeID) &&
            common::lockValueEquals(wert(map, "obersterTitelID"), obersterTitelID) && laeuft(lockOrdner / name)) {
            threadID = wert(map, "m_nThreadID");
            return true;
        }
    }
    return false;
}

bool IsMassnahmeInBearbeitung(const fs::path& lockOrdner, const std::string& massnahmeID)
{
    for (const std::string& name : platform::findFiles(lockOrdner, kUebersichtLocks))
        if (common::lockValueEquals(wert(leseSperre(lockOrdner / name), "massnahmeID"), massnahmeID) &&
            laeuft(lockOrdner / name))
            return true;
    for (const std::string& name : platform::findFiles(lockOrdner / "p", "*."))
        if (common::lockValueEquals(wert(leseSperre(lockOrdner / "p" / name), "massnahmeID"), massnahmeID) &&
            laeuft(lockOrdner / "p" / name))
            return true;
    return false;
}

std::map<std::string, std::string> LaufIDsLaufenderFenster(const fs::path& lockOrdner, const Workstation& workstation)
{
    std::vector<fs::path> sperren;
    for (const std::string& name : platform::findFiles(lockOrdner, kUebersichtLocks))
        sperren.push_back(lockOrdner / name);
    for (const std::string& name : platform::findFiles(lockOrdner / "p", "*."))
        sperren.push_back(lockOrdner / "p" / name);
    const common::SperrKennung& ich = common::SperrKennung::dieserProzess();
    std::map<std::string, std::string> ids;               // file name -> identifier
    std::map<std::string, std::set<std::string>> dateien; // identifier -> file names
    for (const fs::path& pfad : sperren) {
        const common::SperrInhaber inhaber = common::leseSperre(pfad);
        const std::string id = inhaber.wert("massnahmeID");
        const std::string datei = inhaber.wert("massnahmeDateiname");
        // Only a process of this machine can be known to run, and only the user's own windows
        // belong to the overview program that is starting.
        if (id.empty() || datei.empty() || !common::istVonDieserMaschine(inhaber, ich) ||
            !common::lockValueEquals(inhaber.user(), workstation.user) ||
            !common::lockValueEquals(inhaber.computer(), workstation.computer) || !laeuft(pfad))
            continue;
        std::string& bisher = ids[datei];
        bisher = std::max(bisher, id);
        dateien[id].insert(datei);
    }
    for (const auto& [id, namen] : dateien) {
        if (namen.size() < 2)
            continue;
        for (const std::string& datei : namen)
            if (const auto it = ids.find(datei); it != ids.end() && it->second == id)
                ids.erase(it);
    }
    return ids;
}

} // namespace measures
