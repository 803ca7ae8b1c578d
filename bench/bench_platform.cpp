#include "platform/core/cp1252_literal.h"
#include "platform/xml/xml_document.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

// Parsing and building a 5 MB protocol-like XML document. Each benchmark reports its time as a
// multiple of a floor measured in the same run: a plain copy of the same number of bytes.
namespace {

constexpr std::size_t kTargetSize = 5 * 1024 * 1024;

std::string rowText(int row)
{
    return "[EV2|" + std::to_string(40 + row % 17) + ".5][WNAT|12,5][N|0,3" + std::to_string(row % 10) +
           "] Bemerkung <" + std::to_string(row) + cp1252<"> & überprüft\r\n">;
}

// Builds the document row by row until it reaches kTargetSize; returns the number of rows.
int buildDocument(platform::XmlDocument& doc, std::size_t rowsWanted)
{
    doc.addElem("protokoll");
    doc.setAttrib("version", "0.0.2");
    doc.setAttrib("ID", "240131120000");
    doc.addChildElem("daten");
    doc.intoElem();
    doc.addChildElem("daten_allgemein", "{Bereich|0|1|2||Kies, sandig|||0042|20240131}\r\n{}{}");
    doc.addChildElem("daten_speziell", "{1.5|2,5}{}{}");
    doc.addChildElem("daten_messungen");
    doc.intoElem();
    for (std::size_t row = 0; row < rowsWanted; ++row) {
        doc.addChildElem("messung", rowText(static_cast<int>(row)));
        doc.setChildAttrib("lfdNr", static_cast<int>(row));
        doc.setChildAttrib("station", "1+250");
        doc.setChildAttrib("schicht", "OK Planum");
        doc.setChildAttrib("lage", "re. \"2m\"");
    }
    doc.outOfElem();
    doc.outOfElem();
    return static_cast<int>(rowsWanted);
}

std::size_t rowsFor5MB()
{
    static const std::size_t rows = [] {
        platform::XmlDocument probe;
        buildDocument(probe, 1000);
        return kTargetSize * 1000 / probe.getDoc().size();
    }();
    return rows;
}

const std::string& document5MB()
{
    static const std::string text = [] {
        platform::XmlDocument doc;
        buildDocument(doc, rowsFor5MB());
        return doc.getDoc();
    }();
    return text;
}

// Seconds for one copy of the bytes: the best of several, so that one slow copy does not
// flatter the ratio.
double copySeconds(const std::string& bytes)
{
    double best = 1e9;
    for (int i = 0; i < 20; ++i) {
        const auto start = std::chrono::steady_clock::now();
        std::string copy(bytes);
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
    }
    return best;
}

void reportAgainstCopy(benchmark::State& state, double seconds, const std::string& bytes)
{
    const double perIteration = seconds / static_cast<double>(state.iterations());
    state.counters["ratio_to_copy"] = perIteration / copySeconds(bytes);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

void BM_CopyFloor(benchmark::State& state)
{
    const std::string& text = document5MB();
    for (auto _ : state) {
        std::string copy(text);
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_ParseXml5MB(benchmark::State& state)
{
    const std::string& text = document5MB();
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        platform::XmlDocument doc;
        const bool ok = doc.setDoc(text);
        benchmark::DoNotOptimize(ok);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        seconds += took.count();
        if (!ok)
            state.SkipWithError("the generated document did not load");
    }
    reportAgainstCopy(state, seconds, text);
}

void BM_BuildXml5MB(benchmark::State& state)
{
    const std::size_t rows = rowsFor5MB();
    const std::string& text = document5MB();
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        platform::XmlDocument doc;
        buildDocument(doc, rows);
        benchmark::DoNotOptimize(doc.getDoc().data());
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        seconds += took.count();
    }
    reportAgainstCopy(state, seconds, text);
}

} // namespace

BENCHMARK(BM_CopyFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseXml5MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildXml5MB)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
