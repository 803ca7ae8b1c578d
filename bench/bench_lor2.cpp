// The protocol editor "lor2" from its start to its shown, filled window, as the browser starts it
// (platform::startedProgramEnvironment) to edit a saved protocol: the real program in a program
// folder of its own (the master data lor-demo writes), the hand-over file the browser writes, a
// measure of 100 protocols of a laboratory (bench_protokolle.h), timed from its exec to its first
// painted main window (bench_beobachter.cpp, preloaded into every child alike); the editor takes
// the protocol's lock, reads the protocol as the measure file holds it and shows its first page.
// - BM_Lor2Start/<test type>: the protocols of test types 1001 and 1005, each start paired with
//   its floor, a 10-line empty Qt Widgets program (bench_leeres_qt.cpp) started right after it in
//   the same environment; counters: the medians of both and of the pairs' ratios (faktor) with
//   their spread; for information the browser's kind of window of Qt's own widgets (a list of ten
//   rows, bench_qt_fenster.cpp) started in each round too (qt_fenster_ms). BM_LeeresQtProgramm:
//   the floor alone.
// The data lie in $LOR_BENCH_ORDNER (default: under the build folder). bench/ratios.py gives the
// counters' medians over several runs, e.g.
//   ratios.py build/bench/bench_lor2 5 BM_Lor2Start/1001:faktor
#include "bench/bench_daten.h"
#include "bench/bench_kind.h"
#include "bench/bench_protokolle.h"
#include "common/massnahmen_uebergabe.h"
#include "common/protokoll_uebergabe.h"
#include "platform/core/cp1252_literal.h"
#include "platform/core/system.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kProtokolle = 100;

struct Editorfeld {
    Editorfeld()
    {
        wurzel = bench::BenchOrdner("bench_lor2");
        prog = wurzel / "prog";
        fs::create_directories(prog);
        for (const char* ordner : {"xdg", "config"})
            fs::create_directories(wurzel / ordner);
        fs::permissions(wurzel / "xdg", fs::perms::owner_all, fs::perm_options::replace);
        bench::InstalliereProgramm(LOR_PROGRAMM_LOR2, prog);
        if (std::system(("'" + std::string(LOR_PROGRAMM_DEMO) + "' '" + prog.string() + "'").c_str()) != 0)
            std::fprintf(stderr, "lor-demo failed\n");
        massnahme = prog / "data" / "massnahmen" / "Massnahme_000.lor";
        bench::MeldeSaetze("bench_lor2", bench::MassnahmeNachFormat(massnahme, kProtokolle), kProtokolle);
        arbeitskopie = massnahme.string() + "{BENCH_root}";
        fs::copy_file(massnahme, arbeitskopie, fs::copy_options::overwrite_existing);
        ::sync();
    }
    ~Editorfeld() { bench::Aufraeumen(wurzel); }

    // The hand-over of the first protocol of the test type, as the browser writes it; its name.
    std::string uebergabe(const std::string& pruefart) const
    {
        int i = 0;
        while (i < kProtokolle && bench::LaborProtokoll(0, i, 1).GetPruefartID() != pruefart)
            ++i;
        common::ProtokollUebergabe u;
        u.pruefart_ID = pruefart;
        u.pruefart_VER = "0";
        u.protokolluebersichtID = "240131093015";
        u.aktion = "AENDERN";
        u.infos.massnahme_ID = "240131093000_11";
        u.infos.massnahme_bezeichnung = cp1252<"Große Maßnahme">;
        u.infos.massnahme_protNrPraefix = "K";
        u.infos.massnahme_auftraggeber = "Stadt";
        u.infos.massnahme_pfad = " --> Abschnitt 0";
        u.infos.massnahme_dateiname = massnahme.filename().string();
        u.infos.massnahme_dateipfad = arbeitskopie;
        std::string baum = "<titelbaum>";
        for (int t = 0; t < 20; ++t)
            baum += "<titel>T" + std::to_string(t) + "|Abschnitt " + std::to_string(t) + "|1</titel>";
        u.massnahme_baum = baum + "</titelbaum>";
        u.protokoll = bench::LaborProtokoll(0, i, 1).WriteXml();
        const std::string name = "240131093015_" + std::to_string(i) + ".pue2pp.xml";
        bench::SchreibeDatei(prog / "data" / "runtime" / name,
                             std::string(common::kXmlDeklaration) + common::BuildProtokollUebergabe(u));
        return name;
    }

    std::vector<std::string> umgebung() const
    {
        setenv("XDG_RUNTIME_DIR", (wurzel / "xdg").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (wurzel / "config").c_str(), 1);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        return platform::startedProgramEnvironment();
    }

    fs::path wurzel;
    fs::path prog;
    fs::path massnahme;
    std::string arbeitskopie;
};

Editorfeld& feld()
{
    static Editorfeld f;
    return f;
}

// Paired in every iteration with its floor, the empty Qt program started right after it.
void BM_Lor2Start(benchmark::State& state)
{
    Editorfeld& f = feld();
    const std::string pruefart = std::to_string(state.range(0));
    const std::vector<std::string> umgebung = f.umgebung();
    // The hand-over file is written anew before each start, as the browser writes one per start.
    (void)bench::StarteUndBeende(f.prog / "lor2", {f.uebergabe(pruefart)}, umgebung);
    bench::Paare paare;
    std::vector<double> fenster;
    double rss = 0, cpu = 0;
    for (auto _ : state) {
        const bench::KindLauf lauf = bench::StarteUndBeende(f.prog / "lor2", {f.uebergabe(pruefart)}, umgebung);
        const bench::KindLauf leer = bench::StarteUndBeende(LOR_BENCH_LEERES_QT, {}, umgebung);
        // For information: a window of Qt's own widgets alone, the browser's kind with a list of
        // ten rows (bench_qt_fenster.cpp), which loads nothing.
        const bench::KindLauf qt = bench::StarteUndBeende(LOR_BENCH_QT_FENSTER, {"10"}, umgebung);
        if (lauf.sekunden < 0 || leer.sekunden < 0 || qt.sekunden < 0) {
            state.SkipWithError("a start failed");
            break;
        }
        state.SetIterationTime(lauf.sekunden);
        paare.neu(lauf.sekunden, leer.sekunden);
        fenster.push_back(1000.0 * qt.sekunden);
        rss = std::max(rss, lauf.rssBytes);
        cpu += lauf.cpuSekunden;
    }
    paare.berichte(state);
    state.counters["qt_fenster_ms"] = bench::Paare::median(fenster);
    state.counters["max_rss_MB"] = rss / bench::kMB;
    state.counters["cpu_ms"] = state.iterations() > 0 ? 1000.0 * cpu / static_cast<double>(state.iterations()) : 0.0;
}
BENCHMARK(BM_Lor2Start)->Arg(1001)->Arg(1005)->Unit(benchmark::kMillisecond)->Iterations(15)->UseManualTime();

void BM_LeeresQtProgramm(benchmark::State& state)
{
    bench::KinderMessen(state, LOR_BENCH_LEERES_QT, {}, feld().umgebung());
}
BENCHMARK(BM_LeeresQtProgramm)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseManualTime();

} // namespace

BENCHMARK_MAIN();
