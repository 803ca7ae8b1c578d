#include "common/testsupport/nan_inf.h"
#include "pages/compaction/plattendruck_auswertung.h"
#include "pages/compaction/plattendruck_freundl.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

// Freundl files come from an outside device: any text must read into entries and import into
// the page without writing beyond a block, and evaluate to texts that are no inf or nan.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace pages::compaction;
    FreundlWerte werte;
    ReadFreundlDaten(std::string_view(reinterpret_cast<const char*>(data), size), werte);
    LastPDaten d;
    PlattendruckKopf kopf;
    std::string schicht, bemerkung;
    FreundlAllgemein allgemein{&schicht, &bemerkung};
    if (UebernimmFreundlDaten(werte, d, kopf, allgemein)) {
        d.CalcEv(nullptr);
        for (const std::string& t : {d.m_erst[3], d.m_zweit[3], d.m_verhaeltnis, d.m_grafik}) {
            if (testsupport::zeigtNanOderInf(t)) {
                std::abort();
            }
        }
    }
    return 0;
}
