// The overview with a large laboratory: 500 measures with 100 protocols each (every protocol with
// measurements, every tenth changed once, so the files hold deleted records).
// - The start: every measure file copied to its working copy when needed, checked, opened and
//   given its side files; against a copy of the same files with one fsync each (into the copies
//   of the last round; for a first start, where every working copy is a new file, into new files).
// - One protocol action with all 500 listed: the change written under the measure lock, the side
//   files brought up to date, that measure's rows updated; against a copy and fsync of the one measure file
//   plus creating and deleting one lock file.
// The data lie in $LOR_BENCH_ORDNER (default: under the build folder); the file system is
// reported with the results. bench/ratios.py gives the ratios as medians of several runs.
#include "bench/bench_daten.h"
#include "common/protokoll.h"
#include "common/protokoll_aktion.h"
#include "measures/aktion_anwenden.h"
#include "measures/beispieldaten.h"
#include "measures/massnahmen_liste.h"
#include "platform/core/registry_store.h"
#include "platform/xml/xml_document.h"

#include <benchmark/benchmark.h>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

constexpr int kMassnahmen = 500;
const measures::Workstation kWs{"BENCH", "bench"};

// A protocol record's text as the editor writes it: general and special data, six measurements.
std::string ProtokollText(int p)
{
    common::CProtokoll prot;
    (void)prot.Init("P" + std::to_string(p), p % 2 ? "T1" : "T2", p % 3 ? "1001" : "1005");
    prot.SetDaten("{Ma\xdfnahme|Protokoll " + std::to_string(1000 + p) + "}{Labor|||||||||}{}", "{}{}{}{}{}");
    prot.SetProtokollNr(std::to_string(1000 + p));
    prot.SetPruefdatum("01.02.2024");
    for (int s = 0; s < 6; ++s) {
        common::MESSUNG messung;
        messung.lfdNr = std::to_string(s + 1);
        messung.lfdNrWert = s + 1;
        messung.station = "km " + std::to_string(p) + "+" + std::to_string(s * 20);
        messung.schicht = "Schicht " + std::to_string(s);
        messung.lage = s % 2 ? "links" : "rechts";
        prot.AddMessung(messung);
    }
    prot.SetEckdatenGruppe();
    return prot.WriteXml();
}

struct Daten {
    fs::path ordner;
    // Head records (metadata, titles, defaults) written by the program once; the protocol
    // records after them by the format, every tenth with a deleted earlier version in front.
    Daten() : ordner(bench::BenchOrdner("bench_lor"))
    {
        fs::create_directories(ordner / "massnahmen");
        fs::create_directories(ordner / "runtime");
        fs::create_directories(ordner / "tmp");
        fs::create_directories(ordner / "lock");
        fs::create_directories(ordner / "kopien");
        fs::create_directories(ordner / "vorlage");
        measures::BeispielMassnahme b;
        b.dateiname = "vorlage.lor";
        b.bezeichnung = "Ma\xdfnahme";
        b.titel = {{"T1", "Abschnitt", "1", ""}, {"T2", "Damm", "2", ""}};
        measures::SchreibeBeispielMassnahme(ordner / "vorlage", b);
        const std::string kopf = bench::LiesAlles(ordner / "vorlage" / b.dateiname);
        std::vector<std::string> protokolle;
        for (int p = 0; p < 100; ++p)
            protokolle.push_back(ProtokollText(p));
        for (int i = 0; i < kMassnahmen; ++i) {
            std::string bytes = kopf;
            for (int p = 0; p < 100; ++p) {
                if (p % 10 == 0)
                    bench::HaengeSatzAn(bytes, 1, true, protokolle[std::size_t(p)]);
                bench::HaengeSatzAn(bytes, 1, false, protokolle[std::size_t(p)]);
            }
            bench::SchreibeDatei(ordner / "massnahmen" / ("m" + std::to_string(i) + ".lor"), bytes);
        }
        ::sync();
    }
    ~Daten()
    {
        std::error_code ec;
        fs::remove_all(ordner, ec);
    }
    measures::LadeOptionen Optionen() const
    {
        measures::LadeOptionen o;
        o.massnahmenOrdner = ordner / "massnahmen";
        o.runtimeOrdner = ordner / "runtime";
        o.tmpOrdner = ordner / "tmp";
        o.lockOrdner = ordner / "lock";
        o.zeitstempel = "240101120000";
        o.workstation = kWs;
        return o;
    }
};

Daten& daten()
{
    static Daten d;
    return d;
}

// What the overview does at its start, without the window: the list loaded and every measure's
// reference files written.
void Starte(measures::CMassnahmenListe& liste, const measures::LadeOptionen& o = daten().Optionen())
{
    std::vector<std::string> hinweise;
    liste.LoadMassnahmen(o, hinweise);
    measures::WriteBezugsdateien(liste.GetMassnahmen(), o.runtimeOrdner);
}

// A start on working copies that are still those of the measure files (the usual start).
void BM_LorStart500(benchmark::State& state)
{
    {
        measures::CMassnahmenListe liste;
        Starte(liste);
    }
    for (auto _ : state) {
        measures::CMassnahmenListe liste;
        Starte(liste);
        benchmark::DoNotOptimize(liste.GetZeilenCount());
    }
}
BENCHMARK(BM_LorStart500)->Unit(benchmark::kMillisecond)->MinTime(2);

