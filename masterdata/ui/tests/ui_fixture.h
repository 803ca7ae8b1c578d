/*
 * Gives the master-data dialog tests a temporary "db" folder, byte-exact access to files in it,
 * and helpers that turn list controls into plain string vectors. SetUp creates the folder before
 * the test body runs, and the temporary directory takes it away with the fixture object. A derived
 * fixture with its own SetUp has to call this one first.
 */
#pragma once

#include "common/testsupport/ui/dialog_test.h"
#include "platform/ui/controls.h"
#include "platform/ui/text.h"

#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace masterdata::ui::test {

// A fresh "db" folder per test and a script for everything modal; an unscripted dialog or message
// fails the test.
class StammdatenUiTest : public testsupport::DialogTest {
public:
    void SetUp() override
    {
        DialogTest::SetUp();
        ASSERT_TRUE(m_temp.isValid());
        std::filesystem::create_directories(m_db);
    }
    void TearDown() override
    {
        // Gives the owner full rights again, so that the temporary folder can be removed even
        // after a test has restricted them. The error code keeps a failure from throwing.
        std::error_code ec;
        std::filesystem::permissions(m_db, std::filesystem::perms::owner_all, ec);
    }

    void schreibe(const std::string& name, const std::string& bytes) const
    {
        // Binary mode keeps "\r\n" as written. The stream is a temporary, so the file is closed
        // when the statement ends.
        std::ofstream(m_db / name, std::ios::binary | std::ios::trunc) << bytes;
    }
    std::string lies(const std::string& name) const
    {
        // A file that cannot be opened gives an empty string, the same as an empty file.
        std::ifstream in(m_db / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static std::string fixture(const std::string& name)
    {
        std::ifstream in(std::filesystem::path(LOR_TEST_DATA) / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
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

    // Must stay declared before m_db, whose initialiser asks it for its path.
    QTemporaryDir m_temp;
    std::filesystem::path m_db{std::filesystem::path(m_temp.path().toStdString()) / "db"};
};

} // namespace masterdata::ui::test
