#include "common/ui/label.h"

#include "platform/draw/symbol_encoding.h"
#include "platform/paint/font_mapper.h"
#include "platform/resources/win_constants.h"
#include "platform/ui/dialog.h"
#include "platform/ui/text.h"

#include <QApplication>
#include <QDesktopServices>
#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QUrl>

namespace common::ui {

QColor colorFromRef(COLORREF color)
{
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

COLORREF refFromColor(const QColor& color)
{
    return COLORREF(color.red()) | (COLORREF(color.green()) << 8) | (COLORREF(color.blue()) << 16);
}

COLORREF sysColorWindowText()
{
    return refFromColor(QApplication::palette().color(QPalette::WindowText));
}

COLORREF sysColor3DFace()
{
    return refFromColor(QApplication::palette().color(QPalette::Button));
}

// --- CLabel

CLabel::CLabel() : m_textColor(sysColorWindowText()), m_bkColor(sysColor3DFace()), m_flashOffColor(sysColor3DFace())
{
    m_timer.setInterval(kLabelFlashMillis);
    QObject::connect(&m_timer, &QTimer::timeout, this, [this] { OnTimer(); });
    openLink = [](const std::string& link) { QDesktopServices::openUrl(QUrl::fromUserInput(platform::toQt(link))); };
}

CLabel::~CLabel()
{
    if (m_control)
        m_control->removeEventFilter(this);
}

bool CLabel::SubclassDlgItem(int id, platform::Dialog& parent)
{
    return Attach(parent.control<platform::StaticControl>(id));
}

bool CLabel::Attach(platform::StaticControl* control)
{
    if (!control)
        return false;
    m_control = control;
    m_font = control->font();
    control->installEventFilter(this);
    control->setColorHook([this](platform::ControlColors& colors) {
        colors.text = colorFromRef(m_textColor);
        colors.background = colorFromRef(CurrentBackground());
        colors.font = m_font;
    });
    return true;
}

CLabel& CLabel::SetText(const std::string& text)
{
    if (m_control)
        m_control->setWindowText(text);
    return *this;
}

CLabel& CLabel::SetTextColor(COLORREF color)
{
    m_textColor = color;
    redraw();
    return *this;
}

CLabel& CLabel::SetBkColor(COLORREF color)
{
    // No redraw: the next paint shows it, as the brush is only asked for then.
    m_bkColor = color;
    return *this;
}

CLabel& CLabel::SetFontBold(bool bold)
{
    m_font.setWeight(bold ? QFont::Bold : QFont::Normal);
    reconstructFont();
    return *this;
}

CLabel& CLabel::SetFontItalic(bool italic)
{
    m_font.setItalic(italic);
    reconstructFont();
    return *this;
}

CLabel& CLabel::SetFontUnderline(bool underline)
{
    m_font.setUnderline(underline);
    reconstructFont();
    return *this;
}

CLabel& CLabel::SetFontName(const std::string& face)
{
    m_font.setFamily(platform::toQt(face));
    reconstructFont();
    return *this;
}

CLabel& CLabel::SetFontSize(int size)
{
    // The size is a character height: the font's em, as a negative LOGFONT height asks.
    if (size > 0)
        m_font.setPixelSize(size);
    reconstructFont();
    return *this;
}

CLabel& CLabel::SetSunken(bool sunken)
{
    if (m_control) {
        m_control->setFrameShape(sunken ? QFrame::Panel : QFrame::NoFrame);
        m_control->setFrameShadow(QFrame::Sunken);
    }
    return *this;
}

CLabel& CLabel::SetBorder(bool border)
{
    if (m_control) {
        m_control->setFrameShape(border ? QFrame::Box : QFrame::NoFrame);
        m_control->setFrameShadow(QFrame::Plain);
    }
    return *this;
}

CLabel& CLabel::SetLink(bool link)
{
    m_link = link;
    if (m_control)
        m_control->modifyStyle(link ? 0 : platform::SS_NOTIFY, link ? platform::SS_NOTIFY : 0);
    return *this;
}

CLabel& CLabel::SetLinkCursor(const QCursor& cursor)
{
    m_linkCursor = cursor;
    if (m_control)
        m_control->setCursor(cursor);
    return *this;
}

CLabel& CLabel::FlashText(bool on)
{
    if (m_timerRunning) {
        SetText(m_keptText);
        m_timer.stop();
    }
    if (on) {
        m_keptText = GetWindowText();
        m_phase = false;
        m_timerRunning = true;
        m_timer.start();
        m_flashArt = kFlashText;
    }
    return *this;
}

CLabel& CLabel::FlashBackground(bool on)
{
    if (m_timerRunning)
        m_timer.stop();
    if (on) {
        m_phase = false;
        m_timerRunning = true;
        m_timer.start();
        m_flashArt = kFlashHintergrund;
    }
    return *this;
}

void CLabel::OnTimer()
{
    m_phase = !m_phase;
    if (m_flashArt == kFlashText)
        SetText(m_phase ? std::string() : m_keptText);
    else if (m_flashArt == kFlashHintergrund && m_control)
        m_control->repaint();
}

void CLabel::OnLButtonDown()
{
    if (openLink)
        openLink(GetWindowText());
}

std::string CLabel::GetWindowText() const
{
    return m_control ? m_control->windowText() : std::string();
}

COLORREF CLabel::CurrentBackground() const
{
    return (m_flashArt == kFlashHintergrund && !m_phase) ? m_flashOffColor : m_bkColor;
}

bool CLabel::eventFilter(QObject* watched, QEvent* event)
{
    // Clicks reach the label only when its style asks for notification (the template's
    // SS_NOTIFY, or SetLink); the link flag itself is not consulted, as on Windows.
    if (watched == m_control && event->type() == QEvent::MouseButtonPress && m_control &&
        (m_control->style() & platform::SS_NOTIFY) && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        OnLButtonDown();
    return QObject::eventFilter(watched, event);
}

void CLabel::redraw()
{
    if (m_control)
        m_control->repaint();
}

void CLabel::reconstructFont()
{
    if (m_control)
        m_control->setFont(m_font);
    redraw();
}

// --- CMultiStatic

std::vector<RichTextRun> parseRichText(std::string_view text)
{
    std::vector<RichTextRun> runs;
    bool symbol = false;
    int raise = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            const char art = i + 1 < text.size() ? text[i + 1] : '\0';
            if (art == 'f' && i + 2 < text.size()) {
                if (text[i + 2] == 'n')
                    symbol = false;
                else if (text[i + 2] == 's')
                    symbol = true;
            } else if (art == 'h') {
                raise = 3;
            } else if (art == 'n') {
                raise = 0;
            } else if (art == 't') {
                raise = -3;
            }
            const std::size_t ende = text.find('>', i);
            if (ende == std::string_view::npos)
                break;
            i = ende + 1;
            continue;
        }
        std::size_t ende = text.find('<', i);
        if (ende == std::string_view::npos)
            ende = text.size();
        runs.push_back(RichTextRun{std::string(text.substr(i, ende - i)), symbol, raise});
        i = ende;
    }
    return runs;
}

namespace {

QString runText(const RichTextRun& run)
{
    if (!run.symbol)
        return platform::toQt(run.text);
    const std::u32string u = platform::textToUnicode("Symbol", run.text);
    return QString::fromUcs4(u.data(), qsizetype(u.size()));
}

} // namespace

CMultiStatic::CMultiStatic()
{
    m_normalFont = platform::FontMapper::msSansSerif();
    m_normalFont.setPixelSize(11);
    // The Symbol face is drawn as Unicode letters in the ordinary face.
    m_symbolFont = m_normalFont;
    m_symbolFont.setPixelSize(14);
}

bool CMultiStatic::SubclassDlgItem(int id, platform::Dialog& parent)
{
    return Attach(parent.control<platform::StaticControl>(id));
}

bool CMultiStatic::Attach(platform::StaticControl* control)
{
    if (!control)
        return false;
    m_control = control;
    control->setPaintHook([this](QPainter& painter, const QRect& rect) { OnPaint(painter, rect); });
    return true;
}

void CMultiStatic::OnPaint(QPainter& painter, const QRect& rect)
{
    FillBackground(painter, rect);
    const QFont vorher = painter.font();
    painter.setFont(m_normalFont);
    painter.setPen(QApplication::palette().color(QPalette::WindowText));
    // Right and bottom as a window rectangle gives them: the first pixel outside.
    DrawRichText(painter, m_control ? m_control->windowText() : std::string(), rect.left(), rect.top(),
                 rect.left() + rect.width(), rect.top() + rect.height());
    painter.setFont(vorher);
}

void CMultiStatic::FillBackground(QPainter& painter, const QRect& rect)
{
    painter.fillRect(rect.adjusted(1, 1, -1, -1), QApplication::palette().color(QPalette::Button));
}

int CMultiStatic::GetRichTextWidth(std::string_view text) const
{
    int breite = 0;
    for (const RichTextRun& run : parseRichText(text))
        breite += QFontMetrics(run.symbol ? m_symbolFont : m_normalFont).horizontalAdvance(runText(run));
    return breite;
}

int CMultiStatic::DrawRichText(QPainter& painter, std::string_view text, int left, int top, int right, int bottom)
{
    (void)bottom;
    int x = left;
    if (IsCentred())
        x = (right - left - GetRichTextWidth(text)) / 2;
    for (const RichTextRun& run : parseRichText(text)) {
        const QFont& font = run.symbol ? m_symbolFont : m_normalFont;
        painter.setFont(font);
        const QFontMetrics metrics(font);
        const QString s = runText(run);
        // Text is placed by its top, as a GDI text output without alignment flags.
        painter.drawText(QPoint(x, top - run.raise + 2 + metrics.ascent()), s);
        x += metrics.horizontalAdvance(s);
    }
    return x;
}

} // namespace common::ui
