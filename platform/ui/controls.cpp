#include "platform/ui/controls.h"

#include "platform/core/cp1252.h"
#include "platform/core/cp1252_literal.h"
#include "platform/resources/win_constants.h"
#include "platform/ui/dialog.h"
#include "platform/ui/text.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QRegularExpressionValidator>
#include <QStyleOptionTab>
#include <QStyledItemDelegate>
#include <QTextBlock>
#include <QToolButton>
#include <QToolTip>
#include <QValidator>

#include <algorithm>
#include <unordered_set>

namespace platform {

namespace {

// After a list view took the focus: the row Qt made current on the way (ohneZeile: there was
// none before) is no current row again while nothing is selected.
void keineZeileDurchFokus(QAbstractItemView& liste, bool ohneZeile)
{
    if (ohneZeile && liste.currentIndex().isValid() && !liste.selectionModel()->hasSelection())
        liste.selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
}

// Windows double-clicks a list or tree with the left button only: a right double click is two
// right clicks. Qt reports a double click of any button, so the others come as a second press.
class NurLinksDoppelklick : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* ziel, QEvent* event) override
    {
        if (event->type() != QEvent::MouseButtonDblClick)
            return false;
        const auto* m = static_cast<QMouseEvent*>(event);
        if (m->button() == Qt::LeftButton)
            return false;
        QMouseEvent druck(QEvent::MouseButtonPress, m->position(), m->scenePosition(), m->globalPosition(), m->button(),
                          m->buttons(), m->modifiers(), m->pointingDevice());
        QCoreApplication::sendEvent(ziel, &druck);
        return true;
    }
};

void nurLinksDoppelklick(QAbstractItemView* view)
{
    view->viewport()->installEventFilter(new NurLinksDoppelklick(view));
}

// The picker's editor, which takes typed dates as a Windows date and time picker does:
// - one tab stop: Tab and Shift+Tab leave it from any field (Qt's date edit moves between its
//   fields on Tab), the arrow keys still move between the fields;
// - digits fill the selected field (day, month, hour ...), and a field that can take no further
//   digit passes on to the next one; a separator typed there ("15.3.2024") passes on too, but not
//   right after such a move ("15.03.24" types two of them);
// - the year takes up to four digits; one or two are read in the window 1930 to 2029 when the
//   year is left (another field, Tab, Return, a click, the value being read), three make no year
//   and the field shows its year again;
// - a day that the month lacks is the month's last day, and a later month or year gets the day
//   that was typed (31, March after February, gives the 31st);
// - Left and Right select the field before or after; a Right right after digits passed on is
//   that move already made ("09", Right, "03" types a month);
// - Backspace takes back the last digit typed into the field; other characters are ignored.
// Qt's own typing leaves texts such as "09.12.3" standing while the value stays the old one.
class EinTabstoppDatum : public QDateTimeEdit {
public:
    using QDateTimeEdit::QDateTimeEdit;

    // Takes over what is typed into the current field and not yet taken (a year of fewer than
    // four digits), so that the value is what the field shows.
    void uebernehmen()
    {
        if (m_getippt.isEmpty())
            return;
        const QString ziffern = m_getippt;
        const Section feld = m_feld;
        m_getippt.clear();
        if (feld == YearSection) {
            int jahr = ziffern.toInt();
            if (ziffern.size() <= 2)
                jahr += jahr < 30 ? 2000 : 1900;
            if (ziffern.size() == 3)
                setzen(YearSection, date().year()); // shows the year again
            else
                setzen(YearSection, jahr);
        }
    }

    // Takes over a year being typed, whose digits the value does not hold yet, for one who reads
    // the value. Digits typed into another field are in the value already and their field stays
    // open: a page that reads the picker on each change would otherwise cut "15" into a 1 and a 5.
    void lesen()
    {
        if (m_feld == YearSection)
            uebernehmen();
    }

    // Forgets what was typed (the value is set from outside).
    void vergessen()
    {
        m_getippt.clear();
        m_tag = 0;
        m_weiter = false;
    }

protected:
    bool focusNextPrevChild(bool next) override { return QWidget::focusNextPrevChild(next); }

    void focusInEvent(QFocusEvent* event) override
    {
        vergessen();
        QDateTimeEdit::focusInEvent(event);
    }

    void focusOutEvent(QFocusEvent* event) override
    {
        uebernehmen();
        QDateTimeEdit::focusOutEvent(event);
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        uebernehmen();
        m_weiter = false;
        QDateTimeEdit::mousePressEvent(event);
    }

    void wheelEvent(QWheelEvent* event) override
    {
        uebernehmen();
        m_weiter = false;
        QDateTimeEdit::wheelEvent(event);
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        switch (event->key()) {
        case Qt::Key_Shift: // pressed for ":" or "/", which must still find the move just made
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
        case Qt::Key_Meta:
            QDateTimeEdit::keyPressEvent(event);
            return;
        default:
            break;
        }
        const QString text = event->text();
        const bool zeichen = text.size() == 1 && text[0].isPrint() &&
                             !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        const Section feld = currentSection();
        const bool weiter = m_weiter;
        m_weiter = false;
        if (zeichen && text[0].isDigit()) {
            ziffer(feld, text[0].digitValue());
            return;
        }
        if (zeichen) {
            if (!weiter && QStringLiteral("./-,:").contains(text[0])) {
                uebernehmen();
                naechstesFeld();
            }
            return;
        }
        switch (event->key()) {
        case Qt::Key_Backspace:
            if (!m_getippt.isEmpty() && feld == m_feld) {
                m_getippt.chop(1);
                if (m_feld == YearSection)
                    zeigeJahr();
                else if (m_getippt.toInt() > 0 || (m_getippt.size() == 1 && istZeit(m_feld)))
                    setzen(m_feld, m_getippt.toInt());
            }
            return;
        case Qt::Key_Delete:
            return;
        case Qt::Key_Right:
        case Qt::Key_Left:
            if (event->modifiers() & ~Qt::KeypadModifier)
                break;
            uebernehmen();
            // Right after the digits passed on, Right is the move already made ("09", Right, "03").
            if (event->key() == Qt::Key_Left || !weiter)
                if (const int index = currentSectionIndex() + (event->key() == Qt::Key_Left ? -1 : 1);
                    index >= 0 && index < sectionCount())
                    setCurrentSectionIndex(index);
            setSelectedSection(currentSection());
            return;
        default:
            break;
        }
        uebernehmen();
        QDateTimeEdit::keyPressEvent(event);
    }

private:
    static bool istZeit(Section feld) { return feld == HourSection || feld == MinuteSection || feld == SecondSection; }

