#pragma once

#include "common/pfade.h"
#include "common/testsupport/dateien.h"
#include "common/testsupport/ui/dialog_test.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace editor::test {

// A fresh program folder ("db") and data folder ("runtime") per test, the paths object pointing
// at them, a temporary settings folder, and a script for everything modal.
class AuswahlTest : public testsupport::DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        std::filesystem::create_directories(m_db);
        std::filesystem::create_directories(m_runtime);
        std::filesystem::create_directories(m_lock);
        if (const char* alt = std::getenv("XDG_CONFIG_HOME"))
            m_alteConfig = alt;
        ::setenv("XDG_CONFIG_HOME", (m_root / "config").c_str(), 1);
        m_altePfade = common::g_pfade;
        common::g_pfade.m_programmpfad = m_root.string();
        common::g_pfade.m_datenpfad = (m_root / "daten").string();
    }

    void TearDown() override
    {
        common::g_pfade = m_altePfade;
        if (m_alteConfig.empty())
            ::unsetenv("XDG_CONFIG_HOME");
        else
            ::setenv("XDG_CONFIG_HOME", m_alteConfig.c_str(), 1);
    }

    // Copies a fixture of the test data into a folder, under its own or another name.
    static void fixture(const std::string& name, const std::filesystem::path& ordner, const std::string& ziel = {})
    {
        std::filesystem::copy_file(std::filesystem::path(LOR_TEST_DATA) / name, ordner / (ziel.empty() ? name : ziel),
                                   std::filesystem::copy_options::overwrite_existing);
    }

    testsupport::TempFolder m_temp;
    std::filesystem::path m_root{m_temp.path()};
    std::filesystem::path m_db{m_root / "db"};
    std::filesystem::path m_runtime{m_root / "daten" / "runtime"};
    std::filesystem::path m_lock{m_root / "daten" / "lock"};

private:
    common::CPfade m_altePfade;
    std::string m_alteConfig;
};

} // namespace editor::test
