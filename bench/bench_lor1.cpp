// Start of the protocol browser with a large measure: from the program's start to the filled and
// sorted protocol list (the measurement list is filled when its tab is first shown), for 5,000,
// 10,000 and 50,000 protocols (three measurements each, every tenth
// protocol changed once, so the file holds deleted records). The measure file is built by the
// format (bench_daten.h), in $LOR_BENCH_ORDNER (default: under the build folder).
// - BM_Lor1Start/N: a fresh process doing the browser's start and showing the window, started
//   as the overview starts the browser (platform::startProgram's environment), timed up to its
//   report that the list is filled and shown (its end, which frees everything again, does not
//   count); its peak memory (max RSS), its processor time up to the report (all threads) and the
//   bytes of the listed records are counters. One run before the timed ones is not timed: the
//   first process after the data was made meets the memory the benchmark freed, which a virtual
//   machine may have handed back to its host.
// - Floors, in the same run: BM_LeeresQtProgramm, a fresh process that starts Qt and shows an
//   empty window (time up to its report, max RSS and processor time); BM_Boden_Pugixml/N, the
//   same records read from the file and parsed once by pugixml (cache warm).
// - BM_QtFensterOhneDaten/N, for comparison: a fresh process that shows the browser's kind of
//   window made of Qt's own widgets alone (menu bar, form with buttons, tab control, a status bar
//   and a list of N rows of short texts from a bare model, sorted), with the fonts read on a
//   thread as the browser does, and loads nothing: what Qt takes for such a window.
// - BM_ProtokolleLaden/N: the project's own load of the records (no window).
// - BM_StartBisGefuellteListe/N: the start inside this process (for profiling).
// bench/ratios.py gives the ratios as medians of several runs, e.g.
//   ratios.py build/bench/bench_lor1 5 'BM_Lor1Start/10000=BM_LeeresQtProgramm+2*BM_Boden_Pugixml/10000'
#include "bench/bench_daten.h"
#include "bench/bench_protokolle.h"
#include "browser/protokolle.h"
#include "browser/ui/versuche_app.h"
#include "browser/ui/versuche_view.h"
#include "common/dib.h"
#include "common/massnahmen_datei.h"
#include "common/massnahmen_uebergabe.h"
#include "common/protokoll.h"
#include "platform/core/system.h"
#include "platform/paint/font_mapper.h"
#include "platform/ui/services.h"
#include "testobjects/versuche.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string g_programm; // this program, for the child processes

// A protocol record as the editor writes it.
std::string ProtokollText(int i, int fassung)
{
    return bench::BenchProtokoll(i, fassung).WriteXml();
}

void schreibe(const fs::path& pfad, const std::string& bytes)
{
    bench::SchreibeDatei(pfad, bytes);
}

