// Reads arbitrary bytes as a measure file the way the show-and-hide dialog does: every record
// length must stay within the file and the record limit, and any metadata text must be parsed
// without a crash.
#include "measures/ausgeblendete_massnahmen.h"

#include <cstdint>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    const std::string info = measures::MassnahmeInfoAusMetadaten(measures::LetzterMetadatensatz(in), "m.lor");
    const measures::EinAusSpalten spalten = measures::EinAusSpaltenAusInfo(info);
    (void)measures::CompareEinAus(measures::EinAusSortKey(spalten), info, 103);
    return 0;
}
