/*
 * Registers a builder for test type 1010 that creates the input page and its graphics page as a
 * linked pair.
 */
#include "pages/compaction/ui/bodenaustausch_seiten.h"

#include "pages/base/ui/test_seiten.h"
#include "pages/compaction/ui/pp_bodenaustausch.h"

#include <memory>
#include <utility>
#include <vector>

namespace pages::compaction::ui {

void registerBodenaustauschSeiten()
{
    base::ui::RegisterTestSeiten(1010, [](base::ui::SeitenKontext& k) {
        // Created first because the input page takes a plain pointer to it. Moving the unique_ptr
        // later leaves the page object in place, so that pointer stays valid while the graphics
        // page lives.
        auto grafik = std::make_unique<CPP_Bodenaustauschdicke2>();
        auto seite = std::make_unique<CPP_Bodenaustauschdicke1>(grafik.get());
        seite->SetMassnahme(k.massnahme.dateiname);
        std::vector<base::ui::TestSeite> seiten;
        seiten.push_back(base::ui::TestSeite{std::move(seite)});
        seiten.push_back(base::ui::TestSeite{std::move(grafik)});
        return seiten;
    });
}

} // namespace pages::compaction::ui
