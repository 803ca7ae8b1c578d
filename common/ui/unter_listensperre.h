#pragma once

#include "common/workstation.h"

#include <filesystem>
#include <functional>

namespace common::ui {

// What becomes of a lock file naming this computer and user that the lock found in place and
// took over, once the work is done.
enum class Uebernommene {
    Freigeben, // deleted like a lock of our own (the overview program: one left behind by a crash)
    Lassen,    // left in place: another program of this workstation may still hold it
};

// Runs the work while this workstation holds the list lock `name` in the lock folder. When
// another workstation holds it, the user is told so (the refusal and the holder's description)
// and nothing runs; false then.
bool UnterListenSperre(const std::filesystem::path& lockOrdner, const char* name, const Workstation& workstation,
                       Uebernommene uebernommene, const std::function<void()>& arbeit);

} // namespace common::ui
