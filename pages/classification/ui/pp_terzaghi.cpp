/*
 * Computes the filter stability on one page and draws its curves on the other, the two joined by a
 * '|'-separated chart text. A calculation reads the controls into m_daten, fetches the chart
 * page's text, evaluates both together, hands the text back for repainting and refreshes the
 * controls. Because it starts by reading the controls, data set in code has to be shown with
 * updateData(false) before a calculation runs. The pages point to each other without ownership,
 * and each works alone when it has no partner.
 */
#include "pages/classification/ui/pp_terzaghi.h"

#include "common/caption_table.h"
#include "common/text_helpers.h"
#include "pages/base/diagramm_dc.h"
#include "pages/base/ui/test_seiten.h"
#include "pages/classification/kornverteilung_grafik.h"
#include "pages/classification/ui/pp_kornverteilung2.h"
#include "platform/paint/painter_dc.h"
#include "platform/ui/controls.h"
#include "testobjects/kornverteilung_diagramm.h"
#include "testobjects/virt_versuch.h"

#include <QPainter>

namespace pages::classification::ui {

namespace {

std::size_t z(int i)
{
    return static_cast<std::size_t>(i);
}

// Captions with inline tags: left-aligned ones and centred ones.
constexpr int kRichLinks[] = {40908, 41008, 41108, 41308, 41408};
// These captions become CMultiStaticC labels, those of the list above plain CMultiStatic ones.
constexpr int kRichMitte[] = {41509, 41511, 41809, 41811, 42109, 42111, 42409, 42411};

} // namespace

CPP_Terzaghi1::CPP_Terzaghi1(KornverteilAuswahl auswahl)
    : CVirtPropertyPage(kTerzaghiVorlage), m_auswahl(std::move(auswahl))
{
    // The lambda captures k by value, so each button keeps its own curve number after the loop has
    // ended.
    for (int k = 0; k < kTerzaghiKurven; ++k)
        onCommand(TerzaghiLadenId(k), [this, k] { OnKornverteilungLaden(k); });
    for (int k = 0; k < 2; ++k)
        onCommand(TerzaghiMarkerId(k), [this] { CalcFilterstabilitaet(); });
    // Every edit of the page (all read-only) recalculates when it is left.
    const auto rechnen = [this](const platform::NotifyInfo&) { CalcFilterstabilitaet(); };
    for (int zeile = 0; zeile < kTerzaghiZeilen; ++zeile)
        for (int k = 0; k < kTerzaghiKurven; ++k) {
            onNotify(TerzaghiSiebId(k, zeile), platform::Notification::KillFocus, rechnen);
            onNotify(TerzaghiDurchgangId(k, zeile), platform::Notification::KillFocus, rechnen);
        }
}

void CPP_Terzaghi1::onInitDialog()
{
    // The labels are held by pointer, so a growing vector never moves a label that is already
    // attached to its control.
    for (int id : kRichLinks) {
        m_labels.push_back(std::make_unique<common::ui::CMultiStatic>());
        m_labels.back()->SubclassDlgItem(id, *this);
    }
    for (int id : kRichMitte) {
        m_labels.push_back(std::make_unique<common::ui::CMultiStaticC>());
        m_labels.back()->SubclassDlgItem(id, *this);
    }
    // The stored data must be in m_daten and shown before the calculation below, which would
    // otherwise read the still empty controls over it.
    if (m_pVersuch)
        LadeTerzaghi(m_daten, m_pVersuch->GetDatenSpeziell());
    // A stored chart text replaces the default axes of the chart page. It has to be handed over
    // here, as the calculation takes m_strKurve as its input and would overwrite m_daten.diagramm
    // with the default.
    if (m_pGrafik && !m_daten.diagramm.empty())
        m_pGrafik->m_strKurve = m_daten.diagramm;
    updateData(false);
    CalcFilterstabilitaet();
}

void CPP_Terzaghi1::doDataExchange(platform::DataExchange& dx)
{
    for (int k = 0; k < kTerzaghiKurven; ++k) {
        TerzaghiKurve& c = m_daten.kurven[z(k)];
        dx.text(TerzaghiLabelId(k), c.label);
        for (int j = 0; j < kTerzaghiZeilen; ++j) {
            dx.text(TerzaghiSiebId(k, j), c.sieb[z(j)]);
            dx.text(TerzaghiDurchgangId(k, j), c.durchgang[z(j)]);
        }
        dx.text(TerzaghiWertId(k, 0), c.d15);
        dx.text(TerzaghiWertId(k, 1), c.d50);
        dx.text(TerzaghiWertId(k, 2), c.d85);
        // A and A' are results: they are only written to the page and never read back, so a saving
        // pass leaves c.a and c.aStrich alone.
        if (!dx.saving()) {
            setItemText(TerzaghiWertId(k, 3), c.a);
            setItemText(TerzaghiWertId(k, 4), c.aStrich);
        }
    }
    for (int k = 0; k < 2; ++k) {
        // The check box works on an int, so the flag goes through a local. When saving, dx.check
        // changes it and the next line stores it; when showing, the same value is written back.
        int an = m_daten.marker[z(k)] ? 1 : 0;
        dx.check(TerzaghiMarkerId(k), an);
        m_daten.marker[z(k)] = an != 0;
    }
    if (!dx.saving()) {
        // The value cells and results are derived, so they are shown only. An empty result clears
        // its cell instead of leaving a bare "Bedingung ".
        for (int b = 0; b < kTerzaghiBedingungen; ++b) {
            const auto werte = TerzaghiWerte(m_daten, b);
            setItemText(TerzaghiBedingungId(b, 0), werte[0]);
            setItemText(TerzaghiBedingungId(b, 1), werte[1]);
            const std::string& e = m_daten.ergebnis[z(b)];
            setItemText(TerzaghiBedingungId(b, 2), e.empty() ? std::string() : "Bedingung " + e);
        }
    }
}

void CPP_Terzaghi1::CalcFilterstabilitaet()
{
    if (isCreated())
        updateData(true);
    // The chart page may have changed axis or header since the last run, so its text is fetched
    // first; without this the older copy in m_daten would undo the user's adjustment.
    if (m_pGrafik)
        m_daten.diagramm = m_pGrafik->m_strKurve;
    // The qualified name is needed: inside the class the plain name finds the member, which takes
    // no argument.
    pages::classification::CalcFilterstabilitaet(m_daten);
    if (m_pGrafik) {
        m_pGrafik->m_strKurve = m_daten.diagramm;
        m_pGrafik->Neuzeichnen();
    }
    if (isCreated())
        updateData(false);
}

// Replaces one curve by the chosen protocol's points, d15, d50, d85 and label, then recalculates.
// A missing chooser, a curve number outside 0 to kTerzaghiKurven - 1 or a cancelled choice leaves
// the curve as it was.
void CPP_Terzaghi1::OnKornverteilungLaden(int kurve)
{
    // Keeps the current state of the controls, such as the markers, which the later
    // updateData(false) would otherwise reset to older values.
    if (isCreated())
        updateData(true);
    if (!m_auswahl || kurve < 0 || kurve >= kTerzaghiKurven)
        return;
    const auto wahl = m_auswahl(this, m_pVersuch ? m_pVersuch->GetAllgemeinWert(0, 1) : std::string());
    if (!wahl)
        return;
    TerzaghiKurve& c = m_daten.kurven[z(kurve)];
    for (int j = 0; j < kTerzaghiZeilen; ++j) {
        c.sieb[z(j)] = wahl->punkte.punkte[z(j)].first;
        c.durchgang[z(j)] = wahl->punkte.punkte[z(j)].second;
    }
    c.d15 = wahl->punkte.d15;
    c.d50 = wahl->punkte.d50;
    c.d85 = wahl->punkte.d85;
    c.label = wahl->label;
    // The new curve must reach the controls before the calculation, which reads them first and
    // would otherwise bring the old curve back.
    if (isCreated())
        updateData(false);
    CalcFilterstabilitaet();
}

void CPP_Terzaghi1::StoreVersuchDaten()
{
    CalcFilterstabilitaet();
    if (m_pVersuch)
        SpeichereTerzaghi(m_daten, *m_pVersuch);
}

void CPP_Terzaghi1::OnViewSize(int /*breite*/, int hoehe)
{
    if (isCreated())
        SetzeSeitenRand(hoehe - 2);
}

CPP_Terzaghi2::CPP_Terzaghi2(const common::CCaptionTable* captions)
    : CVirtPropertyPage(kSieblinie), m_captions(captions)
{
    // The axis texts come first; the eight bars after them open empty fields, so OnButton1 finds
    // field 8 for the header flag in place.
    m_strKurve = std::string(kTerzaghiXAchse) + "|" + kTerzaghiYAchse + "||||||||";
}

void CPP_Terzaghi2::onInitDialog()
{
    if (auto* diagramm = control<platform::StaticControl>(kTerzaghiDiagramm))
        diagramm->setPaintHook([this](QPainter& p, const QRect& r) { Zeichne(p, r); });
}

void CPP_Terzaghi2::Neuzeichnen()
{
    // update() only schedules a repaint; the drawing itself happens later in the paint hook, with
    // whatever m_strKurve then holds. Before the page is created there is nothing to repaint.
    if (QWidget* diagramm = isCreated() ? item(kTerzaghiDiagramm) : nullptr)
        diagramm->update();
}

void CPP_Terzaghi2::Zeichne(QPainter& painter, const QRect& rect)
{
    platform::PainterDC dc(painter);
    base::CDiagrammDC diagramm(dc, platform::Size{rect.width(), rect.height()});
    // Stands in when the page was given no caption table; being static, it is built once and
    // outlives each paint.
    static const common::CCaptionTable kOhneCaptions;
    testobjects::DrawKornverteilungDiagramm(
        diagramm.m_dc, diagramm.m_rechteck, m_strKurve, m_captions ? m_captions : &kOhneCaptions, &diagramm.m_stift,
        &diagramm.m_stiftPunkt, &diagramm.m_schrift, &diagramm.m_schriftSenkrecht, true);
    diagramm.m_dc->selectFont(diagramm.m_schrift);
    diagramm.m_dc->setTextAlign(platform::kTaBaseline | platform::kTaLeft);
    diagramm.m_dc->textOut(1000, -320, kTerzaghiTitel);
}

// Takes over axis range and header flag from the dialog. Only fields 0 and 8 of the chart text are
// replaced, so the curves in the others stay; the first page picks the new text up at its next
// calculation. Cancel changes nothing.
void CPP_Terzaghi2::OnButton1()
{
    const KornsumGrafik vorher = KornsumGrafikAusText(m_strKurve);
    CKornsumGrafikAnpassenDlg dlg(this);
    dlg.m_strVon = vorher.von;
    dlg.m_strBis = vorher.bis;
    dlg.m_bKopf = vorher.kopf ? 1 : 0;
    if (dlg.DoModal() != platform::IDOK)
        return;
    common::SetToken(m_strKurve, '|', 0, TerzaghiAchse(dlg.m_strVon, dlg.m_strBis));
    common::SetToken(m_strKurve, '|', 8, dlg.m_bKopf ? "1" : "0");
    Neuzeichnen();
}

void CPP_Terzaghi2::OnEnterTab()
{
    // Brings the chart up to date with the first page's controls. That already repaints when the
    // partners are linked both ways; the call below covers a page without a partner.
    if (m_pBerechnung)
        m_pBerechnung->CalcFilterstabilitaet();
    Neuzeichnen();
}

void CPP_Terzaghi2::OnViewSize(int breite, int hoehe)
{
    if (!isCreated())
        return;
    SetzeSeitenRand(hoehe - 2, breite - 8);
    SetzeControlRand(kTerzaghiDiagramm, hoehe - 110, breite - 14);
}

} // namespace pages::classification::ui
