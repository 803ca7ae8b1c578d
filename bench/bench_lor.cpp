// Loading the overview's list: 500 measures with 100 protocols each, every one copied to its
// working copy, checked, opened and given its side files. The floor is a plain copy of the
// same measure files.
#include "measures/beispieldaten.h"
#include "measures/massnahmen_liste.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <random>

namespace {

namespace fs = std::filesystem;

struct Daten {
    fs::path ordner;
    Daten()
    {
        std::random_device rd;
        ordner = fs::temp_directory_path() / ("bench_lor_" + std::to_string(rd()));
        fs::create_directories(ordner / "m");
        fs::create_directories(ordner / "r");
        for (int i = 0; i < 500; ++i) {
            measures::BeispielMassnahme b;
            b.dateiname = "m" + std::to_string(i) + ".lor";
            b.bezeichnung = "Ma\xdfnahme " + std::to_string(500 - i);
            b.titel = {{"T1", "Abschnitt", "1", ""}, {"T2", "Damm", "2", ""}};
            for (int p = 0; p < 100; ++p)
                b.protokolle.push_back({"P" + std::to_string(p),
                                        p % 2 ? "T1" : "T2",
                                        "1001",
                                        std::to_string(1000 + p),
                                        "01.02.2024",
                                        "",
                                        {{"km 1", "S1", "M"}}});
            measures::SchreibeBeispielMassnahme(ordner / "m", b);
        }
    }
    ~Daten()
    {
        std::error_code ec;
        fs::remove_all(ordner, ec);
    }
};

Daten& daten()
{
    static Daten d;
    return d;
}

void BM_LoadMassnahmen(benchmark::State& state)
{
    measures::LadeOptionen o;
    o.massnahmenOrdner = daten().ordner / "m";
    o.runtimeOrdner = daten().ordner / "r";
    o.zeitstempel = "240101120000";
    o.workstation = {"BENCH", "bench"};
    for (auto _ : state) {
        measures::CMassnahmenListe liste;
        std::vector<std::string> hinweise;
        liste.LoadMassnahmen(o, hinweise);
        benchmark::DoNotOptimize(liste.GetZeilenCount());
    }
}
BENCHMARK(BM_LoadMassnahmen)->Unit(benchmark::kMillisecond);

void BM_FloorCopyFiles(benchmark::State& state)
{
    const fs::path m = daten().ordner / "m";
    for (auto _ : state) {
        for (const auto& e : fs::directory_iterator(m))
            if (e.path().extension() == ".lor")
                fs::copy_file(e.path(), daten().ordner / "r" / e.path().filename(),
                              fs::copy_options::overwrite_existing);
    }
}
BENCHMARK(BM_FloorCopyFiles)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
