/*
 * Registers for test type 1000 a factory that builds the sieve, graph and sedimentation pages and
 * links them to each other. The last two receive the sieve page when they are built, and the sieve
 * page learns of them afterwards through SetPartner.
 */
#include "pages/classification/ui/kornverteilung_seiten.h"

#include "pages/base/ui/test_seiten.h"
#include "pages/classification/ui/pp_kornverteilung1.h"
#include "pages/classification/ui/pp_kornverteilung2.h"
#include "pages/classification/ui/pp_kornverteilung3.h"
#include "pages/classification/ui/sedimentation_auswahl_dlg.h"

#include <memory>
#include <utility>
#include <vector>

namespace pages::classification::ui {

void registerKornverteilungSeiten()
{
    base::ui::RegisterTestSeiten(1000, [](base::ui::SeitenKontext& k) {
        auto sieb = std::make_unique<CPP_Kornverteilung1>();
        auto grafik = std::make_unique<CPP_Kornverteilung2>(sieb.get(), &k.captions);
        auto sedimentation = std::make_unique<CPP_Kornverteilung3>(
            sieb.get(), [massnahme = k.massnahme](QWidget* parent, const std::string& kopfzeile) {
                return SedimentationAuswaehlen(parent, kopfzeile, massnahme);
            });
        // This has to come before the moves below, after which get() would return null.
        sieb->SetPartner(grafik.get(), sedimentation.get());
        std::vector<base::ui::TestSeite> seiten;
        seiten.push_back(base::ui::TestSeite{std::move(sieb), true});
        seiten.push_back(base::ui::TestSeite{std::move(grafik), true});
        seiten.push_back(base::ui::TestSeite{std::move(sedimentation), true});
        return seiten;
    });
}

} // namespace pages::classification::ui
