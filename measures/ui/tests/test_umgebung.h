#pragma once

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

namespace measures::ui::testing {

// Settings and sockets of the whole test binary in a temp folder, set before anything reads
// the environment.
inline const std::filesystem::path kUmgebung = [] {
    namespace fs = std::filesystem;
    std::random_device rd;
    const fs::path p = fs::temp_directory_path() / ("measures_ui_" + std::to_string(rd()));
    fs::create_directories(p / "config");
    fs::create_directories(p / "run");
    fs::permissions(p / "run", fs::perms::owner_all);
    setenv("XDG_CONFIG_HOME", (p / "config").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (p / "run").c_str(), 1);
    return p;
}();

} // namespace measures::ui::testing
