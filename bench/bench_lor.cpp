// The overview program "lor" with a large laboratory, measured as the user waits for it: the real
// program, started as a child process in a program folder of its own (the data folder that
// lor-demo prepares, its sample measures replaced by the laboratory's), and driven through its
// message window as the editors drive it. bench_beobachter.cpp, preloaded into the child, reports
// its first painted main window, whose list is filled by then. The records are a laboratory's
// (bench_protokolle.h: about 1.7 KB, 1 to 5 measurements with values, special data filled, other
// texts in every measure, every tenth protocol with a deleted earlier version in front).
// Each is paired with its floor in every iteration (the floor runs right after it), and the
// counters give the medians of both and of the pairs' ratios (faktor), with their spread:
// - BM_LorStart500: lor's start with 500 measures x 100 protocols on working copies that are
//   current (a second start), from exec to the shown list; floor: the measure files copied into
//   the copies of the round before with one fsync each.
// - BM_LorErststart500: the same start of a workstation that opens the data folder for the first
//   time (each round under a computer name of its own, so that every working copy is a new file;
//   the side files in the shared runtime folder are there, as the other workstations wrote them);
//   floor: the same copy into new files, each round into a folder of its own.
// - BM_LorAktion500: one protocol action (AENDERN) with the 500 measures listed, from the text
//   sent to lor's message window to lor's answer: everything lor does and writes for it (the
//   measure lock, the new measure file, the working copy, the action log, the side files, the
//   list's rows). Floor: a lock file created and deleted, and a new file of the measure file's size
//   created, written and flushed, renamed over the old one, its folder flushed. Between two saves
//   (the editors' saves come seconds apart) both rest for 20 ms, untimed: what lor does after its
//   answer (the list's rows repainted) belongs to no save.
//   The way of a text there and back (a text that is no action, which lor answers at once) is
//   timed before each action too (weg_ms); the ankunft_ counters give the action from the text's
//   arrival to its answer, without that way.
// - BM_LorAktionGross/N: the same AENDERN in one measure of N protocols (10,000 and 50,000); floor:
//   a copy of the measure file through a buffer of 1 MiB with one fsync.
// The data lie in $LOR_BENCH_ORDNER (default: under the build folder); the file system is
// reported with the results. bench/ratios.py gives the counters' medians over several runs, e.g.
//   ratios.py build/bench/bench_lor 5 BM_LorAktion500:faktor
#include "bench/bench_daten.h"
#include "bench/bench_kind.h"
#include "bench/bench_protokolle.h"
#include "common/control_texts.h"
#include "common/protokoll.h"
#include "common/protokoll_aktion.h"
#include "measures/beispieldaten.h"
#include "platform/core/files.h"
#include "platform/ipc/message_sender.h"
#include "platform/ipc/window_directory.h"
#include "platform/xml/xml_document.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kMassnahmen = 500;
constexpr int kProtokolle = 100;

std::string massnahmenName(int m)
{
    char name[32];
    std::snprintf(name, sizeof name, "Massnahme_%03d.lor", m);
    return name;
}

// A laboratory: a program folder with the real lor, the data folder lor-demo prepares with the
// laboratory's measures in place of the samples, and the folders of the workstations.
struct Labor {
    Labor(const std::string& name, int massnahmenAnzahl, int protokolleJe)
        : anzahl(massnahmenAnzahl), protokolle(protokolleJe)
    {
        static const struct Basis {
            fs::path pfad = bench::BenchOrdner("bench_lor");
            ~Basis() { bench::Aufraeumen(pfad); }
        } basis;
        wurzel = basis.pfad / name;
        prog = wurzel / "prog";
        fs::create_directories(prog);
        for (const char* ordner : {"xdg", "config", "kopien", "lock-boden"})
            fs::create_directories(wurzel / ordner);
        fs::permissions(wurzel / "xdg", fs::perms::owner_all, fs::perm_options::replace);
        bench::InstalliereProgramm(LOR_PROGRAMM_LOR, prog);
        if (std::system(("'" + std::string(LOR_PROGRAMM_DEMO) + "' '" + prog.string() + "'").c_str()) != 0)
            std::fprintf(stderr, "lor-demo failed\n");
        const fs::path massnahmen = daten() / "massnahmen";
        for (const auto& e : fs::directory_iterator(massnahmen))
            fs::remove(e.path());
        for (int m = 0; m < anzahl; ++m)
            schreibeMassnahme(massnahmen, m);
        bench::MeldeSaetze(("bench_lor, " + name).c_str(), satzBytes, saetze);
        ::sync();
    }
    ~Labor() { bench::Aufraeumen(wurzel); }

    fs::path daten() const { return prog / "data"; }
    fs::path massnahme(int m) const { return daten() / "massnahmen" / massnahmenName(m); }

