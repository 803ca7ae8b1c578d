/*
 * Evaluates the permeability readings and stores them with their result in the protocol. All work
 * goes through m_daten: an action first fills it from the controls or, on a page not yet shown,
 * from the protocol, then changes it and writes it back to the controls. Storing and copying
 * calculate first, so they hand out results that match the inputs, and pasting calculates
 * afterwards. Leaving the tab stores as well, since other pages read the protocol and not these
 * controls.
 */
#include "pages/classification/ui/pp_wasserdlkb2.h"

#include "pages/base/zwischenablage.h"
#include "platform/core/cp1252_literal.h"
#include "renderer/wasserdlkb_seite.h"
#include "testobjects/virt_versuch.h"

namespace pages::classification::ui {

namespace {

std::size_t idx(int i)
{
    return static_cast<std::size_t>(i);
}

} // namespace

CPP_Wasserdlkb2::CPP_Wasserdlkb2(int variante)
    : CVirtPropertyPage(variante >= 2 ? kWasserdlkbVeraenderlichVorlage : kWasserdlkbKonstantVorlage)
{
    // Uses the same threshold as the template choice above, so data and controls agree: variants 0
    // and 1 give constant head, 2 and above falling head.
    m_daten.veraenderlich = variante >= 2;
    m_daten.gueltig.fill(true);
    onCommand(kWdDurchmesserKnopf, [this] { OnDurchmesser(); });
}

void CPP_Wasserdlkb2::lade()
{
    // Set even without a protocol, so that later calls on a page not shown do not load again and
    // overwrite values already changed in m_daten.
    m_geladen = true;
    if (m_pVersuch)
        LadeWasserdlkb(m_daten, m_pVersuch->GetDatenSpeziell());
}

void CPP_Wasserdlkb2::onInitDialog()
{
    const std::array<int, 3> symbole{40606, 40607, 42406};
    for (std::size_t i = 0; i < symbole.size(); ++i)
        m_symbole[i].SubclassDlgItem(symbole[i], *this);
    // Loading comes before updateData(false) and the closing calculation, because that calculation
    // reads the controls back into m_daten.
    lade();
    // The computed cells; in the constant-head test also T and Vw of the start reading.
    const std::vector<int> berechnet =
        m_daten.veraenderlich ? std::vector<int>{kWdFaktor, kWdK10} : std::vector<int>{kWdAbsolut, kWdDelta, kWdK10};
    for (int i = 0; i < kWdZeilen; ++i)
        for (int k : berechnet)
            SetReadOnly(WasserdlkbZellId(i, k), true);
    if (!m_daten.veraenderlich) {
        SetReadOnly(WasserdlkbZellId(0, kWdTemperatur), true);
        SetReadOnly(WasserdlkbZellId(0, kWdVolumen), true);
    }
    SetReadOnly(kWdErgebnisId, true);
    // Leaving any input or reading cell recalculates the whole page; the handler needs no id, as
    // every run reads all controls.
    auto rechnen = [this](const platform::NotifyInfo&) { CalcDurchlaessigkeit(); };
    for (int id : {kWdGeraetId, kWdKopfwertId, kWdLaengeId, kWdQuerschnittId})
        onNotify(id, platform::Notification::KillFocus, rechnen);
    for (int i = 0; i < kWdZeilen; ++i)
        for (int k = 0; k < kWdZellen; ++k)
            onNotify(WasserdlkbZellId(i, k), platform::Notification::KillFocus, rechnen);
    // The captions follow the loaded choice between area and diameter, so they can be set only
    // after lade().
    zeigeQuerschnittTexte();
    updateData(false);
    CalcDurchlaessigkeit();
}

void CPP_Wasserdlkb2::doDataExchange(platform::DataExchange& dx)
{
    dx.text(kWdGeraetId, m_daten.geraet);
    dx.text(kWdKopfwertId, m_daten.kopfwert);
    dx.text(kWdLaengeId, m_daten.laenge);
    dx.text(kWdQuerschnittId, m_daten.querschnitt);
    // The ids form a grid with a step of 100 per reading: cell 2 of reading 3 is 40801 + 300 + 2 =
    // 41103.
    for (int i = 0; i < kWdZeilen; ++i)
        for (int k = 0; k < kWdZellen; ++k)
            dx.text(WasserdlkbZellId(i, k), m_daten.zeilen[idx(i)][idx(k)]);
    dx.text(kWdErgebnisId, m_daten.ergebnis);
}

// Works with or without controls. A created page supplies its current texts; otherwise the
// protocol is loaded once and only m_daten is updated.
void CPP_Wasserdlkb2::CalcDurchlaessigkeit()
{
    if (isCreated())
        updateData(true);
    else if (!m_geladen)
        lade();
    CalcWasserdlkb(m_daten);
    if (!isCreated())
        return;
    updateData(false);
    zeigeFarben();
}

void CPP_Wasserdlkb2::zeigeFarben()
{
    for (int i = 0; i < kWdZeilen; ++i) {
        // Invalid readings are marked at date and time, and only in the constant-head test; the
        // cross-section below is marked in both tests.
        const bool rot = !m_daten.veraenderlich && !m_daten.gueltig[idx(i)];
        MarkRot(WasserdlkbZellId(i, kWdDatum), rot);
        MarkRot(WasserdlkbZellId(i, kWdUhrzeit), rot);
    }
    MarkRot(kWdQuerschnittId, !m_daten.querschnittGueltig);
}

void CPP_Wasserdlkb2::zeigeQuerschnittTexte()
{
    if (!isCreated())
        return;
    setItemText(kWdDurchmesserKnopf, m_daten.durchmesser ? "Durchmesser" : cp1252<"Querschnittsfläche">);
    setItemText(40403, m_daten.durchmesser ? "d" : "A");
    setItemText(40404, m_daten.durchmesser ? "[ cm ]" : cp1252<"[ cm² ]">);
}

void CPP_Wasserdlkb2::OnDurchmesser()
{
    // The typed cross-section has to be in m_daten before the switch, or the final
    // updateData(false) would replace it with an older text.
    if (isCreated())
        updateData(true);
    WasserdlkbDurchmesserUmschalten(m_daten);
    zeigeQuerschnittTexte();
    if (isCreated())
        updateData(false);
}

void CPP_Wasserdlkb2::StoreVersuchDaten()
{
    CalcDurchlaessigkeit();
    if (!m_pVersuch)
        return;
    testobjects::CVirtVersuch& v = *m_pVersuch;
    // The cross-section is stored as the text WasserdlkbFlaecheText builds, not as the raw edit
    // content, which may be a diameter.
    const std::array<std::string, 4> versuch{m_daten.geraet, m_daten.kopfwert, m_daten.laenge,
                                             WasserdlkbFlaecheText(m_daten)};
    // Inputs and readings go into two fields under the same row numbers: field 2 and the print
    // field. The result below goes to the print field and to the measured value only.
    for (int feld : {2, renderer::kWasserdlkbDruckFeld}) {
        for (int k = 0; k < 4; ++k)
            v.SetSpeziellUnterwert(feld, renderer::kWdDruckVersuch, k, versuch[idx(k)]);
        for (int i = 0; i < kWdZeilen; ++i)
            for (int k = 0; k < kWdZellen; ++k)
                v.SetSpeziellUnterwert(feld, renderer::kWdDruckAblesungen + i, k, m_daten.zeilen[idx(i)][idx(k)]);
    }
    v.SetSpeziellUnterwert(renderer::kWasserdlkbDruckFeld, renderer::kWdDruckErgebnis, 0, m_daten.ergebnis);
    v.SetMesswert(0, "WASSERDLKB", m_daten.ergebnis);
}

void CPP_Wasserdlkb2::OnLeaveTab()
{
    // The chart page builds its curve from the protocol, so edits must be stored before another
    // tab is shown.
    StoreVersuchDaten();
}

void CPP_Wasserdlkb2::CopyZwischenablage()
{
    // Calculating first also loads the data of a page that was never shown, so the copy is not
    // empty for that reason.
    CalcDurchlaessigkeit();
    std::vector<std::string> zeilen = WasserdlkbZwischenablage(m_daten);
    // A file not written was told to the user by the base; the page has nothing more to do.
    (void)WriteZwischenablage(zeilen, std::string(m_daten.veraenderlich ? "wdVHG" : "wdKHG"), 3, 4);
}

void CPP_Wasserdlkb2::PasteZwischenablage()
{
    std::vector<std::string> zeilen;
    // The tag names the kind of test and must match the one used for copying. Any outcome other
    // than a completed read leaves the page unchanged.
    if (ReadZwischenablage(8, zeilen, std::string(m_daten.veraenderlich ? "wdVHG" : "wdKHG")) !=
        base::kZwischenablageGelesen)
        return;
    // The current values are fetched first, so whatever the pasted lines do not replace keeps its
    // latest text.
    if (isCreated())
        updateData(true);
    else if (!m_geladen)
        lade();
    WasserdlkbEinfuegen(m_daten, zeilen);
    zeigeQuerschnittTexte();
    // The pasted values must be in the controls before the calculation, which reads them back
    // first.
    if (isCreated())
        updateData(false);
    CalcDurchlaessigkeit();
}

void CPP_Wasserdlkb2::OnViewSize(int /*breite*/, int hoehe)
{
    if (isCreated())
        SetzeSeitenRand(hoehe - 2);
}

} // namespace pages::classification::ui
