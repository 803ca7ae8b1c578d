// Start of the protocol browser: from the hand-over file to the filled protocol list, for
// measures of growing size. The floor is a plain read of the same measure file.
#include "browser/protokolle.h"
#include "browser/ui/versuche_app.h"
#include "browser/ui/versuche_view.h"
#include "common/dib.h"
#include "common/massnahmen_datei.h"
#include "common/massnahmen_uebergabe.h"
#include "common/protokoll.h"
#include "platform/core/files.h"

#include <QApplication>

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

void schreibe(const fs::path& pfad, const std::string& bytes)
{
    std::ofstream out(pfad, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A program folder with logo and data folder, and a measure of n protocols in 20 titles.
struct Messfeld {
    explicit Messfeld(int n)
    {
        wurzel = fs::temp_directory_path() / ("bench_lor1_" + std::to_string(::getpid()) + "_" + std::to_string(n));
        fs::remove_all(wurzel);
        for (const char* ordner : {"programm", "daten/runtime", "daten/lock/p", "daten/massnahmen", "xdg", "config"})
            fs::create_directories(wurzel / ordner);
        schreibe(wurzel / "programm" / "datapfad.dat", (wurzel / "daten").string());
        std::string bmp("BM\x3a\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0\x01\0\0\0\x01\0\0\0\x01\0\x18\0\0\0\0\0\x04\0\0\0"
                        "\x13\x0b\0\0\x13\x0b\0\0\0\0\0\0\0\0\0\0\x10\x20\x30\0",
                        58);
        common::XorScrambleBuffer(bmp);
        schreibe(wurzel / "programm" / "lor.sys", bmp);

        massnahme = wurzel / "daten/massnahmen/bench.lor{WS_user}";
        common::CMassnahmenDatei datei;
        datei.SetPfad(massnahme);
        datei.OpenWrite();
        datei.AppendSatz(common::kSatzKopf, "Kopf");
        common::MassnahmenUebergabe u;
        u.infos.massnahme_ID = "240131093015";
        u.infos.massnahme_bezeichnung = "Bench";
        u.infos.massnahme_protNrPraefix = "1234";
        u.infos.massnahme_dateipfad = massnahme.string();
        for (int t = 0; t < 20; ++t)
            u.titel.push_back("T" + std::to_string(t) + "|Titel " + std::to_string(t) + "|" +
                              std::to_string(t % 3 + 1) + "|");
        u.gewaehlteTitel = {"0"};
        const char* arten[] = {"1000", "1001", "1002", "1003", "1005", "1011"};
        for (int i = 0; i < n; ++i) {
            common::CProtokoll p;
            (void)p.Init("P" + std::to_string(i), "T" + std::to_string(i % 20), arten[i % 6]);
            p.SetDaten("{x}{Bereich " + std::to_string(i % 7) + "|" + std::to_string(i % 40) + "+" +
                           std::to_string(100 + i % 900) + "|S|links|Ton|Grube|nass|B|" + std::to_string(1000 + i) +
                           "|2024" + (i % 12 < 9 ? "0" : "") + std::to_string(i % 12 + 1) +
                           "15|8:00|9:00|Huber|Maier}{Notiz " + std::to_string(i) + "}",
                       "{0}{1}{2}{3}{4}{5}{Dichte_1,85_Wasser_12}");
            u.protokollPositionen.push_back(datei.AppendSatz(common::kSatzProtokoll, p.WriteXml()));
        }
        datei.Close();
        schreibe(wurzel / "daten/runtime/bench.m2p.xml",
                 std::string(common::kXmlDeklaration) + common::BuildMassnahmenUebergabe(u));
        setenv("XDG_CONFIG_HOME", (wurzel / "config").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", (wurzel / "xdg").c_str(), 1);
    }
    ~Messfeld() { fs::remove_all(wurzel); }

    fs::path wurzel;
    fs::path massnahme;
};

Messfeld& feld(int n)
{
    static std::map<int, std::unique_ptr<Messfeld>> felder;
    auto& f = felder[n];
    if (!f)
        f = std::make_unique<Messfeld>(n);
    return *f;
}

void BM_Boden_MassnahmeLesen(benchmark::State& state)
{
    Messfeld& f = feld(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::readBinaryFile(f.massnahme));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ProtokolleLaden(benchmark::State& state)
{
    Messfeld& f = feld(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        browser::CProtokolle liste;
        benchmark::DoNotOptimize(liste.LoadUebersicht(f.wurzel / "daten/runtime/bench.m2p.xml"));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The whole start up to the filled and sorted list in the shown window.
void BM_StartBisGefuellteListe(benchmark::State& state)
{
    Messfeld& f = feld(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        browser::ui::CVersucheApp app(browser::ui::StartUmgebung{f.wurzel / "programm"});
        if (!app.InitInstance({"bench.m2p.xml"}) || !app.GetView() ||
            app.GetView()->ProtokollListe().GetList()->getItemCount() != state.range(0)) {
            state.SkipWithError("start failed");
            break;
        }
        QApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_Boden_MassnahmeLesen)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProtokolleLaden)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartBisGefuellteListe)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
