#include "common/list_lock.h"

#include "common/lock_line.h"
#include "platform/core/atomic_file.h"
#include "platform/core/clock.h"
#include "platform/core/files.h"
#include "platform/core/system.h"

#include <cerrno>
#include <cstdio>

namespace common {

namespace {

std::string lookup(const std::map<std::string, std::string>& map, const std::string& key)
{
    const auto it = map.find(key);
    return it == map.end() ? std::string() : it->second;
}

} // namespace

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
    m_pfad = m_lockFolder / name;
    m_uebernommen = false;
    const std::string line =
        buildLockLine({{"computer", m_workstation.computer}, {"user", m_workstation.user}, {"timestamp", timestamp}});

    // A holder may delete its file between our failed create and our read: try again then.
    for (int versuch = 0; versuch < 3; ++versuch) {
        platform::Result<void> created = platform::createExclusive(m_pfad, line);
        if (created)
            return true;
        if (created.error().code != EEXIST)
            return false;
        std::error_code ec;
        if (!std::filesystem::exists(m_pfad, ec) && !ec)
            continue;

        std::map<std::string, std::string> map;
        ReadLockDatei(m_pfad, map);
        const std::string user = lookup(map, "user");
        const std::string computer = lookup(map, "computer");
        if (lockValueEquals(user, m_workstation.user) && lockValueEquals(computer, m_workstation.computer)) {
            // Our own lock, left behind by a program that ended abnormally: renew it.
            m_uebernommen = platform::writeFileAtomic(m_pfad, line).ok();
            return m_uebernommen;
        }
        const std::string seit = lookup(map, "timestamp");
        info = "Infos zum Rechner, der gerade die Daten bearbeitet:\nRechner:    " + computer +
               "\nBenutzer:    " + user + "\nseit:    " + seit;
        return false;
    }
    return false;
}

void CLock::Unlock()
{
    if (m_pfad.empty())
        return;
    std::error_code ec;
    std::filesystem::remove(m_pfad, ec);
}

} // namespace common
