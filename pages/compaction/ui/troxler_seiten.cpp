/*
 * Builds the two nuclear gauge pages, links each to the other and returns them in display order.
 */
#include "pages/compaction/ui/troxler_seiten.h"

#include "pages/base/ui/test_seiten.h"
#include "pages/compaction/ui/pp_troxler1.h"
#include "pages/compaction/ui/pp_troxler2.h"

#include <memory>
#include <utility>
#include <vector>

namespace pages::compaction::ui {

void registerTroxlerSeiten()
{
    base::ui::RegisterTestSeiten(1007, [](base::ui::SeitenKontext& k) {
        auto geraet = std::make_unique<CPP_Troxler1>();
        auto grad = std::make_unique<CPP_Troxler2>();
        // The links are plain pointers; moving the unique_ptrs below leaves the page objects where
        // they are, so the links stay valid.
        geraet->SetPartner(grad.get());
        grad->SetTroxlerPartner(geraet.get());
        grad->SetMassnahmeDatei(k.massnahme.dateiname);
        std::vector<base::ui::TestSeite> seiten;
        seiten.push_back(base::ui::TestSeite{std::move(geraet)});
        seiten.push_back(base::ui::TestSeite{std::move(grad)});
        return seiten;
    });
}

} // namespace pages::compaction::ui
