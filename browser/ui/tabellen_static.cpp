#include "browser/ui/tabellen_static.h"

#include "platform/core/cp1252_literal.h"
#include "platform/paint/font_mapper.h"
#include "platform/ui/controls.h"
#include "platform/ui/text.h"

#include <QFont>
#include <QPainter>

namespace browser::ui {

CTabellenStatic::CTabellenStatic()
{
    const char* zeile0[8] = {" Bereich/Bauabschnitt", " Station/Profil", cp1252<" Schicht/Höhe">,
                             " Lage zur Achse",       " Bodenart",       " Bodenherkunft",
                             " Bodenzustand",         " Bemerkung"};
    const char* zeile2[8] = {" Protokoll-Nr.",  cp1252<" Prüfdatum ">, " von ", " bis ",
                             cp1252<" Prüfer">, " Bearbeiter",         "",      ""};
    for (int k = 0; k < 8; ++k) {
        m_texte[static_cast<std::size_t>(k)] = zeile0[k];
        m_texte[static_cast<std::size_t>(16 + k)] = zeile2[k];
    }
}

void CTabellenStatic::Attach(platform::StaticControl* control)
{
    m_control = control;
    if (control)
        control->setPaintHook([this](QPainter& painter, const QRect& client) { OnPaint(painter, client); });
}

void CTabellenStatic::SetText(int row, int column, const std::string& text)
{
    if (row >= 0 && row < 4 && column >= 0 && column < 8)
        m_texte[static_cast<std::size_t>(row * 8 + column)] = text;
}

const std::string& CTabellenStatic::GetText(int row, int column) const
{
    return m_texte.at(static_cast<std::size_t>(row * 8 + column));
}

void CTabellenStatic::Invalidate()
{
    if (m_control)
        m_control->update();
}

std::array<int, 5> CTabellenStatic::RasterX(int width)
{
    const double w = width;
    return {0, static_cast<int>(w / 100 * 20), static_cast<int>(w / 100 * 65), static_cast<int>(w / 100 * 80), width};
}

std::array<int, 9> CTabellenStatic::RasterY(int height)
{
    std::array<int, 9> y{};
    for (int k = 0; k < 9; ++k)
        y[static_cast<std::size_t>(k)] = static_cast<int>(height * 0.125 * k);
    return y;
}

void CTabellenStatic::DrawZelle(QPainter& painter, const QRect& zelle, int split, const std::string& caption,
                                const std::string& wert) const
{
    painter.save();
    QFont font = platform::FontMapper::msSansSerif();
    font.setPixelSize(8 * 4 / 3 + 1);
    font.setWeight(QFont::Normal);
    painter.setFont(font);
    painter.fillRect(zelle, QColor(10, 10, 255));
    const QRect links(zelle.left(), zelle.top(), split - zelle.left(), zelle.height());
    const QRect rechts(split, zelle.top(), zelle.right() + 1 - split, zelle.height());
    painter.fillRect(links, QColor(223, 223, 223));
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
    painter.setPen(QColor(64, 64, 64));
    painter.drawText(links, flags, platform::toQt(caption + " "));
    painter.setPen(Qt::white);
    painter.drawText(rechts, flags, platform::toQt(" " + wert));
    painter.restore();
}

void CTabellenStatic::OnPaint(QPainter& painter, const QRect& client) const
{
    const auto x = RasterX(client.width());
    const auto y = RasterY(client.height());
    for (int r = 0; r < 8; ++r) {
        for (int g = 0; g < 2; ++g) {
            const QRect zelle(
                QPoint(x[static_cast<std::size_t>(2 * g)], y[static_cast<std::size_t>(r)]),
                QPoint(x[static_cast<std::size_t>(2 * g + 2)] - 1, y[static_cast<std::size_t>(r + 1)] - 1));
            DrawZelle(painter, zelle, x[static_cast<std::size_t>(2 * g + 1)],
                      m_texte[static_cast<std::size_t>(2 * g * 8 + r)],
                      m_texte[static_cast<std::size_t>((2 * g + 1) * 8 + r)]);
        }
    }
    // Each line runs up to, not including, its second point.
    auto linie = [&painter](int x1, int y1, int x2, int y2) {
        if (x1 == x2)
            painter.drawLine(x1, y1, x2, y2 - 1);
        else
            painter.drawLine(x1, y1, x2 - 1, y2);
    };
    painter.save();
    painter.setPen(QPen(QColor(200, 200, 200), 1));
    for (int k = 1; k <= 7; ++k)
        linie(x[0], y[static_cast<std::size_t>(k)], x[4], y[static_cast<std::size_t>(k)]);
    painter.setPen(QPen(QColor(112, 112, 112), 1));
    linie(x[0], y[0], x[4], y[0]);
    linie(x[2], y[4], x[4], y[4]);
    linie(x[0], y[0], x[0], y[8]);
    linie(x[2], y[0], x[2], y[8]);
    painter.setPen(QPen(Qt::white, 1));
    linie(x[0], y[8] - 1, x[4], y[8] - 1);
    linie(x[4], y[0], x[4], y[8]);
    painter.restore();
}

} // namespace browser::ui
