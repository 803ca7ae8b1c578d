#pragma once

#include <array>
#include <string>

namespace common {
class CVersuchData;
}

// The generic two-point test types 9001 to 9010: two points by their X and Y coordinates and
// their straight-line distance. Numbers are held as the texts the page shows.
namespace pages::compaction {

struct ZweiPunktDaten {
    std::array<std::string, 4> koordinaten; // X1, Y1, X2, Y2, 1 decimal (field 2 items 0 to 3)
    std::string distanz;                    // 2 decimals (field 4 item 4)
};

// Normalises the coordinates (a text that is not a number becomes 0.0) and computes the
// distance of the rounded values; empty while a coordinate is.
void BerechneDistanz(ZweiPunktDaten& daten);

// The coordinates from field 2; the distance is not read back.
void LadeZweiPunkt(const common::CVersuchData& versuch, ZweiPunktDaten& daten);
// The coordinates into fields 2 and 4, the distance into field 4.
void SpeichereZweiPunkt(const ZweiPunktDaten& daten, common::CVersuchData& versuch);

} // namespace pages::compaction
