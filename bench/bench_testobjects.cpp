#include "testobjects/kurven_numerik.h"
#include "testobjects/siebkurve.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

// The evaluations that run whenever an input of a test page loses the focus, after choices and
// pastes and before every store: the grain-size evaluation of a realistic curve (with and
// without sedimentation) and the Proctor spline through five and through ten points. Each is
// set against copying the bytes it reads and writes (the data text and a 321-point curve),
// measured in the same run.
namespace {

// A sandy gravel from 0.063 to 63 mm, as the grain-size page stores it.
const std::string kSieblinie = "0.001@0.002@0.006@0.02@0.063@0.2@0.63@2@6.3@20@63|0@20@40@60@80@100|"
                               "0.063@0.125@0.25@0.5@1@2@4@8@16@31.5@63|"
                               "4.1@7.9@15.2@27.4@38.0@47.5@58.3@69.9@82.6@94.1@100|"
                               "|||||1|||||";
// The same with a hydrometer analysis of eight readings below 0.063 mm.
const std::string kSiebSed = "0.001@0.002@0.006@0.02@0.063@0.2@0.63@2@6.3@20@63|0@20@40@60@80@100|"
                             "0.063@0.125@0.25@0.5@1@2@4@8@16@31.5@63|"
                             "21.0@27.9@35.2@44.4@55.0@64.5@72.3@80.9@88.6@96.1@100|"
                             "|||||1||"
                             "0.058@0.041@0.029@0.015@0.0088@0.0046@0.0024@0.0012||"
                             "19.8@17.9@16.1@13.5@11.0@8.7@6.4@4.6";

const std::vector<double> kProctorW5{0.062, 0.081, 0.099, 0.118, 0.137, 0};
const std::vector<double> kProctorRho5{1.874, 1.951, 1.986, 1.962, 1.905, 0};
const std::vector<double> kProctorW10{0.050, 0.058, 0.066, 0.074, 0.082, 0.090, 0.098, 0.106, 0.114, 0.122, 0};
const std::vector<double> kProctorRho10{1.812, 1.846, 1.881, 1.912, 1.936, 1.949, 1.947, 1.931, 1.903, 1.870, 0};

// Copying a data text and a 321-point curve: the bytes an evaluation touches at the least.
double kopieSekunden(const std::string& text)
{
    static std::vector<double> quelle(2 * 321, 1.5), ziel(2 * 321);
    double best = 1e9;
    for (int runde = 0; runde < 5; ++runde) {
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < 1000; ++i) {
            std::string kopie = text;
            benchmark::DoNotOptimize(kopie.data());
            std::memcpy(ziel.data(), quelle.data(), quelle.size() * sizeof(double));
            benchmark::DoNotOptimize(ziel.data());
        }
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / 1000;
        best = std::min(best, s);
    }
    return best;
}

template <typename F> void messen(benchmark::State& state, const std::string& text, F&& f)
{
    const double boden = kopieSekunden(text);
    double gesamt = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        f();
        gesamt += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    state.counters["x_copy"] = gesamt / double(state.iterations()) / boden;
}

void BM_KopieBoden(benchmark::State& state)
{
    messen(state, kSieblinie, [] {
        static std::vector<double> quelle(2 * 321, 1.5), ziel(2 * 321);
        std::string kopie = kSieblinie;
        benchmark::DoNotOptimize(kopie.data());
        std::memcpy(ziel.data(), quelle.data(), quelle.size() * sizeof(double));
        benchmark::DoNotOptimize(ziel.data());
    });
}

void BM_CalcKornkennwerteSieb(benchmark::State& state)
{
    messen(state, kSieblinie, [] {
        testobjects::KORNKENNWERTE e;
        testobjects::CalcKornkennwerte(kSieblinie, &e);
        benchmark::DoNotOptimize(e.d60);
    });
}

void BM_CalcKornkennwerteSiebSedimentation(benchmark::State& state)
{
    messen(state, kSiebSed, [] {
        testobjects::KORNKENNWERTE e;
        testobjects::CalcKornkennwerte(kSiebSed, &e);
        benchmark::DoNotOptimize(e.d10);
    });
}

void proctor(benchmark::State& state, const std::vector<double>& w, const std::vector<double>& rho)
{
    messen(state, std::string(w.size() * 16, 'x'), [&] {
        std::vector<double> x, y;
        x.reserve(321);
        y.reserve(321);
        testobjects::InterpolateProctorKurve(w, rho, 0, static_cast<int>(w.size()) - 1, 320, 6, x, y);
        benchmark::DoNotOptimize(y.data());
    });
}

void BM_ProctorSpline5(benchmark::State& state)
{
    proctor(state, kProctorW5, kProctorRho5);
}

void BM_ProctorSpline10(benchmark::State& state)
{
    proctor(state, kProctorW10, kProctorRho10);
}

} // namespace

BENCHMARK(BM_KopieBoden)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CalcKornkennwerteSieb)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CalcKornkennwerteSiebSedimentation)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ProctorSpline5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ProctorSpline10)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
