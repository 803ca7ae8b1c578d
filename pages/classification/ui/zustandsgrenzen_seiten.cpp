/*
 * Supplies test 1006 with a callback that builds two pages on the same captions, links the first
 * to the second and returns both as one owning list.
 */
#include "pages/classification/ui/zustandsgrenzen_seiten.h"

#include "pages/base/ui/test_seiten.h"
#include "pages/classification/ui/pp_zustandsgrenzen1.h"
#include "pages/classification/ui/pp_zustandsgrenzen2.h"

#include <memory>
#include <utility>
#include <vector>

namespace pages::classification::ui {

void registerZustandsgrenzenSeiten()
{
    base::ui::RegisterTestSeiten(1006, [](base::ui::SeitenKontext& k) {
        auto eingabe = std::make_unique<CPP_Zustandsgrenzen1>(&k.captions);
        auto ergebnis = std::make_unique<CPP_Zustandsgrenzen2>(&k.captions);
        // Must precede the moves: afterwards ergebnis is null and get() would yield no page.
        eingabe->SetErgebnisSeite(ergebnis.get());
        std::vector<base::ui::TestSeite> seiten;
        seiten.push_back(base::ui::TestSeite{std::move(eingabe)});
        seiten.push_back(base::ui::TestSeite{std::move(ergebnis)});
        return seiten;
    });
}

} // namespace pages::classification::ui
