#pragma once

#include <string>

namespace common {

// The computer and user that lock files and working copies name (Windows-1252); injected so
// that tests can play two workstations on one data folder.
struct Workstation {
    std::string computer;
    std::string user;

    // "{" computer "_" user "}", appended to the measure file's name to name the working copy.
    std::string marker() const { return "{" + computer + "_" + user + "}"; }
    // This machine and login.
    static Workstation current();
};

} // namespace common