    void ziffer(Section feld, int ziffer)
    {
        if (feld != m_feld || m_getippt.isEmpty()) {
            uebernehmen();
            m_getippt.clear();
            m_feld = feld;
        }
        m_getippt += QChar(u'0' + ziffer);
        const int wert = m_getippt.toInt();
        if (feld == YearSection) {
            if (m_getippt.size() < 4) {
                zeigeJahr();
                return;
            }
            m_getippt.clear();
            setzen(YearSection, wert);
            return; // the year is the last field
        }
        int hoechstens = 59;
        switch (feld) {
        case DaySection:
            hoechstens = 31;
            break;
        case MonthSection:
            hoechstens = 12;
            break;
        case HourSection:
            hoechstens = 23;
            break;
        default:
            break;
        }
        const bool voll = m_getippt.size() >= 2 || wert * 10 > hoechstens;
        if (wert > hoechstens) { // "13" as a month: the 1 stays, the 3 is dropped
            m_getippt.chop(1);
            return;
        }
        if (wert > 0 || istZeit(feld))
            setzen(feld, wert);
        if (voll) {
            m_getippt.clear();
            m_weiter = naechstesFeld();
        }
    }

    // Sets one field; a day the month lacks becomes its last day.
    void setzen(Section feld, int wert)
    {
        const int index = currentSectionIndex();
        QDate d = date();
        QTime t = time();
        auto tagIn = [this, &d](int jahr, int monat) {
            const int tage = QDate(jahr, monat, 1).daysInMonth();
            return std::min(m_tag > 0 ? m_tag : d.day(), tage);
        };
        switch (feld) {
        case DaySection:
            m_tag = wert;
            d = QDate(d.year(), d.month(), std::min(wert, d.daysInMonth()));
            break;
        case MonthSection:
            d = QDate(d.year(), wert, tagIn(d.year(), wert));
            break;
        case YearSection:
            d = QDate(wert, d.month(), tagIn(wert, d.month()));
            break;
        case HourSection:
            t = QTime(wert, t.minute(), t.second());
            break;
        case MinuteSection:
            t = QTime(t.hour(), wert, t.second());
            break;
        case SecondSection:
            t = QTime(t.hour(), t.minute(), wert);
            break;
        default:
            return;
        }
        setDateTime(QDateTime(d, t));
        // A date outside the range is held at its bounds; the text shows what is held.
        lineEdit()->setText(dateTime().toString(displayFormat()));
        setCurrentSectionIndex(index);
        setSelectedSection(currentSection());
    }

    // Shows the digits typed into the year so far; the value keeps its year until it is left.
    void zeigeJahr()
    {
        const QString format = displayFormat();
        const qsizetype pos = format.indexOf(QStringLiteral("yyyy"));
        if (pos < 0)
            return;
        const QDateTime jetzt = dateTime();
        const QString vorn = jetzt.toString(format.left(pos));
        const QString hinten = pos + 4 < format.size() ? jetzt.toString(format.mid(pos + 4)) : QString();
        if (m_getippt.isEmpty()) {
            setDateTime(jetzt);
            lineEdit()->setText(jetzt.toString(format));
            setSelectedSection(YearSection);
            return;
        }
        // Unread by the editor, which would take "202" as the year 202 at once.
        const QSignalBlocker still(lineEdit());
        lineEdit()->setText(vorn + m_getippt + hinten);
        lineEdit()->setCursorPosition(int(vorn.size() + m_getippt.size()));
    }

    // Selects the next field; false on the last one.
    bool naechstesFeld()
    {
        const int index = currentSectionIndex() + 1;
        if (index >= sectionCount())
            return false;
        setCurrentSectionIndex(index);
        setSelectedSection(sectionAt(index));
        return true;
    }

    QString m_getippt; // digits typed into m_feld and not yet taken in full
    Section m_feld = NoSection;
    int m_tag = 0;         // the day typed, for a month or year typed after it
    bool m_weiter = false; // the last digit passed on to the next field
};

// A click into a date or time picker selects the whole field under it (day, month, hour ...),
// so that the digits typed next replace that field, as on Windows. Qt would put the text cursor
// between two digits, where every typed digit makes the field invalid and is dropped.
class FeldPerKlick : public QObject {
public:
    explicit FeldPerKlick(QDateTimeEdit* edit) : QObject(edit), m_edit(edit) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress)
            if (auto* datum = dynamic_cast<EinTabstoppDatum*>(m_edit))
                datum->uebernehmen();
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            // After the line edit has placed its cursor, which tells the field.
            QMetaObject::invokeMethod(
                m_edit, [edit = m_edit] { edit->setSelectedSection(edit->currentSection()); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    QDateTimeEdit* m_edit;
};

constexpr int kDataRole = ReportListControl::kItemDataRole;
constexpr int kImageRole = Qt::UserRole + 2;

} // namespace

QString withoutMnemonics(const QString& text)
{
    QString r;
    r.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&')) {
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('&'))
                r += QLatin1Char('&');
            ++i;
            if (i < text.size() && text[i] != QLatin1Char('&'))
                r += text[i];
            continue;
        }
        r += text[i];
    }
    return r;
}

QWidget* controlOf(QWidget* widget)
{
    // Up to the widget that is a control of a dialog: a direct child of a window built from a
    // template that knows it by id. A tab control's row of tabs stands for the tab control.
    for (QWidget* c = widget; c; c = c->parentWidget()) {
        if (auto* bar = qobject_cast<QTabBar*>(c); bar && c->parentWidget())
            for (QObject* o : c->parentWidget()->children())
                if (auto* tab = dynamic_cast<TabControl*>(o); tab && tab->bar() == bar)
                    return tab;
        if (auto* d = dynamic_cast<Dialog*>(c->parentWidget()); d && d->controlId(c) != 0)
            return c;
        if (c->isWindow())
            break;
    }
    return widget;
}

QWidget* controlAt(const QPoint& global)
{
    return controlOf(QApplication::widgetAt(global));
}

// --- StaticControl

StaticControl::StaticControl(std::uint32_t style, QWidget* parent) : QLabel(parent), m_style(style)
{
    const std::uint32_t type = style & SS_TYPEMASK;
    Qt::Alignment align = Qt::AlignTop;
    if (type == SS_CENTER)
        align |= Qt::AlignHCenter;
    else if (type == SS_RIGHT)
        align |= Qt::AlignRight;
    else
        align |= Qt::AlignLeft;
    if (style & SS_CENTERIMAGE)
        align = (align & ~Qt::AlignTop) | Qt::AlignVCenter;
    setAlignment(align);
    setWordWrap(type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT);
    setTextFormat(Qt::PlainText);
    switch (type) {
    case SS_BLACKFRAME:
    case SS_GRAYFRAME:
    case SS_WHITEFRAME:
        setFrameStyle(QFrame::Box | QFrame::Plain);
        break;
    case SS_ETCHEDFRAME:
        setFrameStyle(QFrame::Box | QFrame::Sunken);
        break;
    case SS_ETCHEDHORZ:
        setFrameStyle(QFrame::HLine | QFrame::Sunken);
        break;
    case SS_ETCHEDVERT:
        setFrameStyle(QFrame::VLine | QFrame::Sunken);
        break;
    default:
        break;
    }
    if (style & SS_SUNKEN)
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setAttribute(Qt::WA_TransparentForMouseEvents, !(style & SS_NOTIFY));
}

