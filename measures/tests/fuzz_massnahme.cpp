// Opens arbitrary bytes as a working copy, reads every document built from it and writes it
// back: a damaged file must be refused, never crash or reach the measure file.
#include "common/protokoll.h"
#include "common/tests/fuzz_temp_folder.h"
#include "measures/massnahme.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    namespace fs = std::filesystem;
    const fs::path& dir = common::services_test::fuzzFolder();
    const measures::Workstation ws{"FUZZ", "user"};
    const fs::path copy = dir / ("m.lor" + ws.marker());
    {
        std::ofstream out(copy, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    measures::CMassnahme m(ws);
    m.SetLaufID("fuzz_11");
    measures::WriteBackSettings kurz;
    kurz.zeiten.warten = std::chrono::milliseconds(100);
    m.SetWriteBackSettings(kurz);
    if (m.Open(copy.string())) {
        (void)m.WriteUebersichtXml("0", false);
        m.BuildBaumlinien();
        if (m.GetTitelCount() > 0) {
            std::string id, name, level, notiz;
            m.GetTitel(0, id, name, level, notiz);
            std::vector<std::string> pfad;
            m.GetTitelPfad(id, pfad);
        }
        (void)m.SetProtokollTitel(m.GetProtokollCount() > 0 ? m.GetProtokoll(0).GetID() : "x", "0");
        (void)m.CommitWorkingCopy();
    }
    return 0;
}
