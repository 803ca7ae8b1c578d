// The printed comparison reads fields 2 and 6 of a stored protocol (colours, legend texts and the
// chart texts of other protocols): any bytes must print without a crash and never as "nan" or
// "inf", in both variants.
#include "renderer/grafmisch_seite.h"
#include "renderer/tests/seiten_fuzz.h"
#include "testobjects/versuche.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace renderer::fuzz;
    static const bool registriert = (renderer::registerGrafmischSeite(), true);
    (void)registriert;
    const std::string_view eingabe(reinterpret_cast<const char*>(data), size);
    const std::size_t mitte = eingabe.size() / 2;
    for (int variante : {1, 2}) {
        testobjects::CV_Grafikmisch versuch(variante);
        versuch.SetPruefartVER(variante);
        versuch.SetSpeziellFeld(2, std::string(eingabe.substr(0, mitte)));
        versuch.SetSpeziellFeld(6, std::string(eingabe.substr(mitte)));
        // A legend text is typed and drawn as it stands, broken into lines: a line "1.#K" of a
        // typed "1.#K MESSNAHME" is the user's text. What the page computes never reads so.
        druckeSeite(
            10181, {"|", "", ""},
            [eingabe](const TextRun& run) {
                if (eingabe.find(run.text) == std::string_view::npos)
                    endlich(run);
            },
            &versuch);
    }
    return 0;
}
