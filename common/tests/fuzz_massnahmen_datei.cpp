#include "common/massnahmen_datei.h"
#include "common/tests/fuzz_temp_folder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

// Compaction without flushing to disk: the fuzzer runs thousands of them.
class NoSyncOps : public platform::FileOps {
public:
    platform::Result<void> fsync(int) override { return {}; }
};

using common::services_test::fuzzFolder;

std::vector<std::string> texts(const common::CMassnahmenDatei& datei)
{
    std::vector<std::string> out;
    for (const auto& [offset, text] : datei.GetTextIndex())
        out.push_back(text);
    return out;
}

} // namespace

// A file loads without damage exactly when it passes the check; every indexed text reads back
// at its offset; compaction of a sound file gives a sound file with the same live protocols.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto quelle = fuzzFolder() / "quelle.lor";
    const auto ziel = fuzzFolder() / "ziel.lor";
    {
        std::ofstream out(quelle, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    common::CMassnahmenDatei datei;
    datei.SetPfad(quelle);
    const bool geladen = datei.Load();
    const bool gesund = common::CheckMassnahmenDatei(quelle);
    if (geladen != gesund || geladen == datei.IsBeschaedigt())
        std::abort();
    if (!datei.OpenRead())
        std::abort();
    for (const auto& [offset, text] : datei.GetTextIndex()) {
        std::string gelesen;
        if (!datei.ReadSatz(offset, gelesen) || gelesen != text)
            std::abort();
    }
    datei.ReadMetadaten();
    datei.ReadTitelListe();
    datei.ReadVorgabedaten();
    datei.Close();

    NoSyncOps ops;
    const bool kompaktiert = common::tryCompactMassnahmenDatei(quelle, ziel, ops).ok();
    if (kompaktiert != gesund)
        std::abort();
    if (kompaktiert) {
        common::CMassnahmenDatei kompakt;
        kompakt.SetPfad(ziel);
        if (!kompakt.Load() || texts(kompakt) != texts(datei))
            std::abort();
    }
    return 0;
}
