// Consistency-limit chart texts come from stored protocols: any bytes must draw without a crash,
// and every line and mark must stay near its chart's frame (ticks, the class strip and the 25-
// blow line's ends reach a few millimetres out; texts may reach further).
#include "testobjects/tests/diagramm_fuzz.h"
#include "testobjects/zustandsgrenzen_diagramm.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace testobjects::fuzz;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Zeichenzeug z;
    const platform::Rect plot{2000, -1000, 12000, -7000};
    using Zeichner =
        void (*)(platform::DeviceContext*, platform::Rect, std::string_view, const common::CCaptionTable*,
                 const platform::Pen*, const platform::Pen*, const platform::Font*, const platform::Font*, bool);
    const Zeichner zeichner[] = {testobjects::DrawFliessgrenzeDiagramm, testobjects::DrawAusrollgrenzeDiagramm,
                                 testobjects::DrawKonsistenzDiagramm, testobjects::DrawPlastizitaetDiagramm};
    for (Zeichner zeichne : zeichner) {
        for (bool bildschirm : {true, false}) {
            platform::RecordingDC einzeln;
            einzeln.setMapMode(platform::MapMode::HiMetric);
            zeichne(&einzeln, plot, text, &captions(), &z.rahmen, &z.raster, &z.schrift, &z.schrift, bildschirm);
            imRahmen(einzeln, plot, 2500);
        }
    }
    return 0;
}
