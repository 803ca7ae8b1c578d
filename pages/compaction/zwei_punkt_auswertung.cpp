/*
 * Moves four coordinate texts from the test record through rounding and the distance calculation
 * and back; loading and saving compute nothing, so BerechneDistanz must run before a save.
 */
#include "pages/compaction/zwei_punkt_auswertung.h"

#include "common/feld_strings.h"
#include "common/text_helpers.h"

#include <cmath>

namespace pages::compaction {

void BerechneDistanz(ZweiPunktDaten& daten)
{
    bool alle = true;
    for (std::string& k : daten.koordinaten) {
        k = common::NormalizeZahl(k, 1);
        // An empty text does not end the loop, so the remaining coordinates are still normalised.
        alle = alle && !k.empty();
    }
    // Cleared before the check, or an old distance would outlive a coordinate that became empty.
    daten.distanz.clear();
    if (!alle) {
        return;
    }
    const auto wert = [&daten](int i) { return common::ParseDouble(daten.koordinaten[static_cast<std::size_t>(i)]); };
    // Points (1, 2) and (4, 6) give dx 3, dy 4, distance 5.
    const double dx = wert(2) - wert(0);
    const double dy = wert(3) - wert(1);
    daten.distanz = common::FormatDouble(std::sqrt(dx * dx + dy * dy), 2);
}

void LadeZweiPunkt(const common::CVersuchData& versuch, ZweiPunktDaten& daten)
{
    for (int i = 0; i < 4; ++i) {
        daten.koordinaten[static_cast<std::size_t>(i)] = versuch.GetSpeziellWert(2, i);
    }
}

void SpeichereZweiPunkt(const ZweiPunktDaten& daten, common::CVersuchData& versuch)
{
    for (int i = 0; i < 4; ++i) {
        versuch.SetSpeziellWert(2, i, daten.koordinaten[static_cast<std::size_t>(i)]);
    }
    for (int i = 0; i < 4; ++i) {
        versuch.SetSpeziellWert(4, i, daten.koordinaten[static_cast<std::size_t>(i)]);
    }
    versuch.SetSpeziellWert(4, 4, daten.distanz);
}

} // namespace pages::compaction
