#include "common/testsupport/nan_inf.h"
#include "pages/classification/kalkgehalt_auswertung.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

// daten_speziell of a lime-content protocol comes from the measure file: any text may stand in it.
// Reads it as the page does and evaluates; no text may become inf or nan, and the clipboard
// lines read back as they were written.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace pages::classification;
    const std::string text(reinterpret_cast<const char*>(data), size);
    KalkgehaltDaten d;
    LadeKalkgehalt(d, text);
    CalcKalkgehaltWerte(d);
    if (testsupport::zeigtNanOderInf(d.mittelwert))
        std::abort();
    for (const auto& spalte : d.werte)
        for (const std::string& t : spalte)
            if (testsupport::zeigtNanOderInf(t))
                std::abort();
    KalkgehaltDaten kopie;
    KalkgehaltEinfuegen(kopie, KalkgehaltZwischenablage(d));
    if (KalkgehaltZwischenablage(kopie) != KalkgehaltZwischenablage(d))
        std::abort();
    return 0;
}
