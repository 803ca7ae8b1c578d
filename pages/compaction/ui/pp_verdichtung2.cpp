/*
 * Calculates the degree of compaction per column from the entries here and the inputs that
 * eingang() takes from the page before. CalcVerdichtungsgrad is the centre: it saves the controls,
 * computes, shows the results and colours them. Callers that write into m_spalten directly, such
 * as a paste or the choice of a reference, call ZeigeSpalten before it, or the saving step would
 * overwrite their values. A derived page can replace eingang() and druckItem() and, with
 * m_einfach, do without heading, status cells, target styling and tooltip.
 */
#include "pages/compaction/ui/pp_verdichtung2.h"

#include "pages/base/ui/bezug_auswahl_dlg.h"
#include "pages/compaction/ui/pp_verdichtung1.h"
#include "platform/core/cp1252_literal.h"
#include "platform/ui/modal.h"
#include "renderer/verdichtung_seite.h"
#include "testobjects/virt_versuch.h"

namespace pages::compaction::ui {

namespace {

constexpr int kUeberschrift = 30101;
constexpr std::array<int, kVerdichtungSpalten> kBezugKnopf{1022, 1023, 1024, 1025, 1039};
// A COLORREF is laid out as 0x00BBGGRR, so 7F in this place is blue 127 with no green or red.
constexpr common::ui::COLORREF kDunkelblau = 0x007F0000;

// The first ids of the per-column cells.
enum Id : int {
    kWassergehalt = 40204,
    kTrockendichte = 40304,
    kKorndichte = 40404,
    kPorenanteil = 40504,
    kLuftporen = 40604,
    kWasserporen = 40704,
    kPorenzahl = 40804,
    kSaettigung = 40904,
    kProctorNr = 41104,
    kProctordichte = 41204,
    kWOpt = 41304,
    kUeberkorn = 41404,
    kWUeberkorn = 41504,
    kRhoUeberkorn = 41604,
    kRhoPrKorrigiert = 41704,
    kWOptKorrigiert = 41804,
    kVerdichtungsgrad = 41904,
    kSoll = 42004,
    kGroesser = 31903,
};

} // namespace

CPP_Verdichtung2::CPP_Verdichtung2() : CPP_Verdichtung2(kVerdichtungSeite2, false) {}

// Shared by both variants. The reference buttons are connected here in either case, each handler
// with its own copy of the column number.
CPP_Verdichtung2::CPP_Verdichtung2(int templateId, bool einfach) : CVirtPropertyPage(templateId), m_einfach(einfach)
{
    for (int k = 0; k < kVerdichtungSpalten; ++k)
        onCommand(kBezugKnopf[static_cast<std::size_t>(k)], [this, k] { OnBezugsproctor(k); });
}

CPP_Verdichtung2::~CPP_Verdichtung2() = default;

void CPP_Verdichtung2::onInitDialog()
{
    if (m_pVersuch)
        LadeVerdichtungsgrad(*m_pVersuch, m_spalten);
    const std::array<int, 5> symbole{30302, 30402, 31202, 31602, 31702};
    for (std::size_t i = 0; i < symbole.size(); ++i)
        m_symbole[i].SubclassDlgItem(symbole[i], *this);
    if (!m_einfach) {
        // m_status holds three rows of five cells one after another: pore content, air voids,
        // corrected Proctor density. The third column (k = 2) has the indexes 2, 7 and 12, and
        // doDataExchange relies on this order.
        for (int k = 0; k < kVerdichtungSpalten; ++k) {
            const auto i = static_cast<std::size_t>(k);
            m_status[i].SubclassDlgItem(kPorenanteil + k, *this);
            m_status[i].SetStatusArt(1);
            m_status[i + kVerdichtungSpalten].SubclassDlgItem(kLuftporen + k, *this);
            m_status[i + kVerdichtungSpalten].SetStatusArt(1);
            m_status[i + 2 * kVerdichtungSpalten].SubclassDlgItem(kRhoPrKorrigiert + k, *this);
            m_status[i + 2 * kVerdichtungSpalten].SetStatusArt(3);
            m_soll[i].SubclassDlgItem(kSoll + k, *this);
        }
    }
    // Only entry rows are watched. The water content and dry density come from the page before,
    // which triggers the calculation itself when they change.
    for (int erste : {kKorndichte, kProctorNr, kProctordichte, kWOpt, kUeberkorn, kWUeberkorn, kRhoUeberkorn, kSoll})
        for (int k = 0; k < kVerdichtungSpalten; ++k)
            onNotify(erste + k, platform::Notification::KillFocus,
                     [this](const platform::NotifyInfo&) { CalcVerdichtungsgrad(); });
    // The computed and taken-over rows take no typing: Tab goes from one entry row to the next.
    // The reference cells follow the reference kind (nurLesen).
    for (int erste : {kWassergehalt, kTrockendichte, kPorenanteil, kLuftporen, kWasserporen, kPorenzahl, kSaettigung,
                      kRhoPrKorrigiert, kWOptKorrigiert, kVerdichtungsgrad})
        for (int k = 0; k < kVerdichtungSpalten; ++k)
            SetReadOnly(erste + k, true);
    // Shows the loaded columns and sets the locks of the reference cells; the calculation after it
    // saves the controls and needs them filled.
    ZeigeSpalten();
    CalcVerdichtungsgrad();
    if (!m_einfach) {
        // The tooltip window has to exist before AddTipTool can add the target cells to it.
        m_tip.Create(this);
        for (int k = 0; k < kVerdichtungSpalten; ++k) {
            AddTipTool(kSoll + k, base::ui::kSollTip);
            m_groesser[static_cast<std::size_t>(k)].SubclassDlgItem(kGroesser + k, *this);
            m_groesser[static_cast<std::size_t>(k)].SetTextColor(kDunkelblau).SetFontBold(true);
        }
    }
    // Sets the heading for the first display as well, not just for later returns to the page.
    OnEnterTab();
}

void CPP_Verdichtung2::doDataExchange(platform::DataExchange& dx)
{
    for (int k = 0; k < kVerdichtungSpalten; ++k) {
        GradSpalte& s = m_spalten[static_cast<std::size_t>(k)];
        const std::pair<int, std::string*> zellen[] = {
            {kWassergehalt, &s.wassergehalt},
            {kTrockendichte, &s.trockendichte},
            {kKorndichte, &s.korndichte},
            {kWasserporen, &s.wasserporen},
            {kPorenzahl, &s.porenzahl},
            {kSaettigung, &s.saettigung},
            {kProctorNr, &s.proctorNr},
            {kProctordichte, &s.proctordichte},
            {kWOpt, &s.wOpt},
            {kUeberkorn, &s.ueberkorn},
            {kWUeberkorn, &s.wUeberkorn},
            {kRhoUeberkorn, &s.rhoUeberkorn},
            {kWOptKorrigiert, &s.wOptKorrigiert},
            {kVerdichtungsgrad, &s.verdichtungsgrad},
            {kSoll, &s.soll},
        };
        for (const auto& [id, text] : zellen)
            dx.text(id + k, *text);
        // The status cells colour themselves by their text.
        const std::pair<int, std::string*> status[] = {
            {kPorenanteil, &s.porenanteil}, {kLuftporen, &s.luftporen}, {kRhoPrKorrigiert, &s.rhoPrKorrigiert}};
        // Row i of column k is at k + 5 * i, as set up in onInitDialog: the air voids (i = 1) of
        // the fourth column (k = 3) are at index 8.
        for (std::size_t i = 0; i < 3; ++i) {
            const auto [id, text] = status[i];
            // Saving reads the cell text the ordinary way in both variants. Showing goes through
            // the status object so that its colour follows the text; with m_einfach those objects
            // are not attached to a control, so the plain exchange is used.
            if (dx.saving() || m_einfach)
                dx.text(id + k, *text);
            else
                m_status[static_cast<std::size_t>(k) + i * kVerdichtungSpalten].SetWindowText(*text);
        }
    }
}

// Builds the inputs afresh from the first page's columns on each call, so no copy can go stale.
// Without a partner they stay default-constructed.
std::array<GradEingang, kVerdichtungSpalten> CPP_Verdichtung2::eingang() const
{
    std::array<GradEingang, kVerdichtungSpalten> e;
    if (!m_pPartner)
        return e;
    for (std::size_t k = 0; k < e.size(); ++k)
        e[k] = VerdichtungGradEingang(m_pPartner->m_spalten[k]);
    return e;
}

int CPP_Verdichtung2::druckItem() const
{
    return renderer::kVDGrad;
}

void CPP_Verdichtung2::CalcVerdichtungsgrad()
{
    if (isCreated())
        updateData(true);
    // The qualification is needed: inside the class the member of the same name hides the free
    // function.
    pages::compaction::CalcVerdichtungsgrad(m_spalten, eingang());
    if (!isCreated())
        return;
    updateData(false);
    farben();
}

// Called after the results are shown, so that the checks apply to the new cell contents.
void CPP_Verdichtung2::farben()
{
    for (int k = 0; k < kVerdichtungSpalten; ++k) {
        CheckGrenzwerteRotOrange(kWassergehalt + k, std::nullopt, 0.0, 0.5);
        CheckGrenzwerteOrange(kTrockendichte + k, std::nullopt, 1.0, 3.0);
        CheckGrenzwerteRotOrange(kLuftporen + k, std::nullopt, 0.0, 0.5);
        // The corrected optimum water content is a water content: checked as one only.
        CheckGrenzwerteRotOrange(kWOptKorrigiert + k, std::nullopt, 0.0, 0.5);
    }
}

// Hands out the columns themselves, not a copy. Whoever changes them calls ZeigeSpalten next;
// another call of this method in between would save the old controls over the changes.
GradSpalten& CPP_Verdichtung2::AktuelleSpalten()
{
    if (isCreated())
        updateData(true);
    return m_spalten;
}

void CPP_Verdichtung2::ZeigeSpalten()
{
    if (!isCreated())
        return;
    updateData(false);
    // The reference kind may have changed with the columns, so the locks are set anew each time
    // they are shown.
    nurLesen();
}

// Locks the cells by the reference kind in art, separately for three groups: the Proctor values,
// the oversize grain values and the grain density. Each column follows its own kind.
void CPP_Verdichtung2::nurLesen()
{
    for (int k = 0; k < kVerdichtungSpalten; ++k) {
        const BezugNurLesen r = BezugsRegeln(m_spalten[static_cast<std::size_t>(k)].art);
        for (int id : {kProctorNr, kProctordichte, kWOpt})
            SetReadOnly(id + k, r.proctor);
        for (int id : {kUeberkorn, kWUeberkorn, kRhoUeberkorn})
            SetReadOnly(id + k, r.ueberkorn);
        SetReadOnly(kKorndichte + k, r.korndichte);
    }
}

// Fetches the heading again on entering, because the procedure may have been chosen on the first
// page in the meantime.
void CPP_Verdichtung2::OnEnterTab()
{
    if (!m_einfach && m_pPartner && isCreated())
        setItemText(kUeberschrift, m_pPartner->Ueberschrift());
}

void CPP_Verdichtung2::OnBezugsproctor(int spalte)
{
    base::ui::CBezugsproctorAuswahlDlg dlg(this);
    dlg.m_strFenstertitel = cp1252<"Bezugsproctor für die "> + std::to_string(spalte + 1) + ". Spalte";
    if (m_pVersuch) {
        dlg.m_strTitel = m_pVersuch->GetAllgemeinWert(0, 1);
        dlg.m_strProtNrPraefix = m_pVersuch->GetProtNrPrefix();
    }
    dlg.m_strDateiname = m_massnahmeDatei;
    if (dlg.DoModal() != platform::IDOK)
        return;
    std::string protNr, werte;
    int art = 0;
    dlg.GetBezug(protNr, art, werte);
    // Saves the entries of all columns before one of them is changed, since ZeigeSpalten rewrites
    // the whole page.
    if (isCreated())
        updateData(true);
    UebernimmBezug(m_spalten[static_cast<std::size_t>(spalte)], m_pVersuch ? m_pVersuch->GetProtNrPrefix() : "", protNr,
                   art, werte);
    // Shows the reference taken over and its locks first; the calculation then saves the controls
    // and finds the new values in them.
    ZeigeSpalten();
    CalcVerdichtungsgrad();
}

void CPP_Verdichtung2::StoreVersuchDaten()
{
    CalcVerdichtungsgrad();
    // druckItem() is virtual, so each variant stores its values under its own print item.
    if (m_pVersuch)
        SpeichereVerdichtungsgrad(*m_pVersuch, m_spalten, druckItem());
}

} // namespace pages::compaction::ui
