// The printed dynamic probing page reads fields 4 and 5 of a stored protocol: any bytes (split at
// the first NUL into the two fields) must print without a crash.
#include "platform/draw/recording_dc.h"
#include "renderer/protokoll_druck.h"
#include "renderer/rammsondierung_seite.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string eingabe(reinterpret_cast<const char*>(data), size);
    const std::size_t trenner = eingabe.find('\0');
    std::vector<std::string> texte{"|" + eingabe.substr(0, std::min<std::size_t>(trenner, 200)),
                                   eingabe.substr(0, trenner),
                                   trenner == std::string::npos ? std::string() : eingabe.substr(trenner + 1)};
    static const bool registriert = (renderer::registerRammsondierungSeite(), true);
    (void)registriert;
    platform::RecordingDC dc;
    dc.setMapMode(platform::MapMode::HiMetric);
    renderer::CProtokollDruck druck;
    druck.CreateFonts(nullptr);
    druck.DrawSeite(&dc, platform::Rect{1500, -500, 20500, -29300}, 10041, texte, "M|B|A|P", "1|2|3|4|0", "T");
    return 0;
}
