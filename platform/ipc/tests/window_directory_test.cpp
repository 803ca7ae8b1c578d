/*
 * Exercises WindowDirectory against real files in a temporary folder, partly through MessageWindow
 * objects that register themselves and partly through records written by hand. The hand-made
 * records give states that a running test cannot easily reach, such as an ended process or a
 * process id with another start time. Calling windows(), directly or through a finder, also
 * deletes the files of dead entries, so the checks for removed files come after such a call.
 */
#include "platform/core/cp1252_literal.h"
#include "platform/core/system.h"
#include "platform/ipc/message_window.h"
#include "platform/ipc/window_directory.h"

#include <QTemporaryDir>

#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace platform {
namespace {

class WindowDirectoryTest : public testing::Test {
protected:
    // Must stay ahead of m_directory, whose initialiser reads its path: members are built in
    // declaration order. The "windows" subfolder does not exist until a first write creates it.
    QTemporaryDir m_temp;
    WindowDirectory m_directory{std::filesystem::path(m_temp.path().toStdString()) / "windows"};

    std::vector<std::string> titles() const
    {
        std::vector<std::string> result;
        for (const auto& entry : m_directory.windows())
            result.push_back(entry.record.title);
        return result;
    }
};

TEST_F(WindowDirectoryTest, RegistersWithProcessThreadAndPrivateFolder)
{
    MessageWindow window("protokolluebersicht_class", "Lor Protokolle - B 27", m_directory);
    ASSERT_TRUE(window.open());
    auto found = m_directory.findByClass("protokolluebersicht_class");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->id, window.id());
    EXPECT_EQ(found->record.title, "Lor Protokolle - B 27");
    EXPECT_EQ(found->record.processId, currentProcessId());
    EXPECT_EQ(found->record.threadId, currentThreadId());
    EXPECT_TRUE(std::filesystem::exists(found->socketPath));

    struct stat info {};
    ASSERT_EQ(::stat(m_directory.folder().c_str(), &info), 0);
    // ensureFolder() sets the mode with chmod, so the umask of the test run does not change the
    // result.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    ASSERT_EQ(::lstat(found->socketPath.c_str(), &info), 0);
    EXPECT_TRUE(S_ISSOCK(info.st_mode));
    EXPECT_EQ(info.st_mode & 077, 0u) << std::oct << info.st_mode; // the user's own, even in an open folder

    window.close();
    EXPECT_FALSE(m_directory.findByClass("protokolluebersicht_class"));
    // found is a copy with its own path, so it can still be used once the record is gone.
    EXPECT_FALSE(std::filesystem::exists(found->socketPath));
}

TEST_F(WindowDirectoryTest, OrdersByActivationAndFollowsTitleChanges)
{
    MessageWindow first("c", "Titel: eins", m_directory);
    MessageWindow second("c", "Titel: zwei", m_directory);
    MessageWindow other("lor_massnahmenuebersicht_class", "Lor2011", m_directory);
    ASSERT_TRUE(first.open());
    ASSERT_TRUE(second.open());
    ASSERT_TRUE(other.open());
    EXPECT_EQ(titles(), (std::vector<std::string>{"Lor2011", "Titel: zwei", "Titel: eins"}));
    // Both windows of class "c" match; the finder returns the first in activation order, hence the
    // one opened later.
    EXPECT_EQ(m_directory.findByClass("c")->id, second.id());

    ASSERT_TRUE(first.activated());
    // Renaming must not count as an activation: first stays ahead although second changes last.
    ASSERT_TRUE(second.setTitle(cp1252<"Titel: zwei (geändert)">));
    std::vector<std::string> editors;
    for (const auto& entry : m_directory.findByTitle("Titel:"))
        editors.push_back(entry.record.title);
    EXPECT_EQ(editors, (std::vector<std::string>{"Titel: eins", cp1252<"Titel: zwei (geändert)">}));
    EXPECT_EQ(m_directory.findByClass("c")->id, first.id());
    EXPECT_TRUE(m_directory.findByTitle("titel:").empty()); // titles match case-sensitively
}

TEST_F(WindowDirectoryTest, DropsRecordsOfEndedProcessesAndKeepsUnreadableOnes)
{
    // Above the largest process id Linux hands out, so certainly not running.
    WindowRecord ended{"c", "Lor Protokolle", 1 << 30, 1 << 30, 1};
    ASSERT_TRUE(m_directory.write("wended", ended));
    std::ofstream(m_directory.socketPath("wended")) << "";
    // Without a line end the text does not parse, and windows() skips it before asking about a
    // process, so the file stays.
    std::ofstream(m_directory.recordPath("wforeign")) << "not a record";

    EXPECT_TRUE(m_directory.windows().empty());
    EXPECT_FALSE(std::filesystem::exists(m_directory.recordPath("wended")));
    EXPECT_FALSE(std::filesystem::exists(m_directory.socketPath("wended")));
    EXPECT_TRUE(std::filesystem::exists(m_directory.recordPath("wforeign")));
}

TEST_F(WindowDirectoryTest, DropsRecordsWhoseProcessIdWasHandedOutAgain)
{
    // A window of a killed program whose process id now belongs to this process.
    const std::uint64_t started = processStartTime(currentProcessId());
    ASSERT_NE(started, 0u);
    // The process is alive, but started + 1 differs from its real start, so the entry counts as
    // dead despite having the highest activation.
    ASSERT_TRUE(m_directory.write("wreused", WindowRecord{"c", "Lor2011", currentProcessId(), 1, 9, started + 1}));
    std::ofstream(m_directory.socketPath("wreused")) << "";
    ASSERT_TRUE(m_directory.write("wlive", WindowRecord{"c", "Lor2011", currentProcessId(), 1, 2, started}));
    // processStart stays 0 here, so the living process id alone decides.
    ASSERT_TRUE(m_directory.write("wuntold", WindowRecord{"c", "Lor2011", currentProcessId(), 1, 1}));

    std::vector<std::string> ids;
    for (const auto& entry : m_directory.windows())
        ids.push_back(entry.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"wlive", "wuntold"}));
    EXPECT_FALSE(std::filesystem::exists(m_directory.recordPath("wreused")));
    EXPECT_FALSE(std::filesystem::exists(m_directory.socketPath("wreused")));

    MessageWindow window("c", "Lor2011", m_directory);
    ASSERT_TRUE(window.open());
    EXPECT_EQ(m_directory.findByClass("c")->record.processStart, started);
}

TEST_F(WindowDirectoryTest, MissingFolderListsNothing)
{
    // Nothing has been written in this test, so even the parent folder is absent; windows() turns
    // the iterator's error into an empty list.
    WindowDirectory missing(m_directory.folder() / "nowhere");
    EXPECT_TRUE(missing.windows().empty());
    EXPECT_FALSE(missing.findByClass("c"));
}

} // namespace
} // namespace platform
