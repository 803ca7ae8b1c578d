/*
 * Registers for test type 1016 a factory that builds a new CPP_Kalkgehalt1 at each call and hands
 * its ownership to the caller in a one-element list.
 */
#include "pages/classification/ui/kalkgehalt_seiten.h"

#include "pages/base/ui/test_seiten.h"
#include "pages/classification/ui/pp_kalkgehalt1.h"

#include <memory>
#include <vector>

namespace pages::classification::ui {

void registerKalkgehaltSeiten()
{
    base::ui::RegisterTestSeiten(1016, [](base::ui::SeitenKontext&) {
        std::vector<base::ui::TestSeite> seiten;
        seiten.push_back(base::ui::TestSeite{std::make_unique<CPP_Kalkgehalt1>()});
        return seiten;
    });
}

} // namespace pages::classification::ui
