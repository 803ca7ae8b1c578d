// The printed grain size page reads fields 4 and 5 of a stored protocol: any bytes (split at the
// first NUL into the two fields) must print without a crash and never as "nan" or "inf", on the
// page and on the old chart page.
#include "renderer/kornverteilung_seite.h"
#include "renderer/tests/seiten_fuzz.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace renderer::fuzz;
    static const bool registriert = (renderer::registerKornverteilungSeite(), true);
    (void)registriert;
    const std::string_view eingabe(reinterpret_cast<const char*>(data), size);
    for (int druckCode : {10001, 24})
        druckeSeite(druckCode, felderAmNul(eingabe, false), endlich);
    return 0;
}
