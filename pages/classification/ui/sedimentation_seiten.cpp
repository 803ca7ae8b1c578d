#include "pages/classification/ui/sedimentation_seiten.h"

#include "pages/base/ui/test_seiten.h"
#include "pages/classification/ui/pp_kornverteilung3.h"
#include "pages/classification/ui/pp_sedimentation1.h"
#include "pages/classification/ui/sedimentation_auswahl_dlg.h"

#include <memory>
#include <vector>

namespace pages::classification::ui {

void registerSedimentationSeiten()
{
    base::ui::RegisterTestSeiten(1014, [](base::ui::SeitenKontext&) {
        std::vector<base::ui::TestSeite> seiten;
        seiten.push_back(base::ui::TestSeite{std::make_unique<CPP_Sedimentation1>()});
        return seiten;
    });
    SetSedimentationAuswahl(&SedimentationAuswaehlen);
}

} // namespace pages::classification::ui
