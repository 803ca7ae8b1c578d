#pragma once

#include "platform/ui/dialog.h"
#include "platform/ui/modal_script.h"
#include "platform/ui/text.h"

#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace masterdata::ui::test {

// A fresh "db" folder per test and a script for everything modal; an unscripted dialog or message
// fails the test.
class StammdatenUiTest : public ::testing::Test {
public:
    void SetUp() override
    {
        ASSERT_TRUE(m_temp.isValid());
        std::filesystem::create_directories(m_db);
        m_script.setFailureHandler([](const std::string& meldung) { ADD_FAILURE() << meldung; });
    }
    void TearDown() override
    {
        std::error_code ec;
        std::filesystem::permissions(m_db, std::filesystem::perms::owner_all, ec);
    }

    void schreibe(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(m_db / name, std::ios::binary | std::ios::trunc) << bytes;
    }
    std::string lies(const std::string& name) const
    {
        std::ifstream in(m_db / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static std::string fixture(const std::string& name)
    {
        std::ifstream in(std::filesystem::path(LOR_TEST_DATA) / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // Runs the dialog; the action drives it once it is initialised.
    template <typename Dlg> int zeige(Dlg& dlg, const std::function<void(Dlg&)>& action)
    {
        m_script.answerDialog([&](platform::Dialog&) {
            action(dlg);
            return platform::IDCANCEL;
        });
        return dlg.DoModal();
    }
    // The next modal dialog (a record dialog opened by an editor) is driven as the given type.
    template <typename Dlg> void antworte(std::function<void(Dlg&)> action)
    {
        m_script.answerDialog([action](platform::Dialog& d) {
            auto* dlg = dynamic_cast<Dlg*>(&d);
            EXPECT_NE(dlg, nullptr) << "dialog " << d.templateId();
            if (dlg)
                action(*dlg);
            return platform::IDCANCEL;
        });
    }

    // The message boxes shown so far.
    std::vector<platform::ModalRecord> meldungen() const
    {
        std::vector<platform::ModalRecord> result;
        for (const auto& r : m_script.records())
            if (r.kind == platform::ModalKind::MessageBox)
                result.push_back(r);
        return result;
    }

    static std::vector<std::string> spalte(const platform::ReportListControl* liste, int spalte)
    {
        std::vector<std::string> texte;
        for (int i = 0; i < liste->getItemCount(); ++i)
            texte.push_back(liste->getItemText(i, spalte));
        return texte;
    }
    static std::vector<std::string> titel(const platform::ReportListControl* liste)
    {
        std::vector<std::string> texte;
        for (int i = 0; i < liste->columnCount(); ++i)
            texte.push_back(platform::fromQt(liste->headerItem()->text(i)));
        return texte;
    }
    static std::vector<std::string> zeilen(const platform::ListBoxControl* liste)
    {
        std::vector<std::string> texte;
        for (int i = 0; i < liste->getCount(); ++i)
            texte.push_back(liste->getText(i));
        return texte;
    }

    QTemporaryDir m_temp;
    std::filesystem::path m_db{std::filesystem::path(m_temp.path().toStdString()) / "db"};
    platform::ModalScript m_script;
};

} // namespace masterdata::ui::test
