// Grain-size chart texts come from stored protocols: any bytes must draw without a crash, and
// every curve segment drawn with the curve pen must lie inside the chart's frame.
#include "testobjects/kornverteilung_diagramm.h"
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
    const platform::Pen kurve{platform::PenStyle::Solid, 30, 0xFF};
    testobjects::DrawKornverteilungDiagramm(&dc, plot, text, &captions(), &z.rahmen, &z.raster, &z.schrift, &z.schrift,
                                            false);
    dc.clear();
    testobjects::DIAGRAMMSKALA skala;
    platform::Rect aktuell = plot;
    if (!testobjects::DrawKornverteilungAchsen(&dc, plot, text, &captions(), &z.rahmen, &z.raster, &z.schrift,
                                               &z.schrift, &skala, &aktuell))
        return 0;
    dc.clear();
    testobjects::DrawKornverteilungKurven(&dc, &aktuell, &kurve, 0, 0, text, -1, &skala);
    for (const auto& r : dc.records()) {
        if (r.kind != platform::RecordingDC::Kind::Line || r.pen != kurve)
            continue;
        // Range bars are cut to the axis but stand at 15 %, which may lie outside a stored
        // percent axis; curves stay inside the plot (one unit of truncation).
        const bool balken = r.points[0].y == r.points[1].y;
        for (const auto& p : r.points) {
            const bool xDrin = p.x >= aktuell.left - 1 && p.x <= aktuell.right + 1;
            const bool yDrin = p.y <= aktuell.top + 1 && p.y >= aktuell.bottom - 1;
            if (!xDrin || (!yDrin && !balken))
                std::abort();
        }
    }
    return 0;
}
