// The printed grain size page reads fields 4 and 5 of a stored protocol: any bytes (split at the
// first NUL into the two fields) must print without a crash and never as "nan" or "inf", on the
// page and on the old chart page.
#include "common/feld_strings.h"
#include "platform/draw/recording_dc.h"
#include "renderer/kornverteilung_seite.h"
#include "renderer/protokoll_druck.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string eingabe(reinterpret_cast<const char*>(data), size);
    const std::size_t trenner = eingabe.find('\0');
    std::vector<std::string> texte{"|", eingabe.substr(0, trenner),
                                   trenner == std::string::npos ? std::string() : eingabe.substr(trenner + 1)};
    static const bool registriert = (renderer::registerKornverteilungSeite(), true);
    (void)registriert;
    for (int druckCode : {10001, 24}) {
        platform::RecordingDC dc;
        dc.setMapMode(platform::MapMode::HiMetric);
        renderer::CProtokollDruck druck;
        druck.CreateFonts(nullptr);
        druck.DrawSeite(&dc, platform::Rect{1500, -500, 20500, -29300}, druckCode, texte, "M|B|A|P", "1|2|3|4|0", "T");
        for (const auto& r : dc.records()) {
            if (r.kind == platform::RecordingDC::Kind::Text && common::istNichtEndlicherWert(r.text)) {
                std::abort();
            }
        }
    }
    return 0;
}