void StaticControl::modifyStyle(std::uint32_t remove, std::uint32_t add)
{
    m_style = (m_style & ~remove) | add;
    setAttribute(Qt::WA_TransparentForMouseEvents, !(m_style & SS_NOTIFY));
}

void StaticControl::setWindowText(const std::string& text)
{
    m_text = text;
    const QString q = toQt(text);
    setText((m_style & SS_NOPREFIX) ? q : withoutMnemonics(q));
}

void StaticControl::paintEvent(QPaintEvent* event)
{
    ControlColors colors{palette().color(QPalette::WindowText), QColor(), font()};
    if (m_colors)
        m_colors(colors);
    if (m_paint) {
        QPainter p(this);
        if (colors.background.isValid())
            p.fillRect(rect(), colors.background);
        p.setPen(colors.text);
        p.setFont(colors.font);
        m_paint(p, rect());
        return;
    }
    if (m_colors) {
        QPainter p(this);
        if (colors.background.isValid())
            p.fillRect(rect(), colors.background);
        p.end();
        QPalette pal = palette();
        pal.setColor(QPalette::WindowText, colors.text);
        if (pal != palette())
            setPalette(pal);
        if (colors.font != font())
            setFont(colors.font);
    }
    QLabel::paintEvent(event);
}

void StaticControl::mousePressEvent(QMouseEvent* event)
{
    if ((m_style & SS_NOTIFY) && m_onClick)
        m_onClick();
    QLabel::mousePressEvent(event);
}

// --- edits

static Qt::Alignment editAlignment(std::uint32_t style)
{
    if (style & ES_CENTER)
        return Qt::AlignHCenter;
    if (style & ES_RIGHT)
        return Qt::AlignRight;
    return Qt::AlignLeft;
}

namespace {

// A single-line edit holds one line: line breaks that come with pasted or dropped text become
// blanks (a CR LF pair one blank), so that no value of a one-line field carries a line break into
// stored records, the program clipboard, lists, exports or printed cells. Nothing of the text is
// lost. A character the files cannot hold shows at once as what is stored for it (nurCp1252).
class EineZeileValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override
    {
        if (QString gespeichert = nurCp1252(input); gespeichert != input) {
            pos = int(nurCp1252(input.left(pos)).size());
            input = std::move(gespeichert);
        }
        if (input.contains(QLatin1Char('\r')) || input.contains(QLatin1Char('\n'))) {
            const auto eineZeile = [](QString text) {
                text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
                text.replace(QLatin1Char('\r'), QLatin1Char(' '));
                text.replace(QLatin1Char('\n'), QLatin1Char(' '));
                return text;
            };
            pos = int(eineZeile(input.left(pos)).size());
            input = eineZeile(input);
        }
        return Acceptable;
    }
};

} // namespace

EditControl::EditControl(std::uint32_t style, QWidget* parent) : QLineEdit(parent)
{
    setAlignment(editAlignment(style) | Qt::AlignVCenter);
    setReadOnly(style & ES_READONLY);
    setFrame(style & WS_BORDER);
    setMaxLength(32767);
    if (style & ES_PASSWORD)
        setEchoMode(QLineEdit::Password);
    m_nurZiffern = style & ES_NUMBER;
    if (m_nurZiffern)
        setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
    else
        setValidator(new EineZeileValidator(this));
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (notify)
            notify(Notification::Change);
    });
}

void EditControl::keyPressEvent(QKeyEvent* event)
{
    // A digits-only edit refuses a typed character that is no digit and says so beside the
    // field, as the system's edit does; the typist would otherwise not see that "12,5" became 125.
    const QString text = event->text();
    const bool zeichen = !text.isEmpty() && text.at(0).isPrint() &&
                         !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (m_nurZiffern && zeichen && !isReadOnly() && !std::all_of(text.begin(), text.end(), [](QChar c) {
            return c >= QLatin1Char('0') && c <= QLatin1Char('9');
        })) {
        QApplication::beep();
        QToolTip::showText(mapToGlobal(QPoint(0, height())), toQt(kNurZahlen), this);
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void EditControl::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    if (notify)
        notify(Notification::SetFocus);
}

void EditControl::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (notify)
        notify(Notification::KillFocus);
}

MultiLineEditControl::MultiLineEditControl(std::uint32_t style, QWidget* parent)
    : QPlainTextEdit(parent), m_style(style)
{
    setReadOnly(style & ES_READONLY);
    setFrameStyle((style & WS_BORDER) ? (QFrame::StyledPanel | QFrame::Sunken) : QFrame::NoFrame);
    setVerticalScrollBarPolicy((style & WS_VSCROLL) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy((style & WS_HSCROLL) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setLineWrapMode((style & (ES_AUTOHSCROLL | WS_HSCROLL)) ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
    setTabChangesFocus(true);
    document()->setDocumentMargin(1);
    if (style & (ES_CENTER | ES_RIGHT)) {
        QTextOption option = document()->defaultTextOption();
        option.setAlignment(editAlignment(style));
        document()->setDefaultTextOption(option);
    }
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        // A character the files cannot hold shows at once as what is stored for it. The
        // replacement joins the edit that brought the character, so that one undo takes back
        // both (else undo would bring the character back, to be replaced again at once).
        if (const QString text = toPlainText(); nurCp1252(text) != text) {
            const QSignalBlocker blocker(this);
            QTextCursor c(document());
            c.joinPreviousEditBlock();
            // Every character ends as one in the document, so its position is its count.
            int position = 0;
            for (qsizetype i = 0; i < text.size(); ++position) {
                const qsizetype n = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
                const QString zeichen = text.mid(i, n);
                if (const QString ersatz = nurCp1252(zeichen); ersatz != zeichen) {
                    c.setPosition(position);
                    c.setPosition(position + int(n), QTextCursor::KeepAnchor);
                    c.insertText(ersatz);
                }
                i += n;
            }
            c.endEditBlock();
        }
        if (m_limit > 0 && document()->characterCount() - 1 > m_limit) {
            QTextCursor c = textCursor();
            c.movePosition(QTextCursor::End);
            c.setPosition(m_limit, QTextCursor::KeepAnchor);
            c.removeSelectedText();
        }
        if (notify)
            notify(Notification::Change);
    });
}

QString plainText(const QPlainTextEdit& edit)
{
    QString text = edit.document()->toRawText();
    for (QChar& c : text) {
        switch (c.unicode()) {
        case 0xFDD0: // the beginning and the end of a frame
        case 0xFDD1:
        case QChar::ParagraphSeparator:
        case QChar::LineSeparator:
            c = u'\n';
            break;
        default:
            break;
        }
    }
    return text;
}

int MultiLineEditControl::lineCount() const
{
    return document()->blockCount();
}

std::string MultiLineEditControl::line(int index) const
{
    const QTextBlock b = document()->findBlockByNumber(index);
    return b.isValid() ? fromQt(b.text()) : std::string();
}

void MultiLineEditControl::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && !(m_style & ES_WANTRETURN) && !(event->modifiers() & Qt::ControlModifier)) {
        if (enterPressed)
            enterPressed();
        return;
    }
    if (enter && (event->modifiers() & Qt::ControlModifier)) {
        insertPlainText(QStringLiteral("\n"));
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

// Qt 6.4 reads the first format of pasted or dropped data without asking whether there is one:
// an empty clipboard (nothing copied yet, or the program that copied has ended) crashed Ctrl+V.
// Data without any format has nothing to insert.
bool MultiLineEditControl::canInsertFromMimeData(const QMimeData* source) const
{
    return source && !source->formats().isEmpty() && QPlainTextEdit::canInsertFromMimeData(source);
}

void MultiLineEditControl::insertFromMimeData(const QMimeData* source)
{
    if (source && !source->formats().isEmpty())
        QPlainTextEdit::insertFromMimeData(source);
}

void MultiLineEditControl::focusInEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusInEvent(event);
    if (notify)
        notify(Notification::SetFocus);
}

