/*
 * Holds the compared columns' texts, curves and colours in m_daten, which the chart page reads
 * directly. Choosing a protocol first pulls the typed texts out of the edits, then fills the
 * column and writes everything back to the screen. Colours bypass the data exchange: the paint
 * hooks read them whenever a line sample is redrawn. StoreVersuchDaten passes the copy on to the
 * test object if there is one.
 */
#include "pages/classification/ui/pp_grafmisch1.h"

#include "pages/classification/ui/kornverteil_auswahl_dlg.h"
#include "platform/paint/painter_dc.h"
#include "platform/ui/controls.h"
#include "platform/ui/modal.h"
#include "testobjects/grafmisch_diagramm.h"
#include "testobjects/virt_versuch.h"

#include <QPainter>

#include <utility>

namespace pages::classification::ui {

CPP_Grafmisch1::CPP_Grafmisch1(bool proctor, std::string massnahmeDatei, std::string protNrPraefix)
    : CVirtPropertyPage(kGrafmischTabelle), m_bProctor(proctor), m_massnahmeDatei(std::move(massnahmeDatei)),
      m_protNrPraefix(std::move(protNrPraefix))
{
    m_daten.proctor = proctor;
    m_daten.farben = {};
    for (int c = 0; c < kGrafmischSpalten; ++c) {
        // The column is captured by value because the handlers run long after the loop has ended.
        // Column 2, for instance, answers to buttons 1005 and 1088.
        onCommand(kAuswaehlen + c, [this, c] { OnAuswaehlen(c); });
        onCommand(kFarbe + c, [this, c] { OnFarbe(c); });
    }
}

void CPP_Grafmisch1::onInitDialog()
{
    if (m_pVersuch) {
        m_daten.Laden(*m_pVersuch, GrafmischBenutzerfarben());
    } else {
        // Without a test object the curves start with the first user colours, so the samples still
        // have something to draw with.
        std::copy_n(GrafmischBenutzerfarben().begin(), kGrafmischSpalten, m_daten.farben.begin());
    }
    for (int c = 0; c < kGrafmischSpalten; ++c) {
        if (auto* muster = control<platform::StaticControl>(kMuster + c)) {
            muster->setPaintHook([this, c](QPainter& painter, const QRect& r) {
                platform::PainterDC dc(painter);
                // Right and bottom are built from left plus width and top plus height because
                // QRect::right() and bottom() lie one pixel short of that.
                testobjects::DrawGrafmischLinienmuster(
                    dc, platform::Rect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}, c,
                    m_daten.farben[static_cast<std::size_t>(c)]);
            });
        }
    }
    updateData(false);
}

void CPP_Grafmisch1::doDataExchange(platform::DataExchange& dx)
{
    for (int c = 0; c < kGrafmischSpalten; ++c) {
        // Text 0 of a column has no control here, so the exchange starts at 1. Text 3 of column 2
        // has the id 40303 + 2 + 200 = 40505.
        for (int k = 1; k < kGrafmischSpaltenTexte; ++k) {
            dx.text(TextId(c, k), m_daten.texte[static_cast<std::size_t>(c)][static_cast<std::size_t>(k)]);
        }
    }
}

void CPP_Grafmisch1::StoreVersuchDaten()
{
    if (isCreated()) {
        updateData(true);
    }
    if (m_pVersuch) {
        m_daten.Speichern(*m_pVersuch);
    }
}

void CPP_Grafmisch1::OnAuswaehlen(int spalte)
{
    CKornverteilAuswahlDlg dlg(this, m_bProctor);
    dlg.m_strTitel = m_pVersuch ? m_pVersuch->GetAllgemeinWert(0, 1) : std::string();
    dlg.m_strMassnahmeDatei = m_massnahmeDatei;
    dlg.m_strProtNrPraefix = m_protNrPraefix;
    if (isCreated()) {
        // The typed texts must reach m_daten before the column is replaced; otherwise the
        // updateData(false) below would overwrite them with older ones.
        updateData(true);
    }
    if (m_bProctor) {
        dlg.m_strPruefart = "1001";
    }
    if (dlg.DoModal() != platform::IDOK) {
        return;
    }
    m_daten.SpalteWaehlen(spalte, dlg.m_protokoll, dlg.m_strProtNr);
    if (isCreated()) {
        updateData(false);
    }
}

void CPP_Grafmisch1::OnFarbe(int spalte)
{
    auto& farbe = m_daten.farben[static_cast<std::size_t>(spalte)];
    const auto gewaehlt = platform::chooseColor(this, farbe, GrafmischBenutzerfarben());
    if (!gewaehlt) {
        return;
    }
    farbe = *gewaehlt;
    if (QWidget* muster = isCreated() ? item(kMuster + spalte) : nullptr) {
        // A repaint is enough, since the hook looks up the colour in m_daten at that moment.
        muster->update();
    }
}

void CPP_Grafmisch1::SetSieblinienbereich(const std::string& kurve, const std::string& name)
{
    m_daten.SetSieblinienbereich(kurve, name);
}

} // namespace pages::classification::ui
