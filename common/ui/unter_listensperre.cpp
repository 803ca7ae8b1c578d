#include "common/ui/unter_listensperre.h"

#include "common/list_lock.h"
#include "common/system_helpers.h"
#include "platform/core/cp1252_literal.h"
#include "platform/resources/win_constants.h"
#include "platform/ui/modal.h"

#include <string>

namespace common::ui {

std::string SperrdateiNichtAngelegt(const std::string& name, const std::string& grund)
{
    return cp1252<"Die Daten können zur Zeit nicht bearbeitet werden: die Sperrdatei \""> + name +
           cp1252<"\" ließ sich nicht anlegen.\n"> + grund + cp1252<"\nVersuchen Sie es später nochmal.">;
}

bool UnterListenSperre(const std::filesystem::path& lockOrdner, const char* name, const Workstation& workstation,
                       const std::function<void()>& arbeit)
{
    CLock lock(lockOrdner, workstation);
    std::string info;
    if (!lock.Lock(name, info)) {
        if (info.empty()) {
            // No other workstation holds the list: the lock file could not be written (the data
            // folder unreachable, say). Telling the user that someone else is editing would send
            // him looking for a workstation that does not exist.
            platform::messageBox(SperrdateiNichtAngelegt(name, FehlerGrund(lock.Fehler())),
                                 platform::MB_ICONEXCLAMATION);
            return false;
        }
        platform::messageBox(std::string(kDatenGesperrtText) + info, platform::MB_ICONEXCLAMATION);
        return false;
    }
    arbeit();
    lock.Unlock();
    return true;
}

} // namespace common::ui
