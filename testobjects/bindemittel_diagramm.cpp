#include "testobjects/bindemittel_diagramm.h"

#include "common/text_helpers.h"
#include "platform/core/cp1252_literal.h"
#include "testobjects/bodenaustausch_diagramm.h"
#include "testobjects/druck_daten.h"

#include <cmath>
#include <string>
#include <vector>

namespace testobjects {

void DrawBindemittelDiagramm(platform::DeviceContext* dc, platform::Rect plot, std::string_view daten,
                             const common::CCaptionTable* /*captions*/, const platform::Pen* rahmenStift,
                             const platform::Pen* gitterStift, const platform::Font* schrift,
                             const platform::Font* schriftVertikal, bool labelsRoh)
{
    static const std::vector<std::string> kX = {"0", "10", "20", "30", "40", "50", "60", "70", "80", "90", "100"};
    static const std::vector<std::string> kY = [] {
        std::vector<std::string> l;
        for (int v = 0; v <= 100; v += 5) {
            l.push_back(std::to_string(v));
        }
        return l;
    }();
    static const std::vector<FesteBeschriftung> kBeschriftungen = {
        {cp1252<"Einbaustärke [cm]">, false, platform::kTaBaseline | platform::kTaRight, 0, -900, true, true},
        {"Bindemittelzugabe [kg]", true, platform::kTaBottom | platform::kTaLeft, -900, -2500, false, false},
    };
    const FesteSkala s = DrawFestesDiagramm(dc, plot, kX, kY, kBeschriftungen, rahmenStift, gitterStift, schrift,
                                            schriftVertikal, labelsRoh);
    const CDruckDaten text(daten);
    const platform::Pen* stifte[] = {rahmenStift, gitterStift};
    for (int item = 2; item <= 3; ++item) {
        const double wert = common::ParseDouble(text.GetZeile(item));
        if (!std::isfinite(wert) || !(std::fabs(wert) > 1e-5)) {
            continue;
        }
        if (const platform::Pen* stift = stifte[item - 2]) {
            dc->selectPen(*stift);
        }
        DrawGeschnitten(dc, s, {0.0, 100.0}, {0.0, wert});
    }
}

} // namespace testobjects
