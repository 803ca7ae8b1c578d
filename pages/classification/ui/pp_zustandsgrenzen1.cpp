/*
 * Masses, blow counts and correction values are evaluated here and handed on to the results page.
 * Each evaluation takes the same path: controls into m_daten, the free function
 * CalcZustandsgrenzen, m_daten back to the controls, a repaint request for three charts, then the
 * handover to m_pErgebnis. The charts are drawn from a text built out of m_daten at every paint,
 * so they need no state of their own. m_bGeladen keeps a second load from replacing entries
 * already held in m_daten.
 */
#include "pages/classification/ui/pp_zustandsgrenzen1.h"

#include "common/caption_table.h"
#include "pages/base/diagramm_dc.h"
#include "pages/classification/ui/pp_zustandsgrenzen2.h"
#include "platform/paint/painter_dc.h"
#include "testobjects/virt_versuch.h"
#include "testobjects/zustandsgrenzen_diagramm.h"

#include <QPainter>

namespace pages::classification::ui {

namespace {

constexpr int kMd = 40812;
constexpr int kMue = 40912;
constexpr int kWue = 41012;
// This value and the two below are results: they are shown but never read back from the controls.
constexpr int kUe = 31112;
constexpr int kWKorrigiert = 31212;
constexpr int kWMittel = 30612;

// The labels with subscripts.
constexpr std::array<int, 12> kBeschriftungIds{30111, 30112, 30141, 30142, 30143, 30144,
                                               30171, 30172, 30191, 30192, 30193, 30195};

// The column digits of a determination column in the control ids.
int spaltenZiffern(int c)
{
    // Numbering restarts in each group: the liquid-limit columns begin at 3, the natural water
    // content at 12, and the plastic limit at 3 again. The repeated digits do not clash because
    // the callers give the plastic limit another base number.
    if (c < kZgNatErste)
        return 3 + c;
    if (c < kZgAusrollErste)
        return 12 + c - kZgNatErste;
    return 3 + c - kZgAusrollErste;
}

} // namespace

// The dry mass (row 2) of column 0 is 40200 + 200 + 3 = 40403; for the first plastic-limit column
// the same row gives 41300 + 200 + 3 = 41503.
int CPP_Zustandsgrenzen1::MasseId(int c, int zeile)
{
    const int basis = c < kZgAusrollErste ? 40200 : 41300;
    return basis + 100 * zeile + spaltenZiffern(c);
}

int CPP_Zustandsgrenzen1::SchlagzahlId(int k)
{
    return 40603 + k;
}

int CPP_Zustandsgrenzen1::WassergehaltId(int c)
{
    return (c < kZgAusrollErste ? 30500 : 31600) + spaltenZiffern(c);
}

CPP_Zustandsgrenzen1::CPP_Zustandsgrenzen1(const common::CCaptionTable* captions)
    : CVirtPropertyPage(kZustandsgrenzenEingabe), m_captions(captions)
{
}

void CPP_Zustandsgrenzen1::ladeVersuch()
{
    // The flag is set even when there is no test, so data entered without one is not overwritten
    // by a later load.
    m_bGeladen = true;
    if (m_pVersuch)
        LadeZustandsgrenzen(*m_pVersuch, m_daten);
}

void CPP_Zustandsgrenzen1::onInitDialog()
{
    if (!m_bGeladen)
        ladeVersuch();
    // Index i pairs a label object with its control id. Both arrays hold 12 entries, so another id
    // also needs a larger member array in the header.
    for (std::size_t i = 0; i < kBeschriftungIds.size(); ++i)
        m_beschriftungen[i].SubclassDlgItem(kBeschriftungIds[i], *this);
    for (int c = 0; c < kZgSpalten; ++c) {
        auto& status = m_wStatus[static_cast<std::size_t>(c)];
        status.SubclassDlgItem(WassergehaltId(c), *this);
        status.SetStatusArt(2);
    }
    m_mittelStatus.SubclassDlgItem(kWMittel, *this);
    m_mittelStatus.SetStatusArt(2);
    m_ueStatus.SubclassDlgItem(kUe, *this);
    m_ueStatus.SetStatusArt(2);

    const auto rechne = [this](const platform::NotifyInfo&) { CalcZustandsgrenzen(); };
    for (int c = 0; c < kZgSpalten; ++c)
        for (int z : {kZgTara, kZgTaraFeucht, kZgTaraTrocken})
            onNotify(MasseId(c, z), platform::Notification::KillFocus, rechne);
    for (int k = 0; k < kZgFliessAnzahl; ++k)
        onNotify(SchlagzahlId(k), platform::Notification::KillFocus, rechne);
    for (int id : {kMd, kMue, kWue})
        onNotify(id, platform::Notification::KillFocus, rechne);

    for (int id : {kFliessgrenzeDiagramm, kAusrollgrenzeDiagramm, kKonsistenzDiagramm})
        if (auto* diagramm = control<platform::StaticControl>(id))
            diagramm->setPaintHook([this, id](QPainter& p, const QRect& r) { zeichne(id, p, r); });

    // CalcZustandsgrenzen reads the controls first, so they must show the loaded data before it is
    // called.
    updateData(false);
    CalcZustandsgrenzen();
}

void CPP_Zustandsgrenzen1::doDataExchange(platform::DataExchange& dx)
{
    ZustandsgrenzenDaten& d = m_daten;
    for (int c = 0; c < kZgSpalten; ++c)
        for (int z : {kZgTara, kZgTaraFeucht, kZgTaraTrocken})
            dx.text(MasseId(c, z), d.spalten[static_cast<std::size_t>(c)][static_cast<std::size_t>(z)]);
    for (int k = 0; k < kZgFliessAnzahl; ++k)
        dx.text(SchlagzahlId(k), d.schlagzahlen[static_cast<std::size_t>(k)]);
    dx.text(kMd, d.md);
    dx.text(kMue, d.mue);
    dx.text(kWue, d.wue);
    // Results travel only towards the screen; while saving, this block is skipped and m_daten
    // keeps its computed texts.
    if (!dx.saving()) {
        for (int c = 0; c < kZgSpalten; ++c)
            m_wStatus[static_cast<std::size_t>(c)].SetWindowText(d.spalten[static_cast<std::size_t>(c)][kZgW]);
        m_mittelStatus.SetWindowText(d.wMittel);
        m_ueStatus.SetWindowText(d.ue);
        setItemText(kWKorrigiert, d.wKorrigiert);
    }
}

void CPP_Zustandsgrenzen1::CalcZustandsgrenzen()
{
    // With a window the controls are the source. Without one the test's data is loaded on first
    // use, so storing a page that was never opened evaluates the test's own values rather than
    // empty ones.
    if (isCreated())
        updateData(true);
    else if (!m_bGeladen)
        ladeVersuch();
    // The qualified name is required: inside the class the plain name finds the member function,
    // which takes no argument.
    pages::classification::CalcZustandsgrenzen(m_daten);
    if (isCreated()) {
        updateData(false);
        // update() only schedules a repaint, which takes place later and then finds the finished
        // m_daten.
        for (int id : {kFliessgrenzeDiagramm, kAusrollgrenzeDiagramm, kKonsistenzDiagramm})
            if (QWidget* diagramm = item(id))
                diagramm->update();
    }
    uebergibErgebnisse();
}

void CPP_Zustandsgrenzen1::uebergibErgebnisse()
{
    if (!m_pErgebnis)
        return;
    // Both members must be set before ZeigeErgebnisse, which displays whatever they hold at that
    // moment.
    m_pErgebnis->m_ergebnisse = m_daten.ergebnisse;
    m_pErgebnis->m_strGrafik = ZustandsgrenzenGrafikText(m_daten);
    m_pErgebnis->ZeigeErgebnisse();
}

// One paint routine serves all three charts; any id other than the two tested below draws the flow
// curve. Heights count downwards as negative numbers: with a logical window of 10000 by 6000 the
// flow curve gets left 1200, top -800, right 9800 and bottom -5420.
void CPP_Zustandsgrenzen1::zeichne(int id, QPainter& painter, const QRect& rect)
{
    platform::PainterDC dc(painter);
    base::CDiagrammDC diagramm(dc, platform::Size{rect.width(), rect.height()});
    const platform::Size& f = diagramm.m_fenster;
    // The empty table stands in when the page was built without captions, so the drawing functions
    // still receive a valid pointer. Being static, it is built once and outlives each paint.
    static const common::CCaptionTable kOhneCaptions;
    const common::CCaptionTable* captions = m_captions ? m_captions : &kOhneCaptions;
    const std::string grafik = ZustandsgrenzenGrafikText(m_daten);
    auto* zeichnen = &testobjects::DrawFliessgrenzeDiagramm;
    platform::Rect r{1200, -800, f.cx - 200, 580 - f.cy};
    if (id == kAusrollgrenzeDiagramm) {
        zeichnen = &testobjects::DrawAusrollgrenzeDiagramm;
        r.left = 200;
    } else if (id == kKonsistenzDiagramm) {
        zeichnen = &testobjects::DrawKonsistenzDiagramm;
        r = platform::Rect{200, -400, f.cx - 200, 580 - f.cy};
    }
    zeichnen(diagramm.m_dc, r, grafik, captions, &diagramm.m_stift, &diagramm.m_stiftPunkt, &diagramm.m_schrift,
             &diagramm.m_schriftSenkrecht, true);
}

void CPP_Zustandsgrenzen1::StoreVersuchDaten()
{
    // Evaluating first also takes in a cell that still has the focus and whose leaving has not yet
    // triggered a calculation.
    CalcZustandsgrenzen();
    if (m_pVersuch)
        SpeichereZustandsgrenzen(m_daten, *m_pVersuch);
}

void CPP_Zustandsgrenzen1::CopyZwischenablage()
{
    if (isCreated())
        updateData(true);
    std::vector<std::string> zeilen = ZustandsgrenzenZwischenablage(m_daten);
    // A file not written was told to the user by the base; the page has nothing more to do.
    (void)WriteZwischenablage(zeilen);
}

void CPP_Zustandsgrenzen1::PasteZwischenablage()
{
    std::vector<std::string> zeilen;
    if (ReadZwischenablage(11, zeilen) != 1)
        return;
    // Entries are read before the paste so that whatever the pasted lines leave alone keeps its
    // typed value. The result is then shown before CalcZustandsgrenzen, which starts from the
    // controls.
    if (isCreated())
        updateData(true);
    ZustandsgrenzenAusZwischenablage(zeilen, m_daten);
    if (isCreated())
        updateData(false);
    CalcZustandsgrenzen();
}

} // namespace pages::classification::ui
