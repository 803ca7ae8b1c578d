/*
 * Supplies test 1017 with a callback that builds its three pages from the context's variant and
 * captions and returns them as one owning list.
 */
#include "pages/classification/ui/wasserdlkb_seiten.h"

#include "pages/base/ui/test_seiten.h"
#include "pages/classification/ui/pp_wasserdlkb1.h"
#include "pages/classification/ui/pp_wasserdlkb2.h"
#include "pages/classification/ui/pp_wasserdlkb3.h"

#include <memory>
#include <vector>

namespace pages::classification::ui {

void registerWasserdlkbSeiten()
{
    base::ui::RegisterTestSeiten(1017, [](base::ui::SeitenKontext& k) {
        auto berechnung = std::make_unique<CPP_Wasserdlkb2>(k.variante);
        // The graph page gets a plain pointer to the calculation page, taken before the move below
        // empties berechnung; moving the unique_ptr leaves the page at its address.
        auto grafik = std::make_unique<CPP_Wasserdlkb3>(k.variante, berechnung.get(), &k.captions);
        std::vector<base::ui::TestSeite> seiten;
        seiten.push_back(base::ui::TestSeite{std::make_unique<CPP_Wasserdlkb1>()});
        seiten.push_back(base::ui::TestSeite{std::move(berechnung)});
        seiten.push_back(base::ui::TestSeite{std::move(grafik)});
        return seiten;
    });
}

} // namespace pages::classification::ui
