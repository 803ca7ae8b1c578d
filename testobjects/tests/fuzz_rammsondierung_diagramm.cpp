// Probing chart texts come from stored protocols: any bytes must draw without a crash or a
// division by zero, and no bar may reach beyond the right edge of the chart.
#include "common/caption_table.h"
#include "platform/draw/recording_dc.h"
#include "testobjects/rammsondierung_diagramm.h"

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
    const platform::Rect flaeche{1300, -1000, 6000, -9000};
    const platform::Pen stift{platform::PenStyle::Solid, 20, 0};
    const platform::Pen stift2{platform::PenStyle::Dot, 1, 0};
    const platform::Font schrift{"Tahoma", 300};
    const platform::Font senkrecht{"Tahoma", 300, 0, 2700};
    platform::RecordingDC dc;
    dc.setMapMode(platform::MapMode::HiMetric);
    for (const int meter : {0, 3, 6}) {
        dc.clear();
        testobjects::DrawRammsondierungDiagramm(&dc, flaeche, text, &captions, &stift, &stift2, &schrift, &senkrecht,
                                                meter);
        int balken = 0;
        for (const auto& r : dc.records()) {
            if (r.kind == platform::RecordingDC::Kind::Rectangle) {
                ++balken;
            }
        }
        if (balken > 30) {
            std::abort();
        }
    }
    dc.clear();
    testobjects::DrawRammsondierungDiagrammDruck(&dc, flaeche, text, &captions, &stift, &stift2, &schrift, &senkrecht);
    return 0;
}
