#pragma once

#include <QObject>
#include <QPointer>

namespace platform {
class EditControl;
}

// The edit field of the prefix of a measure's protocol numbers: it takes digits and backspace
// only. Any other typed character, and a digit beyond the field's limit, is refused with the
// system beep; the editing shortcuts (select all, copy, cut, paste, undo) work, and pasted text
// that is not all digits is refused.
namespace measures::ui {

class CPraefixEdit : public QObject {
public:
    CPraefixEdit() = default;
    // Takes over the keys of an edit field of a dialog.
    void Attach(platform::EditControl* edit);
    platform::EditControl* GetEdit() const { return m_edit; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<platform::EditControl> m_edit;
};

} // namespace measures::ui
