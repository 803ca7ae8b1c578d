/*
 * Evaluates a soil replacement case on one page and draws its nomogram on another. The evaluation
 * page owns the data: CalcBodenaustausch reads the edits, computes, shows the results and passes
 * the chart text to the graph page. The graph page computes nothing and draws the last text it was
 * given. The link is a plain pointer that may be null; otherwise the graph page has to outlive the
 * calls of the evaluation page.
 */
#include "pages/compaction/ui/pp_bodenaustausch.h"

#include "pages/base/diagramm_dc.h"
#include "pages/base/ui/bezug_auswahl_dlg.h"
#include "platform/paint/painter_dc.h"
#include "platform/ui/controls.h"
#include "testobjects/bodenaustausch_diagramm.h"
#include "testobjects/virt_versuch.h"

#include <QPainter>

namespace pages::compaction::ui {

// --- graph page

CPP_Bodenaustauschdicke2::CPP_Bodenaustauschdicke2() : CVirtPropertyPage(kBodenaustauschGrafikSeite) {}

void CPP_Bodenaustauschdicke2::onInitDialog()
{
    CVirtPropertyPage::onInitDialog();
    if (auto* diagramm = control<platform::StaticControl>(kBodenaustauschDiagramm)) {
        // The text is read from m_grafik at each paint, so SetGrafik works whether or not this
        // page's window exists yet.
        diagramm->setPaintHook([this](QPainter& p, const QRect& r) { zeichne(p, r); });
    }
    m_tip.Create(this);
}

void CPP_Bodenaustauschdicke2::SetGrafik(const std::string& text)
{
    m_grafik = text;
}

void CPP_Bodenaustauschdicke2::zeichne(QPainter& painter, const QRect& rect)
{
    platform::PainterDC dc(painter);
    base::CDiagrammDC diagramm(dc, platform::Size{rect.width(), rect.height()});
    const platform::Size& f = diagramm.m_fenster;
    const platform::Rect flaeche{1500, -300, f.cx - 500, 1100 - f.cy};
    // The pens and fonts are passed by address and belong to the local diagramm, which has to live
    // until the drawing call returns.
    testobjects::DrawBodenaustauschDiagramm(diagramm.m_dc, flaeche, m_grafik, nullptr, &diagramm.m_stift,
                                            &diagramm.m_stiftPunkt, &diagramm.m_schrift, &diagramm.m_schriftSenkrecht,
                                            true);
}

// --- evaluation page

CPP_Bodenaustauschdicke1::CPP_Bodenaustauschdicke1(CPP_Bodenaustauschdicke2* grafik)
    : CVirtPropertyPage(kBodenaustauschSeite), m_pGrafik(grafik)
{
}

void CPP_Bodenaustauschdicke1::onInitDialog()
{
    if (m_pVersuch) {
        LadeBodenaustausch(*m_pVersuch, m_daten);
    }
    // The reference edit is not in this list: leaving it starts no evaluation, and its text is
    // read with the next one.
    for (int id : {kEv1, kEv2, kSollEv2, kDicke}) {
        onNotify(id, platform::Notification::KillFocus, [this](const platform::NotifyInfo&) { CalcBodenaustausch(); });
    }
    // The ratio is computed: Tab goes from Ev2 on to the required Ev2.
    SetReadOnly(kVerhaeltnis, true);
    m_tip.Create(this);
    // The loaded values go to the edits first, because CalcBodenaustausch reads the edits before
    // it computes.
    updateData(false);
    CalcBodenaustausch();
}

void CPP_Bodenaustauschdicke1::doDataExchange(platform::DataExchange& dx)
{
    dx.text(kReferenz, m_daten.referenz);
    dx.text(kEv1, m_daten.ev1);
    dx.text(kEv2, m_daten.ev2);
    dx.text(kSollEv2, m_daten.sollEv2);
    dx.text(kDicke, m_daten.dicke);
    // The ratio, the copies of the inputs in the three statements and the results are only
    // written. They are never read back, so m_daten stays the source for them.
    if (!dx.saving()) {
        setItemText(kVerhaeltnis, m_daten.verhaeltnis);
        for (int id : {kAussage1Unterlage, kAussage2Unterlage}) {
            setItemText(id, m_daten.ev2);
        }
        for (int id : {kAussage1Soll, kAussage3Soll}) {
            setItemText(id, m_daten.sollEv2);
        }
        for (int id : {kAussage2Dicke, kAussage3Dicke}) {
            setItemText(id, m_daten.dicke);
        }
        setItemText(kAussage1Ergebnis, m_daten.dickeNoetig);
        setItemText(kAussage2Ergebnis, m_daten.ev2Erwartet);
        setItemText(kAussage3Ergebnis, m_daten.ev2Unterlage);
    }
}

// Works before the window exists too: the two exchanges are skipped, and m_daten is evaluated as
// loaded or set.
void CPP_Bodenaustauschdicke1::CalcBodenaustausch()
{
    if (isCreated()) {
        updateData(true);
    }
    BerechneBodenaustausch(m_daten);
    if (isCreated()) {
        updateData(false);
    }
    // The chart text is passed on even when this page has no window, so the graph page doesn't
    // depend on this one having been opened.
    if (m_pGrafik) {
        m_pGrafik->SetGrafik(m_daten.grafik);
    }
}

void CPP_Bodenaustauschdicke1::OnButton1()
{
    base::ui::CBezugsPlattendruckDlg dlg(this);
    dlg.m_strFenstertitel = "Bezugsplattendruckversuch";
    dlg.m_strTitel = m_pVersuch ? m_pVersuch->GetAllgemeinWert(0, 1) : std::string();
    dlg.m_strDateiname = m_massnahmeDatei;
    if (dlg.DoModal() != platform::IDOK) {
        return;
    }
    std::string nummer;
    std::string werte;
    dlg.GetBezug(nummer, werte);
    if (isCreated()) {
        // The edits are read before the reference values are taken over, which keeps a required
        // Ev2 or a thickness typed just before.
        updateData(true);
    }
    UebernimmBezugsplattendruck(m_daten, nummer, werte);
    if (isCreated()) {
        // Without this step CalcBodenaustausch would read the old edit texts back over the
        // reference values just taken.
        updateData(false);
    }
    CalcBodenaustausch();
}

void CPP_Bodenaustauschdicke1::StoreVersuchDaten()
{
    // Picks up an edit that still has the focus and brings the results up to date before they are
    // written to the test object.
    CalcBodenaustausch();
    if (m_pVersuch) {
        SpeichereBodenaustausch(m_daten, *m_pVersuch);
    }
}

} // namespace pages::compaction::ui
