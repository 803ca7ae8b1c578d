/*
 * Two members filled from outside feed this page: m_ergebnisse goes to the value controls and
 * m_strGrafik to the paint hook of the chart. The caller sets both and then calls ZeigeErgebnisse.
 * If the window does not exist yet, that call does nothing, and onInitDialog shows the stored
 * texts once it is created.
 */
#include "pages/classification/ui/pp_zustandsgrenzen2.h"

#include "common/caption_table.h"
#include "pages/base/diagramm_dc.h"
#include "platform/paint/painter_dc.h"
#include "testobjects/zustandsgrenzen_diagramm.h"

#include <QPainter>

namespace pages::classification::ui {

namespace {

// The value of result row r (w, wL, wp, Ip, Ic, IL, spare).
int wertId(int r)
{
    // Rows lie 100 apart: w is control 30204 and IL, row 5, is 30704.
    return 30204 + 100 * r;
}

} // namespace

CPP_Zustandsgrenzen2::CPP_Zustandsgrenzen2(const common::CCaptionTable* captions)
    : CVirtPropertyPage(kZustandsgrenzenErgebnis), m_captions(captions)
{
}

void CPP_Zustandsgrenzen2::onInitDialog()
{
    if (auto* diagramm = control<platform::StaticControl>(kPlastizitaetDiagramm))
        diagramm->setPaintHook([this](QPainter& p, const QRect& r) { zeichne(p, r); });
    updateData(false);
}

void CPP_Zustandsgrenzen2::doDataExchange(platform::DataExchange& dx)
{
    for (int r = 0; r < kZgErgebnisse; ++r)
        dx.text(wertId(r), m_ergebnisse[static_cast<std::size_t>(r)]);
}

void CPP_Zustandsgrenzen2::ZeigeErgebnisse()
{
    if (!isCreated())
        return;
    updateData(false);
    if (QWidget* diagramm = item(kPlastizitaetDiagramm))
        diagramm->update();
}

void CPP_Zustandsgrenzen2::zeichne(QPainter& painter, const QRect& rect)
{
    platform::PainterDC dc(painter);
    base::CDiagrammDC diagramm(dc, platform::Size{rect.width(), rect.height()});
    const platform::Size& f = diagramm.m_fenster;
    static const common::CCaptionTable kOhneCaptions;
    // The margins are in logical units with heights negative downwards; for a height of 6000 the
    // plot reaches from -200 to -5000.
    testobjects::DrawPlastizitaetDiagramm(diagramm.m_dc, platform::Rect{1200, -200, f.cx - 250, 1000 - f.cy},
                                          m_strGrafik, m_captions ? m_captions : &kOhneCaptions, &diagramm.m_stift,
                                          &diagramm.m_stiftPunkt, &diagramm.m_schrift, &diagramm.m_schriftSenkrecht,
                                          true);
}

} // namespace pages::classification::ui
