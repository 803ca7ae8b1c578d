// The protocol records of a working copy of any shape, read at any positions a hand-over may
// name: the browser reads exactly the whole records that stand at those positions, never beyond
// the file, and takes each one that is a protocol.
#include "browser/protokolle.h"
#include "common/massnahmen_datei.h"
#include "common/massnahmen_uebergabe.h"
#include "common/protokoll.h"
#include "common/tests/fuzz_temp_folder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

// Input: a count byte, that many 4-byte positions (little-endian; taken modulo the file's size
// plus 16 unless the top bit is set, so that most fall inside the file or just behind it), then
// the bytes of the working copy.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const std::size_t anzahl = data[0] % 16;
    if (size < 1 + 4 * anzahl)
        return 0;
    const std::string_view datei(reinterpret_cast<const char*>(data) + 1 + 4 * anzahl, size - 1 - 4 * anzahl);
    const auto pfad = common::services_test::fuzzFolder() / "kopie.lor";
    {
        std::ofstream out(pfad, std::ios::binary | std::ios::trunc);
        out.write(datei.data(), std::streamsize(datei.size()));
    }
    common::MassnahmenUebergabe u;
    u.infos.massnahme_dateipfad = pfad.string();
    for (std::size_t i = 0; i < anzahl; ++i) {
        const std::uint8_t* p = data + 1 + 4 * i;
        std::uint32_t wert =
            std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
        wert = wert & 0x80000000u ? wert & 0x7FFFFFFFu : wert % std::uint32_t(datei.size() + 16);
        u.protokollPositionen.push_back(static_cast<std::int32_t>(wert));
    }

    browser::CProtokolle liste;
    if (!liste.Uebernehme(u))
        std::abort();
    // What the record format says stands at each position, read from the bytes in memory.
    int n = 0;
    for (const std::int32_t position : u.protokollPositionen) {
        const std::string_view satz = common::SatzText(datei, position);
        if (satz.empty())
            continue;
        auto erwartet = common::ReadProtokollXml(satz);
        if (!erwartet)
            continue;
        if (n >= liste.GetProtokollAnzahl())
            std::abort();
        const common::CProtokoll* p = liste.GetProtokoll(n++);
        if (p->GetID() != erwartet.value().GetID() || p->GetDatenAllgemein() != erwartet.value().GetDatenAllgemein() ||
            p->GetDatenSpeziell() != erwartet.value().GetDatenSpeziell() ||
            p->GetMessungenCount() != erwartet.value().GetMessungenCount())
            std::abort();
    }
    if (n != liste.GetProtokollAnzahl())
        std::abort();
    return 0;
}