// A start where no working copy and no side file is there yet, as on a workstation that opens
// the data folder for the first time: each round under a name and with a runtime folder of its
// own, so that its files are new ones. Nothing is deleted during the run: a file system without
// a journal searches every new inode past those freed in the last minute, which a real first
// start never meets right after its own deletions (the rounds' files go with the data at the end).
void BM_LorStart500OhneKopien(benchmark::State& state)
{
    int runde = 0;
    for (auto _ : state) {
        state.PauseTiming();
        measures::LadeOptionen o = daten().Optionen();
        o.workstation = {"NEU" + std::to_string(runde), "bench"};
        o.runtimeOrdner = daten().ordner / ("runtime-neu" + std::to_string(runde++));
        fs::create_directories(o.runtimeOrdner);
        state.ResumeTiming();
        measures::CMassnahmenListe liste;
        Starte(liste, o);
        benchmark::DoNotOptimize(liste.GetZeilenCount());
    }
}
BENCHMARK(BM_LorStart500OhneKopien)->Unit(benchmark::kMillisecond)->MinTime(2);

// Every measure file copied into the folder with one fsync.
void KopiereAlle(const fs::path& ziel)
{
    const fs::path m = daten().ordner / "massnahmen";
    for (int i = 0; i < kMassnahmen; ++i) {
        const std::string name = "m" + std::to_string(i) + ".lor";
        bench::KopieMitFsync(m / name, ziel / name);
    }
}

// The floor of the start: the copy into the copies of the last round.
void BM_FloorKopie500(benchmark::State& state)
{
    for (auto _ : state)
        KopiereAlle(daten().ordner / "kopien");
}
BENCHMARK(BM_FloorKopie500)->Unit(benchmark::kMillisecond)->MinTime(2);

// The same copy into new files, as the first start's floor: each round into a folder of its own.
void BM_FloorKopie500Neu(benchmark::State& state)
{
    int runde = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path ziel = daten().ordner / ("kopien-neu" + std::to_string(runde++));
        fs::create_directories(ziel);
        state.ResumeTiming();
        KopiereAlle(ziel);
    }
}
BENCHMARK(BM_FloorKopie500Neu)->Unit(benchmark::kMillisecond)->MinTime(2);

// The AENDERN of one protocol as the editor sends it.
std::string AendernText(const measures::CMassnahme& m, const std::string& id, int n)
{
    common::CProtokoll p;
    for (int i = 0; i < m.GetProtokollCount(); ++i)
        if (m.GetProtokoll(i).GetID() == id)
            p = m.GetProtokoll(i);
    p.SetDaten(p.GetDatenAllgemein(), "{wert|" + std::to_string(n) + "}");
    platform::XmlDocument xml;
    xml.addElem("protokoll_aktion");
    xml.setAttrib("version", "0.0.1");
    xml.addChildElem("massnahme_ID", m.GetMetadatum("ID"));
    xml.addChildElem("aktion", "AENDERN");
    xml.addChildSubDoc(p.WriteXml());
    return "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n\r\n" + xml.getDoc();
}

// One protocol action with every measure listed: applied, side files, its rows updated.
void BM_ProtokollAktion500(benchmark::State& state)
{
    measures::CMassnahmenListe liste;
    Starte(liste);
    platform::RegistryStore profil(daten().ordner / "registry");
    const measures::AktionsOrdner ordner{daten().ordner / "runtime", daten().ordner / "tmp"};
    const std::vector<measures::CMassnahme*> massnahmen = liste.GetMassnahmen();
    int n = 0;
    // A laboratory's day: every measure has been saved before (a first save makes the measure
    // file's spare), as the floor's copies are there from before.
    for (; n < kMassnahmen; ++n) {
        measures::CMassnahme& m = *massnahmen[std::size_t(n * 37 % kMassnahmen)];
        (void)measures::ApplyProtokollAktion(AendernText(m, "P" + std::to_string(n % 100), n), massnahmen, ordner,
                                             profil);
    }
    for (auto _ : state) {
        state.PauseTiming();
        measures::CMassnahme& m = *massnahmen[std::size_t(n * 37 % kMassnahmen)];
        const std::string text = AendernText(m, "P" + std::to_string(n % 100), n);
        ++n;
        state.ResumeTiming();
        const measures::AktionsErgebnis r = measures::ApplyProtokollAktion(text, massnahmen, ordner, profil);
        if (r.ergebnis != common::kAktionAngewendet)
            state.SkipWithError("action not applied");
        if (r.massnahme)
            measures::WriteSeitendateienNachAktion(*r.massnahme, ordner.runtime);
        if (!r.massnahme || !liste.AktualisiereMassnahme(r.massnahme))
            liste.FillMassnahmenListe();
    }
}
BENCHMARK(BM_ProtokollAktion500)->Unit(benchmark::kMillisecond)->MinTime(2);

// Its floor: the one measure file copied with an fsync (into the copy from before), a lock file
// created and deleted.
void BM_FloorAktion(benchmark::State& state)
{
    const fs::path m = daten().ordner / "massnahmen";
    KopiereAlle(daten().ordner / "kopien");
    int n = 0;
    for (auto _ : state) {
        const std::string name = "m" + std::to_string(n++ * 37 % kMassnahmen) + ".lor";
        bench::SperreNehmenUndFreigeben(daten().ordner / "lock" / (name + ".sperre"));
        bench::KopieMitFsync(m / name, daten().ordner / "kopien" / name);
    }
}
BENCHMARK(BM_FloorAktion)->Unit(benchmark::kMillisecond)->MinTime(2);

} // namespace

BENCHMARK_MAIN();
