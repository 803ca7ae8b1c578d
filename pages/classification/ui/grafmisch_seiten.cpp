/*
 * Registers for test type 1018 a factory that builds a table page and a graph page, both switched
 * to Proctor or grading curves by the variant.
 */
#include "pages/classification/ui/grafmisch_seiten.h"

#include "pages/base/ui/test_seiten.h"
#include "pages/classification/ui/pp_grafmisch1.h"
#include "pages/classification/ui/pp_grafmisch2.h"

#include <memory>
#include <utility>
#include <vector>

namespace pages::classification::ui {

void registerGrafmischSeiten()
{
    base::ui::RegisterTestSeiten(1018, [](base::ui::SeitenKontext& k) {
        // Variant 2 compares Proctor curves, every other one grading curves.
        const bool proctor = k.variante == 2;
        auto tabelle = std::make_unique<CPP_Grafmisch1>(proctor, k.massnahme.dateipfad, k.massnahme.protNrPraefix);
        // The graph page keeps no ownership of the table page. The pointer has to be taken before
        // the moves below, which empty tabelle but leave the page at its address.
        auto grafik = std::make_unique<CPP_Grafmisch2>(tabelle.get(), &k.captions, proctor);
        std::vector<base::ui::TestSeite> seiten;
        seiten.push_back(base::ui::TestSeite{std::move(tabelle), true});
        seiten.push_back(base::ui::TestSeite{std::move(grafik), true});
        return seiten;
    });
}

} // namespace pages::classification::ui
