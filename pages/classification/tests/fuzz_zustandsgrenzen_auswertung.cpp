#include "common/testsupport/nan_inf.h"
#include "common/text_helpers.h"
#include "pages/classification/zustandsgrenzen_auswertung.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

// Field 2 of a consistency-limits protocol comes from the measure file: any text may stand in
// its items. Fills the page's inputs from "|" items with "@" columns as the page reads them and
// runs the evaluation; no text may be inf or nan, and the chart text keeps its 17 items.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    using namespace pages::classification;
    ZustandsgrenzenDaten d;
    for (int z : {kZgTara, kZgTaraFeucht, kZgTaraTrocken})
        for (int c = 0; c < kZgSpalten; ++c)
            d.spalten[static_cast<std::size_t>(c)][static_cast<std::size_t>(z)] = common::GetItemSubItem(text, z, c);
    for (int k = 0; k < kZgFliessAnzahl; ++k)
        d.schlagzahlen[static_cast<std::size_t>(k)] = common::GetItemSubItem(text, 4, k);
    d.md = common::GetToken(text, '|', 5);
    d.mue = common::GetToken(text, '|', 6);
    d.wue = common::GetToken(text, '|', 7);
    CalcZustandsgrenzen(d);
    const std::string grafik = ZustandsgrenzenGrafikText(d);
    if (testsupport::zeigtNanOderInf(grafik) || common::CountTokens(grafik, '|') != kZgGrafikItems)
        std::abort();
    for (const auto& t : d.ergebnisse)
        if (testsupport::zeigtNanOderInf(t))
            std::abort();
    if (testsupport::zeigtNanOderInf(d.ue) || testsupport::zeigtNanOderInf(d.wKorrigiert) ||
        testsupport::zeigtNanOderInf(d.wMittel))
        std::abort();
    return 0;
}
