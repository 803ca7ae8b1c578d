#include "pages/classification/glueverlust_auswertung.h"
#include "pages/classification/tests/kleine_pruefarten_fuzz.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// daten_speziell of a loss-on-ignition protocol comes from the measure file: any text may stand in it.
// Reads it as the page does and evaluates; no text may become inf or nan, and the clipboard
// lines read back as they were written.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace pages::classification;
    // Every row but the typed number of the flask or crucible is a number.
    fuzz::pruefeTabellenPruefart<GlueverlustDaten>(std::string_view(reinterpret_cast<const char*>(data), size), 1,
                                                   LadeGlueverlust, CalcGlueverlustWerte, GlueverlustZwischenablage,
                                                   GlueverlustEinfuegen);
    return 0;
}