void MultiLineEditControl::focusOutEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusOutEvent(event);
    if (notify)
        notify(Notification::KillFocus);
}

// --- combo and list boxes

namespace {

class CheckBoxStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        switch (metric) {
        case PM_IndicatorWidth:
        case PM_IndicatorHeight:
        case PM_ExclusiveIndicatorWidth:
        case PM_ExclusiveIndicatorHeight:
            return 13;
        case PM_CheckBoxLabelSpacing:
        case PM_RadioButtonLabelSpacing:
            return 3;
        default:
            return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }
};

} // namespace

QStyle* checkBoxStyle()
{
    static QStyle* style = [] {
        auto* s = new CheckBoxStyle;
        s->setParent(qApp);
        return s;
    }();
    return style;
}

int comboBoxHeight(const QFont& font)
{
    // One line of the font, a pixel above and below it, and the 3-pixel sunken border.
    return QFontMetrics(font).height() + 2 + 6;
}

ComboBoxControl::ComboBoxControl(std::uint32_t style, QWidget* parent) : QComboBox(parent), m_sorted(style & CBS_SORT)
{
    setEditable((style & 0x3) != CBS_DROPDOWNLIST);
    // What is typed stays as typed: the edit field fills in no list entry that begins with it
    // (Qt's inline completion would, also when the field is left), as on Windows.
    if (isEditable()) {
        setCompleter(nullptr);
        setValidator(new EineZeileValidator(this));
    }
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(12);
}

void ComboBoxControl::setDroppedHeight(int pixels)
{
    // The list below the box shows as many rows as fit into the rest of the template's height.
    const int zeile = QFontMetrics(font()).height() + 2;
    setMaxVisibleItems(std::max(1, (pixels - comboBoxHeight(font())) / std::max(1, zeile)));
}

int ComboBoxControl::addString(const std::string& text)
{
    int index = count();
    if (m_sorted) {
        index = 0;
        while (index < count() && compareNoCase1252(getLBText(index), text) <= 0)
            ++index;
    }
    return insertString(index, text);
}

int ComboBoxControl::insertString(int index, const std::string& text)
{
    if (index < 0 || index > count())
        index = count();
    const bool wasEmpty = count() == 0;
    const QSignalBlocker block(this);
    insertItem(index, toQt(text));
    if (wasEmpty && !isEditable())
        setCurrentIndex(-1); // Windows selects nothing until told
    return index;
}

void ComboBoxControl::deleteString(int index)
{
    removeItem(index);
}

void ComboBoxControl::setCurSel(int index)
{
    const QSignalBlocker block(this);
    setCurrentIndex(index >= 0 && index < count() ? index : -1);
}

std::string ComboBoxControl::getLBText(int index) const
{
    return fromQt(itemText(index));
}

int ComboBoxControl::findStringExact(const std::string& text) const
{
    for (int i = 0; i < count(); ++i)
        if (equalsNoCase1252(getLBText(i), text))
            return i;
    return -1;
}

void ComboBoxControl::setItemData(int index, std::uint64_t data)
{
    QComboBox::setItemData(index, QVariant::fromValue<qulonglong>(data), kDataRole);
}

std::uint64_t ComboBoxControl::getItemData(int index) const
{
    return itemData(index, kDataRole).toULongLong();
}

std::string ComboBoxControl::windowText() const
{
    return fromQt(isEditable() ? currentText() : (currentIndex() >= 0 ? itemText(currentIndex()) : QString()));
}

void ComboBoxControl::setWindowText(const std::string& text)
{
    if (isEditable()) {
        setEditText(toQt(text));
        return;
    }
    setCurSel(findStringExact(text));
}

ListBoxControl::ListBoxControl(std::uint32_t style, QWidget* parent) : QListWidget(parent), m_sorted(style & LBS_SORT)
{
    setSelectionMode((style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) ? QAbstractItemView::ExtendedSelection
                                                                   : QAbstractItemView::SingleSelection);
    if (style & LBS_NOSEL)
        setSelectionMode(QAbstractItemView::NoSelection);
    setFrameStyle((style & WS_BORDER) ? (QFrame::StyledPanel | QFrame::Sunken) : QFrame::NoFrame);
    nurLinksDoppelklick(this);
}

void ListBoxControl::focusInEvent(QFocusEvent* event)
{
    // Windows gives a list box the focus without choosing a row. Qt makes the first row current
    // when the focus comes by keyboard or with the window, which would be reported as the user's
    // choice (a dialog would act on its first entry just by opening).
    const bool ohneZeile = !currentIndex().isValid();
    const QSignalBlocker block(this);
    QListWidget::focusInEvent(event);
    keineZeileDurchFokus(*this, ohneZeile);
}

QModelIndex ListBoxControl::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    // Without a current row Qt starts every move at the first row; End goes to the last one.
    if (action == MoveEnd && !currentIndex().isValid() && count() > 0)
        return indexFromItem(item(count() - 1));
    return QListWidget::moveCursor(action, modifiers);
}

