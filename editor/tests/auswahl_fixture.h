#pragma once

#include "common/pfade.h"
#include "common/testsupport/dateien.h"
#include "platform/ui/dialog.h"
#include "platform/ui/modal_script.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace editor::test {

// A fresh program folder ("db") and data folder ("runtime") per test, the paths object pointing
// at them, a temporary settings folder, and a script for everything modal.
class AuswahlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(m_db);
        std::filesystem::create_directories(m_runtime);
        std::filesystem::create_directories(m_lock);
        if (const char* alt = std::getenv("XDG_CONFIG_HOME"))
            m_alteConfig = alt;
        ::setenv("XDG_CONFIG_HOME", (m_root / "config").c_str(), 1);
        m_altePfade = common::g_pfade;
        common::g_pfade.m_programmpfad = m_root.string();
        common::g_pfade.m_datenpfad = (m_root / "daten").string();
        m_script.setFailureHandler([](const std::string& message) { ADD_FAILURE() << message; });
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

    // Runs the dialog modally; the action drives it once it is initialised.
    template <typename Dlg> int zeige(Dlg& dlg, const std::function<void(Dlg&)>& action)
    {
        m_script.answerDialog([&](platform::Dialog&) {
            action(dlg);
            return platform::IDCANCEL;
        });
        return dlg.DoModal();
    }

    // The texts of the messages shown so far.
    std::vector<std::string> meldungen() const
    {
        std::vector<std::string> texte;
        for (const auto& r : m_script.records())
            if (r.kind == platform::ModalKind::MessageBox)
                texte.push_back(r.text);
        return texte;
    }

    testsupport::TempFolder m_temp;
    std::filesystem::path m_root{m_temp.path()};
    std::filesystem::path m_db{m_root / "db"};
    std::filesystem::path m_runtime{m_root / "daten" / "runtime"};
    std::filesystem::path m_lock{m_root / "daten" / "lock"};
    platform::ModalScript m_script;

private:
    common::CPfade m_altePfade;
    std::string m_alteConfig;
};

} // namespace editor::test
