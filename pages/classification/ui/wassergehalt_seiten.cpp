/*
 * Supplies test 1011 with a callback that returns a list owning one newly built page; the context
 * stays unnamed because that page takes nothing from it.
 */
#include "pages/classification/ui/wassergehalt_seiten.h"

#include "pages/base/ui/test_seiten.h"
#include "pages/classification/ui/pp_wassergehalt1.h"

#include <memory>
#include <vector>

namespace pages::classification::ui {

void registerWassergehaltSeiten()
{
    base::ui::RegisterTestSeiten(1011, [](base::ui::SeitenKontext&) {
        std::vector<base::ui::TestSeite> seiten;
        seiten.push_back(base::ui::TestSeite{std::make_unique<CPP_Wassergehalt1>()});
        return seiten;
    });
}

} // namespace pages::classification::ui
