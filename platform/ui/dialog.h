#pragma once

#include "platform/resources/resource_set.h"
#include "platform/resources/win_constants.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog_units.h"

#include <QDialog>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

class QButtonGroup;
class QTimer;
class QMenuBar;
class QMenu;

// A dialog, property page or form built from a template: controls stand at their dialog-unit
// rectangles and are found by id; commands and notifications are bound to handlers by id.
// A template with WS_CHILD makes a child window (property page, form view) inside its parent.
namespace platform {

// The refusal of a value that should be a whole number.
inline constexpr const char* kKeineGanzeZahl = "Bitte geben Sie eine ganze Zahl ein.";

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
    void zeige(int id, const std::string& text);

    Dialog& m_dialog;
    bool m_saving;
    bool m_failed = false;
};

class Dialog : public QDialog {
public:
    // The template comes from the given resources (the program's by default).
    explicit Dialog(int templateId, const ResourceSet& resources = programResources());
    // The same with the window a modal run stands over (DoModal).
    Dialog(int templateId, QWidget* parent, const ResourceSet& resources = programResources());
    ~Dialog() override;

    int templateId() const { return m_templateId; }
    const RcDialog* dialogTemplate() const { return m_template; }
    const DialogUnits& units() const { return m_units; }

    // Modal over the window given at construction: builds the window, runs onInitDialog and
    // waits; the result is the id that ended it. A dialog that checks something first (and may
    // then not show itself) overrides it.
    virtual int DoModal() { return runModal(m_parent); }
    // The same over another window.
    int runModal(QWidget* parent = nullptr);
    QWidget* parentWindow() const { return m_parent; }
    // Modeless, or a child page/form inside parent. False when the template is missing.
    bool create(QWidget* parent = nullptr);
    bool isCreated() const { return m_created; }
    // Ends a modal dialog (or hides a modeless one) with the result. Called from onInitDialog,
    // the modal dialog is never shown and the modal run returns the result at once.
    void endDialog(int result);
    int result() const { return m_result; }

    // Controls by id.
    QWidget* item(int id) const;
    // The id of one of this dialog's controls; 0 for any other widget.
    int controlId(const QWidget* control) const;
    // The controls in template order, also those without an id of their own (IDC_STATIC).
    const std::vector<QWidget*>& templateControls() const { return m_controls; }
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
    //
    // A command is served when a handler is registered for it (IDOK and IDCANCEL always are).
    // Nothing a user can click is silently dead: a push button of a command without handler is
    // disabled until a handler is registered (enableItem cannot enable it before), and menus
    // built with isCommandEnabled as their enabler disable the entries of such commands. So a
    // command becomes usable by registering its handler, and only so.
    void onCommand(int id, std::function<void()> handler);
    // An enabling condition of a served command, asked when its menu opens (the framework's
    // command update).
    void onCommandUpdate(int id, std::function<bool()> enabled) { m_updates[id] = std::move(enabled); }
    // Buttons that act on the chosen row of a list (report list, list box or tree): enabled
    // exactly while the list has a chosen row, however the choice comes and goes (a click, the
    // keys, the program choosing, rows removed or filled anew), so that none of them is clicked
    // to no effect. For a list that exists by now (from onInitDialog on).
    void enableWithChoice(int listId, std::vector<int> buttonIds);
    bool hasCommand(int id) const;
    bool isCommandEnabled(int id) const;
    void onNotify(int id, Notification code, std::function<void(const NotifyInfo&)> handler);
    // Delivers a command as a button, menu or accelerator does.
    void command(int id);
    void notifyFrom(const NotifyInfo& info);

    // Timers by id; restarting an id replaces its timer.
    void startTimerId(int id, int milliseconds);
    void stopTimerId(int id);
    void onTimerId(std::function<void(int)> handler) { m_onTimer = std::move(handler); }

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
    QRect controlRect(const RcControl& c) const;
    QWidget* createControl(const RcControl& c, QButtonGroup*& radioGroup);
    bool isChildDialog() const;
    // The dialog whose default button and cancel answer Enter and Escape pressed here: this one,
    // or for a child dialog the dialog window it lies in; none inside a frame.
    Dialog* keyTarget();
    void enterPressed();
    void defaultButtonPressed();

    int m_templateId;
    QWidget* m_parent = nullptr;
    const ResourceSet& m_resources;
    const RcDialog* m_template = nullptr;
    DialogUnits m_units{6, 13};
    bool m_created = false;
    // False from the start of the destructor: QDialog's destructor still hides the dialog and
    // moves the focus, and the controls' notifications must then reach no one.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    bool m_modal = false;
    bool m_inInit = false;      // a modal dialog's onInitDialog is running
    bool m_endedInInit = false; // it ended the dialog: it is never shown
    int m_result = 0;
    int m_defaultId = IDOK;
    std::map<int, QWidget*> m_items;
    std::vector<QWidget*> m_controls;
    std::map<int, std::function<void()>> m_commands;
    std::map<int, std::function<bool()>> m_updates;
    // Push buttons held disabled for want of a handler, with the state wanted once they have one.
    std::map<int, bool> m_withoutHandler;
    std::map<std::pair<int, Notification>, std::function<void(const NotifyInfo&)>> m_notifications;
    std::map<int, QTimer*> m_timers;
    std::function<void(int)> m_onTimer;
    std::map<int, QButtonGroup*> m_radioGroups; // by radio id
};

// Whether a command is served and enabled now.
using CommandEnabler = std::function<bool(int id)>;

// Builds a menu bar or pop-up menu whose actions deliver their ids. With an enabler, every
// command entry is enabled exactly when the enabler says so: when it is built and each time its
// menu opens (the resource's GRAYED flag is then overruled, as the framework's command update
// does for commands with a handler).
void fillMenu(QMenu* menu, const std::vector<RcMenuItem>& items, const std::function<void(int)>& onCommand,
              const CommandEnabler& enabled = {});
void fillMenuBar(QMenuBar* bar, const RcMenu& menu, const std::function<void(int)>& onCommand,
                 const CommandEnabler& enabled = {});
// The first pop-up of a menu resource as a context menu (not shown yet); null without it.
QMenu* popupMenu(QWidget* owner, int menuId, const std::function<void(int)>& onCommand,
                 const CommandEnabler& enabled = {}, const ResourceSet& resources = programResources());
// Asks the enabler of a menu bar or menu built above again for all its entries (after the
// handlers changed).
void updateMenuCommands(QWidget* menuBarOrMenu);
// Alt and the underlined letter of one of the form's buttons presses that button, also when a
// menu of the frame's bar uses the same letter: the form's controls come first, as a dialog
// handles its own mnemonics before the menu bar. Letters no button carries stay the menus'.
void preferFormMnemonics(QWidget* form, QWidget* menuBar);

// One command entry of a menu, for tests that walk the menus.
struct MenuCommand {
    int id = 0;
    std::string text; // Windows-1252, as in the resource
    bool enabled = false;
};
// Every command entry of a menu bar or menu and its sub-menus, in order.
std::vector<MenuCommand> menuCommands(QWidget* menuBarOrMenu);
// The Qt key sequence of an accelerator.
QKeySequence acceleratorKeys(const RcAccelerator& accelerator);
// Binds the keys of an accelerator table to their commands while the owner's window is active.
void bindAccelerators(QWidget* owner, const RcAcceleratorTable& table, const std::function<void(int)>& command);

} // namespace platform