int ListBoxControl::addString(const std::string& text)
{
    int index = count();
    if (m_sorted) {
        index = 0;
        while (index < count() && compareNoCase1252(getText(index), text) <= 0)
            ++index;
    }
    return insertString(index, text);
}

int ListBoxControl::insertString(int index, const std::string& text)
{
    if (index < 0 || index > count())
        index = count();
    insertItem(index, toQt(text));
    return index;
}

void ListBoxControl::deleteString(int index)
{
    delete takeItem(index);
}

void ListBoxControl::setCurSel(int index)
{
    const QSignalBlocker block(this);
    if (index < 0 || index >= count()) {
        clearSelection();
        setCurrentRow(-1);
        return;
    }
    setCurrentRow(index);
}

std::string ListBoxControl::getText(int index) const
{
    const QListWidgetItem* i = item(index);
    return i ? fromQt(i->text()) : std::string();
}

void ListBoxControl::setItemData(int index, std::uint64_t data)
{
    if (QListWidgetItem* i = item(index))
        i->setData(kDataRole, QVariant::fromValue<qulonglong>(data));
}

std::uint64_t ListBoxControl::getItemData(int index) const
{
    const QListWidgetItem* i = item(index);
    return i ? i->data(kDataRole).toULongLong() : 0;
}

// --- report list

namespace {

// A report list shows every cell on one line, as the Windows list view does: a text with
// line breaks (an internal note of several lines) would otherwise set the height of every
// row, since the rows share the height of the first one. A cell stands as its column was
// inserted: left, right or centred.
class EinzeiligeZellen : public QStyledItemDelegate {
public:
    explicit EinzeiligeZellen(QTreeWidget* list) : QStyledItemDelegate(list), m_list(list) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (!index.data(Qt::TextAlignmentRole).isValid() && m_list->headerItem()) {
            const int spalte = m_list->headerItem()->textAlignment(index.column()) & Qt::AlignHorizontal_Mask;
            option->displayAlignment = Qt::Alignment(spalte ? spalte : int(Qt::AlignLeft)) | Qt::AlignVCenter;
        }
        // The base turns each line feed into a line separator already; CR LF gives one blank.
        option->text.replace(QString(QLatin1Char('\r')) + QChar(QChar::LineSeparator), QLatin1String(" "));
        option->text.replace(QLatin1String("\r\n"), QLatin1String(" "));
        for (const QChar umbruch : {QChar(QChar::LineSeparator), QChar('\n'), QChar('\r')})
            option->text.replace(umbruch, QLatin1Char(' '));
    }

private:
    QTreeWidget* m_list;
};

} // namespace

ReportListControl::ReportListControl(std::uint32_t style, QWidget* parent) : QTreeWidget(parent)
{
    setItemDelegate(new EinzeiligeZellen(this));
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setItemsExpandable(false);
    setColumnCount(0);
    setHeaderHidden(style & LVS_NOCOLUMNHEADER);
    setSelectionMode((style & LVS_SINGLESEL) ? QAbstractItemView::SingleSelection
                                             : QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setFrameStyle((style & WS_BORDER) ? (QFrame::StyledPanel | QFrame::Sunken) : QFrame::NoFrame);
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(true);
    header()->setSectionsClickable(true);
    header()->setMinimumSectionSize(0);
    header()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(header(), &QHeaderView::sectionClicked, this, [this](int column) {
        if (notify)
            notify(NotifyInfo{0, Notification::ColumnClick, -1, column});
    });
    connect(header(), &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        if (notify)
            notify(NotifyInfo{0, Notification::HeaderRightClick, -1, header()->logicalIndexAt(p), 0,
                              header()->mapToGlobal(p)});
    });
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        if (notify) {
            const QModelIndex i = indexAt(p);
            notify(NotifyInfo{0, Notification::RightClick, i.isValid() ? i.row() : -1, i.isValid() ? i.column() : -1, 0,
                              viewport()->mapToGlobal(p)});
        }
    });
    nurLinksDoppelklick(this);
    connect(this, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item, int column) {
        if (notify)
            notify(NotifyInfo{0, Notification::DblClk, indexOfTopLevelItem(item), column});
    });
    // The row-change notification comes once the selection has changed (a click or a key moves
    // the current row before it selects), so its handler reads the new selection.
    connect(this, &QTreeWidget::itemSelectionChanged, this, [this] {
        if (!m_quiet)
            notifyItemChanged();
    });
}

void ReportListControl::notifyItemChanged()
{
    if (!notify)
        return;
    QTreeWidgetItem* current = currentItem();
    const int row = current && current->isSelected() ? indexOfTopLevelItem(current) : getSelectedItem();
    notify(NotifyInfo{0, Notification::ItemChanged, row});
}

int ReportListControl::captionWidth(int column) const
{
    constexpr int kTextMargin = 6; // on either side of a caption, as the header draws it
    return header()->fontMetrics().horizontalAdvance(headerItem()->text(column)) + 2 * kTextMargin;
}

int ReportListControl::insertColumn(int column, const std::string& caption, int width, int align)
{
    const int n = QTreeWidget::columnCount();
    if (column < 0 || column > n)
        column = n;
    QStringList labels;
    for (int i = 0; i < n; ++i)
        labels << headerItem()->text(i);
    labels.insert(column, toQt(caption));
    QList<int> widths;
    for (int i = 0; i < n; ++i)
        widths << columnWidth(i);
    widths.insert(column, width);
    setColumnCount(n + 1);
    setHeaderLabels(labels);
    const Qt::Alignment a = align == 1 ? Qt::AlignRight : align == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
    headerItem()->setTextAlignment(column, a | Qt::AlignVCenter);
    // A width too narrow for the caption in the fonts here grows to show it whole; a column
    // collapsed on purpose stays collapsed. Widths set later (a user's, kept in a profile) apply
    // as they are.
    if (width >= kCollapsedWidth)
        widths[column] = std::max(width, captionWidth(column));
    for (int i = 0; i <= n; ++i)
        QTreeWidget::setColumnWidth(i, widths[i]);
    return column;
}

void ReportListControl::setColumnWidth(int column, int width)
{
    QTreeWidget::setColumnWidth(column, std::max(0, width));
}

std::string ReportListControl::getColumnCaption(int column) const
{
    if (column < 0 || column >= QTreeWidget::columnCount())
        return {};
    return fromQt(headerItem()->text(column));
}

int ReportListControl::getColumnAlign(int column) const
{
    if (column < 0 || column >= QTreeWidget::columnCount())
        return 0;
    const int a = headerItem()->textAlignment(column);
    return (a & Qt::AlignRight) ? 1 : (a & Qt::AlignHCenter) ? 2 : 0;
}

