/*
 * Registers a page factory for test types 1003 and 1012, both building the same page class. The 15
 * kg flag is set before the page is handed over, because its initialisation already evaluates with
 * it.
 */
#include "pages/compaction/ui/fallplatte_seiten.h"

#include "pages/base/ui/test_seiten.h"
#include "pages/compaction/ui/pp_fallplatte1.h"

#include <memory>
#include <utility>
#include <vector>

namespace pages::compaction::ui {

void registerFallplatteSeiten()
{
    for (int pruefart : {1003, 1012}) {
        base::ui::RegisterTestSeiten(pruefart, [pruefart](base::ui::SeitenKontext&) {
            auto seite = std::make_unique<CPP_Fallplatte1>();
            seite->m_b15kg = pruefart == 1012;
            std::vector<base::ui::TestSeite> seiten;
            seiten.push_back(base::ui::TestSeite{std::move(seite)});
            return seiten;
        });
    }
}

} // namespace pages::compaction::ui
