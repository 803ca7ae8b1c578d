/*
 * Gives the user interface thin helpers over Qt for the clipboard, application setup, beeps,
 * window placement and balloon popups. The free functions hold no state except the translator that
 * is kept once loaded, and need a running application object where they touch clipboard, screens
 * or windows. Placement measures the window, finds the screen and clamps the point; a balloon's
 * region is computed first and then given to the popup as its mask.
 */
#include "platform/ui/services.h"

#include "platform/ui/modal_script.h"
#include "platform/ui/text.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QThreadPool>
#include <QTranslator>
#include <QWindow>

#include <algorithm>
#include <cstdio>

namespace platform {

void setClipboardText(const std::string& cp1252)
{
    QGuiApplication::clipboard()->setText(toQt(cp1252));
}

// Characters without a Windows-1252 byte come back replaced, by their base letter or "?".
std::string clipboardText()
{
    return fromQt(QGuiApplication::clipboard()->text());
}

bool installQtTranslations()
{
    // Once per process: the translator stays installed for the life of the application.
    static QTranslator* translator = nullptr;
    // Only a success is remembered, so after a failed load the next call tries again.
    if (translator)
        return true;
    auto* t = new QTranslator(QCoreApplication::instance());
    if (!t->load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        std::fprintf(stderr, "Qt's German texts (qtbase_de.qm, package qt6-translations-l10n) are missing\n");
        delete t;
        return false;
    }
    QCoreApplication::installTranslator(t);
    translator = t;
    return true;
}

void limitPaintThreads()
{
    // The limit covers the whole process: other work queued on the global pool also runs one task
    // at a time.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
}

QPoint cursorPosition()
{
    return QCursor::pos();
}

void beep()
{
    if (ModalScript* script = ModalScript::active()) {
        script->noteBeep();
        return;
    }
    QApplication::beep();
}

void bringToFront(QWidget* window)
{
    if (!window)
        return;
    QWidget* top = window->window();
    // show() alone would leave a minimized window minimized.
    if (top->isMinimized())
        top->showNormal();
    top->show();
    top->raise();
    top->activateWindow();
}

QPoint keptInside(QPoint wanted, QSize size, const QRect& area)
{
    QPoint p = wanted;
    // With an area 0 to 1920, a window 400 wide wanted at 1800 moves to 1520.
    if (p.x() + size.width() > area.x() + area.width())
        p.setX(area.x() + area.width() - size.width());
    if (p.y() + size.height() > area.y() + area.height())
        p.setY(area.y() + area.height() - size.height());
    // Comes last so that the left and top edges win: a window 2000 wide would land at -80 and is
    // put back to 0.
    p.setX(std::max(p.x(), area.x()));
    p.setY(std::max(p.y(), area.y()));
    return p;
}

void placeOnScreen(QWidget* window, QPoint wanted)
{
    if (!window)
        return;
    QSize size = window->size();
    // Before it is shown a window knows no frame of its own; its owner's frame is alike.
    const QWidget* owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    if (owner && !(window->windowFlags() & Qt::FramelessWindowHint))
        size += owner->frameGeometry().size() - owner->size();
    const QScreen* screen = QGuiApplication::screenAt(wanted);
    // The point may lie on no screen, for instance in a gap between two monitors.
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    window->move(screen ? keptInside(wanted, size, screen->availableGeometry()) : wanted);
}

void placeOverActiveWindow(QWidget* window)
{
    if (!window || window->parentWidget())
        return;
    const QWidget* active = QApplication::activeWindow();
    if (!active || active == window || !active->windowHandle())
        return;
    (void)window->winId(); // the window-system window that takes the active one as its owner
    if (QWindow* handle = window->windowHandle())
        handle->setTransientParent(active->windowHandle());
}

QRegion balloonRegion(int width, int height, int cornerX, int cornerY, const QPolygon& leader)
{
    QPainterPath path;
    // Qt takes radii, the caller gives full ellipse axes: 12 x 10 becomes 6 and 5.
    path.addRoundedRect(QRectF(0, 0, width, height), cornerX / 2.0, cornerY / 2.0);
    const QRegion body(path.toFillPolygon().toPolygon());
    return body.united(QRegion(leader, Qt::OddEvenFill));
}

ShapedPopup::ShapedPopup(QWidget* owner)
    : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
}

void ShapedPopup::paintEvent(QPaintEvent*)
{
    // Without a hook the popup shows just its background.
    if (!m_paint)
        return;
    QPainter p(this);
    m_paint(p);
}

} // namespace platform