std::vector<int> ReportListControl::getColumnOrder() const
{
    std::vector<int> order;
    for (int visual = 0; visual < header()->count(); ++visual)
        order.push_back(header()->logicalIndex(visual));
    return order;
}

void ReportListControl::setColumnOrder(const std::vector<int>& order)
{
    const int n = header()->count();
    for (int visual = 0; visual < static_cast<int>(order.size()) && visual < n; ++visual) {
        const int logical = order[static_cast<std::size_t>(visual)];
        if (logical < 0 || logical >= n)
            continue; // the list ignores a column that does not exist
        header()->moveSection(header()->visualIndex(logical), visual);
    }
}

int ReportListControl::insertItem(int row, const std::string& text)
{
    const int n = topLevelItemCount();
    if (row < 0 || row > n)
        row = n;
    auto* item = new ReportRow;
    item->setText(0, toQt(text));
    if (m_checkBoxes) {
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
    }
    insertTopLevelItem(row, item);
    return row;
}

void ReportListControl::setItemText(int row, int column, const std::string& text)
{
    if (QTreeWidgetItem* i = topLevelItem(row))
        i->setText(column, toQt(text));
}

std::string ReportListControl::getItemText(int row, int column) const
{
    const QTreeWidgetItem* i = topLevelItem(row);
    return i ? fromQt(i->text(column)) : std::string();
}

void ReportListControl::setItemData(int row, std::uint64_t data)
{
    if (QTreeWidgetItem* i = topLevelItem(row))
        i->setData(0, kDataRole, QVariant::fromValue<qulonglong>(data));
}

std::uint64_t ReportListControl::getItemData(int row) const
{
    const QTreeWidgetItem* i = topLevelItem(row);
    return i ? i->data(0, kDataRole).toULongLong() : 0;
}

void ReportListControl::setItemImage(int row, int image)
{
    QTreeWidgetItem* i = topLevelItem(row);
    if (!i)
        return;
    i->setData(0, kImageRole, image);
    if (image >= 0 && image < static_cast<int>(m_icons.size()))
        i->setIcon(0, QIcon(m_icons[static_cast<std::size_t>(image)]));
    else
        i->setIcon(0, QIcon());
}

int ReportListControl::getItemImage(int row) const
{
    const QTreeWidgetItem* i = topLevelItem(row);
    if (!i)
        return -1;
    const QVariant v = i->data(0, kImageRole);
    return v.isValid() ? v.toInt() : -1;
}

void ReportListControl::deleteItem(int row)
{
    delete takeTopLevelItem(row);
}

int ReportListControl::getSelectedItem() const
{
    for (int row = 0; row < topLevelItemCount(); ++row)
        if (topLevelItem(row)->isSelected())
            return row;
    return -1;
}

void ReportListControl::setSelectedItem(int row)
{
    // One notification for the whole change, as one state change of the row.
    const QList<QTreeWidgetItem*> vorher = selectedItems();
    m_quiet = true;
    clearSelection();
    if (QTreeWidgetItem* i = topLevelItem(row)) {
        setCurrentItem(i);
        i->setSelected(true);
    }
    m_quiet = false;
    if (selectedItems() != vorher)
        notifyItemChanged();
}

void ReportListControl::setFullRowSelect(bool on)
{
    setSelectionBehavior(on ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    setAllColumnsShowFocus(on);
}

void ReportListControl::setCheckBoxes(bool on)
{
    m_checkBoxes = on;
    for (int row = 0; row < topLevelItemCount(); ++row) {
        QTreeWidgetItem* i = topLevelItem(row);
        if (on) {
            i->setFlags(i->flags() | Qt::ItemIsUserCheckable);
            i->setCheckState(0, Qt::Unchecked);
        } else {
            i->setFlags(i->flags() & ~Qt::ItemIsUserCheckable);
            i->setData(0, Qt::CheckStateRole, QVariant());
        }
    }
}

bool ReportListControl::getCheck(int row) const
{
    const QTreeWidgetItem* i = topLevelItem(row);
    return i && m_checkBoxes && i->checkState(0) == Qt::Checked;
}

void ReportListControl::setCheck(int row, bool checked)
{
    if (QTreeWidgetItem* i = topLevelItem(row); i && m_checkBoxes)
        i->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

void ReportListControl::sortItems(const std::function<int(std::uint64_t, std::uint64_t)>& compare)
{
    // Each row's data is read once, not at every comparison.
    reorderItems([&](QList<QTreeWidgetItem*>& items) {
        std::vector<std::pair<std::uint64_t, QTreeWidgetItem*>> rows;
        rows.reserve(static_cast<std::size_t>(items.size()));
        for (QTreeWidgetItem* item : items)
            rows.emplace_back(item->data(0, kDataRole).toULongLong(), item);
        std::stable_sort(rows.begin(), rows.end(),
                         [&](const auto& a, const auto& b) { return compare(a.first, b.first) < 0; });
        for (std::size_t i = 0; i < rows.size(); ++i)
            items[static_cast<qsizetype>(i)] = rows[i].second;
    });
}

void ReportListControl::reorderItems(const std::function<void(QList<QTreeWidgetItem*>& rows)>& order)
{
    const QList<QTreeWidgetItem*> selected = selectedItems();
    QTreeWidgetItem* current = currentItem();
    // The rows leave and come back at once; the selection is the same afterwards, so nobody hears
    // of the steps between.
    const bool quiet = m_quiet;
    m_quiet = true;
    const bool blocked = selectionModel()->blockSignals(true);
    QList<QTreeWidgetItem*> items = invisibleRootItem()->takeChildren();
    order(items);
    addTopLevelItems(items);
    if (current)
        selectionModel()->setCurrentIndex(indexFromItem(current), QItemSelectionModel::NoUpdate);
    if (!selected.isEmpty()) {
        const std::unordered_set<const QTreeWidgetItem*> gewaehlt(selected.begin(), selected.end());
        QItemSelection selection;
        const int last = std::max(0, columnCount() - 1);
        for (qsizetype i = 0; i < items.size();) {
            if (!gewaehlt.count(items[i])) {
                ++i;
                continue;
            }
            qsizetype j = i;
            while (j + 1 < items.size() && gewaehlt.count(items[j + 1]))
                ++j;
            selection.select(model()->index(int(i), 0), model()->index(int(j), last));
            i = j + 1;
        }
        selectionModel()->select(selection, QItemSelectionModel::Select);
    }
    selectionModel()->blockSignals(blocked);
    m_quiet = quiet;
    viewport()->update();
}

QRect ReportListControl::rowRect(int row) const
{
    const QTreeWidgetItem* i = topLevelItem(row);
    if (!i)
        return {};
    const QRect r = visualItemRect(i);
    return QRect(-header()->offset(), r.top(), header()->length(), r.height());
}

QRect ReportListControl::cellRect(int row, int column) const
{
    const QRect r = rowRect(row);
    if (r.isNull() || column < 0 || column >= header()->count())
        return {};
    return QRect(header()->sectionViewportPosition(column), r.top(), header()->sectionSize(column), r.height());
}

void ReportListControl::focusInEvent(QFocusEvent* event)
{
    // As a list box: the focus chooses no row. Qt makes the first row current when the focus comes
    // by keyboard or with the window and draws it tinted like a selection, so that a dialog's
    // buttons that act on the selected row seemed to do nothing on a row that looked chosen.
    const bool ohneZeile = !currentIndex().isValid();
    QTreeWidget::focusInEvent(event);
    keineZeileDurchFokus(*this, ohneZeile);
}

QModelIndex ReportListControl::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    // Without a current row Qt starts every move at the first row; End goes to the last one.
    if (action == MoveEnd && !currentIndex().isValid() && topLevelItemCount() > 0)
        return indexFromItem(topLevelItem(topLevelItemCount() - 1));
    return QTreeWidget::moveCursor(action, modifiers);
}

void ReportListControl::drawRow(QPainter* painter, const QStyleOptionViewItem& options, const QModelIndex& index) const
{
    if (!m_drawRow) {
        QTreeWidget::drawRow(painter, options, index);
        return;
    }
    painter->save();
    RowPaint row{index.row(), QRect(-header()->offset(), options.rect.top(), header()->length(), options.rect.height()),
                 selectionModel()->isRowSelected(index.row(), index.parent()) ||
                     (topLevelItem(index.row()) && topLevelItem(index.row())->isSelected())};
    m_drawRow(*painter, row);
    painter->restore();
}

// --- tree

TreeControl::TreeControl(std::uint32_t style, QWidget* parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(style & (TVS_LINESATROOT | TVS_HASBUTTONS));
    setFrameStyle((style & WS_BORDER) ? (QFrame::StyledPanel | QFrame::Sunken) : QFrame::NoFrame);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current, QTreeWidgetItem*) {
        if (notify && current)
            notify(NotifyInfo{0, Notification::SelChange});
    });
    nurLinksDoppelklick(this);
    connect(this, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem*, int) {
        if (notify)
            notify(NotifyInfo{0, Notification::DblClk});
    });
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        if (notify)
            notify(NotifyInfo{0, Notification::RightClick, -1, -1, 0, viewport()->mapToGlobal(p)});
    });
}

