/*
 * Registers the page factory for test type 1005. The page gets the address of the context's
 * captions and the context's general page before it is returned as the single page of the list.
 */
#include "pages/compaction/ui/plattendruck_seiten.h"

#include "pages/base/ui/test_seiten.h"
#include "pages/compaction/ui/pp_plattendruck1.h"

#include <memory>
#include <utility>
#include <vector>

namespace pages::compaction::ui {

void registerPlattendruckSeiten()
{
    base::ui::RegisterTestSeiten(1005, [](base::ui::SeitenKontext& k) {
        auto seite = std::make_unique<CPP_Plattendruck1>(&k.captions);
        seite->SetAllgemeinSeite(k.allgemein);
        std::vector<base::ui::TestSeite> seiten;
        seiten.push_back(base::ui::TestSeite{std::move(seite)});
        return seiten;
    });
}

} // namespace pages::compaction::ui
