#include "platform/resources/win_constants.h"
#include "platform/ui/modal.h"
#include "platform/ui/program_end.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QTimer>

#include <csignal>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace platform {
namespace {

// Each of the session's signals ends the main loop, runs the program's end once, and leaves the
// signal's handling as it was before.
TEST(ProgramEndTest, EachSessionSignalEndsTheLoopAndRunsTheEndOnce)
{
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(signal);
        struct sigaction vorher {};
        ::sigaction(signal, nullptr, &vorher);
        int enden = 0;
        {
            ProgramEnd ende([&] { ++enden; });
            QTimer::singleShot(0, [signal] {
                ::raise(signal);
                ::raise(signal); // a second one while the first is handled changes nothing
            });
            EXPECT_EQ(ende.exec(), 0);
            EXPECT_TRUE(ProgramEnd::requested());
            EXPECT_EQ(enden, 1);
        }
        EXPECT_FALSE(ProgramEnd::requested());
        struct sigaction nachher {};
        ::sigaction(signal, nullptr, &nachher);
        EXPECT_EQ(nachher.sa_handler, vorher.sa_handler);
    }
}

// A modal dialog open when the signal comes is left as cancelled; what the program asks on its
// way out is answered at once, shown to nobody; a wait for another program's answer below the
// main loop is not cut short, and the end runs only after it.
TEST(ProgramEndTest, ModalLoopsAreLeftAndWaitsFinishBeforeTheEnd)
{
    std::vector<std::string> ablauf;
    ProgramEnd ende([&] { ablauf.push_back("ende"); });
    QTimer::singleShot(0, [&] {
        QDialog dialog;
        QTimer::singleShot(10, [] { ::raise(SIGTERM); });
        ablauf.push_back("dialog " + std::to_string(dialog.exec()));
        // Unscripted in a headless run this would stop the test program: it is not shown at all.
        ablauf.push_back("frage " + std::to_string(messageBox(nullptr, "Speichern?", "", MB_YESNOCANCEL)));
        QEventLoop warten;
        bool beantwortet = false;
        QTimer::singleShot(50, [&] {
            beantwortet = true;
            warten.quit();
        });
        while (!beantwortet)
            warten.exec(QEventLoop::ExcludeUserInputEvents);
        ablauf.push_back("antwort");
    });
    EXPECT_EQ(ende.exec(), 0);
    EXPECT_EQ(ablauf, (std::vector<std::string>{"dialog 0", "frage " + std::to_string(IDCANCEL), "antwort", "ende"}));
}

// A signal during the start (here while a start message is shown) ends that message; the main
// loop is then not entered at all.
TEST(ProgramEndTest, ASignalDuringTheStartKeepsTheLoopFromRunning)
{
    int enden = 0;
    ProgramEnd ende([&] { ++enden; });
    QDialog startmeldung;
    QTimer::singleShot(10, [] { ::raise(SIGHUP); });
    EXPECT_EQ(startmeldung.exec(), QDialog::Rejected);
    EXPECT_TRUE(ProgramEnd::requested());
    EXPECT_EQ(enden, 0);
    QTimer irrtum; // would end a loop entered by mistake
    irrtum.setSingleShot(true);
    QObject::connect(&irrtum, &QTimer::timeout, [] { QCoreApplication::exit(7); });
    irrtum.start(2000);
    EXPECT_EQ(ende.exec(), 0);
    EXPECT_EQ(enden, 1);
}

// Qt's warning before it ends a process whose X server went away runs the end on the spot; any
// other warning does not.
TEST(ProgramEndTest, TheLostDisplayConnectionRunsTheEndAtOnce)
{
    int enden = 0;
    ProgramEnd ende([&] { ++enden; });
    qWarning("The X11 connection was slow");
    EXPECT_EQ(enden, 0);
    EXPECT_FALSE(ProgramEnd::requested());
    qWarning("The X11 connection broke (error %d). Did the X11 server die?", 1);
    EXPECT_EQ(enden, 1);
    EXPECT_TRUE(ProgramEnd::requested());
    qWarning("The X11 connection broke: I/O error (code 1)");
    EXPECT_EQ(enden, 1);
}

} // namespace
} // namespace platform
