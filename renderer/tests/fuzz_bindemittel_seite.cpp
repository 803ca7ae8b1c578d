// The printed pages of the two recommendations read fields 4 and 5 of a stored protocol: any
// bytes must print without a crash and never as "nan" or "inf".
#include "renderer/bindemittel_seite.h"
#include "renderer/bodenaustausch_seite.h"
#include "renderer/tests/seiten_fuzz.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace renderer::fuzz;
    static const bool registriert =
        (renderer::registerBindemittelSeite(), renderer::registerBodenaustauschSeite(), true);
    (void)registriert;
    const std::string_view eingabe(reinterpret_cast<const char*>(data), size);
    // Field 4 up to the first line break, field 5 behind it (without one: the whole input).
    const std::size_t mitte = eingabe.find('\n');
    const std::vector<std::string> texte{
        "|", std::string(eingabe.substr(0, mitte)),
        std::string(mitte == std::string_view::npos ? eingabe : eingabe.substr(mitte + 1))};
    for (const int code : {10091, 10101})
        druckeSeite(code, texte, endlich);
    return 0;
}
