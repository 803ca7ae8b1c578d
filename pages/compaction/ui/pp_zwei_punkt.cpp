/*
 * Takes four coordinates from the edits, shows their distance again each time one of them loses
 * the focus, and recalculates before storing so that the saved texts match the controls.
 */
#include "pages/compaction/ui/pp_zwei_punkt.h"

#include "testobjects/virt_versuch.h"

namespace pages::compaction::ui {

CPP_Zel1::CPP_Zel1(int vorlage) : CVirtPropertyPage(vorlage) {}

common::CVersuchData* CPP_Zel1::daten() const
{
    // The set given by SetDaten goes before the test object's; both can be null, so callers check
    // the result.
    return m_pDaten ? m_pDaten : m_pVersuch;
}

void CPP_Zel1::onInitDialog()
{
    if (daten()) {
        LadeZweiPunkt(*daten(), m_daten);
    }
    for (int i = 0; i < 4; ++i) {
        onNotify(kX1 + i, platform::Notification::KillFocus, [this](const platform::NotifyInfo&) { CalcDistanz(); });
    }
    m_tip.Create(this);
    // Must come before CalcDistanz, which reads the controls back and would replace the loaded
    // coordinates with empty texts.
    updateData(false);
    CalcDistanz();
}

void CPP_Zel1::doDataExchange(platform::DataExchange& dx)
{
    dx.text(kDistanz, m_daten.distanz);
    for (int i = 0; i < 4; ++i) {
        dx.text(kX1 + i, m_daten.koordinaten[static_cast<std::size_t>(i)]);
    }
}

void CPP_Zel1::CalcDistanz()
{
    if (isCreated()) {
        updateData(true);
    }
    BerechneDistanz(m_daten);
    if (isCreated()) {
        updateData(false);
    }
}

void CPP_Zel1::StoreVersuchDaten()
{
    CalcDistanz();
    if (daten()) {
        SpeichereZweiPunkt(m_daten, *daten());
    }
}

CPP_Zel2::CPP_Zel2(int vorlage) : CVirtPropertyPage(vorlage) {}

void CPP_Zel2::onInitDialog()
{
    CVirtPropertyPage::onInitDialog();
    m_tip.Create(this);
}

} // namespace pages::compaction::ui
