/*
 * Data moves between the controls, m_daten and the special data of the test, with m_daten as the
 * state every path shares. The controls are read into it by updateData(true),
 * CalcWassergehaltWerte computes on it, and updateData(false) shows the outcome. Leaving an input
 * cell, pasting and storing all run through CalcWassergehalt. Storing then writes the inputs to
 * two fields, but the water contents and their mean only to the print field, and the mean once
 * more as a measured value.
 */
#include "pages/classification/ui/pp_wassergehalt1.h"

#include "pages/base/zwischenablage.h"
#include "renderer/wassergehalt_seite.h"
#include "testobjects/virt_versuch.h"

namespace pages::classification::ui {

namespace {

// The heading texts follow one another from this item, behind the six input columns in items 0 to
// 5; the second heading is item 7.
constexpr int kUeberschriftItem = 6;

} // namespace

CPP_Wassergehalt1::CPP_Wassergehalt1() : CVirtPropertyPage(kWassergehaltVorlage) {}

void CPP_Wassergehalt1::ladeVersuch()
{
    if (m_pVersuch)
        LadeWassergehalt(m_daten, m_pVersuch->GetDatenSpeziell());
}

void CPP_Wassergehalt1::onInitDialog()
{
    ladeVersuch();
    // Leaving a mass cell computes; leaving a description cell holds it to two lines.
    for (int r = 0; r < kWassergehaltZeilen; ++r)
        for (int c = 1; c <= 6; ++c)
            onNotify(WassergehaltId(r, c), platform::Notification::KillFocus,
                     [this](const platform::NotifyInfo&) { CalcWassergehalt(); });
    // The water contents and their mean are computed: Tab goes from the dry mass to the next row.
    for (int r = 0; r < kWassergehaltZeilen; ++r)
        SetReadOnly(WassergehaltId(r, 7), true);
    SetReadOnly(kWassergehaltMittelwertId, true);
    // The loaded values must be in the controls before CalcWassergehalt runs, because it starts by
    // reading the controls back and would otherwise replace m_daten with their empty texts.
    updateData(false);
    CalcWassergehalt();
}

// Runs in both directions. Row -1 addresses the headings, so the first heading is control 40101
// and the tare of row 0 is 40204. The computed cells are written to the screen only and never read
// back.
void CPP_Wassergehalt1::doDataExchange(platform::DataExchange& dx)
{
    for (int i = 0; i < kWassergehaltTexte; ++i)
        dx.text(WassergehaltId(-1, i + 1), m_daten.ueberschriften[static_cast<std::size_t>(i)]);
    for (int r = 0; r < kWassergehaltZeilen; ++r) {
        WassergehaltZeile& z = m_daten.zeilen[static_cast<std::size_t>(r)];
        for (int c = 0; c < kWassergehaltTexte; ++c)
            dx.text(WassergehaltId(r, c + 1), z.texte[static_cast<std::size_t>(c)]);
        dx.text(WassergehaltId(r, 4), z.tara);
        dx.text(WassergehaltId(r, 5), z.feucht);
        dx.text(WassergehaltId(r, 6), z.trocken);
        if (!dx.saving())
            setItemText(WassergehaltId(r, 7), z.w);
    }
    if (!dx.saving())
        setItemText(kWassergehaltMittelwertId, m_daten.mittelwert);
}

void CPP_Wassergehalt1::CalcWassergehalt()
{
    // Without a window the computation works on m_daten alone, and the display and colouring below
    // are skipped.
    if (isCreated())
        updateData(true);
    CalcWassergehaltWerte(m_daten);
    if (!isCreated())
        return;
    updateData(false);
    for (int r = 0; r < kWassergehaltZeilen; ++r)
        CheckGrenzwerteRotOrange(WassergehaltId(r, 7), m_daten.zeilen[static_cast<std::size_t>(r)].w, 0.0, 0.5);
    CheckGrenzwerteRotOrange(kWassergehaltMittelwertId, m_daten.mittelwert, 0.0, 0.5);
}

void CPP_Wassergehalt1::StoreVersuchDaten()
{
    CalcWassergehalt();
    if (!m_pVersuch)
        return;
    testobjects::CVirtVersuch& v = *m_pVersuch;
    const WassergehaltDaten& d = m_daten;
    // Both fields receive the same inputs: the item is the column and the sub-value is the row, so
    // the wet mass of row 2 is sub-value 2 of item 4.
    for (int feld : {2, renderer::kWassergehaltDruckFeld}) {
        for (int i = 0; i < kWassergehaltTexte; ++i)
            v.SetSpeziellWert(feld, kUeberschriftItem + i, d.ueberschriften[static_cast<std::size_t>(i)]);
        for (int r = 0; r < kWassergehaltZeilen; ++r) {
            const WassergehaltZeile& z = d.zeilen[static_cast<std::size_t>(r)];
            for (int c = 0; c < kWassergehaltTexte; ++c)
                v.SetSpeziellUnterwert(feld, c, r, ZeilenumbruchSpeichern(z.texte[static_cast<std::size_t>(c)]));
            v.SetSpeziellUnterwert(feld, 3, r, z.tara);
            v.SetSpeziellUnterwert(feld, 4, r, z.feucht);
            v.SetSpeziellUnterwert(feld, 5, r, z.trocken);
        }
    }
    for (int r = 0; r < kWassergehaltZeilen; ++r)
        v.SetSpeziellUnterwert(renderer::kWassergehaltDruckFeld, renderer::kWgWassergehalt, r,
                               ZeilenumbruchSpeichern(d.zeilen[static_cast<std::size_t>(r)].w));
    v.SetSpeziellWert(renderer::kWassergehaltDruckFeld, renderer::kWgMittelwert, d.mittelwert);
    v.SetMesswert(0, "WNAT", d.mittelwert);
}

void CPP_Wassergehalt1::CopyZwischenablage()
{
    if (isCreated())
        updateData(true);
    std::vector<std::string> zeilen = WassergehaltZwischenablage(m_daten);
    // A file not written was told to the user by the base; the page has nothing more to do.
    (void)WriteZwischenablage(zeilen);
}

void CPP_Wassergehalt1::PasteZwischenablage()
{
    std::vector<std::string> zeilen;
    if (ReadZwischenablage(4, zeilen) != base::kZwischenablageGelesen)
        return;
    if (isCreated())
        updateData(true);
    WassergehaltEinfuegen(m_daten, zeilen);
    // The pasted values have to reach the controls first, since CalcWassergehalt reads the
    // controls again and would bring back the old entries.
    if (isCreated())
        updateData(false);
    CalcWassergehalt();
}

} // namespace pages::classification::ui
