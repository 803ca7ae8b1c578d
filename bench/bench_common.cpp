#include "common/massnahmen_datei.h"
#include "platform/core/atomic_file.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <unistd.h>

// Measure files of 10,000 protocol records (about 50 MB): loading, checking and compacting,
// each against a plain read of the same bytes measured in the same run.
namespace {

namespace fs = std::filesystem;

constexpr int kProtokolle = 10000;
constexpr std::size_t kTextLaenge = 5000;

struct Datei {
    fs::path ordner;
    fs::path quelle;
    fs::path ziel;
    std::size_t groesse = 0;

    Datei()
    {
        std::string pattern = (fs::temp_directory_path() / "lor_bench_XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            std::abort();
        ordner = pattern;
        quelle = ordner / "gross.lor";
        ziel = ordner / "kompakt.lor";
        common::CMassnahmenDatei datei;
        datei.SetPfad(quelle);
        if (!datei.OpenWrite())
            std::abort();
        (void)datei.AppendSatz(common::kSatzKopf, "[1]Lor2011\r\n");
        (void)datei.WriteMetadaten("<metadaten/>");
        (void)datei.WriteTitelListe("<titel_liste/>");
        (void)datei.WriteVorgabedaten("<vorgabedaten/>");
        std::string text(kTextLaenge, 'x');
        for (int i = 0; i < kProtokolle; ++i) {
            const std::string key = std::to_string(i);
            text.replace(0, 32, "<protokoll ID=\"" + key + "\"" + std::string(15 - key.size(), ' ') + ">");
            if (!datei.AppendProtokoll(key, text))
                std::abort();
            // Every tenth protocol saved twice, so compaction has records to drop.
            if (i % 10 == 0 && !datei.UpdateProtokoll(key, text))
                std::abort();
        }
        datei.Close();
        groesse = fs::file_size(quelle);
    }
    ~Datei()
    {
        std::error_code ec;
        fs::remove_all(ordner, ec);
    }
};

Datei& datei()
{
    static Datei d;
    return d;
}

// The whole file read into one buffer that is allocated once, so the floor is the reading
// and not the first touch of fresh memory.
void plainRead()
{
    static std::string buffer;
    const int fd = ::open(datei().quelle.c_str(), O_RDONLY);
    if (fd < 0)
        std::abort();
    buffer.resize(datei().groesse);
    std::size_t done = 0;
    while (done < buffer.size()) {
        const ssize_t n = ::read(fd, buffer.data() + done, buffer.size() - done);
        if (n <= 0)
            std::abort();
        done += std::size_t(n);
    }
    ::close(fd);
    benchmark::DoNotOptimize(buffer.data());
}

// Seconds of the fastest of a few plain reads of the whole file.
double plainReadSeconds()
{
    static const double seconds = [] {
        double best = 1e9;
        for (int i = 0; i < 5; ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            plainRead();
            best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        }
        return best;
    }();
    return seconds;
}

template <typename F> void measure(benchmark::State& state, F&& f)
{
    const double floor = plainReadSeconds();
    double total = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        f();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(datei().groesse));
    state.counters["x_plain_read"] = total / double(state.iterations()) / floor;
}

void BM_PlainRead(benchmark::State& state)
{
    measure(state, [] { plainRead(); });
}

void BM_Load(benchmark::State& state)
{
    measure(state, [] {
        common::CMassnahmenDatei d;
        d.SetPfad(datei().quelle);
        if (!d.Load() || d.GetTextIndex().size() != std::size_t(kProtokolle))
            std::abort();
    });
}

void BM_Check(benchmark::State& state)
{
    measure(state, [] {
        if (!common::CheckMassnahmenDatei(datei().quelle))
            std::abort();
    });
}

void BM_Compact(benchmark::State& state)
{
    measure(state, [] {
        if (!common::CompactMassnahmenDatei(datei().quelle, datei().ziel))
            std::abort();
    });
}

// What any safe rewrite of the file costs: the same bytes written atomically (with fsync).
void BM_AtomicWrite(benchmark::State& state)
{
    static const std::string bytes = [] {
        std::string b(datei().groesse, '\0');
        std::ifstream(datei().quelle, std::ios::binary).read(b.data(), std::streamsize(b.size()));
        return b;
    }();
    measure(state, [] {
        if (!platform::writeFileAtomic(datei().ziel, bytes).ok())
            std::abort();
    });
}

BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Check)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Compact)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AtomicWrite)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
