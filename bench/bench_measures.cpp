// Loading and parsing a large measure (CMassnahme::Open on its working copy, cache warm), against
// one pass of pugixml over the same records (the file read once, each live protocol record
// parsed), when pugixml is there. Applying one changed protocol to a large measure: under the
// measure lock the measure file is read, changed and replaced (flushed), the change appended to
// the working copy and the measure's side files brought up to date; against a plain copy of the
// measure file's bytes into a file of the same folder, flushed (the whole protocol action, as lor
// answers it, is measured by bench_lor). Deleting very many protocols in one action, which must stay linear in
// their number. The measure files are written by the format (bench_daten.h) at 5,000, 10,000 and
// 50,000 protocols of a laboratory's size: the time per protocol shows whether a path is linear.
#include "bench/bench_daten.h"
#include "bench/bench_paare.h"
#include "common/massnahmen_datei.h"
#include "common/protokoll.h"
#include "measures/aktion_anwenden.h"
#include "measures/massnahme.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <map>
#include <memory>
#include <random>
#include <thread>
#ifdef LOR_MIT_PUGIXML
#include <pugixml.hpp>
#endif

namespace {

namespace fs = std::filesystem;

const measures::Workstation kWs{"BENCH", "user"};

struct LargeMeasure {
    fs::path dir;
    fs::path measure;
    std::string copy;

