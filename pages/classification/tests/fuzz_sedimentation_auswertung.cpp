#include "common/testsupport/nan_inf.h"
#include "pages/classification/sedimentation_auswertung.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

// daten_speziell of a sedimentation protocol comes from the measure file: any text may stand in
// it. Reads it as the page does and evaluates; no text may become inf or nan, and the clipboard
// lines read back as they were written.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace pages::classification;
    const std::string text(reinterpret_cast<const char*>(data), size);
    SedimentationDaten d;
    LadeSedimentation(d, text, size % 2 == 0);
    CalcSedimentationWerte(d);
    // The designation and the scale length are kept as typed.
    for (std::size_t i = 1; i < d.kopf.size(); ++i)
        if (i != kSeSkala && testsupport::zeigtNanOderInf(d.kopf[i]))
            std::abort();
    for (const auto& zeile : d.zeilen)
        for (std::size_t c = 1; c < zeile.size(); ++c)
            if (testsupport::zeigtNanOderInf(zeile[c]))
                std::abort();
    // The clipboard lines separate values with "|" and end at a NUL: a value that holds either
    // (read from a damaged field) cannot come back the same.
    bool trennbar = true;
    for (const auto& w : d.kopf)
        trennbar = trennbar && w.find_first_of(std::string_view("|\0", 2)) == std::string::npos;
    for (const auto& zeile : d.zeilen)
        for (const auto& w : zeile)
            trennbar = trennbar && w.find_first_of(std::string_view("|\0", 2)) == std::string::npos;
    SedimentationDaten kopie;
    SedimentationEinfuegen(kopie, SedimentationZwischenablage(d));
    if (trennbar && SedimentationZwischenablage(kopie) != SedimentationZwischenablage(d))
        std::abort();
    const SedimentationsAuswahl a = SedimentationUebernahme(text, "P", "1");
    if (a.groesstesKorn.empty())
        std::abort();
    return 0;
}
