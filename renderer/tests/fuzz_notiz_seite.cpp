// The printed file-note pages read field 4 of a stored protocol: any bytes print on any page
// without a crash. The note's texts are free text and print as typed.
#include "renderer/notiz_seite.h"
#include "renderer/tests/seiten_fuzz.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace renderer::fuzz;
    static const bool registriert = (renderer::registerNotizSeite(), true);
    (void)registriert;
    const std::string_view eingabe(reinterpret_cast<const char*>(data), size);
    druckeSeite(10200 + 1 + static_cast<int>(size % 12), nurFeld4(eingabe), beliebig);
    return 0;
}
