// Plate load chart texts come from stored protocols: any bytes must draw without a crash, and
// every line must lie on the chart's frame, its ticks or a marker of a point inside it.
#include "common/caption_table.h"
#include "platform/draw/recording_dc.h"
#include "testobjects/plattendruck_diagramm.h"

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
    const platform::Rect flaeche{1300, -1000, 11300, -9000};
    const platform::Pen stift{platform::PenStyle::Solid, 20, 0};
    const platform::Pen stift2{platform::PenStyle::Dot, 1, 0};
    const platform::Font schrift{"Tahoma", 300};
    const platform::Font senkrecht{"Tahoma", 300, 0, 2700};
    platform::RecordingDC dc;
    dc.setMapMode(platform::MapMode::HiMetric);
    testobjects::DrawPlattendruckDiagramm(&dc, flaeche, text, &captions, &stift, &stift2, &schrift, &senkrecht);
    for (const auto& r : dc.records()) {
        if (r.kind == platform::RecordingDC::Kind::Text) {
            continue;
        }
        for (const auto& p : r.points) {
            // Ticks stand 1.6 mm outside the frame, markers 0.7 mm beyond a point.
            if (p.x < flaeche.left - 200 || p.x > flaeche.right + 200 || p.y > flaeche.top + 200 ||
                p.y < flaeche.bottom - 200) {
                std::abort();
            }
        }
    }
    return 0;
}
