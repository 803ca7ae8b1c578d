// The printed loss-on-ignition page reads field 4 of a stored protocol: any bytes must print
// without a crash and never as "nan" or "inf".
#include "renderer/glueverlust_seite.h"
#include "renderer/tests/seiten_fuzz.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace renderer::fuzz;
    static const bool registriert = (renderer::registerGlueverlustSeite(), true);
    (void)registriert;
    const std::string_view eingabe(reinterpret_cast<const char*>(data), size);
    druckeSeite(10131, nurFeld4(eingabe), endlich);
    return 0;
}