    // The environment of a workstation's lor: its computer name (the variable counts only with the
    // test driver, which the protocol actions need to learn the measures' run identifiers).
    std::vector<std::string> umgebung(const std::string& computer) const
    {
        return bench::UmgebungMit(bench::DieseUmgebung(),
                                  {"QT_QPA_PLATFORM=offscreen", "XDG_RUNTIME_DIR=" + (wurzel / "xdg").string(),
                                   "XDG_CONFIG_HOME=" + (wurzel / "config").string(), "LOR_TEST_DRIVER=1",
                                   "LOR_TEST_COMPUTERNAME=" + computer});
    }
    fs::path programm() const { return prog / "lor"; }
    platform::WindowDirectory fenster() const { return platform::WindowDirectory(wurzel / "xdg" / "lor" / "windows"); }

    int anzahl;
    int protokolle;
    fs::path wurzel;
    fs::path prog;
    double satzBytes = 0;
    int saetze = 0;

private:
    void schreibeMassnahme(const fs::path& ordner, int m)
    {
        measures::BeispielMassnahme b;
        b.dateiname = massnahmenName(m);
        b.bezeichnung = bench::detail::cp1252(bench::detail::kOrte[m % 12]) + " Bauabschnitt " + std::to_string(m);
        b.praefix = std::to_string(m % 90 + 10);
        b.auftraggeber = "Stadt " + std::to_string(m % 40) + "|Tiefbauamt|Hauptstr. " + std::to_string(m % 99 + 1);
        b.baufirma = "Bau GmbH " + std::to_string(m % 17);
        b.auftragnr = "A-" + std::to_string(20240 + m);
        b.angelegt = "20240101";
        b.notiz = "Massnahme " + std::to_string(m);
        for (int t = 0; t < 20; ++t)
            b.titel.push_back({"T" + std::to_string(t), "Abschnitt " + std::to_string(t), "1", ""});
        if (!measures::SchreibeBeispielMassnahme(ordner, b))
            std::fprintf(stderr, "measure %d not written\n", m);
        std::string bytes = bench::LiesAlles(ordner / b.dateiname);
        for (int p = 0; p < protokolle; ++p) {
            if (p % 10 == 0)
                bench::HaengeSatzAn(bytes, 1, true, bench::LaborProtokoll(m, p, 0).WriteXml());
            const std::string text = bench::LaborProtokoll(m, p, 1).WriteXml();
            bench::HaengeSatzAn(bytes, 1, false, text);
            satzBytes += static_cast<double>(text.size());
            ++saetze;
        }
        bench::SchreibeDatei(ordner / b.dateiname, bytes);
    }
};

Labor& labor()
{
    static Labor l("labor", kMassnahmen, kProtokolle);
    return l;
}

Labor& grossesLabor(int protokolle)
{
    static std::map<int, std::unique_ptr<Labor>> labore;
    auto& l = labore[protokolle];
    if (!l)
        l = std::make_unique<Labor>("gross" + std::to_string(protokolle), 1, protokolle);
    return *l;
}

void satzZaehler(benchmark::State& state, const Labor& l)
{
    state.counters["satz_bytes"] = l.saetze > 0 ? l.satzBytes / l.saetze : 0.0;
}

// Every measure file copied into the folder with one fsync each.
void kopiereAlle(const Labor& l, const fs::path& ziel)
{
    for (int m = 0; m < l.anzahl; ++m)
        bench::KopieMitFsync(l.massnahme(m), ziel / massnahmenName(m));
}

// lor's start timed against its floor, in pairs: computer(runde) names the workstation of a
// round, ziel(runde) the folder the floor copies into.
template <typename Rechner, typename Ziel>
void startsMessen(benchmark::State& state, Labor& l, Rechner computer, Ziel ziel)
{
    static int runde = 0;
    bench::Paare paare;
    double cpu = 0;
    for (auto _ : state) {
        const int r = runde++;
        const bench::KindLauf lauf = bench::StarteUndBeende(l.programm(), {}, l.umgebung(computer(r)));
        if (lauf.sekunden < 0) {
            state.SkipWithError("lor did not start");
            break;
        }
        state.SetIterationTime(lauf.sekunden);
        cpu += lauf.cpuSekunden;
        const fs::path kopien = ziel(r);
        fs::create_directories(kopien);
        paare.neu(lauf.sekunden, bench::Sekunden([&] { kopiereAlle(l, kopien); }));
    }
    paare.berichte(state);
    state.counters["cpu_ms"] = state.iterations() > 0 ? 1000.0 * cpu / static_cast<double>(state.iterations()) : 0.0;
    satzZaehler(state, l);
}