QTreeWidgetItem* TreeControl::insertItem(const std::string& text, QTreeWidgetItem* parentItem, std::uint64_t data)
{
    auto* item = parentItem ? new QTreeWidgetItem(parentItem) : new QTreeWidgetItem(this);
    item->setText(0, toQt(text));
    item->setData(0, kDataRole, QVariant::fromValue<qulonglong>(data));
    return item;
}

std::string TreeControl::itemText(const QTreeWidgetItem* item)
{
    return item ? fromQt(item->text(0)) : std::string();
}

std::uint64_t TreeControl::itemData(const QTreeWidgetItem* item)
{
    return item ? item->data(0, kDataRole).toULongLong() : 0;
}

// --- tab control

TabControl::TabControl(std::uint32_t style, QWidget* parent) : QWidget(parent), m_bar(new QTabBar(parent))
{
    // Windows' tab control takes mouse hits only on its tabs: a click on its pane reaches the
    // controls that lie there, whatever their order. So the pane lets every click through and
    // the row of tabs is a window of its own just above it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_bar->setExpanding(false);
    m_bar->setDrawBase(false);
    m_bar->setUsesScrollButtons(!(style & TCS_MULTILINE));
    // A click on a tab takes the focus, as on Windows (unless TCS_FOCUSNEVER): the page it hides
    // may hold the focused field, whose keys would otherwise go on into another field.
    m_bar->setFocusPolicy((style & TCS_FOCUSNEVER) ? Qt::NoFocus : Qt::StrongFocus);
    m_bar->setFont(font());
    m_bar->hide();
    connect(m_bar, &QTabBar::currentChanged, this, [this](int) {
        if (!m_quiet && notify)
            notify(Notification::SelChange);
    });
}

TabControl::~TabControl()
{
    delete m_bar.data();
}

int TabControl::insertItem(int index, const std::string& text)
{
    const QSignalBlocker block(m_bar);
    const int at = m_bar->insertTab(index, toQt(text));
    placeBar(); // the row of tabs is as high as its tabs
    return at;
}

void TabControl::deleteAllItems()
{
    const QSignalBlocker block(m_bar);
    while (m_bar->count() > 0)
        m_bar->removeTab(0);
    placeBar();
}

void TabControl::setCurSel(int index)
{
    m_quiet = true;
    m_bar->setCurrentIndex(index);
    m_quiet = false;
}

QRect TabControl::displayRect() const
{
    const int top = m_bar->sizeHint().height();
    return QRect(geometry().left() + 4, geometry().top() + top + 4, std::max(0, width() - 8),
                 std::max(0, height() - top - 8));
}

void TabControl::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(this);
    frame.rect = QRect(0, m_bar->sizeHint().height() - 1, width(), height() - m_bar->sizeHint().height() + 1);
    style()->drawPrimitive(QStyle::PE_FrameTabWidget, &frame, &p, this);
}

void TabControl::placeBar()
{
    if (!m_bar)
        return;
    m_bar->setGeometry(QRect(geometry().topLeft(), QSize(width(), m_bar->sizeHint().height())));
}

void TabControl::stackBar()
{
    // The row of tabs lies directly above the pane, wherever the pane is put in the order.
    if (!m_bar || !parentWidget())
        return;
    const QObjectList& geschwister = parentWidget()->children();
    const qsizetype hier = geschwister.indexOf(this);
    for (qsizetype i = hier + 1; i < geschwister.size(); ++i) {
        auto* w = qobject_cast<QWidget*>(geschwister[i]);
        if (!w || w->isWindow())
            continue;
        if (w != m_bar)
            m_bar->stackUnder(w);
        return;
    }
    m_bar->raise();
}

void TabControl::resizeEvent(QResizeEvent*)
{
    placeBar();
}

void TabControl::moveEvent(QMoveEvent*)
{
    placeBar();
}

void TabControl::showEvent(QShowEvent*)
{
    if (m_bar) {
        placeBar();
        stackBar();
        m_bar->show();
    }
}

void TabControl::hideEvent(QHideEvent*)
{
    if (m_bar)
        m_bar->hide();
}

void TabControl::changeEvent(QEvent* event)
{
    if (m_bar && event->type() == QEvent::EnabledChange)
        m_bar->setEnabled(isEnabled());
    if (m_bar && event->type() == QEvent::FontChange)
        m_bar->setFont(font());
    QWidget::changeEvent(event);
}

