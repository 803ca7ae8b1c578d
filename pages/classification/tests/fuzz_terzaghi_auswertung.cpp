#include "common/protokoll.h"
#include "common/testsupport/nan_inf.h"
#include "pages/classification/terzaghi_auswertung.h"
#include "pages/classification/terzaghi_kornverteil_punkte.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

// daten_speziell of a filter stability protocol, and of the grain-size protocols it takes its
// curves from, come from the measure file: any text may stand in them. Reads it as the page does
// and evaluates; no text may become inf or nan, a condition is judged only from two values, and
// storing and reading again gives the same evaluation.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace pages::classification;
    const std::string text(reinterpret_cast<const char*>(data), size);
    TerzaghiDaten d;
    LadeTerzaghi(d, text);
    CalcFilterstabilitaet(d);
    for (const TerzaghiKurve& k : d.kurven)
        for (const std::string* t : {&k.d15, &k.d50, &k.d85, &k.a, &k.aStrich})
            if (testsupport::zeigtNanOderInf(*t))
                std::abort();
    for (int b = 0; b < kTerzaghiBedingungen; ++b) {
        const auto werte = TerzaghiWerte(d, b);
        if ((werte[0].empty() || werte[1].empty()) && !d.ergebnis[static_cast<std::size_t>(b)].empty())
            std::abort();
    }
    common::CProtokoll v;
    SpeichereTerzaghi(d, v);
    TerzaghiDaten wieder;
    LadeTerzaghi(wieder, v.GetDatenSpeziell());
    CalcFilterstabilitaet(wieder);
    if (wieder.ergebnis != d.ergebnis)
        std::abort();
    const TerzaghiKornverteilung p = LeseTerzaghiKornverteilung(text);
    if (p.anzahl < 0 || p.anzahl > kKornverteilPunkte)
        std::abort();
    return 0;
}
