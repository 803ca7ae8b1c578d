// Forwarded action texts and filter definitions of any shape: reading them must never crash.
#include "browser/protokoll_aktionen.h"
#include "browser/spalten_filter.h"
#include "common/protokoll.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (const auto aktion = browser::ParseProtokollAktion(text)) {
        common::CProtokoll protokoll;
        (void)protokoll.ReadXml(aktion->protokoll);
    }
    (void)browser::GetKlammerIDs(text);
    (void)browser::IstGueltigeVersuchsartZeile(text);
    // The first half as a filter definition, the rest as the cell it tests.
    const std::string definition = text.substr(0, size / 2);
    (void)browser::CheckFilter(definition, text.substr(size / 2));
    const auto d = browser::ParseFilterDefinition(definition);
    (void)browser::MakeFilterDefinition(d.oder, d.op1, d.wert1, d.op2, d.wert2);
    return 0;
}
