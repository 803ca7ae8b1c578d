// Reads arbitrary bytes as a reference side file ("bezugsProctor.", "bezugsPlattendruck.") the
// way lor2's reference choice does and takes every row's protocol number, header lines and key
// values apart as it shows and hands them on. The rows are the lines that begin with "[", and
// the rows written again one to a line read as the same rows.
#include "common/nebendateien.h"
#include "common/tests/fuzz_temp_folder.h"
#include "common/text_helpers.h"
#include "platform/core/files.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

void pruefe(bool bedingung)
{
    if (!bedingung)
        std::abort();
}

std::vector<std::string> lies(const std::filesystem::path& datei, const std::string& bytes)
{
    {
        std::ofstream out(datei, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    const auto zeilen = platform::readTextLines(datei);
    pruefe(zeilen.ok());
    return common::BezugsZeilen(zeilen.value());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::filesystem::path datei = common::services_test::fuzzFolder() / "bezugsProctor.[m.lor]";
    const std::vector<std::string> zeilen = lies(datei, std::string(reinterpret_cast<const char*>(data), size));
    std::string wieder;
    for (const std::string& zeile : zeilen) {
        pruefe(!zeile.empty() && zeile[0] == '[');
        (void)common::GetFeld(zeile, '[', ']', 0);
        const std::string allg = common::GetFeld(zeile, '[', ']', 1);
        const std::string spez = common::GetFeld(zeile, '[', ']', 2);
        for (int i = 0; i <= 9; ++i)
            (void)common::GetTokenStr(allg, "|", i);
        for (int i = 0; i <= 8; ++i)
            (void)common::GetTokenStr(spez, "|", i);
        wieder += zeile + "\r\n"; // as the overview writes its text files
    }
    pruefe(lies(datei, wieder) == zeilen);
    return 0;
}
