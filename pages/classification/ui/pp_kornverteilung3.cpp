/*
 * Joins the values of a sedimentation protocol to the sieve curve. The model m_k holds the texts
 * of the page; leaving a cell reads them, recalculates with the share passing at the boundary
 * grain size from the sieve page, and shows the result. Loading or clearing a protocol goes
 * further: it changes m_k and applies it to the sieve page's model, so that page shows the change
 * as well. Leaving the tab stores the values.
 */
#include "pages/classification/ui/pp_kornverteilung3.h"

#include "pages/classification/ui/pp_kornverteilung1.h"
#include "pages/classification/ui/pp_kornverteilung2.h"
#include "testobjects/virt_versuch.h"

#include <utility>

namespace pages::classification::ui {

namespace {

constexpr int kProtokollNummer = 40604;
constexpr int kGrenzkorn = 1004;
constexpr int kGrenzkornAnzeige = 40704;
constexpr int kGrenzDurchgang = 40803;

// Row i (1 to 12) uses the row number i + 8 in its ids.
int zeilenId(int i, int spalte)
{
    // Row 1, column 1 gives 40901; row 12, column 3 gives 42003.
    return 40000 + 100 * (i + 8) + spalte;
}

} // namespace

CPP_Kornverteilung3::CPP_Kornverteilung3(CPP_Kornverteilung1* sieb, SedimentationAuswahl auswahl)
    : CVirtPropertyPage(kSedimentation), m_pSieb(sieb), m_auswahl(std::move(auswahl))
{
    for (int i = 1; i <= 16; ++i) {
        for (int spalte = 1; spalte <= 3; ++spalte) {
            onNotify(zeilenId(i, spalte), platform::Notification::KillFocus,
                     [this](const platform::NotifyInfo&) { CalcKombination(); });
        }
    }
}

std::string CPP_Kornverteilung3::Grenzkorn() const
{
    // Before the page is loaded m_k holds nothing of the protocol, so the value is read through a
    // temporary and m_k stays untouched for onInitDialog.
    if (!m_geladen && m_pVersuch) {
        Kornkombination gespeichert;
        gespeichert.Load(*m_pVersuch);
        return gespeichert.grenzkorn;
    }
    return m_k.grenzkorn;
}

void CPP_Kornverteilung3::onInitDialog()
{
    if (m_pVersuch) {
        m_k.Load(*m_pVersuch);
    }
    m_geladen = true;
    // Must come before CalcKombination, which starts by reading the controls: still empty, they
    // would wipe the values just loaded.
    updateData(false);
    CalcKombination();
}

void CPP_Kornverteilung3::doDataExchange(platform::DataExchange& dx)
{
    for (int i = 1; i <= kSedimentationsZeilen; ++i) {
        const auto k = static_cast<std::size_t>(i - 1);
        dx.text(zeilenId(i, 1), m_k.d[k]);
        dx.text(zeilenId(i, 2), m_k.a[k]);
        dx.text(zeilenId(i, 3), m_k.atot[k]);
    }
    dx.text(kProtokollNummer, m_k.protokollNummer);
    dx.text(kGrenzkorn, m_k.grenzkorn);
    // Both are derived displays, written but not read back; the "< " stays out of the model this
    // way.
    if (!dx.saving()) {
        setItemText(kGrenzkornAnzeige, "< " + m_k.grenzkorn);
        setItemText(kGrenzDurchgang, m_k.grenzAnzeige);
    }
}

void CPP_Kornverteilung3::CalcKombination()
{
    if (isCreated()) {
        updateData(true);
    }
    std::string leer;
    m_k.CalcKombination(m_pSieb ? m_pSieb->m_s.grenzDurchgang : leer);
    if (isCreated()) {
        updateData(false);
    }
}

void CPP_Kornverteilung3::anwenden()
{
    if (!m_pSieb || !m_pVersuch) {
        CalcKombination();
        return;
    }
    // The change runs inside the sieve page's Auswerten, so that page shows its new results
    // itself.
    m_pSieb->Auswerten([this](Siebanalyse& s) { return m_k.Anwenden(s, *m_pVersuch, m_pSieb->Umfeld().kurvenText); });
    m_pSieb->UpdateFeinanteilText();
    // Only writes to the controls. Reading them first would bring back the old values, since they
    // do not show the change yet.
    zeige();
}

void CPP_Kornverteilung3::zeige()
{
    if (isCreated()) {
        updateData(false);
    }
}

void CPP_Kornverteilung3::OnButton1()
{
    if (!m_auswahl) {
        return;
    }
    if (isCreated()) {
        updateData(true);
    }
    const auto auswahl = m_auswahl(this, m_pVersuch ? m_pVersuch->GetAllgemeinWert(0, 1) : std::string());
    // A cancelled choice leaves the values and the sieve curve alone.
    if (!auswahl) {
        return;
    }
    m_k.Uebernehmen(*auswahl);
    anwenden();
}

void CPP_Kornverteilung3::OnButton2()
{
    if (isCreated()) {
        updateData(true);
    }
    m_k.Loeschen();
    anwenden();
}

void CPP_Kornverteilung3::StoreVersuchDaten()
{
    // Takes in what is still being typed, so that the stored values match the page.
    CalcKombination();
    if (m_pVersuch && m_pSieb) {
        m_k.Store(*m_pVersuch, m_pSieb->m_s.grenzDurchgang);
    }
}

void CPP_Kornverteilung3::OnEnterTab()
{
    CalcKombination();
}

void CPP_Kornverteilung3::OnLeaveTab()
{
    StoreVersuchDaten();
}

} // namespace pages::classification::ui
