#include "common/testsupport/nan_inf.h"
#include "common/text_helpers.h"
#include "pages/compaction/fallplatte_auswertung.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

// The light falling weight clipboard file may come from another program or be damaged: any
// lines must read into the ten test points and evaluate to texts that are no inf or nan; what
// a point holds must come from the file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace pages::compaction;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> zeilen = common::SplitTokens(text, '\n');
    FallplattePunkte punkte;
    const bool gelesen = LeseFallplatteZwischenablage(zeilen, punkte);
    if (gelesen != (zeilen.size() >= 10)) {
        std::abort();
    }
    for (const bool kg15 : {false, true}) {
        FallplattePunkte p = punkte;
        BerechneFallplatte(p, kg15);
        for (const FallplattePunkt& q : p) {
            for (const std::string* t : {&q.s1, &q.s2, &q.s3, &q.tv, &q.mittel, &q.evd}) {
                if (testsupport::zeigtNanOderInf(*t) || t->find('|') != std::string::npos) {
                    std::abort();
                }
            }
            if (!q.evd.empty() && q.mittel.empty()) {
                std::abort();
            }
        }
    }
    return 0;
}
