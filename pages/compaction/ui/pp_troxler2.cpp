/*
 * Fits the field density page's degree calculation to the nuclear gauge by replacing two hooks:
 * the source of the column inputs and the print item stored.
 */
#include "pages/compaction/ui/pp_troxler2.h"

#include "pages/compaction/ui/pp_troxler1.h"
#include "renderer/troxler_seite.h"

namespace pages::compaction::ui {

CPP_Troxler2::CPP_Troxler2() : CPP_Verdichtung2(kTroxlerSeite2, true) {}

std::array<GradEingang, kVerdichtungSpalten> CPP_Troxler2::eingang() const
{
    std::array<GradEingang, kVerdichtungSpalten> e;
    // Without a gauge page the inputs stay default-constructed.
    if (!m_pTroxler)
        return e;
    for (std::size_t k = 0; k < e.size(); ++k)
        e[k] = TroxlerGradEingang(m_pTroxler->m_spalten[k]);
    return e;
}

int CPP_Troxler2::druckItem() const
{
    return renderer::kTDGrad;
}

} // namespace pages::compaction::ui
