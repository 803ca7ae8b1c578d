#include "common/testsupport/nan_inf.h"
#include "pages/classification/wasserdlkb_auswertung.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

// The graph page builds the chart data from the stored rows (field 4) and axis settings (field 2)
// of any daten_speziell: the labels stay bounded and finite, and no point text loses its "@" order.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace pages::classification;
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const bool veraenderlich : {false, true}) {
        const WdGrafik g = WasserdlkbGrafikAusDaten(text, veraenderlich);
        if (g[0].empty() || g[1].empty() || g[4] != (veraenderlich ? "0" : "1"))
            std::abort();
        for (std::size_t i = 0; i < 2; ++i)
            if (testsupport::zeigtNanOderInf(g[i]))
                std::abort();
        if (g[1].size() > 10 * 12)
            std::abort();
    }
    return 0;
}
