#pragma once

#include "common/testsupport/dateien.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

// A program folder as the three programs expect it, for tests that start them in the test
// process or as processes.
namespace testsupport {

// A 1 x 1 bitmap of 24 bits, scrambled as the firm's logo file "lor.sys" is.
std::string logoBytes();

// In a fresh temporary folder: the program folder "programm" with the logo and "datapfad.dat"
// naming the data folder "daten", which holds "runtime", "lock/p", "tmp" and "massnahmen"; and,
// while the object lives, this test's own settings ("config") and runtime folder ("xdg") through
// XDG_CONFIG_HOME and XDG_RUNTIME_DIR.
class ProgrammUmgebung {
public:
    ProgrammUmgebung();
    ~ProgrammUmgebung();
    ProgrammUmgebung(const ProgrammUmgebung&) = delete;
    ProgrammUmgebung& operator=(const ProgrammUmgebung&) = delete;

    fs::path root() const { return m_temp.path(); }
    fs::path programm() const { return root() / "programm"; }
    fs::path daten() const { return root() / "daten"; }
    fs::path runtime() const { return daten() / "runtime"; }
    fs::path lock() const { return daten() / "lock"; }
    fs::path lockP() const { return lock() / "p"; }
    fs::path massnahmen() const { return daten() / "massnahmen"; }

    // Writes the bytes as a file of the data folder's runtime folder; its name.
    std::string runtimeDatei(const std::string& name, std::string_view bytes) const;

private:
    TempFolder m_temp;
    std::unique_ptr<ScopedEnv> m_config;
    std::unique_ptr<ScopedEnv> m_runtime;
};

} // namespace testsupport
