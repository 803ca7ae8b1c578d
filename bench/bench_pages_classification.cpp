#include "pages/classification/kornverteilung_auswertung.h"
#include "pages/classification/kornverteilung_kombination.h"
#include "platform/core/cp1252_literal.h"
#include "testobjects/siebkurve.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <string>

// The sieve analysis evaluates the whole page on every focus change of a mass: sixteen sieves,
// a grading band and an attached sedimentation curve of twelve readings. It is set against two
// floors measured in the same run: copying the texts of the page (what any evaluation touches)
// and the grain-size evaluation of the finished curve text alone (which it cannot avoid).
namespace {

using pages::classification::Siebanalyse;
using pages::classification::SiebUmfeld;

const char* const kWeiten[16] = {"0.063", "0.09", "0.125", "0.25", "0.5", "0.71", "1",    "2",
                                 "4",     "5",    "8",     "11.2", "16",  "22.4", "31.5", "63"};
const char* const kMassen[16] = {"41.2",  "23.5", "30.1", "62.8", "80.4", "35.0", "44.9", "90.3",
                                 "120.7", "40.2", "95.5", "77.1", "88.0", "60.4", "52.3", "0.0"};

Siebanalyse seite()
{
    Siebanalyse s;
    for (int r = 0; r < 16; ++r) {
        s.zeilen[static_cast<std::size_t>(r)].weite = kWeiten[r];
        s.zeilen[static_cast<std::size_t>(r)].masse[0] = kMassen[r];
        s.zeilen[static_cast<std::size_t>(r)].masse[1] = r % 3 == 0 ? "1.5" : "";
    }
    s.zeilen[0].minimum = "0";
    s.zeilen[0].maximum = "15";
    s.zeilen[7].minimum = "30";
    s.zeilen[7].maximum = "70";
    s.einwaage = "1000.0";
    return s;
}

SiebUmfeld umfeld()
{
    SiebUmfeld u;
    u.kurvenText = std::string(pages::classification::kStandardXAchse) + "|x|||||||1";
    u.bandZeile = cp1252<"1²Band²0²63²GW³0.063³0³15²GW³2³30³70">;
    u.sedimentation = {"10.50@S-4",
                       "0.063@0.0580@0.0410@0.0290@0.0150@0.0088@0.0046@0.0024@0.0012@0.0009@0.0006@0.0004@0.0002",
                       "@95.00@88.00@80.00@66.00@55.00@43.00@32.00@22.00@18.00@14.00@10.00@6.00",
                       "10.50@9.98@9.24@8.40@6.93@5.78@4.52@3.36@2.31@1.89@1.47@1.05@0.63"};
    u.grenzkorn = "0.063";
    return u;
}

template <typename F> double sekunden(F&& f)
{
    double best = 1e9;
    for (int runde = 0; runde < 5; ++runde) {
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < 200; ++i) {
            f();
        }
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / 200);
    }
    return best;
}

void BM_CalcSieblinie(benchmark::State& state)
{
    const Siebanalyse vorlage = seite();
    const SiebUmfeld u = umfeld();
    Siebanalyse probe = vorlage;
    const std::string kurve = probe.CalcSieblinie(u).kurvenText;

    const double kopie = sekunden([&] {
        Siebanalyse s = vorlage;
        SiebUmfeld v = u;
        benchmark::DoNotOptimize(&s);
        benchmark::DoNotOptimize(&v);
    });
    const double kennwerte = sekunden([&] {
        testobjects::KORNKENNWERTE e;
        testobjects::CalcKornkennwerte(kurve, &e);
        benchmark::DoNotOptimize(&e);
    });

    double gesamt = 0;
    for (auto _ : state) {
        Siebanalyse s = vorlage;
        const auto t0 = std::chrono::steady_clock::now();
        auto a = s.CalcSieblinie(u);
        benchmark::DoNotOptimize(a.kurvenText.data());
        gesamt += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    const double mittel = gesamt / double(state.iterations());
    state.counters["x_copy"] = mittel / kopie;
    state.counters["x_kornkennwerte"] = mittel / kennwerte;
}

} // namespace

BENCHMARK(BM_CalcSieblinie)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
