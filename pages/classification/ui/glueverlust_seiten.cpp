/*
 * Registers for test type 1013 a factory that builds a new CPP_Glueverlust1 at each call and hands
 * its ownership to the caller in a one-element list.
 */
#include "pages/classification/ui/glueverlust_seiten.h"

#include "pages/base/ui/test_seiten.h"
#include "pages/classification/ui/pp_glueverlust1.h"

#include <memory>
#include <vector>

namespace pages::classification::ui {

void registerGlueverlustSeiten()
{
    base::ui::RegisterTestSeiten(1013, [](base::ui::SeitenKontext&) {
        std::vector<base::ui::TestSeite> seiten;
        seiten.push_back(base::ui::TestSeite{std::make_unique<CPP_Glueverlust1>()});
        return seiten;
    });
}

} // namespace pages::classification::ui