// A start on working copies that are still those of the measure files (the usual start); floor:
// the copy into the copies of the round before.
void BM_LorStart500(benchmark::State& state)
{
    Labor& l = labor();
    // The working copies and the floor's copies made, untimed.
    if (bench::StarteUndBeende(l.programm(), {}, l.umgebung("BENCH")).sekunden < 0) {
        state.SkipWithError("lor did not start");
        return;
    }
    kopiereAlle(l, l.wurzel / "kopien");
    startsMessen(
        state, l, [](int) { return std::string("BENCH"); }, [&](int) { return l.wurzel / "kopien"; });
}
BENCHMARK(BM_LorStart500)->Unit(benchmark::kMillisecond)->Iterations(7)->UseManualTime();

// A start where this workstation has no working copy yet: each round under a computer name of its
// own; floor: the copy into new files, each round into a folder of its own. Nothing is deleted
// during the run: a file system without a journal searches every new inode past those freed in the
// last minute, which a real first start never meets right after deletions.
void BM_LorErststart500(benchmark::State& state)
{
    Labor& l = labor();
    startsMessen(
        state, l, [](int r) { return "NEU" + std::to_string(r); },
        [&](int r) { return l.wurzel / ("kopien-neu" + std::to_string(r)); });
}
BENCHMARK(BM_LorErststart500)->Unit(benchmark::kMillisecond)->Iterations(7)->UseManualTime();

// A running lor of the laboratory, driven as the editors drive it: the measures' run identifiers
// learned from its test driver.
class LaufendesLor {
public:
    explicit LaufendesLor(const Labor& l) : m_labor(l)
    {
        m_lauf = bench::StarteKind(l.programm(), {}, l.umgebung("BENCH"));
        if (!m_lauf.gemeldet)
            return;
        const fs::path antwort = l.wurzel / "laufid";
        for (int zeile = 0; zeile < l.anzahl; ++zeile) {
            if (treiber("laufid " + std::to_string(zeile) + " " + antwort.string()) != 1)
                return;
            const auto zeilen = platform::readTextLines(antwort);
            if (!zeilen || zeilen.value().size() < 2)
                return;
            m_ids[zeilen.value()[1]] = zeilen.value()[0];
        }
    }
    ~LaufendesLor() { (void)bench::BeendeKind(m_lauf); }
    bool bereit() const { return m_lauf.gemeldet && m_ids.size() == std::size_t(m_labor.anzahl); }
    pid_t pid() const { return m_lauf.pid; }
    // The processor time lor has used so far, in seconds.
    double cpuSekunden() const
    {
        const auto zeilen = platform::readTextLines("/proc/" + std::to_string(m_lauf.pid) + "/stat");
        if (!zeilen || zeilen.value().empty())
            return 0;
        const std::string& text = zeilen.value()[0];
        std::size_t pos = text.rfind(')');
        for (int feld = 2; feld < 14 && pos != std::string::npos; ++feld)
            pos = text.find(' ', pos + 1);
        if (pos == std::string::npos)
            return 0;
        char* ende = nullptr;
        const double utime = std::strtod(text.c_str() + pos + 1, &ende);
        const double stime = std::strtod(ende, nullptr);
        return (utime + stime) / static_cast<double>(::sysconf(_SC_CLK_TCK));
    }

    // The AENDERN of protocol p of measure m as the editor sends it, a later version each time.
    std::string aendern(int m, int p, int fassung) const
    {
        platform::XmlDocument xml;
        xml.addElem("protokoll_aktion");
        xml.setAttrib("version", "0.0.1");
        xml.addChildElem("massnahme_ID", m_ids.at(massnahmenName(m)));
        xml.addChildElem("aktion", "AENDERN");
        xml.addChildSubDoc(bench::LaborProtokoll(m, p, fassung).WriteXml());
        return "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n\r\n" + xml.getDoc();
    }
    // Sent to lor's message window (found once, as an editor finds it); lor's answer (-1 when none
    // came).
    int sende(const std::string& text)
    {
        if (!m_hauptfenster)
            m_hauptfenster = m_fenster.findByClass(common::kMainWindowClass);
        if (!m_hauptfenster)
            return -1;
        const auto r = platform::sendText(*m_hauptfenster, text, m_fenster);
        return r ? r.value() : -1;
    }

private:
    int treiber(const std::string& befehl) const
    {
        const platform::WindowDirectory fenster = m_labor.fenster();
        for (const platform::WindowEntry& w : fenster.windows())
            if (w.record.className == "lor_test_driver") {
                const auto r = platform::sendText(w, befehl, fenster);
                return r ? r.value() : -1;
            }
        return -1;
    }

    const Labor& m_labor;
    platform::WindowDirectory m_fenster = m_labor.fenster();
    std::optional<platform::WindowEntry> m_hauptfenster;
    bench::KindLauf m_lauf;
    std::map<std::string, std::string> m_ids; // measure file name -> run identifier
};

