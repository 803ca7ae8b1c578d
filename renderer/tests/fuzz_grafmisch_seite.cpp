// The printed comparison reads fields 2 and 6 of a stored protocol (colours, legend texts and the
// chart texts of other protocols): any bytes must print without a crash and never as "nan" or
// "inf", in both variants.
#include "common/feld_strings.h"
#include "platform/draw/recording_dc.h"
#include "renderer/grafmisch_seite.h"
#include "renderer/protokoll_druck.h"
#include "testobjects/versuche.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string eingabe(reinterpret_cast<const char*>(data), size);
    static const bool registriert = (renderer::registerGrafmischSeite(), true);
    (void)registriert;
    const std::size_t mitte = eingabe.size() / 2;
    for (int variante : {1, 2}) {
        testobjects::CV_Grafikmisch versuch(variante);
        versuch.SetPruefartVER(variante);
        versuch.SetSpeziellFeld(2, eingabe.substr(0, mitte));
        versuch.SetSpeziellFeld(6, eingabe.substr(mitte));
        platform::RecordingDC dc;
        dc.setMapMode(platform::MapMode::HiMetric);
        renderer::CProtokollDruck druck;
        druck.CreateFonts(&versuch);
        std::vector<std::string> texte{"|", "", ""};
        druck.DrawSeite(&dc, platform::Rect{1500, -500, 20500, -29300}, 10181, texte, "M|B|A|P", "1|2|3|4|0", "T");
        for (const auto& r : dc.records()) {
            // A legend text is typed and drawn as it stands, broken into lines: a line "1.#K" of a
            // typed "1.#K MESSNAHME" is the user's text. What the page computes never reads so.
            if (r.kind == platform::RecordingDC::Kind::Text && common::istNichtEndlicherWert(r.text) &&
                eingabe.find(r.text) == std::string::npos) {
                std::abort();
            }
        }
    }
    return 0;
}
