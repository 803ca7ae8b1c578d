#include "common/ui/xinfo_tip.h"

#include "platform/ui/controls.h"
#include "platform/ui/services.h"
#include "platform/ui/text.h"

#include <QApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <QPolygon>

namespace common::ui {

namespace {

QFont tipFont()
{
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont);
}

QPolygon leader(int w, int h)
{
    return QPolygon({QPoint(w - 12, h - 10), QPoint(w - 12, h + 15), QPoint(w - 37, h - 10)});
}

// The band of a region within breite pixels of its left and right edges and hoehe pixels of
// its top and bottom edges, as the window system frames a region.
QRegion rahmen(const QRegion& region, int breite, int hoehe)
{
    QRegion innen = region;
    for (int d = 1; d <= breite; ++d)
        innen &= region.translated(d, 0) & region.translated(-d, 0);
    for (int d = 1; d <= hoehe; ++d)
        innen &= region.translated(0, d) & region.translated(0, -d);
    return region.subtracted(innen);
}

} // namespace

CXInfoTip::CXInfoTip()
{
    m_showTimer.setSingleShot(true);
    QObject::connect(&m_showTimer, &QTimer::timeout, this, [this] { OnTimer(kTipShowTimer); });
    m_watchTimer.setInterval(500);
    QObject::connect(&m_watchTimer, &QTimer::timeout, this, [this] { OnTimer(kTipWatchTimer); });
    cursorPos = [] { return platform::cursorPosition(); };
    // The control a click there would reach: a combo box's edit part or a list's viewport
    // counts as the control, a static that takes no clicks lets the control beneath count.
    windowFromPoint = [](QPoint p) { return platform::controlAt(p); };
}

CXInfoTip::~CXInfoTip() = default;

bool CXInfoTip::Create(QWidget* parent)
{
    m_popup = std::make_unique<platform::ShapedPopup>(parent);
    m_popup->setPaintHook([this](QPainter& painter) { paint(painter); });
    m_popup->hide();
    return true;
}

void CXInfoTip::AddTool(QWidget* control, const std::string& text, const QPixmap& icon)
{
    if (control)
        m_tools[control] = TipToolInfo{text, icon};
}

void CXInfoTip::RelayEvent(const QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseMove: {
        const QPoint pos = cursorPos();
        if (pos == m_position)
            return;
        if (QWidget* w = windowFromPoint(pos)) {
            if (const auto it = m_tools.find(w); it != m_tools.end()) {
                m_position = pos;
                SetIcon(it->second.icon);
                m_text = it->second.text;
                m_watchTimer.stop();
                m_showTimer.start(int(m_delay));
            }
        }
        if (pos != m_position)
            hide();
        return;
    }
    case QEvent::MouseButtonPress:
        hide();
        return;
    default:
        return;
    }
}

void CXInfoTip::Show(const std::string& text, std::optional<QPoint> position)
{
    m_position = position ? *position : cursorPos();
    m_text = text;
    m_showTimer.start(int(m_delay));
}

void CXInfoTip::SetIcon(const QPixmap& icon)
{
    m_icon = icon;
    // Twice the hot spot, kept to 8 bits: the hot spot of an icon is its centre.
    m_iconSize = icon.isNull() ? QSize(0, 0) : QSize((icon.width() / 2 * 2) & 0xFF, (icon.height() / 2 * 2) & 0xFF);
    if (m_popup)
        m_popup->update();
}

QSize CXInfoTip::BalloonSize(QSize textSize, QSize iconSize)
{
    int w = textSize.width() + 2 * kTipRandX;
    int h = textSize.height() + 2 * kTipRandY;
    if (iconSize.width() > 0)
        w += iconSize.width() + kTipIconRand;
    if (h < iconSize.height())
        h = iconSize.height();
    return QSize(w, h);
}

QSize CXInfoTip::measureText() const
{
    const QFontMetrics metrics(tipFont());
    return metrics.boundingRect(QRect(0, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop, platform::toQt(m_text)).size();
}

void CXInfoTip::OnTimer(int id)
{
    if (id == kTipShowTimer) {
        m_showTimer.stop();
        if (!m_popup)
            return;
        const QSize balloon = BalloonSize(measureText(), m_iconSize);
        const int w = balloon.width();
        const int h = balloon.height();
        m_popup->setShape(platform::balloonRegion(w, h, kTipRandX, kTipRandY, leader(w, h)));
        m_popup->setGeometry(m_position.x() - w + kTipRandX, m_position.y() - h + kTipRandY, w, h + kTipLeaderHoehe);
        m_popup->show();
        m_popup->raise();
        m_watchTimer.start();
    } else if (id == kTipWatchTimer) {
        if (cursorPos() != m_position) {
            m_watchTimer.stop();
            hide();
        }
    }
}

bool CXInfoTip::IsShown() const
{
    return m_popup && m_popup->isVisible();
}

QWidget* CXInfoTip::window() const
{
    return m_popup.get();
}

void CXInfoTip::hide()
{
    // A pending show timer stays: the watch timer hides that tip once the cursor is away.
    if (m_popup)
        m_popup->hide();
}

void CXInfoTip::paint(QPainter& painter)
{
    const QPalette pal = QApplication::palette();
    const QSize balloon = BalloonSize(measureText(), m_iconSize);
    const QRegion region = platform::balloonRegion(balloon.width(), balloon.height(), kTipRandX, kTipRandY,
                                                   leader(balloon.width(), balloon.height()));
    // Filled, framed 3 x 3 in the light frame colour, then 1 x 1 in the text colour: balloon and
    // leader alike.
    painter.setClipRegion(region);
    painter.fillRect(region.boundingRect(), pal.color(QPalette::Base));
    painter.setClipRegion(rahmen(region, 3, 3));
    painter.fillRect(region.boundingRect(), pal.color(QPalette::Midlight));
    painter.setClipRegion(rahmen(region, 1, 1));
    painter.fillRect(region.boundingRect(), pal.color(QPalette::WindowText));
    painter.setClipping(false);
    painter.setPen(pal.color(QPalette::WindowText));
    int left = kTipRandX;
    if (!m_icon.isNull()) {
        painter.drawPixmap(QRect(QPoint(kTipRandX, kTipRandY), m_iconSize), m_icon);
        left += m_iconSize.width() + kTipIconRand;
    }
    painter.setFont(tipFont());
    painter.drawText(QRect(left, kTipRandY, balloon.width(), balloon.height()), Qt::AlignLeft | Qt::AlignTop,
                     platform::toQt(m_text));
}

} // namespace common::ui
