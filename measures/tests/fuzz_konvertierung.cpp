// Converts arbitrary bytes as an old measure file: a damaged file must be refused or converted
// into a sound measure file, never crash.
#include "common/tests/fuzz_temp_folder.h"
#include "measures/konvertierung.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    namespace fs = std::filesystem;
    const fs::path dir = common::services_test::fuzzFolder() / "konvertierung";
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
        std::ofstream out(dir / "alt.m.xml", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    (void)measures::KonvertiereAlteMassnahme(dir / "alt.m.xml", "240101000000");
    return 0;
}