// Between two saves, untimed, for the program and its floor alike: the editors' saves come seconds
// apart, and what lor does after its answer (the list's rows repainted) belongs to no save.
void pause()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

// AENDERN sent to a running lor of the laboratory and timed up to its answer, each paired with
// its floor; wahl(n) picks measure and protocol of the n-th action, boden(m) is the floor's work
// for measure m.
template <typename Wahl, typename Boden>
void aktionenMessen(benchmark::State& state, const Labor& l, Wahl wahl, Boden boden)
{
    LaufendesLor lor(l);
    if (!lor.bereit()) {
        state.SkipWithError("lor did not start");
        return;
    }
    // A laboratory's day: every measure has been saved before.
    int n = 0;
    for (; n < l.anzahl; ++n) {
        const auto [m, p] = wahl(n);
        (void)lor.sende(lor.aendern(m, p, n + 2));
    }
    // For a profiler: $LOR_BENCH_PROFIL actions more, untimed, after lor's process id is shown.
    if (const char* profil = std::getenv("LOR_BENCH_PROFIL")) {
        std::fprintf(stderr, "lor %d\n", static_cast<int>(lor.pid()));
        std::this_thread::sleep_for(std::chrono::seconds(3));
        for (const int ende = n + std::atoi(profil); n < ende; ++n) {
            const auto [m, p] = wahl(n);
            (void)lor.sende(lor.aendern(m, p, n + 2));
        }
    }
    bench::Paare paare, ohneWeg;
    std::vector<double> weg;
    double cpu = 0;
    for (auto _ : state) {
        const auto [m, p] = wahl(n);
        const std::string text = lor.aendern(m, p, n + 2);
        ++n;
        // The way there and back alone: a text that is no action, answered at once.
        const double wegSekunden = bench::Sekunden([&] { (void)lor.sende("-"); });
        pause();
        const double cpuVorher = lor.cpuSekunden();
        int antwort = -1;
        const double sekunden = bench::Sekunden([&] { antwort = lor.sende(text); });
        state.SetIterationTime(sekunden);
        if (antwort != common::kAktionAngewendet) {
            state.SkipWithError(("action answered " + std::to_string(antwort)).c_str());
            break;
        }
        pause();
        cpu += lor.cpuSekunden() - cpuVorher;
        const double bodenSekunden = boden(m);
        pause();
        paare.neu(sekunden, bodenSekunden);
        ohneWeg.neu(sekunden - wegSekunden, bodenSekunden);
        weg.push_back(1000.0 * wegSekunden);
    }
    paare.berichte(state);
    // From the text's arrival to the answer: the action without the way there and back.
    ohneWeg.berichte(state, "ankunft_");
    state.counters["weg_ms"] = bench::Paare::median(weg);
    if (state.iterations() > 0)
        state.counters["lor_cpu_ms"] = 1000.0 * cpu / static_cast<double>(state.iterations());
    satzZaehler(state, l);
}

// The floor of a save of measure m: a lock file created and deleted, a new file of the measure
// file's size created, written and flushed, renamed over the file before, its folder flushed.
auto speichernBoden(const Labor& l)
{
    const fs::path kopien = l.wurzel / "kopien";
    kopiereAlle(l, kopien);
    return [&l, kopien](int m) {
        const std::string bytes = bench::LiesAlles(l.massnahme(m));
        const std::string name = massnahmenName(m);
        return bench::Sekunden(
            [&] { bench::SpeichereNeu(kopien / name, bytes, l.wurzel / "lock-boden" / (name + ".massnahmensperre")); });
    };
}

void BM_LorAktion500(benchmark::State& state)
{
    Labor& l = labor();
    aktionenMessen(
        state, l,
        [](int n) {
            return std::pair{n * 37 % kMassnahmen, n % kProtokolle};
        },
        speichernBoden(l));
}
BENCHMARK(BM_LorAktion500)->Unit(benchmark::kMillisecond)->Iterations(150)->UseManualTime();

// AENDERN in one measure of 10,000 and 50,000 protocols; floor: a copy of the measure file through
// a buffer of 1 MiB with one fsync (into the copy of the iteration before).
void BM_LorAktionGross(benchmark::State& state)
{
    const int protokolle = static_cast<int>(state.range(0));
    Labor& l = grossesLabor(protokolle);
    const fs::path ziel = l.wurzel / "kopien" / massnahmenName(0);
    aktionenMessen(
        state, l,
        [protokolle](int n) {
            return std::pair{0, static_cast<int>((n * 7919L) % protokolle)};
        },
        [&](int) { return bench::Sekunden([&] { bench::KopieGepuffertMitFsync(l.massnahme(0), ziel); }); });
}
BENCHMARK(BM_LorAktionGross)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(40)->UseManualTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
