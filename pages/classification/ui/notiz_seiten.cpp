/*
 * Registers for test type 1020 a factory that builds a new CPP_Notiz1 at each call and hands its
 * ownership to the caller in a one-element list.
 */
#include "pages/classification/ui/notiz_seiten.h"

#include "pages/base/ui/test_seiten.h"
#include "pages/classification/ui/pp_notiz1.h"

#include <memory>
#include <vector>

namespace pages::classification::ui {

void registerNotizSeiten()
{
    base::ui::RegisterTestSeiten(1020, [](base::ui::SeitenKontext&) {
        std::vector<base::ui::TestSeite> seiten;
        seiten.push_back(base::ui::TestSeite{std::make_unique<CPP_Notiz1>()});
        return seiten;
    });
}

} // namespace pages::classification::ui
