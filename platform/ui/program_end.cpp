#include "platform/ui/program_end.h"

#include "platform/resources/win_constants.h"
#include "platform/ui/dialog.h"

#include <QApplication>
#include <QDialog>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace platform {

namespace {

constexpr std::array kSignals{SIGTERM, SIGHUP, SIGINT};
// How often a program whose end was ordered looks whether its waits below the main loop are over.
constexpr int kWartenMillis = 20;

ProgramEnd* g_instance = nullptr;
bool g_requested = false;
int g_pipe[2] = {-1, -1};
std::array<struct sigaction, kSignals.size()> g_previous{};
QtMessageHandler g_previousHandler = nullptr;
std::unique_ptr<QSocketNotifier> g_notifier;

extern "C" void onEndSignal(int)
{
    const int saved = errno;
    const char byte = 1;
    // A full pipe already holds an unread request.
    [[maybe_unused]] const auto written = ::write(g_pipe[1], &byte, 1);
    errno = saved;
}

void onMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // Printed first: the log then says why the program ended.
    if (g_previousHandler)
        g_previousHandler(type, context, message);
    // Qt's xcb plugin (and its Xlib error handler) warns so right before it calls exit(1).
    if (g_instance && type == QtWarningMsg && message.startsWith(QLatin1String("The X11 connection broke")) &&
        QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread())
        g_instance->displayLost();
}

} // namespace

ProgramEnd::ProgramEnd(std::function<void()> end) : m_end(std::move(end))
{
    g_instance = this;
    g_requested = false;
    if (::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        std::perror("the end of the session cannot be awaited");
        g_pipe[0] = g_pipe[1] = -1;
    } else {
        g_notifier = std::make_unique<QSocketNotifier>(g_pipe[0], QSocketNotifier::Read);
        QObject::connect(g_notifier.get(), &QSocketNotifier::activated, g_notifier.get(), [this] { onSignal(); });
        struct sigaction action {};
        action.sa_handler = onEndSignal;
        sigemptyset(&action.sa_mask);
        // Calls that a signal interrupts go on as if nothing happened: the event loop reads it.
        action.sa_flags = SA_RESTART;
        for (std::size_t i = 0; i < kSignals.size(); ++i)
            ::sigaction(kSignals[i], &action, &g_previous[i]);
    }
    g_previousHandler = qInstallMessageHandler(onMessage);
}

ProgramEnd::~ProgramEnd()
{
    qInstallMessageHandler(g_previousHandler);
    g_previousHandler = nullptr;
    if (g_pipe[0] >= 0) {
        for (std::size_t i = 0; i < kSignals.size(); ++i)
            ::sigaction(kSignals[i], &g_previous[i], nullptr);
        g_notifier.reset();
        ::close(g_pipe[0]);
        ::close(g_pipe[1]);
        g_pipe[0] = g_pipe[1] = -1;
    }
    g_instance = nullptr;
    g_requested = false;
}

bool ProgramEnd::requested()
{
    return g_requested;
}

int ProgramEnd::exec()
{
    int result = 0;
    if (!g_requested) {
        m_inExec = true;
        result = QApplication::exec();
        m_inExec = false;
    }
    if (g_requested) {
        runEnd();
        result = 0;
    }
    return result;
}

void ProgramEnd::displayLost()
{
    g_requested = true;
    runEnd();
}

void ProgramEnd::onSignal()
{
    char bytes[64];
    while (::read(g_pipe[0], bytes, sizeof bytes) > 0) {
    }
    if (g_requested)
        return;
    g_requested = true;
    // Before the main loop runs, exec() does not enter it. In it, the loop may end only once
    // nothing waits below it: a wait for another program's answer that was left by force would
    // leave its caller spinning. A loop that the program's start runs is left by the start itself.
    const auto amEnde = [this] {
        leaveModalLoops();
        if (!m_inExec || QThread::currentThread()->loopLevel() > 1)
            return false;
        QCoreApplication::exit(0);
        return true;
    };
    if (amEnde())
        return;
    auto* warten = new QTimer(g_notifier.get());
    QObject::connect(warten, &QTimer::timeout, warten, [warten, amEnde] {
        if (amEnde())
            warten->stop();
    });
    warten->start(kWartenMillis);
}

void ProgramEnd::leaveModalLoops()
{
    // Cancelled, as Escape would, but without asking anything: a dialog's own cancel handling
    // could ask again, and nobody is there to answer.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QDialog*>(w);
        if (!dialog || !dialog->isVisible() || !dialog->isModal())
            continue;
        if (auto* eigener = dynamic_cast<Dialog*>(dialog))
            eigener->endDialog(IDCANCEL);
        else
            dialog->done(QDialog::Rejected);
    }
}

void ProgramEnd::runEnd()
{
    if (m_endRun)
        return;
    m_endRun = true;
    if (m_end)
        m_end();
}

} // namespace platform
