/*
 * Draws the compared curves straight from the table page's m_daten and lets the user change their
 * axes or the grading band. Both edits write into the table page's data or the test object and
 * then ask for a repaint, so the next Zeichne picks them up. Entering the tab first makes the
 * table page take over its typed texts and store them. The table pointer may be null, in which
 * case drawing and both buttons do nothing.
 */
#include "pages/classification/ui/pp_grafmisch2.h"

#include "common/caption_table.h"
#include "pages/base/diagramm_dc.h"
#include "pages/classification/kornverteilung_baender.h"
#include "pages/classification/ui/pp_grafmisch1.h"
#include "pages/classification/ui/pp_kornverteilung2.h"
#include "pages/compaction/ui/pp_proctor2.h"
#include "platform/paint/painter_dc.h"
#include "platform/ui/controls.h"
#include "platform/ui/modal.h"
#include "testobjects/grafmisch_diagramm.h"
#include "testobjects/virt_versuch.h"

#include <QPainter>

namespace pages::classification::ui {

CPP_Grafmisch2::CPP_Grafmisch2(CPP_Grafmisch1* tabelle, const common::CCaptionTable* captions, bool proctor)
    : CVirtPropertyPage(kSieblinie), m_pTabelle(tabelle), m_captions(captions), m_bProctor(proctor)
{
}

void CPP_Grafmisch2::onInitDialog()
{
    if (auto* diagramm = control<platform::StaticControl>(kDiagramm)) {
        diagramm->setPaintHook([this](QPainter& p, const QRect& r) { Zeichne(p, r); });
    }
}

void CPP_Grafmisch2::Neuzeichnen()
{
    // Before the page is created there is no control to repaint. Nothing is lost by returning,
    // because Zeichne reads the current data when it is first called.
    if (QWidget* diagramm = isCreated() ? item(kDiagramm) : nullptr) {
        diagramm->update();
    }
}

void CPP_Grafmisch2::Zeichne(QPainter& painter, const QRect& rect)
{
    platform::PainterDC dc(painter);
    base::CDiagrammDC diagramm(dc, platform::Size{rect.width(), rect.height()});
    if (!m_pTabelle) {
        return;
    }
    // Stands in when no captions were given, so that the drawing function receives a valid table
    // pointer either way.
    static const common::CCaptionTable kOhneCaptions;
    const Grafmisch& d = m_pTabelle->m_daten;
    testobjects::DrawGrafmischDiagramm(
        diagramm.m_dc, diagramm.m_rechteck, d.grafik, d.farben, m_bProctor, m_captions ? m_captions : &kOhneCaptions,
        &diagramm.m_stift, &diagramm.m_stiftPunkt, &diagramm.m_schrift, &diagramm.m_schriftSenkrecht, true, false);
}

bool CPP_Grafmisch2::KnopfBedient(int knopf) const
{
    // This is the same condition under which OnButton1 goes ahead: column 0 must already carry a
    // chart text.
    if (knopf == 1)
        return m_pTabelle && !m_pTabelle->m_daten.grafik[0].empty();
    return knopf == 2 && !m_bProctor;
}

void CPP_Grafmisch2::OnButton1()
{
    if (!m_pTabelle) {
        return;
    }
    // The axes live in column 0's chart text; before any protocol is chosen there are none.
    std::string& text = m_pTabelle->m_daten.grafik[0];
    if (text.empty()) {
        return;
    }
    // The text is a reference into the table page's data, so an accepted change is already in the
    // working copy and only the repaint remains.
    const bool geaendert =
        m_bProctor ? compaction::ui::AdjustProctorGrafik(text, nullptr, this) : AdjustKornsumGrafik(text, this);
    if (geaendert) {
        Neuzeichnen();
    }
}

void CPP_Grafmisch2::OnButton2()
{
    if (m_bProctor || !m_pTabelle || !m_pVersuch) {
        return;
    }
    // Read before the dialog opens, because AuswahlUebernehmen overwrites this stored item while
    // bands are being tried out.
    const std::string vorher = BandAusGespeichert(m_pVersuch->GetSpeziellWert(2, kGmBand));
    CGKKornsummenGrenzwerteDlg dlg(this, this, m_bandDatei);
    dlg.m_strKopf = m_pVersuch->GetAllgemeinWert(0, 1);
    dlg.m_strErgebnis = vorher;
    // Every row clicked was shown at once; Cancel brings back the band in force before.
    if (dlg.DoModal() != platform::IDOK) {
        dlg.m_strErgebnis = vorher;
    }
    // Runs after OK and Cancel alike: it applies the chosen row in the first case and the earlier
    // band in the second.
    dlg.AuswahlUebernehmen();
}

void CPP_Grafmisch2::OnEnterTab()
{
    if (m_pTabelle) {
        m_pTabelle->StoreVersuchDaten();
    }
    Neuzeichnen();
}

void CPP_Grafmisch2::OnViewSize(int breite, int hoehe)
{
    if (!isCreated()) {
        return;
    }
    // The chart keeps a fixed distance from the page edges. With a height of 600 and a width of
    // 800 the page gets 598 and 792, the chart 490 and 786.
    SetzeSeitenRand(hoehe - 2, breite - 8);
    SetzeControlRand(kDiagramm, hoehe - 110, breite - 14);
}

CGKKornsummenGrenzwerteDlg::CGKKornsummenGrenzwerteDlg(QWidget* parent, CPP_Grafmisch2* grafik,
                                                       std::filesystem::path datei)
    : CKornsummenGrenzwerteDlg(parent, std::move(datei)), m_pGrafik(grafik)
{
}

void CGKKornsummenGrenzwerteDlg::AuswahlUebernehmen()
{
    CPP_Grafmisch1* tabelle = m_pGrafik ? m_pGrafik->Tabelle() : nullptr;
    if (!tabelle) {
        return;
    }
    const std::string& zeile = m_strErgebnis;
    // Curves, shown name and stored form come from the same row, so they cannot drift apart. The
    // stored form is what OnButton2 turns back into a row with BandAusGespeichert.
    tabelle->SetSieblinienbereich(BuildGrenzkurven(zeile), BandAnzeige(zeile));
    if (m_pGrafik->m_pVersuch) {
        m_pGrafik->m_pVersuch->SetSpeziellWert(2, kGmBand, BandGespeichert(zeile));
    }
    m_pGrafik->Neuzeichnen();
}

} // namespace pages::classification::ui
