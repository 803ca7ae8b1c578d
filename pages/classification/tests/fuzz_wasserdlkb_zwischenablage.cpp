#include "common/text_helpers.h"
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
    const std::vector<std::string> zeilen = common::SplitTokens(text, '\n');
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
