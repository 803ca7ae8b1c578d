// Takes arbitrary bytes as a record of the footer list ("fusstext.db") the way the measure-data
// dialog stores the chosen footer, and shows the stored value as the dialog does. The stored
// value keeps no line separator of the list, and the shown text keeps no "|".
#include "measures/massnahmedaten.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string satz(reinterpret_cast<const char*>(data), size);
    const std::string wert = measures::FusstextAusSatz(satz);
    if (wert.find('\xb5') != std::string::npos)
        std::abort();
    if (measures::FusstextAnzeige(wert).find('|') != std::string::npos)
        std::abort();
    (void)measures::UnterschriftAnzeige(satz);
    return 0;
}
