/*
 * Runs the lime content page, with m_daten as the working copy between the edits, the calculation
 * and the test object. Leaving an input field, pasting and storing end up in CalcKalkgehalt, which
 * reads the edits, computes and writes the results back. Since it begins by reading the edits,
 * anything changed in m_daten directly must be shown on the screen first.
 */
#include "pages/classification/ui/pp_kalkgehalt1.h"

#include "pages/base/zwischenablage.h"
#include "renderer/kalkgehalt_seite.h"
#include "testobjects/virt_versuch.h"

namespace pages::classification::ui {

CPP_Kalkgehalt1::CPP_Kalkgehalt1() : CVirtPropertyPage(kKalkgehaltVorlage) {}

void CPP_Kalkgehalt1::onInitDialog()
{
    // The symbols follow the row step of 100 that the edits use: the first is 40202, the last of
    // the 13 is 41402.
    for (std::size_t i = 0; i < m_symbole.size(); ++i)
        m_symbole[i].SubclassDlgItem(40202 + 100 * static_cast<int>(i), *this);
    m_co2.SubclassDlgItem(40901, *this);
    if (m_pVersuch)
        LadeKalkgehalt(m_daten, m_pVersuch->GetDatenSpeziell());
    // Only the rows from kCaTrockenmasse to kCaAblesungEnde trigger a calculation when left; the
    // loop relies on these constants being consecutive.
    for (int k = kCaTrockenmasse; k <= kCaAblesungEnde; ++k)
        for (int c = 0; c < kKalkgehaltSpalten; ++c)
            onNotify(KalkgehaltId(k, c), platform::Notification::KillFocus,
                     [this](const platform::NotifyInfo&) { CalcKalkgehalt(); });
    updateData(false);
    CalcKalkgehalt();
}

void CPP_Kalkgehalt1::doDataExchange(platform::DataExchange& dx)
{
    for (int c = 0; c < kKalkgehaltSpalten; ++c)
        for (int k = 0; k < kKalkgehaltZeilen; ++k)
            dx.text(KalkgehaltId(k, c), m_daten.werte[static_cast<std::size_t>(c)][static_cast<std::size_t>(k)]);
    dx.text(kKalkgehaltMittelwertId, m_daten.mittelwert);
}

void CPP_Kalkgehalt1::CalcKalkgehalt()
{
    if (isCreated())
        updateData(true);
    CalcKalkgehaltWerte(m_daten);
    if (!isCreated())
        return;
    updateData(false);
    for (int c = 0; c < kKalkgehaltSpalten; ++c) {
        const auto& s = m_daten.werte[static_cast<std::size_t>(c)];
        // The limits are checked after every calculation, on the texts just computed, so a mark
        // does not outlast the value it was set for.
        CheckGrenzwerteRot(KalkgehaltId(kCaDolomitanteil, c), s[kCaDolomitanteil], 0.0, 9999999.5);
        CheckGrenzwerteRot(KalkgehaltId(kCaKalkgehalt, c), s[kCaKalkgehalt], 0.0, 100.0);
    }
}

void CPP_Kalkgehalt1::StoreVersuchDaten()
{
    // Calculating first makes sure the stored mean belongs to the inputs as they stand, even if
    // the last edit still has the focus.
    CalcKalkgehalt();
    if (!m_pVersuch)
        return;
    testobjects::CVirtVersuch& v = *m_pVersuch;
    for (int k = 0; k < kKalkgehaltZeilen; ++k) {
        for (int c = 0; c < kKalkgehaltSpalten; ++c) {
            const std::string& text = m_daten.werte[static_cast<std::size_t>(c)][static_cast<std::size_t>(k)];
            // Each text is stored twice under the same row and column, once in field 2 for loading
            // and once in the print field.
            v.SetSpeziellUnterwert(2, k, c, text);
            v.SetSpeziellUnterwert(renderer::kKalkgehaltDruckFeld, k, c, text);
        }
    }
    v.SetSpeziellWert(renderer::kKalkgehaltDruckFeld, renderer::kKalkgehaltDruckMittelwert, m_daten.mittelwert);
    v.SetMesswert(0, "KALKGEH", m_daten.mittelwert);
}

void CPP_Kalkgehalt1::CopyZwischenablage()
{
    if (isCreated())
        updateData(true);
    std::vector<std::string> zeilen = KalkgehaltZwischenablage(m_daten);
    // A file not written was told to the user by the base; the page has nothing more to do.
    (void)WriteZwischenablageKuerzel(zeilen);
}

void CPP_Kalkgehalt1::PasteZwischenablage()
{
    std::vector<std::string> zeilen;
    if (ReadZwischenablage(7, zeilen) != base::kZwischenablageGelesen)
        return;
    if (isCreated())
        updateData(true);
    KalkgehaltEinfuegen(m_daten, zeilen);
    // The pasted values must be in the edits before CalcKalkgehalt runs, or its first step would
    // replace them with the old screen contents.
    if (isCreated())
        updateData(false);
    CalcKalkgehalt();
}

} // namespace pages::classification::ui
