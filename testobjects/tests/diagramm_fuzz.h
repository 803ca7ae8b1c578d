#pragma once

#include "common/caption_table.h"
#include "platform/draw/recording_dc.h"

#include <cstdlib>
#include <optional>

// The fuzz targets of the charts (fuzz_<name>_diagramm.cpp) draw any bytes as a stored chart text
// with these pens, fonts and captions onto a recording context and check where the lines went.
namespace testobjects::fuzz {

// The captions the charts read, loaded once for all inputs.
inline const common::CCaptionTable& captions()
{
    static const common::CCaptionTable geladen = [] {
        common::CCaptionTable c;
        (void)c.Load();
        return c;
    }();
    return geladen;
}

// The frame's solid pen, the grid's dotted one, the text font and the upright one.
struct Zeichenzeug {
    platform::Pen rahmen{platform::PenStyle::Solid, 20, 0};
    platform::Pen raster{platform::PenStyle::Dot, 1, 0};
    platform::Font schrift{"Tahoma", 300};
    platform::Font senkrecht{"Tahoma", 300, 0, 2700};
};

// Aborts when a point of a record lies farther than rand outside the rectangle (top above
// bottom): texts are left out, and with a kind only records of that kind count.
inline void imRahmen(const platform::RecordingDC& dc, const platform::Rect& r, int rand,
                     std::optional<platform::RecordingDC::Kind> nur = std::nullopt)
{
    for (const auto& record : dc.records()) {
        if (record.kind == platform::RecordingDC::Kind::Text || (nur && record.kind != *nur))
            continue;
        for (const auto& p : record.points)
            if (p.x < r.left - rand || p.x > r.right + rand || p.y > r.top + rand || p.y < r.bottom - rand)
                std::abort();
    }
}

} // namespace testobjects::fuzz
