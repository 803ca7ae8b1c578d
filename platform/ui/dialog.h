#pragma once

#include "platform/resources/resource_set.h"
#include "platform/resources/win_constants.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog_units.h"

#include <QDialog>

#include <functional>
#include <map>
#include <optional>
#include <string>

class QButtonGroup;
class QTimer;
class QMenuBar;
class QMenu;

// A dialog, property page or form built from a template: controls stand at their dialog-unit
// rectangles and are found by id; commands and notifications are bound to handlers by id.
// A template with WS_CHILD makes a child window (property page, form view) inside its parent.
namespace platform {

class Dialog;

// Moves values between controls and variables (saving: controls to variables).
class DataExchange {
public:
    DataExchange(Dialog& dialog, bool saving) : m_dialog(dialog), m_saving(saving) {}
    bool saving() const { return m_saving; }
    bool failed() const { return m_failed; }

    void text(int id, std::string& value);
    void integer(int id, int& value);    // not a whole number: message, focus, failure
    void number(int id, double& value);  // "," or "." as decimal separator
    void check(int id, int& value);      // 0 unchecked, 1 checked
    void radio(int firstId, int& index); // index in the group that begins with firstId; -1 none
    void comboIndex(int id, int& index); // -1 none

private:
    void fail(int id, const char* message);

    Dialog& m_dialog;
    bool m_saving;
    bool m_failed = false;
};

class Dialog : public QDialog {
public:
    // The template comes from the given resources (the program's by default).
    explicit Dialog(int templateId, const ResourceSet& resources = programResources());
    ~Dialog() override;

    int templateId() const { return m_templateId; }
    const RcDialog* dialogTemplate() const { return m_template; }
    const DialogUnits& units() const { return m_units; }

    // Modal: builds the window, runs onInitDialog and waits; the result is the id that ended it.
    int doModal(QWidget* parent = nullptr);
    // Modeless, or a child page/form inside parent. False when the template is missing.
    bool create(QWidget* parent = nullptr);
    bool isCreated() const { return m_created; }
    // Ends a modal dialog (or hides a modeless one) with the result.
    void endDialog(int result);
    int result() const { return m_result; }

    // Controls by id.
    QWidget* item(int id) const;
    template <typename T> T* control(int id) const { return dynamic_cast<T*>(item(id)); }
    // The control's rectangle in the dialog's client pixels, as the template placed it.
    QRect itemRect(int id) const;

    // Texts and values by id (Windows-1252).
    void setItemText(int id, const std::string& text);
    std::string itemText(int id) const;
    void setItemInt(int id, int value);
    std::optional<int> itemInt(int id) const; // nothing when the text is not a whole number
    void checkButton(int id, int state);      // 0, 1 (2: indeterminate)
    int isButtonChecked(int id) const;
    void checkRadioButton(int firstId, int lastId, int checkId);
    int checkedRadioButton(int firstId, int lastId) const; // 0 when none
    void enableItem(int id, bool enable);
    void showItem(int id, bool show);
    void setFocusTo(int id);
    int defaultId() const { return m_defaultId; }
    void setDefaultId(int id);

    // Commands by id from buttons, menus and accelerators; notifications of controls.
    void onCommand(int id, std::function<void()> handler) { m_commands[id] = std::move(handler); }
    void onNotify(int id, Notification code, std::function<void(const NotifyInfo&)> handler);
    // Delivers a command as a button, menu or accelerator does.
    void command(int id);
    void notifyFrom(const NotifyInfo& info);

    // Timers by id; restarting an id replaces its timer.
    void startTimerId(int id, int milliseconds);
    void stopTimerId(int id);
    void onTimer(std::function<void(int)> handler) { m_onTimer = std::move(handler); }

    // Menus and accelerators from the resources, delivering commands to this dialog.
    QMenuBar* attachMenu(int menuId);
    void attachAccelerators(int tableId);

    bool updateData(bool saving = true);

protected:
    virtual void onInitDialog() { updateData(false); }
    virtual void onOK();
    virtual void onCancel() { endDialog(IDCANCEL); }
    virtual void doDataExchange(DataExchange& dx) { (void)dx; }

    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool build(QWidget* parent);
    QWidget* createControl(const RcControl& c, QButtonGroup*& radioGroup);
    void enterPressed();

    int m_templateId;
    const ResourceSet& m_resources;
    const RcDialog* m_template = nullptr;
    DialogUnits m_units{6, 13};
    bool m_created = false;
    bool m_modal = false;
    int m_result = 0;
    int m_defaultId = IDOK;
    std::map<int, QWidget*> m_items;
    std::map<int, std::function<void()>> m_commands;
    std::map<std::pair<int, Notification>, std::function<void(const NotifyInfo&)>> m_notifications;
    std::map<int, QTimer*> m_timers;
    std::function<void(int)> m_onTimer;
    std::map<int, QButtonGroup*> m_radioGroups; // by radio id
};

// Builds a menu bar or pop-up menu whose actions deliver their ids.
void fillMenu(QMenu* menu, const std::vector<RcMenuItem>& items, const std::function<void(int)>& onCommand);
void fillMenuBar(QMenuBar* bar, const RcMenu& menu, const std::function<void(int)>& onCommand);
// The Qt key sequence of an accelerator.
QKeySequence acceleratorKeys(const RcAccelerator& accelerator);

} // namespace platform
