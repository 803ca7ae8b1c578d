#include <QApplication>
#include <QTemporaryDir>

#include <cstdlib>
#include <gtest/gtest.h>
#include <unistd.h>

// The one main of every test binary that needs Qt. Tests run headless and never touch the
// user's real settings or runtime folder; a test that hangs (a modal nobody answers, a message
// nobody receives) fails after a minute instead of blocking the run. The minute counts for each
// test, as a binary may run all its tests in one process (the sanitizer run of the test command).
namespace {

class MinuteForEachTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { ::alarm(60); }
    void OnTestEnd(const ::testing::TestInfo&) override { ::alarm(60); }
};

} // namespace

int main(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QTemporaryDir runtime;
    ::setenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit().constData(), 1);
    QTemporaryDir config;
    ::setenv("XDG_CONFIG_HOME", config.path().toLocal8Bit().constData(), 1);
    ::alarm(60);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new MinuteForEachTest);
    return RUN_ALL_TESTS();
}
