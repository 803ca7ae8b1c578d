#include "common/listen.h"
#include "common/master_data_file.h"
#include "common/protokollnummern.h"
#include "common/siebweiten_katalog.h"
#include "common/tests/fuzz_temp_folder.h"
#include "common/text_helpers.h"
#include "common/vorschriften.h"
#include "platform/core/files.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

using common::services_test::fuzzFolder;

void write(const std::filesystem::path& path, std::string_view bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

} // namespace

// The readers of "protNrn.", "listen.db", "siebweiten.db" and the regulation-name files on
// arbitrary bytes: no crash, and what they read survives a write and a second read.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const auto eintraege = common::ParseProtokollnummern(text);
    std::string wieder;
    for (const auto& eintrag : eintraege) {
        if (eintrag.empty() || eintrag.find_first_of("]\n") != std::string::npos)
            std::abort();
        wieder += "[" + eintrag + "]\n";
    }
    if (common::ParseProtokollnummern(wieder) != eintraege)
        std::abort();

    const auto lines = platform::splitLines(text);
    if (!lines.empty()) {
        const std::string name = common::GetFeld(lines[0], '[', ']', 0);
        if (!name.empty() && !common::FindListe(lines, name))
            std::abort();
    }
    const auto isRecord = [](const std::string& line) { return !line.empty() && line[0] == '['; };
    std::vector<std::string> records;
    for (const auto& line : lines)
        if (isRecord(line))
            records.push_back(line);
    if (common::replaceRecordLines(lines, records, isRecord) != lines)
        std::abort();

    write(fuzzFolder() / "listen.db", text);
    write(fuzzFolder() / "siebweiten.db", text);
    write(fuzzFolder() / "vorschriftenbezeichnungen_1001.db", text);
    const common::CLorTools tools(fuzzFolder());
    std::vector<std::string> items;
    tools.ReadListeItems("allgKopfdaten00", items);
    common::CSiebweitenKatalog katalog;
    katalog.loadFrom(fuzzFolder());
    katalog.GetSiebweiten(items);
    common::CVorschriftenBezVerwaltung verwaltung;
    verwaltung.loadFrom("1001", fuzzFolder());
    for (int i = 0; i < verwaltung.GetAnzahl(); ++i)
        if (verwaltung.GetZeile(i).empty())
            std::abort();
    return 0;
}
