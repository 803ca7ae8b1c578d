// The protocols of the benchmarks of lor1: header data and three measurements with results, as the
// editor makes them.
#pragma once

#include "common/protokoll.h"

#include <string>

namespace bench {

// Protocol i of a measure; a later version of it (an edit saved again) has a higher fassung.
inline common::CProtokoll BenchProtokoll(int i, int fassung = 0)
{
    const char* arten[] = {"1000", "1001", "1002", "1003", "1005", "1011"};
    common::CProtokoll p;
    (void)p.Init("P" + std::to_string(i), "T" + std::to_string(i % 20), arten[i % 6]);
    p.SetDaten("{x}{Bereich " + std::to_string(i % 7) + "|" + std::to_string(i % 40) + "+" +
                   std::to_string(100 + i % 900) + "|S|links|Ton|Grube|nass|B|" + std::to_string(1000 + i) + "|2024" +
                   (i % 12 < 9 ? "0" : "") + std::to_string(i % 12 + 1) + "15|8:00|9:00|Huber|Maier}{Notiz " +
                   std::to_string(i) + " Fassung " + std::to_string(fassung) + "}",
               "{0}{1}{2}{3}{4}{5}{Dichte_1,85_Wasser_12}");
    for (int s = 0; s < 3; ++s) {
        common::MESSUNG m;
        m.lfdNr = std::to_string(s + 1);
        m.lfdNrWert = s + 1;
        m.station = std::to_string(i % 40) + "+" + std::to_string(100 + (i * 7 + s * 20) % 900);
        m.schicht = "Schicht " + std::to_string(s);
        m.lage = s % 2 ? "links" : "rechts";
        m.text = "[EV1|" + std::to_string(20 + (i + s) % 60) + ",5][EV2|" + std::to_string(45 + (i * 3 + s) % 90) +
                 ",0][EV2EV1|2," + std::to_string((i + s) % 10) + "][EVD|" + std::to_string(30 + (i + s) % 40) +
                 ",1][VERDGRAD|" + std::to_string(95 + (i + s) % 8) + ",4][WNAT|" + std::to_string(8 + s) + ",2]";
        p.AddMessung(m);
    }
    p.SetEckdatenGruppe();
    return p;
}

} // namespace bench