// A program folder with logo and data folder, and a measure of n protocols in 20 titles.
struct Messfeld {
    explicit Messfeld(int n)
    {
        // The program's folder goes with the program.
        static const struct Basis {
            fs::path pfad = bench::BenchOrdner("bench_lor1");
            ~Basis()
            {
                std::error_code ec;
                fs::remove_all(pfad, ec);
            }
        } basis;
        wurzel = basis.pfad / std::to_string(n);
        fs::remove_all(wurzel);
        for (const char* ordner : {"programm", "daten/runtime", "daten/lock/p", "daten/massnahmen", "xdg", "config"})
            fs::create_directories(wurzel / ordner);
        fs::permissions(wurzel / "xdg", fs::perms::owner_all, fs::perm_options::replace);
        schreibe(wurzel / "programm" / "datapfad.dat", (wurzel / "daten").string());
        std::string bmp("BM\x3a\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0\x01\0\0\0\x01\0\0\0\x01\0\x18\0\0\0\0\0\x04\0\0\0"
                        "\x13\x0b\0\0\x13\x0b\0\0\0\0\0\0\0\0\0\0\x10\x20\x30\0",
                        58);
        common::XorScrambleBuffer(bmp);
        schreibe(wurzel / "programm" / "lor.sys", bmp);

        massnahme = wurzel / "daten/massnahmen/bench.lor{WS_user}";
        std::string bytes;
        bench::HaengeSatzAn(bytes, common::kSatzKopf, false, "Kopf");
        common::MassnahmenUebergabe u;
        u.infos.massnahme_ID = "240131093015";
        u.infos.massnahme_bezeichnung = "Bench";
        u.infos.massnahme_protNrPraefix = "1234";
        u.infos.massnahme_dateipfad = massnahme.string();
        for (int t = 0; t < 20; ++t)
            u.titel.push_back("T" + std::to_string(t) + "|Titel " + std::to_string(t) + "|" +
                              std::to_string(t % 3 + 1) + "|");
        u.gewaehlteTitel = {"0"};
        for (int i = 0; i < n; ++i) {
            if (i % 10 == 0)
                bench::HaengeSatzAn(bytes, common::kSatzProtokoll, true, ProtokollText(i, 0));
            const std::string text = ProtokollText(i, 1);
            u.protokollPositionen.push_back(static_cast<std::int32_t>(bytes.size()));
            bench::HaengeSatzAn(bytes, common::kSatzProtokoll, false, text);
            satzBytes += static_cast<double>(text.size());
        }
        schreibe(massnahme, bytes);
        positionen = u.protokollPositionen;
        schreibe(wurzel / "daten/runtime/bench.m2p.xml",
                 std::string(common::kXmlDeklaration) + common::BuildMassnahmenUebergabe(u));
        ::sync();
    }
    ~Messfeld()
    {
        std::error_code ec;
        fs::remove_all(wurzel, ec);
    }

    fs::path wurzel;
    fs::path massnahme;
    std::vector<std::int32_t> positionen;
    double satzBytes = 0;
};

Messfeld& feld(int n)
{
    static std::map<int, std::unique_ptr<Messfeld>> felder;
    auto& f = felder[n];
    if (!f)
        f = std::make_unique<Messfeld>(n);
    return *f;
}

void umgebungSetzen(const Messfeld& f)
{
    setenv("XDG_CONFIG_HOME", (f.wurzel / "config").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (f.wurzel / "xdg").c_str(), 1);
}

// What a child run gives: the time from its start to its report that it is done (its window
// filled and shown; the end of the process does not count) and its max RSS in bytes; rss -1 when
// it failed.
struct KindLauf {
    double sekunden = 0;
    double rss = -1;
    double cpuSekunden = 0; // processor time of all the child's threads up to its report
};

constexpr const char* kMeldung = "LOR_BENCH_MELDUNG"; // the child's end of the report pipe

