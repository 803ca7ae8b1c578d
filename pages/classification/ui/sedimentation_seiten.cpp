/*
 * Registers a factory for test type 1014 that builds a new sedimentation page on each call and
 * passes it the neuanlage value of the measure.
 */
#include "pages/classification/ui/sedimentation_seiten.h"

#include "pages/base/ui/test_seiten.h"
#include "pages/classification/ui/pp_sedimentation1.h"

#include <memory>
#include <vector>

namespace pages::classification::ui {

void registerSedimentationSeiten()
{
    base::ui::RegisterTestSeiten(1014, [](base::ui::SeitenKontext& k) {
        std::vector<base::ui::TestSeite> seiten;
        seiten.push_back(base::ui::TestSeite{std::make_unique<CPP_Sedimentation1>(k.massnahme.neuanlage)});
        return seiten;
    });
}

} // namespace pages::classification::ui
