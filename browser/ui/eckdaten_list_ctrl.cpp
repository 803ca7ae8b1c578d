#include "browser/ui/eckdaten_list_ctrl.h"

#include "platform/ui/controls.h"

#include <QPainter>

namespace browser::ui {

void CEckdatenListCtrl::Attach(platform::ReportListControl* list)
{
    m_list = list;
    if (!list)
        return;
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->viewport()->setAutoFillBackground(true);
    SetBkColor(m_hintergrund);
    list->setDrawRow([this](QPainter& painter, const platform::ReportListControl::RowPaint& row) {
        DrawItem(painter, row.row, row.bounds);
    });
}

void CEckdatenListCtrl::SetBkColor(const QColor& farbe)
{
    m_hintergrund = farbe;
    if (!m_list)
        return;
    QPalette palette = m_list->viewport()->palette();
    palette.setColor(QPalette::Base, farbe);
    m_list->viewport()->setPalette(palette);
}

void CEckdatenListCtrl::DrawItem(QPainter& painter, int row, const QRect& bounds) const
{
    if (row < 0 || !m_list)
        return;
    const QTreeWidgetItem* item = m_list->topLevelItem(row);
    if (!item)
        return;
    painter.setPen(Qt::black);
    for (int i = 0; i < m_list->columnCount(); ++i) {
        const QRect zelle = m_list->cellRect(row, i).adjusted(3, 0, 0, 0);
        const QString text = painter.fontMetrics().elidedText(item->text(i), Qt::ElideRight, zelle.width());
        painter.drawText(zelle, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    }
    (void)bounds;
}

} // namespace browser::ui
