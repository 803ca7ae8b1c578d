#include "common/testsupport/nan_inf.h"
#include "pages/classification/korndichte_auswertung.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

// daten_speziell of a grain-density protocol comes from the measure file: any text may stand in it.
// Reads it as the page does and evaluates; no text may become inf or nan, and the clipboard
// lines read back as they were written.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace pages::classification;
    const std::string text(reinterpret_cast<const char*>(data), size);
    KorndichteDaten d;
    LadeKorndichte(d, text);
    CalcKorndichteWerte(d);
    if (testsupport::zeigtNanOderInf(d.mittelwert))
        std::abort();
    // Every row but the typed number of the flask or crucible is a number.
    for (const auto& spalte : d.werte)
        for (std::size_t k = 1; k < spalte.size(); ++k)
            if (testsupport::zeigtNanOderInf(spalte[k]))
                std::abort();
    KorndichteDaten kopie;
    KorndichteEinfuegen(kopie, KorndichteZwischenablage(d));
    if (KorndichteZwischenablage(kopie) != KorndichteZwischenablage(d))
        std::abort();
    return 0;
}
