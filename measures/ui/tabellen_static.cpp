#include "measures/ui/tabellen_static.h"

#include "platform/paint/font_mapper.h"
#include "platform/ui/controls.h"
#include "platform/ui/text.h"

#include <QPainter>

namespace measures::ui {

TabellenGeometrie BerechneGeometrie(int w, int h)
{
    const double f = w / 640.0;
    return {{0, static_cast<int>(f * 83), static_cast<int>(f * 313), static_cast<int>(f * 380),
             static_cast<int>(f * 460), static_cast<int>(f * 531), w},
            {0, static_cast<int>(h * 0.5) + 1, h + 1}};
}

CTabellenStatic::CTabellenStatic()
{
    m_texte[0][0] = " Auftraggeber";
    m_texte[0][1] = " Baufirma";
    m_texte[2][0] = " Auftrag-Nr. ";
    m_texte[2][1] = " angelegt am ";
}

void CTabellenStatic::Attach(platform::StaticControl* control)
{
    m_control = control;
    control->setPaintHook([this](QPainter& p, const QRect& r) { Paint(p, r); });
}

void CTabellenStatic::SetZellenText(int gruppe, int slot, const std::string& text)
{
    if (gruppe >= 0 && gruppe < 6 && slot >= 0 && slot < 8)
        m_texte[gruppe][slot] = text;
}

void CTabellenStatic::Invalidate()
{
    if (m_control)
        m_control->update();
}

void CTabellenStatic::Paint(QPainter& p, const QRect& r) const
{
    const TabellenGeometrie g = BerechneGeometrie(r.width(), r.height());
    QFont font = platform::FontMapper::msSansSerif();
    font.setPixelSize(11);
    p.setFont(font);
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
    for (int row = 0; row < 2; ++row) {
        for (int c = 0; c < 3; ++c) {
            const QRect zelle(QPoint(g.x[2 * c], g.y[row]), QPoint(g.x[2 * c + 2] - 1, g.y[row + 1] - 1));
            const QRect kopf(QPoint(g.x[2 * c], g.y[row]), QPoint(g.x[2 * c + 1] - 1, g.y[row + 1] - 1));
            const QRect wert(QPoint(g.x[2 * c + 1], g.y[row]), QPoint(g.x[2 * c + 2] - 1, g.y[row + 1] - 1));
            p.fillRect(zelle, QColor(0, 0, 128));
            p.fillRect(kopf, QColor(222, 222, 222));
            p.save();
            p.setClipRect(kopf);
            p.setPen(QColor(4, 4, 4));
            p.drawText(kopf, flags, platform::toQt(m_texte[2 * c][row] + " "));
            p.setClipRect(wert);
            p.setPen(QColor(255, 255, 192));
            p.drawText(wert, flags, platform::toQt(" " + m_texte[2 * c + 1][row]));
            p.restore();
        }
    }
    p.setPen(QColor(132, 132, 132));
    p.drawLine(g.x[0], g.y[0], g.x[0], g.y[2]);
    p.drawLine(g.x[6], g.y[0], g.x[6], g.y[2]);
    p.drawLine(g.x[0], g.y[0], g.x[6], g.y[0]);
    p.drawLine(g.x[0], g.y[1], g.x[6], g.y[1]);
    p.setPen(QColor(250, 250, 250));
    p.drawLine(g.x[0], g.y[2], g.x[6], g.y[2]);
    p.drawLine(g.x[6], g.y[0], g.x[6], g.y[2]);
}

} // namespace measures::ui
