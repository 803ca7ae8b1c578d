#include "common/testsupport/nan_inf.h"
#include "pages/classification/wasserdlkb_auswertung.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

// daten_speziell of a permeability protocol comes from the measure file: any text may stand in
// it. Reads it as the entry page does and evaluates both variants; no text may become inf or
// nan, an evaluation after the first changes nothing, and the date and time readers keep to their forms.
namespace {

void pruefe(const pages::classification::WasserdlkbDaten& d)
{
    if (testsupport::zeigtNanOderInf(d.ergebnis) || testsupport::zeigtNanOderInf(d.kopfwert) ||
        testsupport::zeigtNanOderInf(d.laenge) || testsupport::zeigtNanOderInf(d.querschnitt))
        std::abort();
    // The constant-head test leaves T and Vw of rows it does not measure as typed; every cell it
    // computes, and every cell of the falling-head test, is a number or empty.
    for (const auto& zeile : d.zeilen)
        for (std::size_t k = 0; k < zeile.size(); ++k)
            if ((d.veraenderlich || k == 2 || k == 3 || k == 6) && testsupport::zeigtNanOderInf(zeile[k]))
                std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace pages::classification;
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const bool veraenderlich : {false, true}) {
        WasserdlkbDaten d;
        d.veraenderlich = veraenderlich;
        LadeWasserdlkb(d, text);
        CalcWasserdlkb(d);
        pruefe(d);
        // The first evaluation computes with the cross-section as it stands and rewrites it with
        // its decimals; from then on an evaluation changes nothing.
        CalcWasserdlkb(d);
        pruefe(d);
        WasserdlkbDaten nochmal = d;
        CalcWasserdlkb(nochmal);
        pruefe(nochmal);
        if (nochmal.zeilen != d.zeilen || nochmal.ergebnis != d.ergebnis)
            std::abort();
    }
    std::string datum = text;
    int j = 0, m = 0, t = 0;
    if (LeseWdDatum(datum, j, m, t) == WdLesung::gueltig && datum.size() != 10)
        std::abort();
    std::string zeit = text;
    if (LeseWdUhrzeit(zeit, j, m) == WdLesung::gueltig && (zeit.size() != 5 || j < 0 || j > 23 || m < 0 || m > 59))
        std::abort();
    return 0;
}
