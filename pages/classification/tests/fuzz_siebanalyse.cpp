// The sieve page reads its record, its band line and the sedimentation items from stored
// protocols: any bytes in field 2 and field 5 must load, evaluate and store without a crash,
// and no stored text may hold "inf" or "nan".
#include "common/feld_strings.h"
#include "pages/classification/kornverteilung_kombination.h"
#include "pages/classification/siebanalyse.h"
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
    const std::string& gespeichert = v.GetDatenSpeziell();
    if (gespeichert.find("inf") != std::string::npos || gespeichert.find("nan") != std::string::npos) {
        if (text.find("inf") == std::string::npos && text.find("nan") == std::string::npos) {
            std::abort();
        }
    }
    return 0;
}
