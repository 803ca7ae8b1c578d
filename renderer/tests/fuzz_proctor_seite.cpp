// The printed Proctor page reads fields 4 and 5 of a stored protocol: any bytes (split at the
// first NUL into the two fields) must print without a crash and never as "nan" or "inf".
#include "common/feld_strings.h"
#include "platform/draw/recording_dc.h"
#include "renderer/proctor_seite.h"
#include "renderer/protokoll_druck.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Lays out like the recording context of the tests (the same fixed text metrics) but keeps
// nothing: each text is checked as it is drawn, and everything else is dropped. Keeping a whole
// page of records per input made the target slow.
class PruefDC : public platform::RecordingDC {
protected:
    void doPolyline(const std::vector<platform::Point>&) override {}
    void doPolygon(const std::vector<platform::Point>&) override {}
    void doRectangle(const platform::Rect&) override {}
    void doEllipse(const platform::Rect&) override {}
    void doFillRect(const platform::Rect&, const platform::Brush&) override {}
    void doBitmap(const platform::Bitmap&, const platform::Rect&, const platform::Rect&, bool) override {}
    void onDrawText(std::string_view, const platform::Rect&, unsigned, int) override {}
    void doText(const TextRun& run) override
    {
        if (common::istNichtEndlicherWert(run.text)) {
            std::abort();
        }
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string eingabe(reinterpret_cast<const char*>(data), size);
    const std::size_t trenner = eingabe.find('\0');
    std::vector<std::string> texte{"|" + eingabe.substr(0, std::min<std::size_t>(trenner, 200)),
                                   eingabe.substr(0, trenner),
                                   trenner == std::string::npos ? std::string() : eingabe.substr(trenner + 1)};
    static const bool registriert = (renderer::registerProctorSeite(), true);
    (void)registriert;
    PruefDC dc;
    dc.setMapMode(platform::MapMode::HiMetric);
    // One renderer for all inputs, as a printout uses one for all its pages.
    static renderer::CProtokollDruck druck;
    static const bool schriften = (druck.CreateFonts(nullptr), true);
    (void)schriften;
    druck.DrawSeite(&dc, platform::Rect{1500, -500, 20500, -29300}, 10011, texte, "M|B|A|P", "1|2|3|4|0", "T");
    return 0;
}
