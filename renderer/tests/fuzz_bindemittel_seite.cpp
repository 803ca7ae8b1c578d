// The printed pages of the two recommendations read fields 4 and 5 of a stored protocol: any
// bytes must print without a crash and never as "nan" or "inf".
#include "common/feld_strings.h"
#include "platform/draw/recording_dc.h"
#include "renderer/bindemittel_seite.h"
#include "renderer/bodenaustausch_seite.h"
#include "renderer/protokoll_druck.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string eingabe(reinterpret_cast<const char*>(data), size);
    static const bool registriert =
        (renderer::registerBindemittelSeite(), renderer::registerBodenaustauschSeite(), true);
    (void)registriert;
    const std::size_t mitte = eingabe.find('\n');
    std::vector<std::string> texte{"|", eingabe.substr(0, mitte),
                                   mitte == std::string::npos ? eingabe : eingabe.substr(mitte + 1)};
    for (const int code : {10091, 10101}) {
        platform::RecordingDC dc;
        dc.setMapMode(platform::MapMode::HiMetric);
        renderer::CProtokollDruck druck;
        druck.CreateFonts(nullptr);
        druck.DrawSeite(&dc, platform::Rect{1500, -500, 20500, -29300}, code, texte, "M|B|A|P", "1|2|3|4|0", "T");
        for (const auto& r : dc.records()) {
            if (r.kind == platform::RecordingDC::Kind::Text && common::istNichtEndlicherWert(r.text)) {
                std::abort();
            }
        }
    }
    return 0;
}
