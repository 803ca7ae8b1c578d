#pragma once

#include <QPolygon>
#include <QRegion>
#include <QWidget>

#include <functional>
#include <string>

// Small window services: clipboard text, cursor position, bringing a window to the front, and a
// borderless popup with a shaped region (the tooltip balloon).
namespace platform {

void setClipboardText(const std::string& cp1252);
std::string clipboardText();
QPoint cursorPosition(); // screen pixels
void bringToFront(QWidget* window);

// The top-left corner at which a window of the given size (frame included) lies inside the
// area: `wanted` where it fits, else moved left or up so that it ends at the area's right or
// bottom edge, but never beyond its left or top edge.
QPoint keptInside(QPoint wanted, QSize size, const QRect& area);
// Moves a window that opens at a point of its own choosing (at the cursor, say) there, but
// inside the usable area of the screen that holds the point, so that no part of it is out of
// reach; the frame is taken as large as the owner's.
void placeOnScreen(QWidget* window, QPoint wanted);
// A window without an owner of its own (a message box of the program) opens over the program's
// active window, as a dialog opens over its owner, instead of in the middle of the screen. It
// does not become that window's child, so it outlives it should the window close meanwhile.
void placeOverActiveWindow(QWidget* window);
// The system beep with which a control refuses a key; a test script counts it.
void beep();

// Qt's own texts (print, print preview and file dialogs, the context menus of edit fields) in
// German, from Debian's qt6-translations-l10n. False when the translation file is missing; the
// programs then speak English there and go on.
bool installQtTranslations();

// Qt hands every fill of more than about a hundred pixel rows to its global thread pool, which
// would start a thread per processor at the first paint and wake them all for each widget's
// background. A window's fills are small: one worker serves them, so the first paint starts one
// thread, and each fill wakes one.
void limitPaintThreads();

// A rounded rectangle (0, 0, width, height) with corner ellipse cornerX x cornerY, joined
// with a triangle: the balloon of a tooltip and its leader.
QRegion balloonRegion(int width, int height, int cornerX, int cornerY, const QPolygon& leader);

// Borderless, never activated popup; its shape and painting are given by its owner.
class ShapedPopup : public QWidget {
public:
    explicit ShapedPopup(QWidget* owner);
    void setShape(const QRegion& region) { setMask(region); }
    void setPaintHook(std::function<void(QPainter&)> hook)
    {
        m_paint = std::move(hook);
        update();
    }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<void(QPainter&)> m_paint;
};

} // namespace platform
