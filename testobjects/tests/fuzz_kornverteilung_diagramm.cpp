// Grain-size chart texts come from stored protocols: any bytes must draw without a crash, and
// every curve segment drawn with the curve pen must lie inside the chart's frame.
#include "common/caption_table.h"
#include "platform/draw/recording_dc.h"
#include "testobjects/kornverteilung_diagramm.h"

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
    const platform::Pen rahmen{platform::PenStyle::Solid, 20, 0};
    const platform::Pen raster{platform::PenStyle::Dot, 1, 0};
    const platform::Pen kurve{platform::PenStyle::Solid, 30, 0xFF};
    const platform::Font schrift{"Tahoma", 300};
    platform::RecordingDC dc;
    dc.setMapMode(platform::MapMode::HiMetric);
    testobjects::DrawKornverteilungDiagramm(&dc, plot, text, &captions, &rahmen, &raster, &schrift, &schrift, false);

    dc.clear();
    testobjects::DIAGRAMMSKALA skala;
    platform::Rect aktuell = plot;
    if (testobjects::DrawKornverteilungAchsen(&dc, plot, text, &captions, &rahmen, &raster, &schrift, &schrift, &skala,
                                              &aktuell)) {
        dc.clear();
        testobjects::DrawKornverteilungKurven(&dc, &aktuell, &kurve, 0, 0, text, -1, &skala);
        for (const auto& r : dc.records()) {
            if (r.kind != platform::RecordingDC::Kind::Line || r.pen != kurve) {
                continue;
            }
            // Range bars are cut to the axis but stand at 15 %, which may lie outside a
            // stored percent axis; curves stay inside the plot (one unit of truncation).
            const bool balken = r.points[0].y == r.points[1].y;
            for (const auto& p : r.points) {
                const bool xDrin = p.x >= aktuell.left - 1 && p.x <= aktuell.right + 1;
                const bool yDrin = p.y <= aktuell.top + 1 && p.y >= aktuell.bottom - 1;
                if (!xDrin || (!yDrin && !balken)) {
                    std::abort();
                }
            }
        }
    }
    return 0;
}
