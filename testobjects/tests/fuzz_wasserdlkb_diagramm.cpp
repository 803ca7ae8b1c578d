// Permeability chart texts come from stored protocols: any bytes must draw without a crash, a
// division by zero or a logarithm of 0, and no marker may leave the chart's rectangle.
#include "testobjects/tests/diagramm_fuzz.h"
#include "testobjects/wasserdlkb_diagramm.h"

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
    const platform::Rect flaeche{2300, -500, 7100, -3500};
    testobjects::DrawWasserdlkbDiagramm(&dc, flaeche, text, &captions(), &z.rahmen, &z.raster, &z.schrift, &z.senkrecht,
                                        true);
    imRahmen(dc, flaeche, 100, platform::RecordingDC::Kind::Polygon);
    return 0;
}
