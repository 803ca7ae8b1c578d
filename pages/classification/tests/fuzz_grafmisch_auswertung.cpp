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

// A list is stored with its "|" as "#", and a value that then reads as the old C library's
// infinity or NaN text ("1.#INF", "1.#J407999") is stored empty: such a list comes back shorter,
// by design.
bool mitNichtEndlichemWert(const std::string& liste)
{
    const std::string gespeichert = common::cleanDatenWert(liste, true);
    for (std::size_t start = 0;;) {
        const std::size_t ende = gespeichert.find('@', start);
        if (common::istNichtEndlicherWert(gespeichert.substr(start, ende - start)))
            return true;
        if (ende == std::string::npos)
            return false;
        start = ende + 1;
    }
}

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
        if (wieder.farben != g.farben ||
            (wieder.grenzkurve.size() != g.grenzkurve.size() && !mitNichtEndlichemWert(g.grenzkurve))) {
            std::abort();
        }
    }
    return 0;
}
