// The printed water-content page reads field 4 of a stored protocol: any bytes must print
// without a crash, and the number columns (right of the description columns, which print their
// free text as typed) never as "nan" or "inf".
#include "renderer/tests/seiten_fuzz.h"
#include "renderer/wassergehalt_seite.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace renderer::fuzz;
    static const bool registriert = (renderer::registerWassergehaltSeite(), true);
    (void)registriert;
    const std::string_view eingabe(reinterpret_cast<const char*>(data), size);
    // The description columns end at 2500 + 17 * 560; the number columns stand right of them.
    druckeSeite(10111, nurFeld4(eingabe), [](const TextRun& run) {
        if (run.reference.x > 2500 + 17 * 560)
            endlich(run);
    });
    return 0;
}
