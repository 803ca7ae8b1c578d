// The printed loss-on-ignition page reads field 4 of a stored protocol: any bytes must print
// without a crash and never as "nan" or "inf".
#include "common/feld_strings.h"
#include "platform/draw/recording_dc.h"
#include "renderer/glueverlust_seite.h"
#include "renderer/protokoll_druck.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string eingabe(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> texte{"|", eingabe, ""};
    static const bool registriert = (renderer::registerGlueverlustSeite(), true);
    (void)registriert;
    platform::RecordingDC dc;
    dc.setMapMode(platform::MapMode::HiMetric);
    renderer::CProtokollDruck druck;
    druck.CreateFonts(nullptr);
    druck.DrawSeite(&dc, platform::Rect{1500, -500, 20500, -29300}, 10131, texte, "M|B|A|P", "1|2|3|4|0", "T");
    for (const auto& r : dc.records()) {
        if (r.kind == platform::RecordingDC::Kind::Text && common::istNichtEndlicherWert(r.text)) {
            std::abort();
        }
    }
    return 0;
}
