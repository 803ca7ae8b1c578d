#include "pages/base/ui/tests/programme_lauf.h"
#include "platform/core/files.h"
#include "platform/ipc/window_directory.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <string>

// The three programs ended by the session as a logout, a shutdown or a closed terminal ends
// them, each while the ones it started still run: each ends without a question, leaves none of
// its locks, and the overview keeps its list's state for the next start; the editor's typed
// values are not saved.
namespace browser::ui {
namespace {

namespace fs = std::filesystem;
using namespace pages::programme;

class SitzungsendeProgrammeTest : public ProgrammeTest {
protected:
    // The lock files in the lock folder and its protocol folder, by name relative to it.
    std::set<std::string> sperren() const
    {
        std::set<std::string> namen;
        const fs::path ordner = m_prog / "data" / "lock";
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator(ordner, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec))
            if (it->is_regular_file())
                namen.insert(fs::relative(it->path(), ordner).string());
        return namen;
    }
    // Whether a lock file of the kind is there: the overview's main lock, a browser's lock, or an
    // editor's protocol lock in the folder "p".
    bool hatSperre(const std::string& art) const
    {
        for (const std::string& name : sperren())
            if (art == "p/" ? name.starts_with(art) : name.ends_with(art))
                return true;
        return false;
    }
    // The process of the program's driver window.
    std::int64_t prozess(const std::string& programm) const
    {
        const auto t = treiber(programm);
        return t ? t->record.processId : 0;
    }
};

TEST_F(SitzungsendeProgrammeTest, EachProgramEndedByTheSessionLeavesNoLock)
{
    ASSERT_NO_FATAL_FAILURE(starteLor());
    ASSERT_EQ(befehl("lor", "uebersicht 0"), 1);
    ASSERT_EQ(befehl("lor1", "neues_protokoll 1001"), 1);
    ASSERT_EQ(befehl("lor2", "feld 0 40404 12"), 1);
    const std::int64_t lor1 = prozess("lor1");
    const std::int64_t lor2 = prozess("lor2");
    ASSERT_GT(lor1, 0);
    ASSERT_GT(lor2, 0);
    ASSERT_TRUE(testsupport::warteBis([&] {
        return hatSperre(".main_lock") && hatSperre(".protokollliste_lock") && hatSperre("p/");
    })) << ::testing::PrintToString(sperren());
    const auto vorher = alleProtokollTexte(m_prog / "data" / "massnahmen");
    const char* einstellungen = std::getenv("XDG_CONFIG_HOME");
    ASSERT_NE(einstellungen, nullptr);
    const fs::path registry = fs::path(einstellungen) / "lor" / "registry";

    // The overview at logout, while the browser and the editor it started still run.
    ::kill(static_cast<pid_t>(m_lor->processId()), SIGTERM);
    ASSERT_TRUE(m_lor->waitForFinished(20000));
    EXPECT_EQ(m_lor->exitStatus(), QProcess::NormalExit);
    EXPECT_FALSE(hatSperre(".main_lock")) << ::testing::PrintToString(sperren());
    EXPECT_NE(platform::readBinaryFile(registry).valueOr(std::string()).find("zuletztGewaehlt"), std::string::npos);
    EXPECT_TRUE(platform::processAlive(lor1));
    EXPECT_TRUE(platform::processAlive(lor2));

    // The browser's terminal closed, while its editor still runs.
    ::kill(static_cast<pid_t>(lor1), SIGHUP);
    ASSERT_TRUE(testsupport::warteBis([&] { return !platform::processAlive(lor1); }));
    EXPECT_FALSE(hatSperre(".protokollliste_lock")) << ::testing::PrintToString(sperren());
    EXPECT_TRUE(platform::processAlive(lor2));

    // The editor interrupted with its typed value unsaved, as when the computer is switched off.
    ::kill(static_cast<pid_t>(lor2), SIGINT);
    ASSERT_TRUE(testsupport::warteBis([&] { return !platform::processAlive(lor2); }));
    EXPECT_EQ(sperren(), std::set<std::string>{});
    EXPECT_EQ(alleProtokollTexte(m_prog / "data" / "massnahmen"), vorher);
}

} // namespace
} // namespace browser::ui
