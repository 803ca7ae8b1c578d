// Applying one changed protocol to a large measure: under the measure lock the measure file is
// read, changed and replaced (flushed), and the change appended to the working copy. Deleting
// very many protocols in one action, which must stay linear in their number. The floor is a
// plain copy of the measure file's bytes into a new file of the same folder.
#include "bench/bench_daten.h"
#include "common/massnahmen_datei.h"
#include "common/protokoll.h"
#include "measures/aktion_anwenden.h"
#include "measures/massnahme.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>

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
        measures::CMassnahme m(kWs);
        (void)m.OpenNeu({{"dateiname", "gross.lor"}}, dir.string());
        m.SetMetadatum("bezeichnung", "Benchmark");
        (void)m.WriteMetadaten();
        m.InsertTitel("0", "T1", "Titel", "1", "");
        (void)m.WriteTitelListe();
        // One open and close per protocol would dominate set-up; write the records directly.
        common::CMassnahmenDatei datei;
        datei.SetPfad(measure);
        (void)datei.OpenWrite();
        for (int i = 0; i < protokolle; ++i) {
            common::CProtokoll p;
            (void)p.Init("P" + std::to_string(i), "T1", "1001");
            p.SetDaten("{x}{a|b|c|d|e|f|g|h|1234-" + std::to_string(i) + "}{}" + std::string(400, 'd'),
                       std::string(800, 's'));
            for (int s = 0; s < 6; ++s) {
                common::MESSUNG messung;
                messung.lfdNr = std::to_string(s + 1);
                messung.lfdNrWert = s + 1;
                messung.station = "km " + std::to_string(i) + "+" + std::to_string(s * 20);
                messung.schicht = "Schicht " + std::to_string(s);
                messung.lage = s % 2 ? "links" : "rechts";
                p.AddMessung(messung);
            }
            (void)datei.AppendProtokoll(p.GetID(), p.WriteXml());
        }
        datei.Close();
        // A file that has seen changes: every tenth protocol with a deleted earlier version.
        bench::MitGeloeschtenSaetzen(measure, 10);
        copy = measure.string() + kWs.marker();
        fs::copy_file(measure, copy, fs::copy_options::overwrite_existing);
    }
    ~LargeMeasure()
    {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

void BM_ApplyOneChangeAndWriteBack(benchmark::State& state)
{
    LargeMeasure data(static_cast<int>(state.range(0)));
    measures::CMassnahme m(kWs);
    m.SetLaufID("bench_11");
    if (!m.Open(data.copy)) {
        state.SkipWithError("open failed");
        return;
    }
    common::CProtokoll q;
    (void)q.Init("P0", "T1", "1001");
    int n = 0;
    for (auto _ : state) {
        q.SetDaten("{x}{a|b|c|d|e|f|g|h|" + std::to_string(++n) + "}", std::string(800, 's'));
        if (!m.ReplaceProtokoll("P" + std::to_string(n % state.range(0)), q) || !m.CommitWorkingCopy())
            state.SkipWithError("write-back failed");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(fs::file_size(data.measure)));
}
BENCHMARK(BM_ApplyOneChangeAndWriteBack)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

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

// The floor: read the measure file and write the same bytes into another file, flushed.
void BM_PlainCopyFloor(benchmark::State& state)
{
    LargeMeasure data(static_cast<int>(state.range(0)));
    const fs::path target = data.dir / "kopie.lor";
    for (auto _ : state)
        bench::KopieMitFsync(data.measure, target);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(fs::file_size(data.measure)));
}
BENCHMARK(BM_PlainCopyFloor)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
