#include "pages/classification/kalkgehalt_auswertung.h"
#include "pages/classification/tests/kleine_pruefarten_fuzz.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// daten_speziell of a lime-content protocol comes from the measure file: any text may stand in it.
// Reads it as the page does and evaluates; no text may become inf or nan, and the clipboard
// lines read back as they were written.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace pages::classification;
    fuzz::pruefeTabellenPruefart<KalkgehaltDaten>(std::string_view(reinterpret_cast<const char*>(data), size), 0,
                                                  LadeKalkgehalt, CalcKalkgehaltWerte, KalkgehaltZwischenablage,
                                                  KalkgehaltEinfuegen);
    return 0;
}
