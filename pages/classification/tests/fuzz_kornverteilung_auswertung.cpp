// The sieve page reads its record, its band line and the sedimentation items from stored
// protocols: any bytes in field 2 and field 5 must load, evaluate and store without a crash,
// and no computed value may be stored as "inf" or "nan".
#include "common/feld_strings.h"
#include "common/text_helpers.h"
#include "pages/classification/kornverteilung_auswertung.h"
#include "pages/classification/kornverteilung_kombination.h"
#include "testobjects/versuche.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto teil = text.find('\n');
    testobjects::CV_kornsummenlinie v;
    v.SetSpeziellFeld(2, text.substr(0, teil));
    if (teil != std::string::npos) {
        v.SetSpeziellFeld(5, text.substr(teil + 1));
    }

    pages::classification::Siebanalyse s;
    const std::string kurve = s.Load(v);
    pages::classification::Kornkombination k;
    k.Load(v);
    s.UpdateSchaleninhalt();
    s.LoadGrenzwerte(v);
    auto a = s.CalcSieblinie(pages::classification::siebUmfeld(v, kurve, k.grenzkorn));
    a = k.Anwenden(s, v, a.kurvenText);
    s.Store(v, a.kurvenText);
    // Every number the page computed is finite or empty (texts like "Tonanteil" hold "nan").
    for (int item : {1, 2, 3, 6, 8, 15}) {
        const std::string werte = v.GetSpeziellWert(4, item);
        for (int k = 0; k < common::CountTokens(werte, '@'); ++k) {
            if (common::istNichtEndlicherWert(common::GetToken(werte, '@', k))) {
                std::abort();
            }
        }
    }
    return 0;
}
