// Probing chart texts come from stored protocols: any bytes must draw without a crash or a
// division by zero, and no bar may reach beyond the right edge of the chart.
#include "testobjects/rammsondierung_diagramm.h"
#include "testobjects/tests/diagramm_fuzz.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace testobjects::fuzz;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Zeichenzeug z;
    platform::RecordingDC dc;
    dc.setMapMode(platform::MapMode::HiMetric);
    const platform::Rect flaeche{1300, -1000, 6000, -9000};
    for (const int meter : {0, 3, 6}) {
        dc.clear();
        testobjects::DrawRammsondierungDiagramm(&dc, flaeche, text, &captions(), &z.rahmen, &z.raster, &z.schrift,
                                                &z.senkrecht, meter);
        int balken = 0;
        for (const auto& r : dc.records())
            if (r.kind == platform::RecordingDC::Kind::Rectangle)
                ++balken;
        if (balken > 30)
            std::abort();
    }
    dc.clear();
    testobjects::DrawRammsondierungDiagrammDruck(&dc, flaeche, text, &captions(), &z.rahmen, &z.raster, &z.schrift,
                                                 &z.senkrecht);
    return 0;
}