bool TabControl::event(QEvent* event)
{
    if (event->type() == QEvent::ZOrderChange)
        stackBar();
    // The focus given to the control (also before its window is shown, when the row of tabs is
    // still hidden) goes on to its tabs, whose arrow keys choose the tab; the pane has no keys.
    if (event->type() == QEvent::FocusIn && m_bar && m_bar->isVisible() && m_bar->focusPolicy() != Qt::NoFocus)
        m_bar->setFocus(static_cast<QFocusEvent*>(event)->reason());
    return QWidget::event(event);
}

// --- up-down

UpDownControl::UpDownControl(std::uint32_t style, QWidget* parent) : QWidget(parent), m_style(style)
{
    const bool horizontal = style & UDS_HORZ;
    auto* up = new QToolButton(this);
    auto* down = new QToolButton(this);
    up->setArrowType(horizontal ? Qt::RightArrow : Qt::UpArrow);
    down->setArrowType(horizontal ? Qt::LeftArrow : Qt::DownArrow);
    up->setAutoRepeat(true);
    down->setAutoRepeat(true);
    up->setFocusPolicy(Qt::NoFocus);
    down->setFocusPolicy(Qt::NoFocus);
    connect(up, &QToolButton::clicked, this, [this] { step(1); });
    connect(down, &QToolButton::clicked, this, [this] { step(-1); });
    auto place = [this, up, down, horizontal] {
        if (horizontal) {
            down->setGeometry(0, 0, width() / 2, height());
            up->setGeometry(width() / 2, 0, width() - width() / 2, height());
        } else {
            up->setGeometry(0, 0, width(), height() / 2);
            down->setGeometry(0, height() / 2, width(), height() - height() / 2);
        }
    };
    place();
    // Re-place on resize through an event filter on ourselves.
    class Resizer : public QObject {
    public:
        Resizer(std::function<void()> f, QObject* parent) : QObject(parent), m_f(std::move(f)) {}
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Resize)
                m_f();
            return false;
        }

    private:
        std::function<void()> m_f;
    };
    installEventFilter(new Resizer(place, this));
}

void UpDownControl::setRange(int lower, int upper)
{
    m_lower = lower;
    m_upper = upper;
    setPos(m_pos);
}

void UpDownControl::setPos(int pos)
{
    const int lo = std::min(m_lower, m_upper);
    const int hi = std::max(m_lower, m_upper);
    m_pos = std::clamp(pos, lo, hi);
    if (m_buddy && (m_style & UDS_SETBUDDYINT)) {
        if (auto* edit = qobject_cast<QLineEdit*>(m_buddy))
            edit->setText(QString::number(m_pos));
    }
}

void UpDownControl::setBuddy(QWidget* buddy)
{
    m_buddy = buddy;
    if (!buddy)
        return;
    if (m_style & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT)) {
        // Windows puts the arrows beside the buddy's inner edge and narrows the buddy.
        QRect b = buddy->geometry();
        const int w = width();
        if (m_style & UDS_ALIGNRIGHT) {
            setGeometry(b.right() + 1 - w, b.top(), w, b.height());
            b.setWidth(b.width() - w);
        } else {
            setGeometry(b.left(), b.top(), w, b.height());
            b.setLeft(b.left() + w);
        }
        buddy->setGeometry(b);
    }
}

void UpDownControl::step(int delta)
{
    if (m_upper < m_lower)
        delta = -delta; // a range given from high to low turns the arrows round, as on Windows
    if (m_buddy && (m_style & UDS_SETBUDDYINT))
        if (auto* edit = qobject_cast<QLineEdit*>(m_buddy)) {
            bool ok = false;
            const int v = edit->text().toInt(&ok);
            if (ok)
                m_pos = v;
        }
    if (notify)
        notify(NotifyInfo{0, Notification::DeltaPos, -1, -1, delta});
    const int lo = std::min(m_lower, m_upper);
    const int hi = std::max(m_lower, m_upper);
    int next = m_pos + delta;
    if (next < lo || next > hi) {
        if (!(m_style & UDS_WRAP))
            next = std::clamp(next, lo, hi);
        else
            next = next < lo ? hi : lo;
    }
    setPos(next);
}

// --- date and time picker

DateTimePickerControl::DateTimePickerControl(std::uint32_t style, QWidget* parent) : QWidget(parent)
{
    if (style & DTS_SHOWNONE) {
        m_check = new QCheckBox(this);
        m_check->setChecked(true);
        connect(m_check, &QCheckBox::toggled, this, [this](bool on) {
            m_edit->setEnabled(on);
            if (notify)
                notify(Notification::DateTimeChange);
        });
    }
    const bool timeOnly = (style & DTS_TIMEFORMAT) == DTS_TIMEFORMAT;
    m_edit = new EinTabstoppDatum(this);
    m_edit->setDisplayFormat(timeOnly ? QStringLiteral("HH:mm:ss") : QStringLiteral("dd.MM.yyyy"));
    m_edit->setCalendarPopup(!timeOnly && !(style & DTS_UPDOWN));
    m_edit->setDateTime(QDateTime::currentDateTime());
    if (auto* zeile = m_edit->findChild<QLineEdit*>())
        zeile->installEventFilter(new FeldPerKlick(m_edit));
    connect(m_edit, &QDateTimeEdit::dateTimeChanged, this, [this] {
        if (notify)
            notify(Notification::DateTimeChange);
    });
}

void DateTimePickerControl::setTime(const std::optional<QDateTime>& value)
{
    static_cast<EinTabstoppDatum*>(m_edit)->vergessen();
    if (value) {
        const QSignalBlocker block(m_edit);
        m_edit->setDateTime(*value);
    }
    if (m_check) {
        const QSignalBlocker block(m_check);
        m_check->setChecked(value.has_value());
        m_edit->setEnabled(value.has_value());
    }
}

std::optional<QDateTime> DateTimePickerControl::getTime() const
{
    if (m_check && !m_check->isChecked())
        return std::nullopt;
    static_cast<EinTabstoppDatum*>(m_edit)->lesen();
    return m_edit->dateTime();
}

void DateTimePickerControl::mousePressEvent(QMouseEvent* event)
{
    // The disabled editor passes its clicks on to this control.
    if (m_check && !m_check->isChecked() && isEnabled())
        m_check->setFocus(Qt::MouseFocusReason);
    QWidget::mousePressEvent(event);
}

void DateTimePickerControl::resizeEvent(QResizeEvent*)
{
    int left = 0;
    if (m_check) {
        const int w = m_check->sizeHint().width();
        m_check->setGeometry(2, 0, w, height());
        left = w + 2;
    }
    m_edit->setGeometry(left, 0, width() - left, height());
}

} // namespace platform
