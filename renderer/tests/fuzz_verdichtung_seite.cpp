// The printed pages of field density and the nuclear gauge read field 4 of a stored protocol:
// any bytes (the first one choosing the page) must print without a crash and never as "nan" or
// "inf".
#include "common/feld_strings.h"
#include "platform/draw/recording_dc.h"
#include "renderer/protokoll_druck.h"
#include "renderer/troxler_seite.h"
#include "renderer/verdichtung_seite.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const int code = data[0] % 2 ? 10071 : 10021;
    const std::string feld4(reinterpret_cast<const char*>(data + 1), size - 1);
    std::vector<std::string> texte{"|", feld4, std::string()};
    static const bool registriert = (renderer::registerVerdichtungSeite(), renderer::registerTroxlerSeite(), true);
    (void)registriert;
    platform::RecordingDC dc;
    dc.setMapMode(platform::MapMode::HiMetric);
    renderer::CProtokollDruck druck;
    druck.CreateFonts(nullptr);
    druck.DrawSeite(&dc, platform::Rect{1500, -500, 20500, -29300}, code, texte, "M|B|A|P", "1|2|3|4|0", "T");
    for (const auto& r : dc.records()) {
        if (r.kind == platform::RecordingDC::Kind::Text && common::istNichtEndlicherWert(r.text))
            std::abort();
    }
    return 0;
}
