#include "measures/ui/praefix_edit.h"

#include "platform/ui/controls.h"
#include "platform/ui/services.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QRegularExpressionValidator>

namespace measures::ui {

void CPraefixEdit::Attach(platform::EditControl* edit)
{
    if (m_edit)
        m_edit->removeEventFilter(this);
    m_edit = edit;
    if (!edit)
        return;
    edit->installEventFilter(this);
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
}

bool CPraefixEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_edit || event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // The keys the dialog or the edit handle before any character: moving the focus, ending the
    // dialog, deleting forward and the cursor keys (which bring no text).
    switch (key->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Delete:
        return false;
    default:
        break;
    }
    // The editing shortcuts bring a control character as their text, not a typed one: select all,
    // copy, cut, paste and undo work as in any edit (the validator keeps a paste to digits).
    for (const auto kurz : {QKeySequence::SelectAll, QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Paste,
                            QKeySequence::Undo, QKeySequence::Redo}) {
        if (key->matches(kurz))
            return false;
    }
    const QString text = key->text();
    if (text.isEmpty())
        return false;
    if (text.size() == 1 && text[0] == QLatin1Char('\b'))
        return false;
    if (text.size() == 1 && text[0] >= QLatin1Char('0') && text[0] <= QLatin1Char('9')) {
        if (m_edit->text().size() >= m_edit->maxLength() && !m_edit->hasSelectedText()) {
            platform::beep(); // the field is full
            return true;
        }
        return false;
    }
    platform::beep();
    return true;
}

} // namespace measures::ui
