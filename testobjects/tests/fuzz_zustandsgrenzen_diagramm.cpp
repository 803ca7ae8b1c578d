// Consistency-limit chart texts come from stored protocols: any bytes must draw without a crash,
// and every line and mark must stay near its chart's frame (ticks, the class strip and the 25-
// blow line's ends reach a few millimetres out; texts may reach further).
#include "common/caption_table.h"
#include "platform/draw/recording_dc.h"
#include "testobjects/zustandsgrenzen_diagramm.h"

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
    const platform::Pen punktiert{platform::PenStyle::Dot, 1, 0};
    const platform::Font schrift{"Tahoma", 300};
    using Zeichner =
        void (*)(platform::DeviceContext*, platform::Rect, std::string_view, const common::CCaptionTable*,
                 const platform::Pen*, const platform::Pen*, const platform::Font*, const platform::Font*, bool);
    const Zeichner zeichner[] = {testobjects::DrawFliessgrenzeDiagramm, testobjects::DrawAusrollgrenzeDiagramm,
                                 testobjects::DrawKonsistenzDiagramm, testobjects::DrawPlastizitaetDiagramm};
    for (Zeichner z : zeichner) {
        for (bool bildschirm : {true, false}) {
            platform::RecordingDC dc;
            dc.setMapMode(platform::MapMode::HiMetric);
            z(&dc, plot, text, &captions, &stift, &punktiert, &schrift, &schrift, bildschirm);
            for (const auto& r : dc.records()) {
                if (r.kind == platform::RecordingDC::Kind::Text)
                    continue;
                for (const auto& p : r.points) {
                    if (p.x < plot.left - 2500 || p.x > plot.right + 2500 || p.y > plot.top + 2500 ||
                        p.y < plot.bottom - 2500)
                        std::abort();
                }
            }
        }
    }
    return 0;
}
