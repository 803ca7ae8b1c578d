// Start of the protocol browser with a large measure: the real program "lor1", started as a child
// process as the overview starts it (platform::startedProgramEnvironment), timed from its exec to
// its first painted main window, whose protocol list is filled and sorted by then (the measurement
// list is filled when its tab is first shown); bench_beobachter.cpp, preloaded into every child,
// reports that moment with the processor time and the peak memory up to it. 5,000, 10,000 and
// 50,000 protocols of a laboratory's size (bench_protokolle.h: about 1.7 KB, 1 to 5 measurements
// with values, special data filled; every tenth protocol changed once, so the file holds deleted
// records), built by the format in $LOR_BENCH_ORDNER (default: under the build folder).
// - BM_Lor1Start/N: the browser, paired in every iteration with its floor, measured right after
//   it: a small program of its own (bench_qt_fenster.cpp) that shows the browser's kind of window
//   made of Qt's widgets alone with a sorted list of N short rows and loads nothing, plus twice
//   the pugixml pass over the same records (bytes passed through as they are, no conversion,
//   cache warm). Counters: the medians of both and of the pairs' ratios (faktor) with their
//   spread, peak memory and processor time up to the shown list, the bytes of the records, and the
//   10-line empty Qt Widgets program (bench_leeres_qt.cpp) started in each round for information.
//   One run before the timed ones is not timed (the first process after the data was made meets
//   the memory the benchmark freed, which a virtual machine may have handed back to its host).
// - BM_LeeresQtProgramm, BM_QtFensterOhneDaten/N and BM_Boden_Pugixml/N: the same floors alone.
// - BM_ProtokolleLaden/N: the project's own load of the records (no window);
//   BM_StartBisGefuellteListe/N: the start inside this process (for profiling).
// bench/ratios.py gives the counters' medians over several runs, e.g.
//   ratios.py build/bench/bench_lor1 5 BM_Lor1Start/10000:faktor
#include "bench/bench_daten.h"
#include "bench/bench_kind.h"
#include "bench/bench_protokolle.h"
#include "browser/protokolle.h"
#include "browser/ui/versuche_app.h"
#include "browser/ui/versuche_view.h"
#include "common/dib.h"
#include "common/massnahmen_datei.h"
#include "common/massnahmen_uebergabe.h"
#include "common/protokoll.h"
#include "platform/core/system.h"

#include <QApplication>

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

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
            ~Basis() { bench::Aufraeumen(pfad); }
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
        bench::InstalliereProgramm(LOR_PROGRAMM_LOR1, wurzel / "programm");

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
        bench::MeldeSaetze(("bench_lor1, " + std::to_string(n) + " Protokolle").c_str(), satzBytes, n);
        positionen = u.protokollPositionen;
        schreibe(wurzel / "daten/runtime/bench.m2p.xml",
                 std::string(common::kXmlDeklaration) + common::BuildMassnahmenUebergabe(u));
        ::sync();
    }
    ~Messfeld() { bench::Aufraeumen(wurzel); }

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

// The environment the overview starts the browser in, for the browser and its floors alike.
std::vector<std::string> startUmgebung()
{
    return platform::startedProgramEnvironment();
}

void BM_LeeresQtProgramm(benchmark::State& state)
{
    bench::KinderMessen(state, LOR_BENCH_LEERES_QT, {}, startUmgebung());
}

void BM_QtFensterOhneDaten(benchmark::State& state)
{
    const std::vector<std::string> argumente{std::to_string(state.range(0))};
    bench::KinderMessen(state, LOR_BENCH_QT_FENSTER, argumente, startUmgebung());
}

// The records read from the file (cache warm) and each parsed once by pugixml: its plain pass, the
// bytes passed through as they are (no conversion from Windows-1252). False when one is no XML.
bool pugixmlDurchgang(const Messfeld& f)
{
    Fensterleser datei(f.massnahme);
    std::size_t knoten = 0;
    for (const std::int32_t position : f.positionen) {
        const std::string_view text = datei.Satz(position);
        pugi::xml_document doc;
        if (!doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8))
            return false;
        knoten += doc.first_child() ? 1 : 0;
    }
    benchmark::DoNotOptimize(knoten);
    return true;
}

// The browser's start, each paired with its floor right after it: the bare window of N rows
// started and shown, and twice the pugixml pass (the sum is the floor). The 10-line empty Qt
// program is started in each round too, for information (leer_ms, leer_rss_MB).
void BM_Lor1Start(benchmark::State& state)
{
    Messfeld& f = feld(static_cast<int>(state.range(0)));
    umgebungSetzen(f);
    const fs::path programm = f.wurzel / "programm" / "lor1";
    const std::vector<std::string> argumente{"bench.m2p.xml"};
    const std::vector<std::string> umgebung = startUmgebung();
    const std::vector<std::string> zeilen{std::to_string(state.range(0))};
    // Warm, as the floors are: the first run after the data was made is not timed.
    (void)bench::StarteUndBeende(programm, argumente, umgebung);
    (void)pugixmlDurchgang(f);
    bench::Paare paare;
    std::vector<double> leer, leerRss;
    double rss = 0, cpu = 0, fensterRss = 0;
    for (auto _ : state) {
        const bench::KindLauf lauf = bench::StarteUndBeende(programm, argumente, umgebung);
        const bench::KindLauf fenster = bench::StarteUndBeende(LOR_BENCH_QT_FENSTER, zeilen, umgebung);
        bool geparst = true;
        const double pugixml = bench::Sekunden([&] { geparst = pugixmlDurchgang(f); });
        const bench::KindLauf leeres = bench::StarteUndBeende(LOR_BENCH_LEERES_QT, {}, umgebung);
        if (lauf.sekunden < 0 || fenster.sekunden < 0 || leeres.sekunden < 0 || !geparst) {
            state.SkipWithError("a start or the parse failed");
            break;
        }
        state.SetIterationTime(lauf.sekunden);
        paare.neu(lauf.sekunden, fenster.sekunden + 2 * pugixml);
        rss = std::max(rss, lauf.rssBytes);
        fensterRss = std::max(fensterRss, fenster.rssBytes);
        cpu += lauf.cpuSekunden;
        leer.push_back(1000.0 * leeres.sekunden);
        leerRss.push_back(leeres.rssBytes / bench::kMB);
    }
    paare.berichte(state);
    state.counters["max_rss_MB"] = rss / bench::kMB;
    state.counters["fenster_rss_MB"] = fensterRss / bench::kMB;
    state.counters["cpu_ms"] = state.iterations() > 0 ? 1000.0 * cpu / static_cast<double>(state.iterations()) : 0.0;
    state.counters["leer_ms"] = bench::Paare::median(leer);
    state.counters["leer_rss_MB"] = bench::Paare::median(leerRss);
    state.counters["satz_MB"] = f.satzBytes / bench::kMB;
    state.counters["satz_bytes"] = f.satzBytes / static_cast<double>(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_Boden_Pugixml(benchmark::State& state)
{
    Messfeld& f = feld(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        if (!pugixmlDurchgang(f)) {
            state.SkipWithError("pugixml failed");
            return;
        }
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
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0)
    ->UseManualTime();
BENCHMARK(BM_Lor1Start)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(9)
    ->UseManualTime();
BENCHMARK(BM_Boden_Pugixml)->Arg(5000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProtokolleLaden)->Arg(5000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartBisGefuellteListe)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
