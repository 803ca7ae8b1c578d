#include "pages/compaction/rammsondierung_auswertung.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

// Line 1 of the probing clipboard file may be any bytes: it must read into 90 blow counts
// without "|", and the counts must give back the line's first 90 items.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace pages::compaction;
    const std::string zeile(reinterpret_cast<const char*>(data), size);
    const RammsondierungSchlaege schlaege = LeseRammsondierungZwischenablage(zeile);
    for (const std::string& n : schlaege) {
        if (n.find('|') != std::string::npos) {
            std::abort();
        }
    }
    const std::string wieder = RammsondierungZwischenablageZeile(schlaege);
    // With all 90 items present the line begins with the one written back.
    if (std::count(zeile.begin(), zeile.end(), '|') >= kRammsondierungSchritte && zeile.rfind(wieder, 0) != 0) {
        std::abort();
    }
    if (LeseRammsondierungZwischenablage(wieder) != schlaege) {
        std::abort();
    }
    (void)RammsondierungDiagrammText(schlaege);
    return 0;
}
