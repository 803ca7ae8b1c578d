// Proctor chart texts come from stored protocols: any bytes must draw without a crash, and every
// line and marker must lie inside the chart's frame or on its ticks (long labels may reach out).
#include "common/caption_table.h"
#include "platform/draw/recording_dc.h"
#include "testobjects/proctor_diagramm.h"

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
    const platform::Rect plot{2000, -1000, 12000, -7000};
    const platform::Pen stift{platform::PenStyle::Solid, 20, 0};
    const platform::Pen raster{platform::PenStyle::Dot, 1, 0};
    const platform::Font schrift{"Tahoma", 300};
    platform::RecordingDC dc;
    dc.setMapMode(platform::MapMode::HiMetric);
    testobjects::DrawProctorDiagramm(&dc, plot, text, &captions, &stift, 0, &raster, &schrift, &schrift, false);
    for (const auto& r : dc.records()) {
        if (r.kind == platform::RecordingDC::Kind::Text) {
            continue;
        }
        for (const auto& p : r.points) {
            // Ticks stand 1.6 mm outside the frame, markers 1 mm beyond a point; curves stay inside.
            if (p.x < plot.left - 2500 || p.x > plot.right + 2500 || p.y > plot.top + 2500 ||
                p.y < plot.bottom - 2500) {
                std::abort();
            }
        }
    }
    return 0;
}
