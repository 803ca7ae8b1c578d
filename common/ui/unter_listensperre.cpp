#include "common/ui/unter_listensperre.h"

#include "common/list_lock.h"
#include "platform/resources/win_constants.h"
#include "platform/ui/modal.h"

#include <string>

namespace common::ui {

bool UnterListenSperre(const std::filesystem::path& lockOrdner, const char* name, const Workstation& workstation,
                       const std::function<void()>& arbeit)
{
    CLock lock(lockOrdner, workstation);
    std::string info;
    if (!lock.Lock(name, info)) {
        platform::messageBox(std::string(kDatenGesperrtText) + info, platform::MB_ICONEXCLAMATION);
        return false;
    }
    arbeit();
    lock.Unlock();
    return true;
}

} // namespace common::ui
