/*
 * Registers a factory for test type 1004 that builds the entry and chart pages and lets each know
 * the other.
 */
#include "pages/compaction/ui/rammsondierung_seiten.h"

#include "pages/base/ui/test_seiten.h"
#include "pages/compaction/ui/pp_rammsondierung1.h"

#include <memory>
#include <utility>
#include <vector>

namespace pages::compaction::ui {

void registerRammsondierungSeiten()
{
    base::ui::RegisterTestSeiten(1004, [](base::ui::SeitenKontext& k) {
        auto eingabe = std::make_unique<CPP_Rammsondierung1>();
        auto grafik = std::make_unique<CPP_Rammsondierung2>(&k.captions);
        // Both links need get() before the moves, after which eingabe and grafik are null; the
        // pages keep their addresses.
        eingabe->SetGrafikSeite(grafik.get());
        grafik->SetEingabeSeite(eingabe.get());
        std::vector<base::ui::TestSeite> seiten;
        seiten.push_back(base::ui::TestSeite{std::move(eingabe)});
        seiten.push_back(base::ui::TestSeite{std::move(grafik)});
        return seiten;
    });
}

} // namespace pages::compaction::ui
