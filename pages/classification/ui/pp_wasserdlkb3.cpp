/*
 * Draws the permeability chart from a text derived from the stored protocol, and lets the user set
 * its axes. The readings page therefore has to store before UpdateGrafik runs, and changed axes
 * must be in the protocol before it too. UpdateGrafik keeps the text for painting and also writes
 * it back into the protocol; Neuzeichnen then requests the repaint. The dialog works on its own
 * copy of the axes, which AdjustWasserdlkbGrafik stores only after OK.
 */
#include "pages/classification/ui/pp_wasserdlkb3.h"

#include "common/caption_table.h"
#include "common/text_helpers.h"
#include "pages/base/diagramm_dc.h"
#include "pages/classification/ui/pp_wasserdlkb2.h"
#include "platform/paint/painter_dc.h"
#include "platform/ui/controls.h"
#include "platform/ui/modal.h"
#include "renderer/wasserdlkb_seite.h"
#include "testobjects/virt_versuch.h"
#include "testobjects/wasserdlkb_diagramm.h"

#include <QPainter>

#include <array>

namespace pages::classification::ui {

namespace {

// Edits and labels are paired by position: OnAutomatischManuell enables entry i of both lists
// together, so their order must stay the same.
constexpr std::array<int, 4> kAchsenEdits{1007, 1008, 1009, 1010};
constexpr std::array<int, 4> kAchsenLabels{11145, 11146, 11147, 11148};

} // namespace

CPP_Wasserdlkb3::CPP_Wasserdlkb3(int variante, CPP_Wasserdlkb2* berechnung, const common::CCaptionTable* captions)
    : CVirtPropertyPage(kWasserdlkbGrafikVorlage), m_veraenderlich(variante >= 2), m_pBerechnung(berechnung),
      m_captions(captions)
{
}

void CPP_Wasserdlkb3::onInitDialog()
{
    // The hook captures this page and is called for each paint of the chart control, so it draws
    // the text that is current at that moment.
    if (auto* diagramm = control<platform::StaticControl>(kWasserdlkbDiagramm))
        diagramm->setPaintHook([this](QPainter& p, const QRect& r) { zeichne(p, r); });
    UpdateGrafik();
}

// Rebuilds the chart text from the protocol's data and stores it there as well. Without a protocol
// the previous text stays.
void CPP_Wasserdlkb3::UpdateGrafik()
{
    if (!m_pVersuch)
        return;
    m_strGrafik = WasserdlkbGrafikText(WasserdlkbGrafikAusDaten(m_pVersuch->GetDatenSpeziell(), m_veraenderlich));
    m_pVersuch->SetSpeziellFeld(renderer::kWasserdlkbGrafikFeld, m_strGrafik);
}

void CPP_Wasserdlkb3::Neuzeichnen()
{
    if (QWidget* diagramm = isCreated() ? item(kWasserdlkbDiagramm) : nullptr)
        diagramm->update();
}

void CPP_Wasserdlkb3::OnEnterTab()
{
    // The order matters: the readings page stores its controls, the chart text is built from what
    // was stored, and only then is the repaint requested. Swapping the first two would show the
    // chart of the previous readings.
    if (m_pBerechnung)
        m_pBerechnung->StoreVersuchDaten();
    UpdateGrafik();
    Neuzeichnen();
}

void CPP_Wasserdlkb3::StoreVersuchDaten()
{
    // The view stores the pages in tab order, so the readings page has just stored its rows:
    // a protocol saved or printed without a visit here still carries the chart of its readings.
    UpdateGrafik();
}

void CPP_Wasserdlkb3::OnButton1()
{
    // False means the dialog was cancelled and no axis was stored, so the chart needs no
    // rebuilding.
    if (!AdjustWasserdlkbGrafik(m_pVersuch, this))
        return;
    UpdateGrafik();
    Neuzeichnen();
}

void CPP_Wasserdlkb3::OnViewSize(int breite, int hoehe)
{
    if (!isCreated())
        return;
    SetzeSeitenRand(hoehe - 2, breite - 8);
    SetzeControlRand(kWasserdlkbDiagramm, hoehe - 110, breite - 14);
}

void CPP_Wasserdlkb3::zeichne(QPainter& painter, const QRect& rect)
{
    platform::PainterDC dc(painter);
    base::CDiagrammDC diagramm(dc, platform::Size{rect.width(), rect.height()});
    const platform::Size& f = diagramm.m_fenster;
    // Leaves margins of 2300 left, 900 right, 500 above and 1300 below, with y running negative
    // downwards. A window of 20000 by 12000 gives x from 2300 to 19100 and y from -500 to -10700.
    const platform::Rect plot{2300, -500, f.cx - 900, 1300 - f.cy};
    // Without the application's table the axes go without captions.
    static const common::CCaptionTable kOhneCaptions;
    testobjects::DrawWasserdlkbDiagramm(diagramm.m_dc, plot, m_strGrafik, m_captions ? m_captions : &kOhneCaptions,
                                        &diagramm.m_stift, &diagramm.m_stiftPunkt, &diagramm.m_schrift,
                                        &diagramm.m_schriftSenkrecht, true);
}

CWasserdlkbGrafikAnpassenDlg::CWasserdlkbGrafikAnpassenDlg(QWidget* parent) : platform::Dialog(IDD, parent)
{
    // Leaving any of the four edits normalises all of them, so one handler without an id is
    // enough.
    for (int id : kAchsenEdits)
        onNotify(id, platform::Notification::KillFocus, [this](const platform::NotifyInfo&) { OnKillFocusEdit(); });
    onCommand(kAutomatisch, [this] { OnAutomatischManuell(); });
    onCommand(kManuell, [this] { OnAutomatischManuell(); });
}

void CWasserdlkbGrafikAnpassenDlg::doDataExchange(platform::DataExchange& dx)
{
    // m_nModus is the position within the radio group: 0 for automatic, 1 for manual axes.
    dx.radio(kAutomatisch, m_nModus);
    dx.text(1007, m_achsen.xVon);
    dx.text(1008, m_achsen.xBis);
    dx.text(1009, m_achsen.yVon);
    dx.text(1010, m_achsen.yBis);
}

void CWasserdlkbGrafikAnpassenDlg::onInitDialog()
{
    // The axes set by the caller must reach the controls first, because OnAutomatischManuell
    // starts by reading the controls back and would otherwise replace them with empty texts.
    updateData(false);
    OnAutomatischManuell();
}

void CWasserdlkbGrafikAnpassenDlg::OnKillFocusEdit()
{
    updateData(true);
    // The check runs on a copy, so switching it to automatic does not touch m_achsen.manuell; only
    // the four range texts are taken back.
    WdAchsen normiert = m_achsen;
    normiert.manuell = false; // only the normalising of the check
    // Only the normalising of the ranges is wanted: with the automatic axes nothing is refused.
    (void)WdAchsenPruefen(normiert);
    m_achsen.xVon = normiert.xVon;
    m_achsen.xBis = normiert.xBis;
    m_achsen.yVon = normiert.yVon;
    m_achsen.yBis = normiert.yBis;
    updateData(false);
}

void CWasserdlkbGrafikAnpassenDlg::OnAutomatischManuell()
{
    // Fetches the radio button just clicked into m_nModus. The ranges stay in the disabled edits,
    // so switching back to manual brings them up again.
    updateData(true);
    const bool manuell = m_nModus == 1;
    for (std::size_t i = 0; i < kAchsenEdits.size(); ++i) {
        enableItem(kAchsenEdits[i], manuell);
        enableItem(kAchsenLabels[i], manuell);
    }
}

void CWasserdlkbGrafikAnpassenDlg::onOK()
{
    updateData(true);
    // The mode has to be set before the check, which depends on it: ranges are refused only with
    // manual axes.
    m_achsen.manuell = m_nModus == 1;
    const std::string fehler = WdAchsenPruefen(m_achsen);
    // Shows the ranges as the check left them, before any message, so the user sees the values it
    // refers to. On an error the dialog stays open for correction.
    updateData(false);
    if (!fehler.empty()) {
        platform::messageBox(this, fehler, "Fehler", platform::MB_ICONERROR);
        return;
    }
    endDialog(platform::IDOK);
}

// Runs the axis dialog on the stored settings and returns true only after OK. Without a protocol
// it starts from the defaults and stores nothing, yet still returns true on OK.
bool AdjustWasserdlkbGrafik(testobjects::CVirtVersuch* versuch, QWidget* parent)
{
    CWasserdlkbGrafikAnpassenDlg dlg(parent);
    const WdAchsen gespeichert = versuch ? LadeWdAchsen(versuch->GetDatenSpeziell()) : WdAchsen{};
    dlg.m_nModus = gespeichert.manuell ? 1 : 0;
    dlg.m_achsen = gespeichert;
    // Fills single gaps only: with a stored xVon of "5" and the rest empty, the dialog opens with
    // 5 to 80 and 1.0E-10 to 1.0E+0.
    auto vorgabe = [](std::string& wert, const char* leer) {
        if (wert.empty())
            wert = leer;
    };
    vorgabe(dlg.m_achsen.xVon, "0");
    vorgabe(dlg.m_achsen.xBis, "80");
    vorgabe(dlg.m_achsen.yVon, "1.0E-10");
    vorgabe(dlg.m_achsen.yBis, "1.0E+0");
    if (dlg.DoModal() != platform::IDOK)
        return false;
    if (versuch) {
        // Values 30 to 34 of field 2 hold the mode and the four ranges. The ranges are stored in
        // automatic mode too, so they can be offered again when the dialog next opens.
        versuch->SetSpeziellWert(2, 30, common::FormatInt(dlg.m_nModus));
        versuch->SetSpeziellWert(2, 31, dlg.m_achsen.xVon);
        versuch->SetSpeziellWert(2, 32, dlg.m_achsen.xBis);
        versuch->SetSpeziellWert(2, 33, dlg.m_achsen.yVon);
        versuch->SetSpeziellWert(2, 34, dlg.m_achsen.yBis);
    }
    return true;
}

} // namespace pages::classification::ui
