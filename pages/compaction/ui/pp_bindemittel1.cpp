/*
 * Evaluates the binder quantity for a layer and draws the matching chart. The page keeps its state
 * in m_daten: the edits are read into it, BerechneBindemittel works on it, and the texts and the
 * chart are shown from it. Leaving an input, choosing a reference test or a binder, and storing
 * all end in CalcBindemittelzugabe. Because that method starts by reading the edits, a value set
 * in m_daten by code has to be shown before it is called.
 */
#include "pages/compaction/ui/pp_bindemittel1.h"

#include "common/master_data_file.h"
#include "common/pfade.h"
#include "common/system_helpers.h"
#include "common/text_helpers.h"
#include "pages/base/diagramm_dc.h"
#include "pages/base/ui/bezug_auswahl_dlg.h"
#include "platform/core/cp1252_literal.h"
#include "platform/core/files.h"
#include "platform/paint/painter_dc.h"
#include "platform/ui/controls.h"
#include "platform/ui/modal.h"
#include "testobjects/bindemittel_diagramm.h"
#include "testobjects/virt_versuch.h"

#include <QPainter>

namespace pages::compaction::ui {

namespace {

// The inputs whose leaving evaluates: density, wopt, grain density, wnat, temperature, water.
constexpr int kEingaben[] = {kBmProctordichte, kBmWopt, kBmKorndichte, kBmWnat, kBmTemperatur, kBmWasser};

} // namespace

// --- binder choice

CBindemittelAuswahlDlg::CBindemittelAuswahlDlg(QWidget* parent) : platform::Dialog(kBindemittelAuswahl, parent)
{
    onCommand(kEintragen, [this] { OnEintragen(); });
    onCommand(kAbbrechen, [this] { onCancel(); });
}

// Builds the choice from the built-in rows first and the rows of the file after them. m_zeilen
// keeps the full text of each row, while the list shows only items 1 and 3.
void CBindemittelAuswahlDlg::onInitDialog()
{
    platform::Dialog::onInitDialog();
    enableWithChoice(kListe, {kEintragen});
    setItemText(kKopf, m_strKopf);
    const auto& standard = BindemittelStandardZeilen();
    // The built-in rows are copied, so the file rows can be appended without changing the shared
    // list.
    m_zeilen.assign(standard.begin(), standard.end());
    // A path set by the caller is used as it is; only the default name goes through the master
    // data lookup.
    const std::filesystem::path pfad =
        m_strDateipfad.empty() ? common::findMasterDataFile(common::g_pfade.GetPfad(common::kPfadDb), "bindemittel.db")
                               : m_strDateipfad;
    const auto datei = platform::readTextLines(pfad);
    if (datei) {
        const std::vector<std::string> eigene = BindemittelDateiZeilen(datei.value());
        m_zeilen.insert(m_zeilen.end(), eigene.begin(), eigene.end());
    } else {
        // The built-in binders are offered all the same.
        platform::messageBox(this, common::DateiNichtGeoeffnet("bindemittel.db"), "bindemittel.db",
                             platform::MB_OK | platform::MB_ICONERROR);
    }
    auto* liste = control<platform::ReportListControl>(kListe);
    liste->insertColumn(0, "Bindemittel", 300);
    liste->insertColumn(1, "Faktor", 50);
    liste->setFullRowSelect(true);
    for (std::size_t i = 0; i < m_zeilen.size(); ++i) {
        const int row = liste->insertItem(static_cast<int>(i), common::GetToken(m_zeilen[i], '|', 1));
        liste->setItemText(row, 1, common::GetToken(m_zeilen[i], '|', 3));
        // The index stored with the row leads OnEintragen back to the full text in m_zeilen, which
        // holds more items than the two columns.
        liste->setItemData(row, i);
    }
}

void CBindemittelAuswahlDlg::OnEintragen()
{
    const auto* liste = control<platform::ReportListControl>(kListe);
    const int sel = liste ? liste->getSelectedItem() : -1;
    if (sel < 0) {
        return;
    }
    const std::size_t index = liste->getItemData(sel);
    if (index >= m_zeilen.size()) {
        return;
    }
    m_strErgebnis = m_zeilen[index];
    endDialog(platform::IDOK);
}

// --- page

CPP_Bindemittelmenge1::CPP_Bindemittelmenge1() : CVirtPropertyPage(kBindemittelSeite) {}

CPP_Bindemittelmenge1::~CPP_Bindemittelmenge1() = default;

void CPP_Bindemittelmenge1::onInitDialog()
{
    // Without a test object the page starts from the defaults of m_daten.
    if (m_pVersuch) {
        LadeBindemittel(*m_pVersuch, m_daten);
    }
    for (int i : kEingaben) {
        onNotify(BindemittelEdit(i), platform::Notification::KillFocus,
                 [this](const platform::NotifyInfo&) { CalcBindemittelzugabe(); });
    }
    // The binder comes from its choice and the additions are results: Tab goes from the
    // temperature on to the water addition.
    for (int i : {kBmBindemittel, kBmZugabeProzent, kBmZugabeMasse})
        SetReadOnly(BindemittelEdit(i), true);
    if (auto* diagramm = control<platform::StaticControl>(kBindemittelDiagramm)) {
        // The hook captures this page and reads m_daten.grafik at paint time, so a new evaluation
        // needs only a repaint of the control.
        diagramm->setPaintHook([this](QPainter& p, const QRect& r) { zeichne(p, r); });
    }
    m_tip.Create(this);
    // The loaded texts must be in the edits before the evaluation, which reads the edits back into
    // m_daten.
    updateData(false);
    CalcBindemittelzugabe();
}

void CPP_Bindemittelmenge1::doDataExchange(platform::DataExchange& dx)
{
    for (int i = 0; i < kBindemittelTexte; ++i) {
        // Text i belongs to edit 40103 + 100 * i, so text 2 is bound to edit 40303. The order of
        // m_daten.texte therefore has to follow the control ids.
        dx.text(BindemittelEdit(i), m_daten.texte[static_cast<std::size_t>(i)]);
    }
}

// Writes the texts to the edits and requests a repaint, since the chart control doesn't notice a
// change of m_daten.grafik by itself.
void CPP_Bindemittelmenge1::zeige()
{
    if (!isCreated()) {
        return;
    }
    updateData(false);
    if (QWidget* diagramm = item(kBindemittelDiagramm)) {
        diagramm->update();
    }
}

void CPP_Bindemittelmenge1::CalcBindemittelzugabe()
{
    // Before the window exists there are no edits to read, and the evaluation uses m_daten as it
    // stands.
    if (isCreated()) {
        updateData(true);
    }
    BerechneBindemittel(m_daten);
    zeige();
}

void CPP_Bindemittelmenge1::zeichne(QPainter& painter, const QRect& rect)
{
    platform::PainterDC dc(painter);
    base::CDiagrammDC diagramm(dc, platform::Size{rect.width(), rect.height()});
    const platform::Size& f = diagramm.m_fenster;
    // The drawing area leaves room around the plot, and its y values run negative downwards. An
    // m_fenster of 12000 by 9000 gives {1500, -300, 11500, -7900}.
    const platform::Rect flaeche{1500, -300, f.cx - 500, 1100 - f.cy};
    testobjects::DrawBindemittelDiagramm(diagramm.m_dc, flaeche, m_daten.grafik, nullptr, &diagramm.m_stift,
                                         &diagramm.m_stiftPunkt, &diagramm.m_schrift, &diagramm.m_schriftSenkrecht,
                                         true);
}

void CPP_Bindemittelmenge1::OnButton1()
{
    base::ui::CBezugsproctorAuswahlDlg dlg(this);
    dlg.m_strFenstertitel = "Bezugsproctor";
    dlg.m_strTitel = m_pVersuch ? m_pVersuch->GetAllgemeinWert(0, 1) : std::string();
    dlg.m_strDateiname = m_massnahmeDatei;
    dlg.m_strProtNrPraefix = m_praefix;
    // Cancelling leaves both the data and the edits untouched.
    if (dlg.DoModal() != platform::IDOK) {
        return;
    }
    std::string nummer;
    std::string werte;
    dlg.GetBezug(nummer, m_nBezugsArt, werte);
    if (isCreated()) {
        // Text typed but not yet read is fetched first, because zeige() below rewrites every edit
        // from m_daten and would lose it.
        updateData(true);
    }
    UebernimmBezugsproctor(m_daten, m_praefix, nummer, m_nBezugsArt, werte);
    // The values taken over must be in the edits now, or the evaluation would read the old texts
    // back over them.
    zeige();
    CalcBindemittelzugabe();
}

void CPP_Bindemittelmenge1::OnButton2()
{
    CBindemittelAuswahlDlg dlg(this);
    dlg.m_strKopf = m_pVersuch ? m_pVersuch->GetAllgemeinWert(0, 1) : std::string();
    if (dlg.DoModal() != platform::IDOK) {
        return;
    }
    if (isCreated()) {
        updateData(true);
    }
    // The same order as for the reference test applies: read the edits, take the choice over, show
    // it, then evaluate.
    UebernimmBindemittel(m_daten, dlg.m_strErgebnis);
    zeige();
    CalcBindemittelzugabe();
}

void CPP_Bindemittelmenge1::StoreVersuchDaten()
{
    // Evaluating first also reads an edit that still has the focus and so sent no KillFocus, and
    // makes the stored results match the stored inputs.
    CalcBindemittelzugabe();
    if (m_pVersuch) {
        SpeichereBindemittel(m_daten, *m_pVersuch);
    }
}

} // namespace pages::compaction::ui
