#include "pages/classification/wasserdlkb_auswertung.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

// The clipboard files "wdKHG" and "wdVHG" may come from anywhere: any lines are taken back by
// both variants without a crash, evaluated, and written again as eight lines.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace pages::classification;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> zeilen;
    for (std::size_t pos = 0; pos <= text.size();) {
        const std::size_t ende = text.find('\n', pos);
        zeilen.push_back(text.substr(pos, ende == std::string::npos ? std::string::npos : ende - pos));
        if (ende == std::string::npos)
            break;
        pos = ende + 1;
    }
    for (const bool veraenderlich : {false, true}) {
        WasserdlkbDaten d;
        d.veraenderlich = veraenderlich;
        WasserdlkbEinfuegen(d, zeilen);
        CalcWasserdlkb(d);
        if (d.durchmesser || WasserdlkbZwischenablage(d).size() != 8)
            std::abort();
    }
    return 0;
}
