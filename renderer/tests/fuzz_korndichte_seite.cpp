// The printed grain-density page reads field 4 of a stored protocol: any bytes must print
// without a crash and never as "nan" or "inf".
#include "renderer/korndichte_seite.h"
#include "renderer/tests/seiten_fuzz.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace renderer::fuzz;
    static const bool registriert = (renderer::registerKorndichteSeite(), true);
    (void)registriert;
    const std::string_view eingabe(reinterpret_cast<const char*>(data), size);
    druckeSeite(10081, nurFeld4(eingabe), endlich);
    return 0;
}
