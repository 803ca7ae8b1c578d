#include "pages/classification/ui/pp_wasserdlkb1.h"

#include "renderer/wasserdlkb_seite.h"
#include "testobjects/virt_versuch.h"

namespace pages::classification::ui {

CPP_Wasserdlkb1::CPP_Wasserdlkb1() : CVirtPropertyPage(kWasserdlkbKennwerteVorlage) {}

void CPP_Wasserdlkb1::lade()
{
    m_geladen = true;
    if (!m_pVersuch)
        return;
    for (int i = 0; i < kWasserdlkbKennwerte; ++i)
        m_werte[static_cast<std::size_t>(i)] = m_pVersuch->GetSpeziellUnterwert(2, i, 0);
}

void CPP_Wasserdlkb1::onInitDialog()
{
    lade();
    updateData(false);
    // The template's two rows below the characteristics are not stored: their edits take no
    // typing that a save would drop.
    for (int id : {41203, 41303})
        SetReadOnly(id, true);
}

void CPP_Wasserdlkb1::doDataExchange(platform::DataExchange& dx)
{
    for (int i = 0; i < kWasserdlkbKennwerte; ++i)
        dx.text(WasserdlkbKennwertId(i), m_werte[static_cast<std::size_t>(i)]);
}

void CPP_Wasserdlkb1::StoreVersuchDaten()
{
    if (isCreated())
        updateData(true);
    else if (!m_geladen)
        lade(); // a page never shown stores what it was opened with
    if (!m_pVersuch)
        return;
    for (int i = 0; i < kWasserdlkbKennwerte; ++i) {
        const std::string& text = m_werte[static_cast<std::size_t>(i)];
        m_pVersuch->SetSpeziellUnterwert(2, renderer::kWdDruckKennwerte + i, 0, text);
        m_pVersuch->SetSpeziellUnterwert(renderer::kWasserdlkbDruckFeld, renderer::kWdDruckKennwerte + i, 0, text);
    }
}

} // namespace pages::classification::ui
