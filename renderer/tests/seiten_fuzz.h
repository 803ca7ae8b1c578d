#pragma once

#include "common/feld_strings.h"
#include "platform/draw/recording_dc.h"
#include "renderer/protokoll_druck.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The fuzz targets of the printed pages (fuzz_<name>_seite.cpp) are short calls of druckeSeite:
// any bytes stand as the stored fields a page reads, the page is drawn as a printout draws it,
// and each text drawn goes through the target's check.
namespace renderer::fuzz {

using TextRun = platform::DeviceContext::TextRun;

// Lays out like the recording context of the tests (the same fixed text metrics) but keeps
// nothing: each text is checked as it is drawn, and everything else is dropped. Keeping a whole
// page of records per input made the targets slow.
class PruefDC : public platform::RecordingDC {
public:
    explicit PruefDC(std::function<void(const TextRun&)> pruefe) : m_pruefe(std::move(pruefe))
    {
        setMapMode(platform::MapMode::HiMetric);
    }

protected:
    void doPolyline(const std::vector<platform::Point>&) override {}
    void doPolygon(const std::vector<platform::Point>&) override {}
    void doRectangle(const platform::Rect&) override {}
    void doEllipse(const platform::Rect&) override {}
    void doFillRect(const platform::Rect&, const platform::Brush&) override {}
    void doBitmap(const platform::Bitmap&, const platform::Rect&, const platform::Rect&, bool) override {}
    void onDrawText(std::string_view, const platform::Rect&, unsigned, int) override {}
    void doText(const TextRun& run) override { m_pruefe(run); }

private:
    std::function<void(const TextRun&)> m_pruefe;
};

// The check of most pages: no text reads as a number that is not finite.
inline void endlich(const TextRun& run)
{
    if (common::istNichtEndlicherWert(run.text))
        std::abort();
}

// The check of pages whose texts are the user's own: any text.
inline void beliebig(const TextRun&) {}

// The page texts of fields 4 and 5, the input split at its first NUL; the title line ("|" and
// the first 200 bytes of field 4) with them unless only "|".
inline std::vector<std::string> felderAmNul(std::string_view eingabe, bool titelAusFeld4 = true)
{
    const std::size_t trenner = eingabe.find('\0');
    const std::string feld4(eingabe.substr(0, trenner));
    return {titelAusFeld4 ? "|" + feld4.substr(0, 200) : std::string("|"), feld4,
            trenner == std::string_view::npos ? std::string() : std::string(eingabe.substr(trenner + 1))};
}

// The page texts of field 4 alone: the whole input.
inline std::vector<std::string> nurFeld4(std::string_view eingabe)
{
    return {"|", std::string(eingabe), ""};
}

// Draws the page of the print code from the texts with one renderer for all inputs, as a
// printout uses one for all its pages; with a test object (read by the page instead of the
// texts), with a renderer of its own that takes the object's fonts.
inline void druckeSeite(int druckCode, std::vector<std::string> texte,
                        const std::function<void(const TextRun&)>& pruefe, testobjects::CVirtVersuch* versuch = nullptr)
{
    PruefDC dc(pruefe);
    const platform::Rect seite{1500, -500, 20500, -29300};
    if (versuch) {
        CProtokollDruck druck;
        druck.CreateFonts(versuch);
        druck.DrawSeite(&dc, seite, druckCode, texte, "M|B|A|P", "1|2|3|4|0", "T");
        return;
    }
    static CProtokollDruck druck;
    static const bool schriften = (druck.CreateFonts(nullptr), true);
    (void)schriften;
    druck.DrawSeite(&dc, seite, druckCode, texte, "M|B|A|P", "1|2|3|4|0", "T");
}

} // namespace renderer::fuzz