    explicit LargeMeasure(int protokolle)
    {
        dir = bench::BenchOrdner("bench_measures");
        measure = dir / "gross.lor";
        bench::MeldeSaetze(("bench_measures, " + std::to_string(protokolle) + " Protokolle").c_str(),
                           bench::MassnahmeNachFormat(measure, protokolle), protokolle);
        copy = measure.string() + kWs.marker();
        fs::copy_file(measure, copy, fs::copy_options::overwrite_existing);
    }
    ~LargeMeasure()
    {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

// One set of files per use and size for the whole run: the library calls a benchmark several
// times, and writing 100 MB each time would dominate the run. "laden" is only read; "aendern"
// changes with every iteration (the floor copies the file as it is then).
LargeMeasure& Daten(const std::string& wofuer, int protokolle)
{
    static std::map<std::pair<std::string, int>, std::unique_ptr<LargeMeasure>> daten;
    auto& d = daten[{wofuer, protokolle}];
    if (!d)
        d = std::make_unique<LargeMeasure>(protokolle);
    return *d;
}

// Cache warm: the file is in the page cache, and the memory the load needs is mapped already (one
// load before the timing, and freed memory kept by the allocator). Memory touched for the first
// time costs a page fault per page, which on a virtual machine can outweigh the parse itself and
// says nothing about the reader.
void WarmeSpeicher()
{
    static const bool einmal = [] { return ::mallopt(M_TRIM_THRESHOLD, 1 << 30) == 1; }();
    (void)einmal;
}

void BM_LoadAndParseMeasure(benchmark::State& state)
{
    const LargeMeasure& data = Daten("laden", static_cast<int>(state.range(0)));
    WarmeSpeicher();
    const auto laden = [&] {
        auto m = std::make_unique<measures::CMassnahme>(kWs);
        m->SetLaufID("bench_11");
        if (!m->Open(data.copy) || m->GetProtokollCount() != state.range(0))
            state.SkipWithError("open failed");
        return m;
    };
    (void)laden();
    for (auto _ : state) {
        auto m = laden();
        benchmark::DoNotOptimize(m->GetProtokollCount());
        // Freeing the measure is no part of loading it.
        state.PauseTiming();
        m.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(fs::file_size(data.copy)));
}
BENCHMARK(BM_LoadAndParseMeasure)->Arg(5000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

#ifdef LOR_MIT_PUGIXML
// The floor: the file read once into a buffer kept between the runs, its records walked by the
// format and every live protocol record parsed by pugixml into its document (bytes passed through
// as they are, no conversion).
void BM_PugixmlParseFloor(benchmark::State& state)
{
    const LargeMeasure& data = Daten("laden", static_cast<int>(state.range(0)));
    WarmeSpeicher();
    pugi::xml_document doc;
    std::string bytes(fs::file_size(data.copy), '\0');
    const auto durchlauf = [&] {
        std::int64_t gelesen = 0;
        if (!bench::LiesInPuffer(data.copy, bytes))
            return gelesen;
        std::size_t pos = 0;
        while (bytes.size() - pos >= 6) {
            const auto b = [&](std::size_t i) { return std::uint32_t(static_cast<unsigned char>(bytes[pos + i])); };
            const std::uint32_t laenge = b(0) | b(1) << 8 | b(2) << 16 | b(3) << 24;
            if (bytes.size() - pos - 6 < laenge)
                break;
            if (bytes[pos + 4] == 1 && bytes[pos + 5] == 0 &&
                doc.load_buffer(bytes.data() + pos + 6, laenge, pugi::parse_default, pugi::encoding_utf8))
                ++gelesen;
            pos += 6 + laenge;
        }
        return gelesen;
    };
    (void)durchlauf();
    for (auto _ : state) {
        if (durchlauf() != state.range(0))
            state.SkipWithError("pugixml failed");
        benchmark::DoNotOptimize(doc.first_child());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(fs::file_size(data.copy)));
}
BENCHMARK(BM_PugixmlParseFloor)->Arg(5000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
#endif

void BM_ApplyOneChangeAndWriteBack(benchmark::State& state)
{
    const LargeMeasure& data = Daten("aendern", static_cast<int>(state.range(0)));
    measures::CMassnahme m(kWs);
    m.SetLaufID("bench_11");
    if (!m.Open(data.copy)) {
        state.SkipWithError("open failed");
        return;
    }
    // What lor2 sends: a whole protocol with its rows, its number changed each time.
    common::CProtokoll q;
    if (!q.ReadXml(bench::LaborProtokoll(0, 1, 5).WriteXml())) {
        state.SkipWithError("protocol not read");
        return;
    }
    int n = 0;
    for (auto _ : state) {
        q.SetProtokollNr(std::to_string(++n));
        if (!m.ReplaceProtokoll("P0_" + std::to_string(n % state.range(0)), q) || !m.CommitWorkingCopy())
            state.SkipWithError("write-back failed");
        measures::WriteSeitendateienNachAktion(m, data.dir);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(fs::file_size(data.measure)));
}
BENCHMARK(BM_ApplyOneChangeAndWriteBack)->Arg(5000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

// The save alone, as lor makes it for one protocol action, in a measure of a laboratory's size
// (100 protocols): under the measure lock the file read, the protocol replaced, a new file written,
// flushed and swapped in, the folder flushed, the version replaced removed, the lock released, and
// the change appended to the working copy. Paired in every iteration with the floor of such a save
// (bench::SpeichereNeu: a lock file created and deleted, a new file of that size written, flushed,
// renamed over the old one, its folder flushed); both rest 20 ms between saves, as lor's benchmark
// does. What the whole action adds (its log, the side files, the list) is measured by bench_lor.
void BM_SpeichernEinerMassnahme(benchmark::State& state)
{
    const LargeMeasure& data = Daten("speichern", 100);
    measures::CMassnahme m(kWs);
    m.SetLaufID("bench_11");
    if (!m.Open(data.copy)) {
        state.SkipWithError("open failed");
        return;
    }
    const fs::path kopie = data.dir / "boden.lor";
    const fs::path sperre = data.dir / "boden.lor.massnahmensperre";
    fs::copy_file(data.measure, kopie, fs::copy_options::overwrite_existing);
    const auto ruhe = [] { std::this_thread::sleep_for(std::chrono::milliseconds(20)); };
    bench::Paare paare;
    int n = 0;
    for (auto _ : state) {
        const common::CProtokoll q = bench::LaborProtokoll(0, n % 100, n + 2);
        bool ok = false;
        const double sekunden = bench::Sekunden([&] { ok = m.ReplaceProtokoll(q.GetID(), q); });
        state.SetIterationTime(sekunden);
        if (!ok) {
            state.SkipWithError("save failed");
            break;
        }
        ++n;
        ruhe();
        const std::string bytes = bench::LiesAlles(data.measure);
        const double boden = bench::Sekunden([&] { bench::SpeichereNeu(kopie, bytes, sperre); });
        ruhe();
        paare.neu(sekunden, boden);
    }
    paare.berichte(state);
}
BENCHMARK(BM_SpeichernEinerMassnahme)->Unit(benchmark::kMillisecond)->Iterations(150)->UseManualTime();

// One deletion of n protocols (tiny records, so that 200,000 of them stay small): the identifier
// list is read and the measure file written once. Time per protocol stays the same as n grows.
void BM_DeleteManyProtocolsAtOnce(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    std::random_device rd;
    const fs::path dir = fs::temp_directory_path() / ("bench_loeschen_" + std::to_string(rd()));
    fs::create_directories(dir);
    const fs::path measure = dir / "viele.lor";
    std::string ids;
    std::int64_t bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove(measure);
        {
            common::CMassnahmenDatei datei;
            datei.SetPfad(measure);
            (void)datei.OpenWrite();
            (void)datei.WriteMetadaten("<metadaten><ID>1</ID></metadaten>");
            (void)datei.WriteTitelListe("<titel_liste/>");
            ids.clear();
            for (int i = 0; i < n; ++i) {
                const std::string id = "V" + std::to_string(i);
                (void)datei.AppendProtokoll(id, "<protokoll ID=\"" + id + "\" titel_ID=\"0\"/>");
                ids += "[" + id + "]";
            }
            datei.Close();
        }
        bytes = static_cast<std::int64_t>(fs::file_size(measure));
        const std::string copy = measure.string() + kWs.marker();
        fs::copy_file(measure, copy, fs::copy_options::overwrite_existing);
        measures::CMassnahme m(kWs);
        m.SetLaufID("bench_11");
        (void)m.Open(copy);
        state.ResumeTiming();
        const auto geloescht = m.LoescheProtokolle(measures::ProtokollIDs(ids));
        if (!geloescht || geloescht->size() != std::size_t(n))
            state.SkipWithError("delete failed");
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.SetBytesProcessed(state.iterations() * bytes);
    std::error_code ec;
    fs::remove_all(dir, ec);
}
BENCHMARK(BM_DeleteManyProtocolsAtOnce)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(2);

// The floor: the measure file copied into another file of its folder through a bounded buffer,
// flushed.
void BM_PlainCopyFloor(benchmark::State& state)
{
    const LargeMeasure& data = Daten("aendern", static_cast<int>(state.range(0)));
    const fs::path target = data.dir / "kopie.lor";
    for (auto _ : state)
        bench::KopieGepuffertMitFsync(data.measure, target);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(fs::file_size(data.measure)));
}
BENCHMARK(BM_PlainCopyFloor)->Arg(5000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

// The same copy with the whole file read into memory first, as the earlier floor made it (the
// figures of the earlier runs are against it); each run pages in fresh memory for the bytes.
void BM_WholeFileCopyFloor(benchmark::State& state)
{
    const LargeMeasure& data = Daten("aendern", static_cast<int>(state.range(0)));
    const fs::path target = data.dir / "kopie.lor";
    for (auto _ : state)
        bench::KopieMitFsync(data.measure, target);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(fs::file_size(data.measure)));
}
BENCHMARK(BM_WholeFileCopyFloor)->Arg(5000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
