#include "common/feld_strings.h"
#include "pages/compaction/rammsondierung_auswertung.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

// Line 1 of the probing clipboard file may be any bytes: it must read into 90 blow counts
// without "|", and the counts must give back the line's first 90 items as the protocol stores
// them ("@" as "#", braces as parentheses).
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
    std::string sauber = zeile;
    for (char& c : sauber) {
        c = c == '|' ? '|' : common::cleanDatenWert(std::string(1, c))[0];
    }
    if (std::count(zeile.begin(), zeile.end(), '|') >= kRammsondierungSchritte && sauber.rfind(wieder, 0) != 0) {
        std::abort();
    }
    RammsondierungSchlaege gespeichert = schlaege;
    for (std::string& n : gespeichert) {
        n = common::cleanDatenWert(n);
    }
    if (LeseRammsondierungZwischenablage(wieder) != gespeichert) {
        std::abort();
    }
    (void)RammsondierungDiagrammText(schlaege);
    return 0;
}
