// Permeability chart texts come from stored protocols: any bytes must draw without a crash, a
// division by zero or a logarithm of 0, and no marker may leave the chart's rectangle.
#include "common/caption_table.h"
#include "platform/draw/recording_dc.h"
#include "testobjects/wasserdlkb_diagramm.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static common::CCaptionTable captions = [] {
        common::CCaptionTable c;
        (void)c.Load();
        return c;
    }();
    const std::string text(reinterpret_cast<const char*>(data), size);
    const platform::Rect flaeche{2300, -500, 7100, -3500};
    const platform::Pen rahmen{platform::PenStyle::Solid, 20, 0};
    const platform::Pen gitter{platform::PenStyle::Dot, 1, 0};
    const platform::Font schrift{"Tahoma", 300};
    const platform::Font senkrecht{"Tahoma", 300, 0, 2700};
    platform::RecordingDC dc;
    dc.setMapMode(platform::MapMode::HiMetric);
    testobjects::DrawWasserdlkbDiagramm(&dc, flaeche, text, &captions, &rahmen, &gitter, &schrift, &senkrecht, true);
    for (const auto& r : dc.records()) {
        if (r.kind != platform::RecordingDC::Kind::Polygon)
            continue;
        for (const auto& p : r.points)
            if (p.x < flaeche.left - 100 || p.x > flaeche.right + 100 || p.y > flaeche.top + 100 ||
                p.y < flaeche.bottom - 100)
                std::abort();
    }
    return 0;
}