// Runs this program as a child with the arguments, in the environment the programs start each
// other with.
KindLauf kind(const std::vector<std::string>& argumente)
{
    std::vector<char*> argv{g_programm.data()};
    std::vector<std::string> kopien = argumente;
    for (auto& a : kopien)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    int rohr[2];
    if (::pipe(rohr) != 0)
        return {};
    ::fcntl(rohr[0], F_SETFD, FD_CLOEXEC);
    std::vector<std::string> umgebung = platform::startedProgramEnvironment();
    umgebung.push_back(std::string(kMeldung) + "=" + std::to_string(rohr[1]));
    std::vector<char*> envp;
    for (auto& e : umgebung)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::execve(g_programm.c_str(), argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(rohr[1]);
    double cpu = 0;
    ssize_t gelesen = 0;
    while ((gelesen = ::read(rohr[0], &cpu, sizeof cpu)) < 0 && errno == EINTR) {
    }
    KindLauf lauf;
    lauf.sekunden = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (gelesen == static_cast<ssize_t>(sizeof cpu))
        lauf.cpuSekunden = cpu;
    ::close(rohr[0]);
    int status = 0;
    struct rusage ru {};
    if (pid < 0 || ::wait4(pid, &status, 0, &ru) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return lauf;
    lauf.rss = static_cast<double>(ru.ru_maxrss) * 1024.0;
    return lauf;
}

// In the child: tells the parent that what is measured is done.
void meldeFertig()
{
    if (const char* fd = std::getenv(kMeldung)) {
        const int n = static_cast<int>(std::strtol(fd, nullptr, 10));
        struct rusage ru {};
        ::getrusage(RUSAGE_SELF, &ru);
        const auto sekunden = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
        const double cpu = sekunden(ru.ru_utime) + sekunden(ru.ru_stime);
        (void)!::write(n, &cpu, sizeof cpu);
        ::close(n);
    }
}

constexpr double kMB = 1024.0 * 1024.0;

// Reads the records at ascending offsets through one reused buffer of 1 MiB (a buffer of the
// file's size would cost a page fault per 4 KiB of fresh memory, which on this kind of virtual
// machine is most of the time of reading 40 MB).
class Fensterleser {
public:
    explicit Fensterleser(const fs::path& datei) : m_fd(::open(datei.c_str(), O_RDONLY | O_CLOEXEC)) {}
    ~Fensterleser()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    std::string_view Satz(std::int32_t offset)
    {
        for (int versuch = 0; versuch < 2; ++versuch) {
            if (offset >= m_start && std::size_t(offset - m_start) <= m_laenge) {
                const std::string_view rest(m_puffer.data() + (offset - m_start),
                                            m_laenge - std::size_t(offset - m_start));
                const std::string_view text = common::SatzText(rest, 0);
                if (!text.empty())
                    return text;
            }
            m_puffer.resize(std::size_t(1) << 20);
            const ssize_t n = ::pread(m_fd, m_puffer.data(), m_puffer.size(), offset);
            m_start = offset;
            m_laenge = n > 0 ? std::size_t(n) : 0;
        }
        return {};
    }

private:
    int m_fd;
    std::string m_puffer;
    std::int64_t m_start = -1;
    std::size_t m_laenge = 0;
};

// Times the child with the arguments once per iteration; its peak memory and processor time
// become counters.
void kindMessen(benchmark::State& state, const std::vector<std::string>& argumente, const char* fehler)
{
    double rss = 0;
    double cpu = 0;
    for (auto _ : state) {
        const KindLauf lauf = kind(argumente);
        state.SetIterationTime(lauf.sekunden);
        rss = lauf.rss;
        cpu += lauf.cpuSekunden;
        if (rss < 0) {
            state.SkipWithError(fehler);
            break;
        }
    }
    state.counters["max_rss_MB"] = rss / kMB;
    state.counters["cpu_ms"] = state.iterations() > 0 ? 1000.0 * cpu / static_cast<double>(state.iterations()) : 0.0;
}

void BM_LeeresQtProgramm(benchmark::State& state)
{
    kindMessen(state, {"--kind=leer"}, "empty program failed");
}

void BM_QtFensterOhneDaten(benchmark::State& state)
{
    kindMessen(state, {"--kind=fenster", std::to_string(state.range(0))}, "bare window failed");
}

void BM_Lor1Start(benchmark::State& state)
{
    Messfeld& f = feld(static_cast<int>(state.range(0)));
    umgebungSetzen(f);
    const std::vector<std::string> argumente{"--kind=start", (f.wurzel / "programm").string(),
                                             std::to_string(state.range(0))};
    (void)kind(argumente); // warm, as the floors are: the first run after the data was made is not timed
    kindMessen(state, argumente, "start failed");
    state.counters["satz_MB"] = f.satzBytes / kMB;
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The project's load alone in a fresh process (Qt started, no window): the domain's share of the
// start's time and peak memory.
void BM_Lor1NurLaden(benchmark::State& state)
{
    Messfeld& f = feld(static_cast<int>(state.range(0)));
    umgebungSetzen(f);
    const std::vector<std::string> argumente{"--kind=laden", (f.wurzel / "daten/runtime/bench.m2p.xml").string()};
    (void)kind(argumente); // warm, as for the start
    kindMessen(state, argumente, "load failed");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The records read from the file (cache warm) and each parsed once by pugixml.
void BM_Boden_Pugixml(benchmark::State& state)
{
    Messfeld& f = feld(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Fensterleser datei(f.massnahme);
        std::size_t knoten = 0;
        for (const std::int32_t position : f.positionen) {
            const std::string_view text = datei.Satz(position);
            pugi::xml_document doc;
            if (!doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_latin1)) {
                state.SkipWithError("pugixml failed");
                return;
            }
            knoten += doc.first_child() ? 1 : 0;
        }
        benchmark::DoNotOptimize(knoten);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ProtokolleLaden(benchmark::State& state)
{
    Messfeld& f = feld(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        browser::CProtokolle liste;
        benchmark::DoNotOptimize(liste.LoadUebersicht(f.wurzel / "daten/runtime/bench.m2p.xml"));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

bool starte(const fs::path& programm, long anzahl)
{
    browser::ui::CVersucheApp app(browser::ui::StartUmgebung{programm});
    if (!app.InitInstance({"bench.m2p.xml"}) || !app.GetView() ||
        app.GetView()->ProtokollListe().GetList()->getItemCount() != anzahl)
        return false;
    QApplication::processEvents();
    meldeFertig();
    return true;
}

// The whole start up to the filled and sorted lists in the shown window, in this process.
void BM_StartBisGefuellteListe(benchmark::State& state)
{
    Messfeld& f = feld(static_cast<int>(state.range(0)));
    umgebungSetzen(f);
    for (auto _ : state) {
        if (!starte(f.wurzel / "programm", state.range(0))) {
            state.SkipWithError("start failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_LeeresQtProgramm)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseManualTime();
BENCHMARK(BM_QtFensterOhneDaten)
    ->Arg(10)
    ->Arg(5000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0)
    ->UseManualTime();
BENCHMARK(BM_Lor1Start)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseManualTime();
BENCHMARK(BM_Lor1NurLaden)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
BENCHMARK(BM_Boden_Pugixml)->Arg(5000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProtokolleLaden)->Arg(5000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartBisGefuellteListe)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

// A list of short texts, one column sorted by (the texts made when shown, as the browser's are).
class BlosseListe : public QAbstractTableModel {
public:
    BlosseListe(int zeilen, QObject* eltern) : QAbstractTableModel(eltern), m_reihe(static_cast<size_t>(zeilen))
    {
        for (int i = 0; i < zeilen; ++i)
            m_reihe[static_cast<size_t>(i)] = i;
    }
    int rowCount(const QModelIndex& p) const override { return p.isValid() ? 0 : static_cast<int>(m_reihe.size()); }
    int columnCount(const QModelIndex& p) const override { return p.isValid() ? 0 : kSpalten; }
    QVariant data(const QModelIndex& i, int rolle) const override
    {
        if (rolle != Qt::DisplayRole)
            return {};
        return QStringLiteral("%1-%2").arg(schluessel(m_reihe[static_cast<size_t>(i.row())])).arg(i.column());
    }
    QVariant headerData(int spalte, Qt::Orientation o, int rolle) const override
    {
        if (rolle != Qt::DisplayRole || o != Qt::Horizontal)
            return {};
        return QStringLiteral("Spalte %1").arg(spalte);
    }
    void sort(int, Qt::SortOrder) override
    {
        emit layoutAboutToBeChanged();
        std::sort(m_reihe.begin(), m_reihe.end(), [this](int a, int b) { return schluessel(a) < schluessel(b); });
        emit layoutChanged();
    }

private:
    static constexpr int kSpalten = 12;
    int schluessel(int i) const
    {
        return static_cast<int>((static_cast<long long>(i) * 7919) % static_cast<long long>(m_reihe.size()));
    }
    std::vector<int> m_reihe;
};

// The browser's kind of window from Qt's widgets alone, with a list of the given rows.
void zeigeBlossesFenster(int zeilen)
{
    platform::limitPaintThreads();
    platform::FontWarmUp schriften;
    QMainWindow fenster;
    schriften.wait();
    const char* menues[][6] = {{"&Datei", "&Öffnen", "&Drucken...", "Druckvorschau", "&Beenden", nullptr},
                               {"&Prüfprotokolle", "&Neu", "Ö&ffnen", "&Kopieren", "&Löschen", "Sonstiges"},
                               {"&Ansicht", "&Statusleiste", nullptr},
                               {"&?", "&Info über...", nullptr}};
    for (const auto& menue : menues) {
        QMenu* m = fenster.menuBar()->addMenu(QString::fromUtf8(menue[0]));
        for (int i = 1; i < 6 && menue[i] != nullptr; ++i)
            m->addAction(QString::fromUtf8(menue[i]));
    }
    auto* form = new QWidget;
    auto* spalten = new QVBoxLayout(form);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(new QLineEdit);
    for (const char* k : {"Neu", "&Drucken", "&Öffnen", "&Schließen"})
        knoepfe->addWidget(new QPushButton(QString::fromUtf8(k)));
    spalten->addLayout(knoepfe);
    spalten->addWidget(new QLabel(QStringLiteral("Titel")));
    auto* reiter = new QTabWidget;
    auto* liste = new QTreeView;
    liste->setRootIsDecorated(false);
    liste->setUniformRowHeights(true);
    liste->setModel(new BlosseListe(zeilen, liste));
    liste->setSortingEnabled(true);
    liste->sortByColumn(0, Qt::AscendingOrder);
    reiter->addTab(liste, QStringLiteral("Protokolle"));
    auto* messungen = new QWidget;
    auto* messSpalten = new QVBoxLayout(messungen);
    auto* filter = new QHBoxLayout;
    filter->addWidget(new QComboBox);
    filter->addWidget(new QPushButton(QStringLiteral("alle Filter entfernen")));
    filter->addWidget(new QPushButton(QStringLiteral("Alles markieren")));
    filter->addWidget(new QLabel(QStringLiteral("Aufgelistete Messungen:")));
    filter->addWidget(new QLineEdit);
    messSpalten->addLayout(filter);
    messSpalten->addWidget(new QTreeView);
    reiter->addTab(messungen, QStringLiteral("Messungen"));
    spalten->addWidget(reiter);
    fenster.setCentralWidget(form);
    fenster.statusBar()->showMessage(QStringLiteral("Bereit"));
    fenster.resize(1000, 700);
    fenster.show();
    QApplication::processEvents();
    meldeFertig();
}

// The child processes: "--kind=leer" starts Qt and shows an empty window; "--kind=fenster <rows>"
// shows the bare window above; "--kind=laden
// <hand-over>" loads the measure's protocols; "--kind=start <program folder> <count>" runs the
// browser's start and checks the number of listed protocols.
int kindLaufen(int argc, char** argv)
{
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    if (std::strcmp(argv[1], "--kind=leer") == 0) {
        QWidget fenster;
        fenster.resize(800, 600);
        fenster.show();
        QApplication::processEvents();
        meldeFertig();
        return 0;
    }
    if (std::strcmp(argv[1], "--kind=fenster") == 0) {
        zeigeBlossesFenster(argc >= 3 ? static_cast<int>(std::strtol(argv[2], nullptr, 10)) : 0);
        return 0;
    }
    if (std::strcmp(argv[1], "--kind=laden") == 0) {
        browser::CProtokolle liste;
        const bool geladen = argc >= 3 && liste.LoadUebersicht(argv[2]);
        meldeFertig();
        return geladen ? 0 : 1;
    }
    if (argc < 4)
        return 2;
    return starte(argv[2], std::strtol(argv[3], nullptr, 10)) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    g_programm = fs::canonical("/proc/self/exe").string();
    // The key data of the test types, as lor1 registers them at start.
    testobjects::registerPruefarten();
    if (argc >= 2 && std::strncmp(argv[1], "--kind=", 7) == 0)
        return kindLaufen(argc, argv);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
