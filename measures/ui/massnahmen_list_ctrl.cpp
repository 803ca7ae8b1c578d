#include "measures/ui/massnahmen_list_ctrl.h"

#include "common/text_helpers.h"
#include "measures/massnahmen_liste.h"
#include "measures/ui/label_m.h"
#include "platform/ui/text.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>

namespace measures::ui {

void CMassnahmenListCtrl::Attach(platform::ReportListControl* list)
{
    m_list = list;
    list->setDrawRow([this](QPainter& p, const platform::ReportListControl::RowPaint& row) { DrawItem(p, row); });
}

void CMassnahmenListCtrl::DrawItem(QPainter& p, const platform::ReportListControl::RowPaint& row) const
{
    if (row.row < 0 || !m_list)
        return;
    const auto* info = reinterpret_cast<const ZEILENINFO*>(m_list->getItemData(row.row));
    QRect b = row.bounds;
    p.fillRect(QRect(b.left(), b.top(), 12, b.height()), fromColorref(0x7FFFFF));
    b.setLeft(b.left() + 15);

    const std::string text0 = m_list->getItemText(row.row, 0);
    // A damaged measure file can give any level: kept within what a row can show.
    // Level, count and name; the name is the rest of the text: a measure's name may hold a "|" of
    // its own.
    std::array<std::string, 3> teile;
    common::SplitTokens(text0, '|', teile);
    const int ebene = static_cast<int>(std::clamp(std::strtol(teile[0].c_str(), nullptr, 10), 0L, 1000L));
    const std::string& anzahl = teile[1];
    const std::string& name = teile[2];
    QColor textFarbe = Qt::black;

    if (ebene == 0)
        p.fillRect(b, fromColorref(0xDFDFDF));
    const int x0 = b.left() + 20 * ebene;
    const QRect box(x0, b.top(), 30, b.height());
    p.fillRect(box, fromColorref(0x00BFBF));
    p.fillRect(box.adjusted(1, 1, -1, -1), fromColorref(0x3FFFFF));
    const QRect rest(QPoint(x0 + 30, b.top()), b.bottomRight());
    // The list has no "show selection always" style: without the focus its chosen row is drawn
    // as the marked row, so it stays visible in blue while the user works elsewhere.
    if (row.selected && m_list->hasFocus()) {
        p.fillRect(rest, fromColorref(0x800000));
        textFarbe = fromColorref(0xC0FFFF);
    } else if (info && info->markiert) {
        const bool unbenannt = text0.find(" <unbenannt>") != std::string::npos;
        p.fillRect(rest, fromColorref(unbenannt ? 0xFF00FF : 0xFF0000));
        p.fillRect(QRect(rest.left(), rest.bottom(), rest.width(), 1), fromColorref(0xBF0000));
        textFarbe = Qt::white;
    }

    QRect l = m_list->cellRect(row.row, 0);
    // The label part of column 0 starts a little inside the row, where the strip is.
    l.setLeft(row.bounds.left() + 2);
    const int y = (l.top() + l.bottom() + 1) / 2;
    p.setPen(Qt::black);
    if (ebene == 0 && info && info->massnahme && info->massnahme->GetTitelCount() > 0) {
        const int x = l.left();
        p.drawLine(x, y, x + 8, y);
        p.drawLine(x, y + 1, x + 8, y + 1);
        if (!info->aufgeklappt) {
            p.drawLine(x + 4, y - 3, x + 4, y + 5);
            p.drawLine(x + 3, y - 3, x + 3, y + 5);
        }
    } else if (ebene > 0 && info) {
        for (int j = 0; j < 15; ++j) {
            const char c = j < static_cast<int>(info->baumlinien.size()) ? info->baumlinien[j] : '0';
            const int a = row.bounds.left() + 20 * j;
            switch (c) {
            case '1':
                p.drawLine(a + 23, l.bottom(), a + 23, l.top() - 1);
                break;
            case '2':
                p.drawLine(a + 32, y, a + 24, y);
                p.drawLine(a + 24, y, a + 23, y - 1);
                p.drawLine(a + 23, y - 1, a + 23, l.top() - 1);
                break;
            case '3':
                p.drawLine(a + 32, y, a + 25, y);
                p.drawLine(a + 25, y, a + 23, y - 2);
                p.drawLine(a + 23, l.bottom(), a + 23, l.top() - 1);
                break;
            default:
                break;
            }
        }
    }

    const int x1 = l.left() + 20 * ebene + 15;
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
    auto draw = [&](const QRect& r, const std::string& t, const QColor& c) {
        p.setPen(c);
        const QString s = p.fontMetrics().elidedText(platform::toQt(t), Qt::ElideRight, r.width());
        p.drawText(r, flags, s);
    };
    char buf[16] = "";
    if (anzahl != "0")
        std::snprintf(buf, sizeof buf, "%4d", std::atoi(anzahl.c_str()));
    draw(QRect(x1, l.top(), 30, l.height()), buf, fromColorref(0x007F7F));
    draw(QRect(QPoint(x1 + 30, l.top()), QPoint(l.right(), l.bottom())), name, textFarbe);

    for (int c = 1; c < m_list->columnCount(); ++c) {
        QRect r = m_list->cellRect(row.row, c);
        if (r.width() <= 0)
            continue;
        p.setPen(Qt::black);
        p.drawLine(r.left(), r.top(), r.left(), r.bottom());
        r.setLeft(r.left() + 6);
        std::string t = m_list->getItemText(row.row, c);
        if (c == 1 && t == "0")
            t.clear();
        draw(r, t, textFarbe);
    }
}

} // namespace measures::ui
