#include "common/list_lock.h"

#include "common/lock_line.h"
#include "platform/core/clock.h"
#include "platform/core/files.h"
#include "platform/core/system.h"

#include <cerrno>
#include <cstdio>

namespace common {

Workstation Workstation::current()
{
    return Workstation{platform::computerName(), platform::userName()};
}

void ReadLockDatei(const std::filesystem::path& path, std::map<std::string, std::string>& map)
{
    platform::Result<std::string> line = platform::readFirstLine(path, platform::Links::Refuse);
    if (!line)
        return;
    for (auto& [key, value] : parseLockLine(line.value()))
        map[key] = std::move(value);
}

CLock::CLock(std::filesystem::path lockFolder, Workstation workstation)
    : m_lockFolder(std::move(lockFolder)), m_workstation(std::move(workstation))
{
}

bool CLock::Lock(const std::string& name, std::string& info)
{
    return Lock(name, info, platform::formatLocalTime(platform::systemClock().now(), "%Y-%m-%d %H:%M"));
}

bool CLock::Lock(const std::string& name, std::string& info, const std::string& timestamp)
{
    m_sperre.freigeben();
    m_fehler = {};
    m_pfad = m_lockFolder / name;
    SperrInhaber inhaber;
    auto sperre = nimmArbeitsplatzSperre(
        m_pfad, {{"computer", m_workstation.computer}, {"user", m_workstation.user}, {"timestamp", timestamp}},
        m_workstation.computer, m_workstation.user, &inhaber);
    if (sperre) {
        m_sperre = std::move(sperre.value());
        return true;
    }
    if (sperre.error().code != EBUSY) {
        m_fehler = sperre.error();
        return false;
    }
    info = "Infos zum Rechner, der gerade die Daten bearbeitet:\nRechner:    " + inhaber.computer() +
           "\nBenutzer:    " + inhaber.user() + "\nseit:    " + inhaber.wert("timestamp");
    return false;
}

void CLock::Unlock()
{
    m_sperre.freigeben();
}

} // namespace common
