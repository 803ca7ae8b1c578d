/*
 * Registers a factory for test type 1001 that builds the entry and chart pages and returns them in
 * that order.
 */
#include "pages/compaction/ui/proctor_seiten.h"

#include "pages/base/ui/test_seiten.h"
#include "pages/compaction/ui/pp_proctor1.h"
#include "pages/compaction/ui/pp_proctor2.h"

#include <memory>
#include <utility>
#include <vector>

namespace pages::compaction::ui {

void registerProctorSeiten()
{
    base::ui::RegisterTestSeiten(1001, [](base::ui::SeitenKontext& k) {
        auto eingabe = std::make_unique<CPP_Proctor1>();
        auto grafik = std::make_unique<CPP_Proctor2>(&k.captions);
        // Linked before the moves below empty both pointers; the page objects themselves stay in
        // place, so the link holds.
        eingabe->SetGrafikSeite(grafik.get());
        std::vector<base::ui::TestSeite> seiten;
        seiten.push_back(base::ui::TestSeite{std::move(eingabe)});
        seiten.push_back(base::ui::TestSeite{std::move(grafik)});
        return seiten;
    });
}

} // namespace pages::compaction::ui
