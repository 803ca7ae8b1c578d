// Applies arbitrary bytes as a received protocol action to a small measure: whatever arrives
// from another program must be refused or applied, never crash or damage the measure file.
#include "common/massnahmen_datei.h"
#include "measures/aktion_anwenden.h"
#include "measures/kopfsatz.h"
#include "platform/core/registry_store.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <unistd.h>

// Rebuilds the measure file and its marker copy for each input, so a change one action makes to
// them does not carry over into the next run.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    namespace fs = std::filesystem;
    // The process id keeps fuzzers running in parallel out of each other's folder.
    static const fs::path dir = fs::temp_directory_path() / ("aktion_fuzz_" + std::to_string(getpid()));
    fs::create_directories(dir);
    const measures::Workstation ws{"FUZZ", "user"};
    const fs::path datei = dir / "m.lor";
    fs::remove(datei);
    // A copy left by the previous run would make the copy_file below throw, since it does not
    // overwrite.
    fs::remove(datei.string() + ws.marker());
    if (!measures::SchreibeNeueMassnahmenDatei(datei))
        return 0;
    {
        // Scoped so that this object is destroyed before the file is copied and opened again.
        measures::CMassnahme neu(ws);
        neu.SetLaufID("fuzz_11");
        (void)neu.OpenNeu({{"dateiname", "m.lor"}}, dir.string());
        (void)neu.WriteMetadaten();
        (void)neu.WriteTitelListe();
    }
    fs::copy_file(datei, datei.string() + ws.marker());
    measures::CMassnahme m(ws);
    m.SetLaufID("fuzz_11");
    measures::WriteBackSettings kurz;
    kurz.zeiten.warten = std::chrono::milliseconds(100);
    m.SetWriteBackSettings(kurz);
    if (!m.Open(datei.string() + ws.marker()))
        return 0;
    platform::RegistryStore profil(dir / "registry");
    // Built with the explicit size, so zero bytes inside the input stay part of the text.
    const std::string text(reinterpret_cast<const char*>(data), size);
    (void)measures::ApplyProtokollAktion(text, {&m}, {dir, dir}, profil);
    // A refused action is as good an outcome as an applied one; only a crash counts as a finding.
    return 0;
}
