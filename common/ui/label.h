#pragma once

#include "platform/ui/controls.h"

#include <QCursor>
#include <QFont>
#include <QObject>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Dialog;
}

// Static texts with their own look: CLabel (colours, font, blinking, link click) and
// CMultiStatic (the inline tags of captions, "<t>" subscript, "<fs>" Symbol font ...). Both
// attach to a static control of a dialog template; texts are Windows-1252, colours COLORREF.
namespace common::ui {

using COLORREF = std::uint32_t;

QColor colorFromRef(COLORREF color);
COLORREF refFromColor(const QColor& color);

// The system colours the controls start from, as COLORREF.
COLORREF sysColorWindowText();
COLORREF sysColor3DFace();

inline constexpr int kLabelFlashTimer = 1;
inline constexpr int kLabelFlashMillis = 500;

// A static text with its own text colour, background and font, which can blink its text or
// its background every 500 ms and can open its text as a link when clicked.
class CLabel : public QObject {
public:
    enum FlashArt { kFlashKeine = 0, kFlashText = 1, kFlashHintergrund = 2 };

    CLabel();
    ~CLabel() override;

    bool SubclassDlgItem(int id, platform::Dialog& parent);
    bool Attach(platform::StaticControl* control);
    platform::StaticControl* control() const { return m_control; }

    CLabel& SetText(const std::string& text);
    CLabel& SetTextColor(COLORREF color);
    CLabel& SetBkColor(COLORREF color);
    CLabel& SetFontBold(bool bold);
    CLabel& SetFontItalic(bool italic);
    CLabel& SetFontUnderline(bool underline);
    CLabel& SetFontName(const std::string& face);
    CLabel& SetFontSize(int size);
    CLabel& SetSunken(bool sunken);
    CLabel& SetBorder(bool border);
    CLabel& SetLink(bool link);
    CLabel& SetLinkCursor(const QCursor& cursor);
    CLabel& FlashText(bool on);
    CLabel& FlashBackground(bool on);

    // One tick of the flash timer.
    void OnTimer();
    // A left click: opens the window text as a link.
    void OnLButtonDown();

    std::string GetWindowText() const;
    COLORREF GetTextColor() const { return m_textColor; }
    COLORREF GetBkColor() const { return m_bkColor; }
    // The background the label paints now (the flash-off one in the off phase of background
    // flashing).
    COLORREF CurrentBackground() const;
    const QFont& Font() const { return m_font; }
    bool IsLink() const { return m_link; }
    bool IsFlashTimerActive() const { return m_timer.isActive(); }

    // Opens links; the desktop's handler unless replaced (tests).
    std::function<void(const std::string&)> openLink;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void redraw();

private:
    void reconstructFont();

    platform::StaticControl* m_control = nullptr;
    COLORREF m_textColor;
    COLORREF m_bkColor;
    COLORREF m_flashOffColor;
    QFont m_font;
    std::string m_keptText;
    bool m_phase = false;
    bool m_timerRunning = false;
    bool m_link = true;
    int m_flashArt = kFlashKeine;
    std::optional<QCursor> m_linkCursor;
    QTimer m_timer;
};

// One piece of a caption with inline tags: drawn in one output.
struct RichTextRun {
    std::string text;
    bool symbol = false; // "<fs>" up to "<fn>"
    int raise = 0;       // 3 superscript ("<h>"), -3 subscript ("<t>"), 0 normal ("<n>")
};

// The runs of a tagged text. A tag without its closing ">" ends the text.
std::vector<RichTextRun> parseRichText(std::string_view text);

// A static text painted with the inline tags in a normal and a Symbol font; CMultiStaticC
// centres it.
class CMultiStatic {
public:
    CMultiStatic();
    virtual ~CMultiStatic() = default;

    bool SubclassDlgItem(int id, platform::Dialog& parent);
    bool Attach(platform::StaticControl* control);
    platform::StaticControl* control() const { return m_control; }
    bool IsCentred() const { return (m_flags & 6) == 6; }

    void OnPaint(QPainter& painter, const QRect& rect);
    // Draws the tagged text; returns the x behind the last output.
    int DrawRichText(QPainter& painter, std::string_view text, int left, int top, int right, int bottom);
    void FillBackground(QPainter& painter, const QRect& rect);
    // Width of the tagged text in the two fonts.
    int GetRichTextWidth(std::string_view text) const;

    QFont m_normalFont;
    QFont m_symbolFont;

protected:
    int m_flags = 0;

private:
    platform::StaticControl* m_control = nullptr;
};

class CMultiStaticC : public CMultiStatic {
public:
    CMultiStaticC() { m_flags = 6; }
};

} // namespace common::ui
