/*
 * Registers one factory per entry of kZweiPunktArten; each call builds a fresh pair of pages from
 * the entry's two template ids.
 */
#include "pages/compaction/ui/zwei_punkt_seiten.h"

#include "pages/base/ui/test_seiten.h"
#include "pages/compaction/ui/pp_zwei_punkt.h"

#include <memory>
#include <utility>
#include <vector>

namespace pages::compaction::ui {

void registerZweiPunktSeiten()
{
    for (const ZweiPunktArt& art : kZweiPunktArten) {
        // The entry is captured by copy, so the factory does not depend on the loop's reference.
        base::ui::RegisterTestSeiten(art.pruefart, [art](base::ui::SeitenKontext&) {
            std::vector<base::ui::TestSeite> seiten;
            seiten.push_back(base::ui::TestSeite{std::make_unique<CPP_Zel1>(art.vorlage1)});
            seiten.push_back(base::ui::TestSeite{std::make_unique<CPP_Zel2>(art.vorlage2)});
            return seiten;
        });
    }
}

} // namespace pages::compaction::ui
