#pragma once

#include "common/workstation.h"

#include <filesystem>
#include <functional>
#include <string>

namespace common::ui {

// The refusal when the lock file `name` could not be written (no other workstation holds it), with
// the reason.
std::string SperrdateiNichtAngelegt(const std::string& name, const std::string& grund);

// Runs the work while this workstation holds the list lock `name` in the lock folder. When
// another workstation holds it, the user is told so (the refusal and the holder's description)
// and nothing runs; false then. A lock that a running program of this workstation holds (the
// overview program's editor of the list, say) stays that program's.
bool UnterListenSperre(const std::filesystem::path& lockOrdner, const char* name, const Workstation& workstation,
                       const std::function<void()>& arbeit);

} // namespace common::ui
