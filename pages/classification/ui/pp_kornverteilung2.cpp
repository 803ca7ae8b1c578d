/*
 * Shows the grading curve as a chart and lets the user adjust it. The curve is one text,
 * m_strKurve, split by "|"; it is painted from a hook in the diagram control, so a change to it
 * becomes visible only after Neuzeichnen. Entering the tab makes the sieve page store its data
 * before the chart is drawn again. The axis dialog works on copies of the bounds and the head
 * flag, and the curve text is touched only after OK. The band dialog acts on the sieve page, which
 * may be absent.
 */
#include "pages/classification/ui/pp_kornverteilung2.h"

#include "common/caption_table.h"
#include "pages/base/diagramm_dc.h"
#include "pages/classification/kornverteilung_auswertung.h"
#include "pages/classification/kornverteilung_baender.h"
#include "pages/classification/ui/kornverteilung_grenzwerte_dlg.h"
#include "pages/classification/ui/pp_kornverteilung1.h"
#include "platform/paint/painter_dc.h"
#include "platform/ui/controls.h"
#include "platform/ui/modal.h"
#include "testobjects/kornverteilung_diagramm.h"
#include "testobjects/virt_versuch.h"

#include <QPainter>

namespace pages::classification::ui {

CPP_Kornverteilung2::CPP_Kornverteilung2(CPP_Kornverteilung1* sieb, const common::CCaptionTable* captions)
    : CVirtPropertyPage(kSieblinie), m_pSieb(sieb), m_captions(captions)
{
    // Starting text with both axes and no curve, so that the chart can be painted before anything
    // was evaluated.
    m_strKurve = std::string(kStandardXAchse) + "|" + kYAchse + "||";
}

void CPP_Kornverteilung2::onInitDialog()
{
    if (auto* diagramm = control<platform::StaticControl>(kDiagramm)) {
        diagramm->setPaintHook([this](QPainter& p, const QRect& r) { Zeichne(p, r); });
    }
}

void CPP_Kornverteilung2::Neuzeichnen()
{
    // update() only schedules a paint, so several calls in a row cost one drawing. Before the page
    // is created there is no control to ask for.
    if (QWidget* diagramm = isCreated() ? item(kDiagramm) : nullptr) {
        diagramm->update();
    }
}

void CPP_Kornverteilung2::Zeichne(QPainter& painter, const QRect& rect)
{
    platform::PainterDC dc(painter);
    base::CDiagrammDC diagramm(dc, platform::Size{rect.width(), rect.height()});
    // Without the application's table the axes go without captions.
    static const common::CCaptionTable kOhneCaptions;
    testobjects::DrawKornverteilungDiagramm(
        diagramm.m_dc, diagramm.m_rechteck, m_strKurve, m_captions ? m_captions : &kOhneCaptions, &diagramm.m_stift,
        &diagramm.m_stiftPunkt, &diagramm.m_schrift, &diagramm.m_schriftSenkrecht, true);
    // The band's text is not part of the curve text. It is read from the sieve page at each paint,
    // so a new band needs no more than a repaint.
    if (m_pSieb) {
        diagramm.m_dc->selectFont(diagramm.m_schrift);
        diagramm.m_dc->setTextAlign(platform::kTaBaseline | platform::kTaLeft);
        diagramm.m_dc->textOut(1000, -320, m_pSieb->m_s.sieblinienbereich);
    }
}

void CPP_Kornverteilung2::OnButton1()
{
    if (AdjustKornsumGrafik(m_strKurve, this)) {
        Neuzeichnen();
    }
}

void CPP_Kornverteilung2::OnButton2()
{
    if (!m_pSieb || !m_pVersuch) {
        return;
    }
    // Read before the dialog opens, because clicked rows take effect at once and the stored band
    // could no longer be fetched afterwards.
    const std::string gespeichert = BandAusGespeichert(m_pVersuch->GetSpeziellWert(2, 12));
    CKVKornsummenGrenzwerteDlg dlg(this, m_pSieb);
    dlg.m_strKopf = m_pVersuch->GetAllgemeinWert(0, 1);
    dlg.m_strErgebnis = gespeichert;
    // Every row clicked was applied at once; Cancel brings back the band stored before.
    if (dlg.DoModal() != platform::IDOK) {
        dlg.m_strErgebnis = gespeichert;
    }
    // Runs after OK and after Cancel alike: once with the chosen band, once with the one read
    // above.
    dlg.AuswahlUebernehmen();
}

void CPP_Kornverteilung2::OnEnterTab()
{
    if (m_pSieb) {
        m_pSieb->StoreVersuchDaten();
    }
    Neuzeichnen();
}

void CPP_Kornverteilung2::OnViewSize(int breite, int hoehe)
{
    if (!isCreated()) {
        return;
    }
    // A view 800 wide and 600 high gives 598 and 792 for the page, 490 and 786 for the chart,
    // which leaves room below the chart.
    SetzeSeitenRand(hoehe - 2, breite - 8);
    SetzeControlRand(kDiagramm, hoehe - 110, breite - 14);
}

CKornsumGrafikAnpassenDlg::CKornsumGrafikAnpassenDlg(QWidget* parent) : platform::Dialog(IDD, parent)
{
    onCommand(kStandard, [this] { OnStandardwerte(); });
    onCommand(kKopf, [this] { OnKopf(); });
    for (int id : {kVon, kBis}) {
        onNotify(id, platform::Notification::KillFocus, [this](const platform::NotifyInfo&) { OnGrenzeVerlassen(); });
    }
}

void CKornsumGrafikAnpassenDlg::doDataExchange(platform::DataExchange& dx)
{
    dx.text(kVon, m_strVon);
    dx.text(kBis, m_strBis);
    dx.check(kKopf, m_bKopf);
}

void CKornsumGrafikAnpassenDlg::onInitDialog()
{
    updateData(false);
    kopfSperre();
}

void CKornsumGrafikAnpassenDlg::kopfSperre()
{
    // While the head is on, the bounds cannot be typed. m_bKopf must be current here, so OnKopf
    // reads the controls first.
    for (int id : {kVon, kBis}) {
        if (auto* edit = control<platform::EditControl>(id)) {
            edit->setReadOnly(m_bKopf != 0);
        }
    }
}

void CKornsumGrafikAnpassenDlg::OnStandardwerte()
{
    // Fetches the head flag too; otherwise the updateData(false) below would put an older state
    // back into the check box.
    updateData(true);
    m_strVon = kStandardVon;
    m_strBis = kStandardBis;
    updateData(false);
}

void CKornsumGrafikAnpassenDlg::OnGrenzeVerlassen()
{
    updateData(true);
    m_strVon = BereinigeGrenze(m_strVon);
    m_strBis = BereinigeGrenze(m_strBis);
    updateData(false);
}

void CKornsumGrafikAnpassenDlg::OnKopf()
{
    updateData(true);
    const KornsumGrafik werte{m_strVon, m_strBis, m_bKopf != 0};
    // The head may need the standard bounds. Yes sets them; No and Cancel both untick the head and
    // leave the bounds as typed.
    if (KopfBrauchtStandard(werte)) {
        if (platform::messageBox(this, KopfFrage(), "Diagrammkopf",
                                 platform::MB_YESNOCANCEL | platform::MB_ICONEXCLAMATION) != platform::IDYES) {
            m_bKopf = 0;
            updateData(false);
            return;
        }
        m_strVon = kStandardVon;
        m_strBis = kStandardBis;
    }
    kopfSperre();
    updateData(false);
}

void CKornsumGrafikAnpassenDlg::onOK()
{
    updateData(true);
    KornsumGrafik werte{m_strVon, m_strBis, m_bKopf != 0};
    // An error text keeps the dialog open with the input unchanged.
    const std::string fehler = PruefeGrenzen(werte);
    if (!fehler.empty()) {
        // The framework's message box: the program's name as caption.
        platform::messageBox(fehler, platform::MB_OK | platform::MB_ICONEXCLAMATION);
        return;
    }
    // The lower bound is taken back from the checked values, so the caller gets it as the check
    // left it.
    m_strVon = werte.von;
    endDialog(platform::IDOK);
}

bool AdjustKornsumGrafik(std::string& kurvenText, QWidget* parent)
{
    const KornsumGrafik vorher = KornsumGrafikAusText(kurvenText);
    CKornsumGrafikAnpassenDlg dlg(parent);
    dlg.m_strVon = vorher.von;
    dlg.m_strBis = vorher.bis;
    dlg.m_bKopf = vorher.kopf ? 1 : 0;
    // On Cancel the curve text stays as it was, and false spares the caller a repaint.
    if (dlg.DoModal() != platform::IDOK) {
        return false;
    }
    return KornsumGrafikAnwenden(kurvenText, KornsumGrafik{dlg.m_strVon, dlg.m_strBis, dlg.m_bKopf != 0});
}

} // namespace pages::classification::ui
