#include "common/feld_strings.h"
#include "common/protokoll.h"
#include "pages/classification/grafmisch_auswertung.h"
#include "pages/classification/kornverteil_auswahl.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

// A stored comparison and the protocols it takes its curves from come from outside: any text.
// Reading, choosing a column and storing never crash, and what is stored reads back the same.
namespace {

class Daten : public common::CVersuchData {
public:
    explicit Daten(std::string speziell) { daten_speziell = std::move(speziell); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace pages::classification;
    const std::string text(reinterpret_cast<const char*>(data), size);
    (void)LeseKornverteilPunkte(text);
    (void)LeseKornverteilWerte(text);
    for (bool proctor : {false, true}) {
        Grafmisch g;
        g.proctor = proctor;
        g.Laden(Daten(text), kBenutzerfarbenStart);
        common::CProtokoll p;
        (void)p.Init("1", "", proctor ? "1001" : "1000");
        p.SetDaten(text, text);
        g.SpalteWaehlen(static_cast<int>(size % 6), p, "P-1");
        Daten gespeichert("");
        g.Speichern(gespeichert);
        Grafmisch wieder;
        wieder.proctor = proctor;
        wieder.Laden(gespeichert, kBenutzerfarbenStart);
        if (wieder.farben != g.farben || wieder.grenzkurve.size() != g.grenzkurve.size()) {
            std::abort();
        }
    }
    return 0;
}
