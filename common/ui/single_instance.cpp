#include "common/ui/single_instance.h"

#include "common/control_texts.h"
#include "platform/core/system.h"
#include "platform/ipc/message_sender.h"

namespace common::ui {

CSingleInstance::CSingleInstance() = default;

CSingleInstance::~CSingleInstance() = default;

bool CSingleInstance::Create(int /*iconId*/)
{
    m_name = std::string(kMainWindowClass);
    auto mutex = std::make_unique<platform::NamedMutex>(m_name);
    if (mutex->alreadyExists()) {
        const platform::WindowDirectory directory;
        if (auto running = directory.findByClass(m_name))
            (void)platform::bringToFront(*running, directory); // a vanished window needs nothing
        return false;
    }
    // A mutex that cannot be made at all (no runtime folder) must not keep the program from
    // starting; it then runs unguarded.
    m_mutex = std::move(mutex);
    return true;
}

} // namespace common::ui
