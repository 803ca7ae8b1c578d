// The printed file-note pages read field 4 of a stored protocol: any bytes print on any page
// without a crash. The note's texts are free text and print as typed.
#include "platform/draw/recording_dc.h"
#include "renderer/notiz_seite.h"
#include "renderer/protokoll_druck.h"

#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string eingabe(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> texte{"|", eingabe, ""};
    static const bool registriert = (renderer::registerNotizSeite(), true);
    (void)registriert;
    platform::RecordingDC dc;
    dc.setMapMode(platform::MapMode::HiMetric);
    renderer::CProtokollDruck druck;
    druck.CreateFonts(nullptr);
    druck.DrawSeite(&dc, platform::Rect{1500, -500, 20500, -29300}, 10200 + 1 + static_cast<int>(size % 12), texte,
                    "M|B|A|P", "1|2|3|4|0", "T");
    return 0;
}
