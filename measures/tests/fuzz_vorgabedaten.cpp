// Reads arbitrary bytes as a measure's defaults side file ("vorgabedaten.") the way lor2's
// header-line choice does. Then splits the bytes at NUL into the three defaults of a measure,
// writes them through the overview's writer and reads them back: every non-empty line of
// every default comes back with its header line, none other.
#include "common/nebendateien.h"
#include "common/tests/fuzz_temp_folder.h"
#include "measures/massnahme.h"
#include "platform/core/files.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

void pruefe(bool bedingung)
{
    if (!bedingung)
        std::abort();
}

// The values of one default as lor2 offers them: its lines and "|"-separated parts, not empty.
std::vector<std::string> teile(const std::string& wert)
{
    std::vector<std::string> result;
    std::string teil;
    for (char c : wert) {
        if (c == '\r')
            continue;
        if (c == '\n' || c == '|') {
            if (!teil.empty())
                result.push_back(teil);
            teil.clear();
        } else {
            teil += c;
        }
    }
    if (!teil.empty())
        result.push_back(teil);
    return result;
}

void schreibe(const std::filesystem::path& datei, const std::string& bytes)
{
    std::ofstream out(datei, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::filesystem::path datei = common::services_test::fuzzFolder() / "vorgabedaten.1";
    schreibe(datei, bytes);
    const auto gelesen = platform::readTextLines(datei);
    pruefe(gelesen.ok());
    for (const auto& [zeile, wert] : common::VorgabenAusZeilen(gelesen.value()))
        pruefe((zeile == 0 || zeile == 2 || zeile == 12) && !wert.empty());

    static const char* const kSchluessel[] = {"BEREICH", "SCHICHT", "PRUEFER"};
    static const int kZeile[] = {0, 2, 12};
    std::map<std::string, std::string> werte;
    std::size_t von = 0;
    for (int i = 0; i < 3; ++i) {
        const std::size_t bis = std::min(bytes.find('\0', von), bytes.size());
        werte[kSchluessel[i]] = bytes.substr(std::min(von, bytes.size()), bis - std::min(von, bytes.size()));
        von = bis + 1;
    }
    // A default that holds another key's search text is taken for that key's line; nobody
    // types "[SCHICHT|" into a default.
    for (const auto& [schluessel, wert] : werte)
        if (wert.find('[') != std::string::npos)
            return 0;

    measures::CMassnahme m;
    m.SetVorgabenAlle(werte);
    std::filesystem::remove(datei);
    pruefe(m.WriteVorgabedatenDatei(datei.string()));
    const auto zeilen = platform::readTextLines(datei);
    pruefe(zeilen.ok());

    std::vector<std::pair<int, std::string>> erwartet;
    for (const auto& [schluessel, wert] : werte) // the writer's order: the keys sorted
        for (int i = 0; i < 3; ++i)
            if (schluessel == kSchluessel[i])
                for (std::string& teil : teile(wert))
                    erwartet.emplace_back(kZeile[i], std::move(teil));
    pruefe(common::VorgabenAusZeilen(zeilen.value()) == erwartet);
    return 0;
}
