#include "common/testsupport/nan_inf.h"
#include "pages/classification/wassergehalt_auswertung.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

// daten_speziell of a water-content protocol comes from the measure file: any text may stand in
// it. Reads it as the page does, evaluates and stores the texts again; no result may be inf or
// nan, and no description may keep more than two lines.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace pages::classification;
    const std::string text(reinterpret_cast<const char*>(data), size);
    WassergehaltDaten d;
    LadeWassergehalt(d, text);
    CalcWassergehaltWerte(d);
    if (testsupport::zeigtNanOderInf(d.mittelwert))
        std::abort();
    for (const WassergehaltZeile& z : d.zeilen) {
        if (testsupport::zeigtNanOderInf(z.w))
            std::abort();
        for (const std::string& t : z.texte) {
            const std::size_t erste = t.find("\r\n");
            if (erste != std::string::npos && t.find("\r\n", erste + 2) != std::string::npos)
                std::abort();
            // A text with "#" may meet the marker ("#CRLF" at a line's end); any other comes back.
            if (t.find('#') == std::string::npos && ZeilenumbruchLaden(ZeilenumbruchSpeichern(t)) != t)
                std::abort();
        }
    }
    WassergehaltEinfuegen(d, WassergehaltZwischenablage(d));
    return 0;
}
