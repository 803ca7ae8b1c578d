/*
 * Shows the evaluated Proctor results as texts with limit colours and paints the chart from a '|'
 * separated chart text. That text is rebuilt from m_kurve on each paint and after the axis dialog,
 * and goes into the test object when there is one. In automatic mode the axis labels come from
 * m_auto, in manual mode from what the dialog wrote. The dialog works on the chart text and on
 * field 2 of the test object, so the page takes mode and axes back from there after OK.
 */
#include "pages/compaction/ui/pp_proctor2.h"

#include "common/caption_table.h"
#include "common/text_helpers.h"
#include "pages/base/diagramm_dc.h"
#include "platform/core/cp1252_literal.h"
#include "platform/paint/painter_dc.h"
#include "platform/ui/modal.h"
#include "renderer/proctor_seite.h"
#include "testobjects/proctor_diagramm.h"
#include "testobjects/virt_versuch.h"

#include <QPainter>

#include <array>

namespace pages::compaction::ui {

namespace {

// The position ties a control to its result: kWIds[1] = 30208 shows w[1], although 30204 is the
// lower number. kNaIds is walked with the same index and must keep the same length and order; so
// must kRhoIds and kNIds.
constexpr std::array<int, 7> kWIds{30203, 30208, 30209, 30204, 30205, 30206, 30207};
constexpr std::array<int, 4> kRhoIds{30303, 30305, 30304, 30306};
constexpr std::array<int, 4> kNIds{30403, 30405, 30404, 30406};
constexpr std::array<int, 7> kNaIds{30503, 30508, 30509, 30504, 30505, 30506, 30507};

constexpr int kModusAuto = 1018;
constexpr int kModusManuell = 1019;
constexpr std::array<int, 4> kAchsenEdits{1007, 1008, 1009, 1010};
constexpr std::array<int, 4> kAchsenLabels{11145, 11146, 11147, 11148};

std::string ersteMarke(const std::string& liste)
{
    return common::GetToken(liste, '@', 0);
}

std::string letzteMarke(const std::string& liste)
{
    return common::GetToken(liste, '@', common::CountTokens(liste, '@') - 1);
}

} // namespace

CPP_Proctor2::CPP_Proctor2(const common::CCaptionTable* captions)
    : CVirtPropertyPage(kProctorGrafik), m_captions(captions)
{
}

void CPP_Proctor2::onInitDialog()
{
    m_caption1.SubclassDlgItem(30101, *this);
    m_caption3.SubclassDlgItem(30301, *this);
    if (auto* diagramm = control<platform::StaticControl>(kProctorDiagramm))
        diagramm->setPaintHook([this](QPainter& p, const QRect& r) { zeichne(p, r); });
    updateData(false);
    CheckErgebnisFarben();
}

void CPP_Proctor2::doDataExchange(platform::DataExchange& dx)
{
    for (std::size_t i = 0; i < kWIds.size(); ++i) {
        dx.text(kWIds[i], m_ergebnisse.w[i]);
        dx.text(kNaIds[i], m_ergebnisse.na[i]);
    }
    for (std::size_t i = 0; i < kRhoIds.size(); ++i) {
        dx.text(kRhoIds[i], m_ergebnisse.rho[i]);
        dx.text(kNIds[i], m_ergebnisse.n[i]);
    }
}

void CPP_Proctor2::ZeigeErgebnisse()
{
    if (!isCreated())
        return;
    updateData(false);
    CheckErgebnisFarben();
}

void CPP_Proctor2::CheckErgebnisFarben()
{
    if (!isCreated())
        return;
    // The limits are tested on the members, not on the edit texts, so the order against updateData
    // does not matter for the values. The n values get no check.
    for (std::size_t i = 0; i < kWIds.size(); ++i) {
        CheckGrenzwerteRotOrange(kWIds[i], m_ergebnisse.w[i], 0.0, 0.5);
        CheckGrenzwerteRotOrange(kNaIds[i], m_ergebnisse.na[i], 0.0, 0.5);
    }
    for (std::size_t i = 0; i < kRhoIds.size(); ++i)
        CheckGrenzwerteRotOrange(kRhoIds[i], m_ergebnisse.rho[i], 1.0, 3.0);
}

// In automatic mode both label lists of m_auto replace those of m_kurve first; in manual mode
// m_kurve keeps the axes that OnButton1 put there. As zeichne calls this, a repaint also renews
// the stored field.
void CPP_Proctor2::UpdateGrafikText()
{
    if (m_bAutoAchsen) {
        m_kurve.achseW = m_auto.achseW;
        m_kurve.achseRho = m_auto.achseRho;
    }
    m_strGrafik = ProctorGrafikText(m_kurve);
    if (m_pVersuch)
        m_pVersuch->SetSpeziellFeld(renderer::kProctorGrafikFeld, m_strGrafik);
}

void CPP_Proctor2::zeichne(QPainter& painter, const QRect& rect)
{
    platform::PainterDC dc(painter);
    base::CDiagrammDC diagramm(dc, platform::Size{rect.width(), rect.height()});
    const platform::Size& f = diagramm.m_fenster;
    // Heights run downwards as negative numbers, hence the 1300 minus the height. A window of
    // 10000 by 8000 gives 1500, -500, 9500, -6700.
    const platform::Rect plot{1500, -500, f.cx - 500, 1300 - f.cy};
    UpdateGrafikText();
    // Without the application's table the axes go without captions.
    static const common::CCaptionTable kOhneCaptions;
    if (m_bHatDaten)
        testobjects::DrawProctorDiagramm(diagramm.m_dc, plot, m_strGrafik, m_captions ? m_captions : &kOhneCaptions,
                                         &diagramm.m_stift, 0, &diagramm.m_stiftPunkt, &diagramm.m_schrift,
                                         &diagramm.m_schriftSenkrecht, true);
}

void CPP_Proctor2::OnButton1()
{
    if (!AdjustProctorGrafik(m_strGrafik, m_pVersuch, this))
        return;
    if (!m_pVersuch || m_pVersuch->GetSpeziellWert(2, 26) != "1") {
        m_bAutoAchsen = true;
        m_kurve.achseW = m_auto.achseW;
        m_kurve.achseRho = m_auto.achseRho;
    } else {
        m_bAutoAchsen = false;
        // The dialog changed only the chart text. UpdateGrafikText builds that text anew from
        // m_kurve, so the manual axes must be copied there first or they would be lost.
        m_kurve.achseW = common::GetToken(m_strGrafik, '|', 0);
        m_kurve.achseRho = common::GetToken(m_strGrafik, '|', 1);
    }
    UpdateGrafikText();
    if (QWidget* diagramm = item(kProctorDiagramm))
        diagramm->update();
}

CProctorGrafikAnpassenDlg::CProctorGrafikAnpassenDlg(QWidget* parent) : platform::Dialog(IDD, parent)
{
    for (int id : kAchsenEdits)
        onNotify(id, platform::Notification::KillFocus, [this](const platform::NotifyInfo&) { OnKillFocusEdit(); });
    onCommand(kModusAuto, [this] { OnAutomatischManuell(); });
    onCommand(kModusManuell, [this] { OnAutomatischManuell(); });
}

void CProctorGrafikAnpassenDlg::doDataExchange(platform::DataExchange& dx)
{
    // The member is the position in the radio group that starts here: 0 is 1018, 1 is 1019.
    dx.radio(kModusAuto, m_nModus);
    dx.text(1007, m_strWVon);
    dx.text(1008, m_strWBis);
    dx.text(1009, m_strRhoVon);
    dx.text(1010, m_strRhoBis);
}

void CProctorGrafikAnpassenDlg::onInitDialog()
{
    if (!m_bModusAktiv)
        enableItem(kModusAuto, false);
    // The members must reach the controls before OnAutomatischManuell, which starts by reading the
    // controls back and would otherwise replace the preset mode and ranges.
    updateData(false);
    OnAutomatischManuell();
}

void CProctorGrafikAnpassenDlg::OnKillFocusEdit()
{
    updateData(true);
    for (std::string* t : {&m_strWVon, &m_strWBis, &m_strRhoVon, &m_strRhoBis})
        *t = common::NormalizeZahl(*t, 2);
    updateData(false);
}

void CProctorGrafikAnpassenDlg::OnAutomatischManuell()
{
    updateData(true);
    const bool manuell = m_nModus == 1;
    for (std::size_t i = 0; i < kAchsenEdits.size(); ++i) {
        enableItem(kAchsenEdits[i], manuell);
        enableItem(kAchsenLabels[i], manuell);
    }
}

int CProctorGrafikAnpassenDlg::PruefeAchsen(const std::string& wVon, const std::string& wBis, const std::string& rhoVon,
                                            const std::string& rhoBis)
{
    // Refuses a start below zero (with a small tolerance for rounding), an end above the maximum
    // and a span under 0.02, which also catches a reversed range. Water content 0.10 to 0.30
    // passes; 0.10 to 0.11 spans only 0.01 and gives 1. If both axes are wrong, the water content
    // is the one reported.
    const auto unzulaessig = [](const std::string& von, const std::string& bis, double hoechstens) {
        const double a = common::ParseDouble(von);
        const double b = common::ParseDouble(bis);
        return a < -0.00001 || b > hoechstens || b - a < 0.02;
    };
    if (unzulaessig(wVon, wBis, 1.0))
        return 1;
    if (unzulaessig(rhoVon, rhoBis, 10.0))
        return 2;
    return 0;
}

void CProctorGrafikAnpassenDlg::onOK()
{
    // Normalises the edit that may still have the focus, so that the check and the caller see the
    // same texts as the user. Only manual ranges are checked, and a refused one leaves the dialog
    // open.
    OnKillFocusEdit();
    updateData(true);
    if (m_nModus == 1) {
        const int fehler = PruefeAchsen(m_strWVon, m_strWBis, m_strRhoVon, m_strRhoBis);
        if (fehler) {
            platform::messageBox(this, fehler == 1 ? base::kXAchsenWerteUnzulaessig : base::kYAchsenWerteUnzulaessig,
                                 "Fehler", platform::MB_ICONERROR);
            return;
        }
    }
    endDialog(platform::IDOK);
}

bool AdjustProctorGrafik(std::string& grafik, testobjects::CVirtVersuch* versuch, QWidget* parent)
{
    CProctorGrafikAnpassenDlg dlg(parent);
    const std::string w = common::GetToken(grafik, '|', 0);
    const std::string rho = common::GetToken(grafik, '|', 1);
    dlg.m_strWVon = ersteMarke(w);
    dlg.m_strWBis = letzteMarke(w);
    dlg.m_strRhoVon = ersteMarke(rho);
    dlg.m_strRhoBis = letzteMarke(rho);
    if (versuch) {
        dlg.m_bModusAktiv = true;
        dlg.m_nModus = versuch->GetSpeziellWert(2, 26) == "1" ? 1 : 0;
        dlg.m_strWVon = versuch->GetSpeziellWert(2, 27);
        dlg.m_strWBis = versuch->GetSpeziellWert(2, 28);
        dlg.m_strRhoVon = versuch->GetSpeziellWert(2, 29);
        dlg.m_strRhoBis = versuch->GetSpeziellWert(2, 30);
    } else {
        dlg.m_bModusAktiv = false;
        dlg.m_nModus = 1;
    }
    if (dlg.DoModal() != platform::IDOK)
        return false;
    // Only the two axis tokens are replaced, the rest of the chart text stays. In automatic mode
    // the text is left alone, and OnButton1 takes the axes from m_auto.
    if (dlg.m_nModus == 1) {
        std::string achse;
        MakeProctorAchseW(achse, common::ParseDouble(dlg.m_strWVon), common::ParseDouble(dlg.m_strWBis));
        common::SetToken(grafik, '|', 0, achse);
        MakeProctorAchseRho(achse, common::ParseDouble(dlg.m_strRhoVon), common::ParseDouble(dlg.m_strRhoBis));
        common::SetToken(grafik, '|', 1, achse);
    }
    if (versuch) {
        versuch->SetSpeziellWert(2, 26, common::FormatInt(dlg.m_nModus));
        // The range is written in manual mode only, so a manual range stored earlier survives a
        // switch to automatic and is offered again next time.
        if (versuch->GetSpeziellWert(2, 26) == "1") {
            versuch->SetSpeziellWert(2, 27, dlg.m_strWVon);
            versuch->SetSpeziellWert(2, 28, dlg.m_strWBis);
            versuch->SetSpeziellWert(2, 29, dlg.m_strRhoVon);
            versuch->SetSpeziellWert(2, 30, dlg.m_strRhoBis);
        }
    }
    return true;
}

} // namespace pages::compaction::ui
