// Any bytes as a protocol XML text, and as the data texts and a row of a well-formed protocol.
// The one-pass reader gives what the walk of the element tree gives.
#include "common/protokoll.h"
#include "common/tests/protokoll_referenz.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);

    if (common::referenz::FelderVon(common::ReadProtokollXml(input)) != common::referenz::LiesUeberDokument(input)) {
        __builtin_trap();
    }
    common::CProtokoll p;
    const std::optional<std::string> id = common::ProtokollIDVon(input);
    if (p.ReadXml(input)) {
        // The start tag alone names the same protocol as the whole record.
        if (!id || *id != p.GetID()) {
            __builtin_trap();
        }
        const std::string xml = p.WriteXml();
        common::CProtokoll q;
        if (!q.ReadXml(xml)) {
            __builtin_trap();
        }
        common::MESSUNG m;
        p.GetMessung(0, m);
        for (int spalte = 0; spalte < common::kEckdatenSpaltenAnzahl; ++spalte) {
            (void)p.GetEckdatenWert(spalte, m);
        }
    }

    // The same bytes inside a protocol: whatever the data texts hold must come back unchanged.
    common::CProtokoll r;
    r.Init("ID", "T", "1000");
    r.SetDaten(input, input);
    common::MESSUNG row;
    row.lfdNr = input;
    row.text = input;
    r.AddMessung(row);
    common::CProtokoll s;
    if (!s.ReadXml(r.WriteXml()) || s.GetDatenAllgemein() != input || s.GetDatenSpeziell() != input) {
        __builtin_trap();
    }
    common::MESSUNG back;
    s.GetMessung(0, back);
    if (back.lfdNr != input || back.text != input) {
        __builtin_trap();
    }
    return 0;
}
