#pragma once

#include <QObject>
#include <QPixmap>
#include <QPoint>
#include <QSize>
#include <QTimer>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

class QEvent;
class QPainter;
class QWidget;

namespace platform {
class ShapedPopup;
}

// The tooltip of the test pages: a balloon with a leader whose tip touches the mouse position,
// showing a text (Windows-1252) and optionally an icon. Shown when the mouse rests on a
// registered control for the show delay; hidden when the mouse moves away or a button is
// pressed. Sizes are device pixels.
namespace common::ui {

inline constexpr int kTipShowTimer = 100;
inline constexpr int kTipWatchTimer = 101;
inline constexpr int kTipRandX = 12;
inline constexpr int kTipRandY = 10;
inline constexpr int kTipIconRand = 5;
inline constexpr int kTipLeaderHoehe = 25;

class CXInfoTip : public QObject {
public:
    struct TipToolInfo {
        std::string text;
        QPixmap icon;
    };

    CXInfoTip();
    ~CXInfoTip() override;

    bool Create(QWidget* parent);
    void AddTool(QWidget* control, const std::string& text, const QPixmap& icon = QPixmap());
    // Mouse moves and button presses of the page; other events are ignored.
    void RelayEvent(const QEvent* event);
    void Show(const std::string& text, std::optional<QPoint> position = std::nullopt);
    void SetIcon(const QPixmap& icon);
    void SetShowDelay(unsigned millis) { m_delay = millis; }
    void OnTimer(int id);

    bool IsShown() const;
    QWidget* window() const;
    const std::string& text() const { return m_text; }
    QPoint position() const { return m_position; }
    bool IsShowPending() const { return m_showTimer.isActive(); }
    // The balloon (text rectangle inflated by the margins, widened for the icon) and the
    // window size below which the leader hangs.
    static QSize BalloonSize(QSize textSize, QSize iconSize);

    // Where the cursor is and which window lies under it; the desktop's unless replaced.
    std::function<QPoint()> cursorPos;
    std::function<QWidget*(QPoint)> windowFromPoint;

private:
    QSize measureText() const;
    void paint(QPainter& painter);
    void hide();

    unsigned m_delay = 500;
    QPoint m_position{0, 0};
    std::string m_text;
    QPixmap m_icon;
    QSize m_iconSize{0, 0};
    std::map<const QWidget*, TipToolInfo> m_tools;
    std::unique_ptr<platform::ShapedPopup> m_popup;
    QTimer m_showTimer;
    QTimer m_watchTimer;
};

} // namespace common::ui
