/*
 * Registers a builder for test type 1009 that creates a new page on each call, gives it the file
 * name and protocol number prefix of the current context, and hands its ownership to the caller.
 */
#include "pages/compaction/ui/bindemittel_seiten.h"

#include "pages/base/ui/test_seiten.h"
#include "pages/compaction/ui/pp_bindemittel1.h"

#include <memory>
#include <utility>
#include <vector>

namespace pages::compaction::ui {

void registerBindemittelSeiten()
{
    base::ui::RegisterTestSeiten(1009, [](base::ui::SeitenKontext& k) {
        auto seite = std::make_unique<CPP_Bindemittelmenge1>();
        seite->SetMassnahme(k.massnahme.dateiname, k.massnahme.protNrPraefix);
        std::vector<base::ui::TestSeite> seiten;
        seiten.push_back(base::ui::TestSeite{std::move(seite)});
        return seiten;
    });
}

} // namespace pages::compaction::ui
