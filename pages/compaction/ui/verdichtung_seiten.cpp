/*
 * Builds the density page and the degree-of-compaction page as a linked pair and returns them in
 * that order.
 */
#include "pages/compaction/ui/verdichtung_seiten.h"

#include "pages/base/ui/test_seiten.h"
#include "pages/compaction/ui/pp_verdichtung1.h"
#include "pages/compaction/ui/pp_verdichtung2.h"

#include <memory>
#include <utility>
#include <vector>

namespace pages::compaction::ui {

void registerVerdichtungSeiten()
{
    base::ui::RegisterTestSeiten(1002, [](base::ui::SeitenKontext& k) {
        auto dichte = std::make_unique<CPP_Verdichtung1>();
        auto grad = std::make_unique<CPP_Verdichtung2>();
        // Neither page owns the other: they get plain pointers, which stay valid when the owning
        // unique_ptrs move into the list.
        dichte->SetPartner(grad.get());
        grad->SetPartner(dichte.get());
        grad->SetMassnahmeDatei(k.massnahme.dateiname);
        std::vector<base::ui::TestSeite> seiten;
        seiten.push_back(base::ui::TestSeite{std::move(dichte)});
        seiten.push_back(base::ui::TestSeite{std::move(grad)});
        return seiten;
    });
}

} // namespace pages::compaction::ui
