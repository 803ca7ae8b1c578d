/*
 * Registers for test type 1008 a factory that builds a new CPP_Korndichte1 at each call and hands
 * its ownership to the caller in a one-element list.
 */
#include "pages/classification/ui/korndichte_seiten.h"

#include "pages/base/ui/test_seiten.h"
#include "pages/classification/ui/pp_korndichte1.h"

#include <memory>
#include <vector>

namespace pages::classification::ui {

void registerKorndichteSeiten()
{
    base::ui::RegisterTestSeiten(1008, [](base::ui::SeitenKontext&) {
        std::vector<base::ui::TestSeite> seiten;
        seiten.push_back(base::ui::TestSeite{std::make_unique<CPP_Korndichte1>()});
        return seiten;
    });
}

} // namespace pages::classification::ui
