// Proctor chart texts come from stored protocols: any bytes must draw without a crash, and every
// line and marker must lie inside the chart's frame or on its ticks (long labels may reach out).
#include "testobjects/proctor_diagramm.h"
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
    const platform::Rect plot{2000, -1000, 12000, -7000};
    testobjects::DrawProctorDiagramm(&dc, plot, text, &captions(), &z.rahmen, 0, &z.raster, &z.schrift, &z.schrift,
                                     false);
    // Ticks stand 1.6 mm outside the frame, markers 1 mm beyond a point; curves stay inside.
    imRahmen(dc, plot, 2500);
    return 0;
}
