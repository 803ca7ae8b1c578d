// The printed pages of field density and the nuclear gauge read field 4 of a stored protocol:
// any bytes (the first one choosing the page) must print without a crash and never as "nan" or
// "inf".
#include "renderer/tests/seiten_fuzz.h"
#include "renderer/troxler_seite.h"
#include "renderer/verdichtung_seite.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace renderer::fuzz;
    static const bool registriert = (renderer::registerVerdichtungSeite(), renderer::registerTroxlerSeite(), true);
    (void)registriert;
    const std::string_view eingabe(reinterpret_cast<const char*>(data), size);
    if (eingabe.empty())
        return 0;
    druckeSeite(data[0] % 2 ? 10071 : 10021, nurFeld4(eingabe.substr(1)), endlich);
    return 0;
}
