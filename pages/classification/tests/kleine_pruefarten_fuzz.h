#pragma once

#include "common/testsupport/nan_inf.h"

#include <cstddef>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

// The fuzz targets of the small types whose page is one table of columns (grain density, loss on
// ignition, lime content) are calls of pruefeTabellenPruefart.
namespace pages::classification::fuzz {

// daten_speziell comes from the measure file: any text may stand in it. Read as the page reads
// it and evaluated, no mean and no cell from row ersteZahl on (above it: typed names) shows inf
// or nan, and the clipboard lines read back as they were written.
template <class Daten>
void pruefeTabellenPruefart(std::string_view text, std::size_t ersteZahl, void (*lade)(Daten&, std::string_view),
                            void (*rechne)(Daten&), std::vector<std::string> (*ablage)(const Daten&),
                            void (*einfuegen)(Daten&, const std::vector<std::string>&))
{
    Daten d;
    lade(d, text);
    rechne(d);
    if (testsupport::zeigtNanOderInf(d.mittelwert))
        std::abort();
    for (const auto& spalte : d.werte)
        for (std::size_t k = ersteZahl; k < spalte.size(); ++k)
            if (testsupport::zeigtNanOderInf(spalte[k]))
                std::abort();
    Daten kopie;
    einfuegen(kopie, ablage(d));
    if (ablage(kopie) != ablage(d))
        std::abort();
}

} // namespace pages::classification::fuzz
