// Plate load chart texts come from stored protocols: any bytes must draw without a crash, and
// every line must lie on the chart's frame, its ticks or a marker of a point inside it.
#include "testobjects/plattendruck_diagramm.h"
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
    const platform::Rect flaeche{1300, -1000, 11300, -9000};
    testobjects::DrawPlattendruckDiagramm(&dc, flaeche, text, &captions(), &z.rahmen, &z.raster, &z.schrift,
                                          &z.senkrecht);
    // Ticks stand 1.6 mm outside the frame, markers 0.7 mm beyond a point.
    imRahmen(dc, flaeche, 200);
    return 0;
}
