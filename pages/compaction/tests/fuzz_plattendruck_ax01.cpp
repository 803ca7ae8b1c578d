#include "common/testsupport/nan_inf.h"
#include "pages/compaction/plattendruck_auswertung.h"
#include "pages/compaction/plattendruck_ax01.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

// AX 01 files come from an outside device: any bytes must read without a read outside the
// buffer or an endless walk, and every record must import into the page and evaluate to texts
// that are no inf or nan.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace pages::compaction;
    AnixMessungen messungen;
    ReadAX01Daten(std::span<const std::uint8_t>(data, size), messungen);
    // Each record starts at a later offset than the one before, behind the 8-byte header.
    if (size < 8 ? !messungen.empty() : messungen.size() > size - 8) {
        std::abort();
    }
    for (const auto& m : messungen) {
        LastPDaten d;
        UebernimmAnixMessung(*m, d);
        d.CalcEv(nullptr);
        for (const std::string& t : {d.m_erst[3], d.m_zweit[3], d.m_verhaeltnis, d.m_grafik}) {
            if (testsupport::zeigtNanOderInf(t)) {
                std::abort();
            }
        }
    }
    return 0;
}
