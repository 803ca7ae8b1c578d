// Loaded into every program a benchmark starts (LD_PRELOAD), the programs themselves and the
// floors alike: once the program's first main window has been painted (a top-level window that is
// no dialog, so a message box does not count), it writes its processor time and peak memory up to
// that moment into the pipe whose descriptor $LOR_BENCH_MELDUNG names, and the benchmark's clock
// stops. The program itself is not changed; without the variable nothing happens.
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr const char* kMeldung = "LOR_BENCH_MELDUNG";

void melde()
{
    const char* fd = std::getenv(kMeldung);
    if (!fd)
        return;
    const int n = static_cast<int>(std::strtol(fd, nullptr, 10));
    struct rusage ru {};
    ::getrusage(RUSAGE_SELF, &ru);
    const auto sekunden = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    // The peak of this program's own memory: ru_maxrss would also count the benchmark process it
    // was forked from, which the kernel carries over the exec.
    double spitze = 0;
    if (std::FILE* status = std::fopen("/proc/self/status", "r")) {
        char zeile[256];
        while (std::fgets(zeile, sizeof zeile, status))
            if (std::strncmp(zeile, "VmHWM:", 6) == 0)
                spitze = std::strtod(zeile + 6, nullptr) * 1024.0;
        std::fclose(status);
    }
    const double werte[2] = {sekunden(ru.ru_utime) + sekunden(ru.ru_stime), spitze};
    (void)!::write(n, werte, sizeof werte);
    ::close(n);
}

class Beobachter : public QObject {
public:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override
    {
        if (m_gemeldet || ereignis->type() != QEvent::Paint || !objekt->isWidgetType())
            return false;
        const QWidget* fenster = static_cast<QWidget*>(objekt)->window();
        if (fenster->windowType() != Qt::Window || !fenster->isVisible())
            return false;
        // Reported once the whole window is painted: after the paint that this event belongs to.
        m_gemeldet = true;
        QTimer::singleShot(0, this, [] { melde(); });
        return false;
    }

private:
    bool m_gemeldet = false;
};

void anmelden()
{
    if (std::getenv(kMeldung) && QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(new Beobachter);
}

const bool g_angemeldet = [] {
    qAddPreRoutine(anmelden);
    return true;
}();

} // namespace
