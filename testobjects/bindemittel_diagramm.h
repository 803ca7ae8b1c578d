#pragma once

#include "platform/draw/device_context.h"

#include <string_view>

namespace common {
class CCaptionTable;
}

// The binder chart: binder addition ("Bindemittelzugabe [kg]", 0 to 100) over the thickness of
// the treated layer ("Einbaustärke [cm]", 0 to 100), two straight lines from the origin to the
// value at 100 cm: chart item 2 (binder, kg per m2 at 100 cm) with rahmenStift, item 3 (water)
// with gitterStift; a value of magnitude 1e-5 or less draws no line, one above 100 is cut at the
// top edge. Pens, fonts and labelsRoh as for the soil-replacement nomogram.
namespace testobjects {

void DrawBindemittelDiagramm(platform::DeviceContext* dc, platform::Rect plot, std::string_view daten,
                             const common::CCaptionTable* captions, const platform::Pen* rahmenStift,
                             const platform::Pen* gitterStift, const platform::Font* schrift,
                             const platform::Font* schriftVertikal, bool labelsRoh);

} // namespace testobjects
