#include "common/testsupport/nan_inf.h"
#include "common/text_helpers.h"
#include "pages/compaction/proctor_auswertung.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

// Field 2 of a Proctor protocol comes from the measure file: any text may stand in its items.
// Fills the page's inputs from "|" items with "@" columns and runs the evaluation; no result
// may be inf or nan.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    using namespace pages::compaction;
    ProctorDaten d;
    for (int z = 0; z < kProctorZeilen; ++z)
        for (int c = 0; c < kProctorSpalten; ++c)
            d.messwerte[static_cast<std::size_t>(z)][static_cast<std::size_t>(c)] = common::GetItemSubItem(text, z, c);
    d.ueberkorn = common::GetToken(text, '|', 7);
    d.wUeberkorn = common::GetToken(text, '|', 8);
    d.rhoUeberkorn = common::GetToken(text, '|', 9);
    d.korndichte = common::GetToken(text, '|', 10);
    for (int i = 0; i < kZylinderFelder; ++i)
        d.zylinder[static_cast<std::size_t>(i)] = common::GetToken(text, '|', 11 + i);
    d.manuellerWassergehalt = common::GetToken(text, '|', 22) == "1";
    CalcProctorWerte(d);
    const std::string grafik = ProctorGrafikText(d.kurve);
    if (testsupport::zeigtNanOderInf(grafik))
        std::abort();
    for (const auto& t : d.ergebnisse.rho)
        if (testsupport::zeigtNanOderInf(t))
            std::abort();
    return 0;
}
