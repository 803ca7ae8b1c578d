// The printed Proctor page reads fields 4 and 5 of a stored protocol: any bytes (split at the
// first NUL into the two fields) must print without a crash and never as "nan" or "inf".
#include "renderer/proctor_seite.h"
#include "renderer/tests/seiten_fuzz.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace renderer::fuzz;
    static const bool registriert = (renderer::registerProctorSeite(), true);
    (void)registriert;
    const std::string_view eingabe(reinterpret_cast<const char*>(data), size);
    druckeSeite(10011, felderAmNul(eingabe), endlich);
    return 0;
}
