/*
 * Keeps the values of five crucibles in m_daten and carries them between the edits, the
 * calculation, the test record and the clipboard. CalcGlueverlust is the centre: it reads the
 * edits, calculates and writes the results back, and it runs on opening, on leaving an input
 * field, before storing and after pasting. While the page has no window, the same methods work on
 * m_daten alone.
 */
#include "pages/classification/ui/pp_glueverlust1.h"

#include "pages/base/zwischenablage.h"
#include "renderer/glueverlust_seite.h"
#include "testobjects/virt_versuch.h"

namespace pages::classification::ui {

CPP_Glueverlust1::CPP_Glueverlust1() : CVirtPropertyPage(kGlueverlustVorlage) {}

void CPP_Glueverlust1::onInitDialog()
{
    if (m_pVersuch)
        LadeGlueverlust(m_daten, m_pVersuch->GetDatenSpeziell());
    // Only the rows from kGvTiegel to kGvM3 trigger a recalculation; the remaining rows are
    // results.
    for (int k = kGvTiegel; k <= kGvM3; ++k)
        for (int c = 0; c < kGlueverlustSpalten; ++c)
            onNotify(GlueverlustId(k, c), platform::Notification::KillFocus,
                     [this](const platform::NotifyInfo&) { CalcGlueverlust(); });
    // The loaded data must reach the edits first, since CalcGlueverlust reads the edits back and
    // would otherwise replace it with their old content.
    updateData(false);
    CalcGlueverlust();
}

void CPP_Glueverlust1::doDataExchange(platform::DataExchange& dx)
{
    // The crucible row has its own id base, the others step by 100: row 1, column 2 is 40304 + 100
    // + 2 = 40406.
    for (int c = 0; c < kGlueverlustSpalten; ++c)
        for (int k = 0; k < kGlueverlustZeilen; ++k)
            dx.text(GlueverlustId(k, c), m_daten.werte[static_cast<std::size_t>(c)][static_cast<std::size_t>(k)]);
    dx.text(kGlueverlustMittelwertId, m_daten.mittelwert);
}

void CPP_Glueverlust1::CalcGlueverlust()
{
    if (isCreated())
        updateData(true);
    CalcGlueverlustWerte(m_daten);
    if (!isCreated())
        return;
    updateData(false);
    // The limits are checked after the results are written back; in row kGvVgl a value of 1.2
    // would lie outside 0 to 1.
    for (int c = 0; c < kGlueverlustSpalten; ++c) {
        const auto& s = m_daten.werte[static_cast<std::size_t>(c)];
        CheckGrenzwerteRot(GlueverlustId(kGvM4, c), s[kGvM4], 0.0, 9999999.5);
        CheckGrenzwerteRot(GlueverlustId(kGvVgl, c), s[kGvVgl], 0.0, 1.0);
    }
}

void CPP_Glueverlust1::StoreVersuchDaten()
{
    // Values typed last are taken over and the results renewed before anything is stored.
    CalcGlueverlust();
    if (!m_pVersuch)
        return;
    testobjects::CVirtVersuch& v = *m_pVersuch;
    for (int c = 0; c < kGlueverlustSpalten; ++c) {
        const auto& s = m_daten.werte[static_cast<std::size_t>(c)];
        // Field 2 receives the inputs only. The print field below receives every row, so the
        // inputs are stored in both places.
        for (int k = kGvTiegel; k <= kGvM3; ++k)
            v.SetSpeziellUnterwert(2, k, c, s[static_cast<std::size_t>(k)]);
        for (int k = 0; k < kGlueverlustZeilen; ++k)
            v.SetSpeziellUnterwert(renderer::kGlueverlustDruckFeld, k, c, s[static_cast<std::size_t>(k)]);
    }
    v.SetSpeziellWert(renderer::kGlueverlustDruckFeld, renderer::kGvDruckMittelwert, m_daten.mittelwert);
    v.SetMesswert(0, "GLVERL", m_daten.mittelwert);
}

void CPP_Glueverlust1::CopyZwischenablage()
{
    if (isCreated())
        updateData(true);
    std::vector<std::string> zeilen = GlueverlustZwischenablage(m_daten);
    // A file not written was told to the user by the base; the page has nothing more to do.
    (void)WriteZwischenablageKuerzel(zeilen);
}

void CPP_Glueverlust1::PasteZwischenablage()
{
    std::vector<std::string> zeilen;
    // With any other outcome the page keeps its values.
    if (ReadZwischenablage(5, zeilen) != base::kZwischenablageGelesen)
        return;
    // Reading the edits first keeps typed values that the pasted lines do not replace.
    if (isCreated())
        updateData(true);
    GlueverlustEinfuegen(m_daten, zeilen);
    // The pasted values have to be in the edits before CalcGlueverlust reads them, or the old
    // content would overwrite them.
    if (isCreated())
        updateData(false);
    CalcGlueverlust();
}

} // namespace pages::classification::ui
