#include "platform/ui/dialog.h"

#include "platform/ui/modal.h"
#include "platform/ui/modal_script.h"
#include "platform/ui/program_end.h"
#include "platform/ui/text.h"

#include <QAbstractItemView>
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QShortcutEvent>
#include <QTimer>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {

// Dialog units left below a control that a window's template cut off at its bottom edge.
constexpr int kRandUnten = 4;

// A radio button of a template's group. The arrow keys go to the next or the previous enabled
// button of its group (round), which they choose, as the dialog manager does on Windows.
class RadioButtonControl : public QRadioButton {
public:
    RadioButtonControl(const QString& text, QWidget* parent) : QRadioButton(text, parent) {}

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        const int key = event->key();
        const bool vor = key == Qt::Key_Down || key == Qt::Key_Right;
        const bool zurueck = key == Qt::Key_Up || key == Qt::Key_Left;
        if (!(vor || zurueck) || !group() || event->modifiers() != Qt::NoModifier) {
            QRadioButton::keyPressEvent(event);
            return;
        }
        const QList<QAbstractButton*> buttons = group()->buttons();
        const qsizetype n = buttons.size();
        const qsizetype hier = buttons.indexOf(this);
        for (qsizetype schritt = 1; hier >= 0 && schritt < n; ++schritt) {
            QAbstractButton* ziel = buttons[(hier + (vor ? schritt : n - schritt)) % n];
            if (ziel->isEnabled() && ziel->isVisibleTo(window())) {
                ziel->setFocus(Qt::TabFocusReason);
                ziel->click();
                break;
            }
        }
        event->accept();
    }
};

} // namespace

Dialog::Dialog(int templateId, const ResourceSet& resources)
    : m_templateId(templateId), m_resources(resources), m_template(resources.dialog(templateId))
{
}

Dialog::Dialog(int templateId, QWidget* parent, const ResourceSet& resources) : Dialog(templateId, resources)
{
    m_parent = parent;
}

Dialog::~Dialog()
{
    *m_alive = false;
}

bool Dialog::build(QWidget* parent)
{
    if (m_created)
        return true;
    if (!m_template)
        return false;
    const RcDialog& t = *m_template;
    const bool child = t.style & WS_CHILD;
    setParent(parent, child
                          ? Qt::Widget
                          : (Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint));
    const QFont font = dialogFont(t.font);
    setFont(font);
    m_units = DialogUnits(font);
    setWindowTitle(toQt(t.caption));
    const QRect r = m_units.toPixels(t.x, t.y, t.cx, t.cy);
    if (child)
        setGeometry(r);
    else if (t.style & WS_THICKFRAME)
        resize(r.size());
    else
        setFixedSize(r.size());
    QButtonGroup* radioGroup = nullptr;
    std::vector<QWidget*>& created = m_controls;
    for (const auto& c : t.controls) {
        QWidget* w = createControl(c, radioGroup);
        created.push_back(w);
        w->setGeometry(controlRect(c));
        if (!(c.style & WS_VISIBLE))
            w->hide();
        if (c.style & WS_DISABLED)
            w->setEnabled(false);
        if (c.id != IDC_STATIC && c.id != 0)
            m_items[c.id] = w;
        if ((c.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON && c.className == "Button")
            m_defaultId = c.id;
        if (dynamic_cast<QPushButton*>(w) && c.id != IDOK && c.id != IDCANCEL && c.id != IDC_STATIC && c.id != 0 &&
            !hasCommand(c.id)) {
            m_withoutHandler[c.id] = !(c.style & WS_DISABLED);
            w->setEnabled(false);
        }
    }
    // The controls of a template stack in their order with the first on top, and a click goes
    // to the topmost control under it that takes clicks (Qt puts the last-created child on top).
    for (auto it = created.rbegin(); it != created.rend(); ++it)
        (*it)->raise();
    // A window whose template cuts off the bottom of a visible control (an edit three units
    // beyond the edge) grows to show it whole, with a margin below; pages keep their size.
    if (!child) {
        int unten = 0;
        for (std::size_t i = 0; i < created.size(); ++i)
            if (t.controls[i].style & WS_VISIBLE)
                unten = std::max(unten, created[i]->geometry().bottom() + 1);
        const int hoehe = unten + m_units.toPixelsY(kRandUnten);
        if (unten > height() && (t.style & WS_THICKFRAME))
            resize(width(), hoehe);
        else if (unten > height())
            setFixedSize(width(), hoehe);
    }
    // A tab control's pane is painted first, as Windows paints a tab control before the controls
    // declared after it: the buttons and fields laid onto the pane show above it. Beyond its tabs
    // it takes no clicks anyway, and its row of tabs follows it in the order.
    for (QWidget* w : created)
        if (dynamic_cast<TabControl*>(w))
            w->lower();
    // Up-down controls with UDS_AUTOBUDDY take the control before them as buddy.
    for (std::size_t i = 1; i < t.controls.size(); ++i) {
        const RcControl& c = t.controls[i];
        if (c.className == "msctls_updown32" && (c.style & UDS_AUTOBUDDY))
            if (auto* updown = control<UpDownControl>(c.id))
                updown->setBuddy(item(t.controls[i - 1].id));
    }
    m_created = true;
    return true;
}

QRect Dialog::controlRect(const RcControl& c) const
{
    QRect r = m_units.toPixels(c.x, c.y, c.cx, c.cy);
    // A drop-down combo box's template height is the height of its dropped list; the box itself
    // is as high as its edit part, which the font decides. A simple combo box keeps its height.
    if (c.className == "ComboBox" && (c.style & 0x3) != CBS_SIMPLE)
        r.setHeight(comboBoxHeight(font()));
    return r;
}

QWidget* Dialog::createControl(const RcControl& c, QButtonGroup*& radioGroup)
{
    const int id = c.id;
    const std::uint32_t s = c.style;
    const QString title = c.title.ordinal ? QString() : toQt(c.title.text);
    auto notifyFn = [this, id, alive = m_alive](Notification n) {
        if (*alive)
            notifyFrom(NotifyInfo{id, n});
    };
    auto notifyInfoFn = [this, id, alive = m_alive](const NotifyInfo& info) {
        if (!*alive)
            return;
        NotifyInfo copy = info;
        copy.id = id;
        notifyFrom(copy);
    };
    if (c.style & WS_GROUP)
        radioGroup = nullptr;
    if (c.className == "Button") {
        const std::uint32_t type = s & BS_TYPEMASK;
        if (type == BS_GROUPBOX) {
            // A group box takes no mouse hits: a click reaches the control beneath it.
            auto* g = new QGroupBox(title, this);
            g->setAttribute(Qt::WA_TransparentForMouseEvents);
            return g;
        }
        if (type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE || type == BS_AUTO3STATE) {
            auto* b = new QCheckBox(title, this);
            b->setStyle(checkBoxStyle());
            b->setTristate(type == BS_3STATE || type == BS_AUTO3STATE);
            connect(b, &QAbstractButton::clicked, this, [this, id] { command(id); });
            return b;
        }
        if (type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON) {
            auto* b = new RadioButtonControl(title, this);
            b->setStyle(checkBoxStyle());
            b->setAutoExclusive(false);
            if (!radioGroup) {
                radioGroup = new QButtonGroup(this);
                radioGroup->setExclusive(false);
            }
            radioGroup->addButton(b);
            m_radioGroups[id] = radioGroup;
            // Exclusive by hand: an exclusive QButtonGroup cannot be cleared, a Windows group can.
            connect(b, &QAbstractButton::clicked, this, [this, b, group = radioGroup, id] {
                for (QAbstractButton* other : group->buttons())
                    other->setChecked(other == b);
                command(id);
            });
            return b;
        }
        auto* b = new QPushButton(title, this);
        b->setAutoDefault(false);
        b->setDefault(false);
        connect(b, &QAbstractButton::clicked, this, [this, id] { command(id); });
        return b;
    }
    // An input control without WS_TABSTOP (a computed cell; a CONTROL statement's default, as the
    // browser's key-data list; a template's default for a list box, as the list of taken protocol
    // numbers) is passed over by Tab and by the first focus of its dialog, and still takes the
    // focus by a click, so that an edit's text can be selected and copied.
    const Qt::FocusPolicy eingabeFokus = (s & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus;
    if (c.className == "Edit") {
        if (s & ES_MULTILINE) {
            auto* e = new MultiLineEditControl(s, this);
            e->setPlainText(title);
            e->notify = notifyFn;
            e->enterPressed = [this] { enterPressed(); };
            e->setFocusPolicy(eingabeFokus);
            return e;
        }
        auto* e = new EditControl(s, this);
        e->setText(title);
        e->notify = notifyFn;
        e->setFocusPolicy(eingabeFokus);
        return e;
    }
    if (c.className == "Static") {
        auto* st = new StaticControl(s, this);
        st->setWindowText(c.title.text);
        st->setOnClick([this, id] { command(id); });
        return st;
    }
    if (c.className == "ComboBox") {
        auto* cb = new ComboBoxControl(s, this);
        cb->setFocusPolicy(eingabeFokus);
        cb->setDroppedHeight(m_units.toPixelsY(c.cy));
        connect(cb, &QComboBox::currentIndexChanged, this, [notifyFn] { notifyFn(Notification::SelChange); });
        connect(cb, &QComboBox::editTextChanged, this, [notifyFn] { notifyFn(Notification::EditChange); });
        return cb;
    }
    if (c.className == "ListBox") {
        auto* lb = new ListBoxControl(s, this);
        lb->setFocusPolicy(eingabeFokus);
        connect(lb, &QListWidget::currentRowChanged, this, [notifyFn] { notifyFn(Notification::SelChange); });
        connect(lb, &QListWidget::itemDoubleClicked, this, [notifyFn] { notifyFn(Notification::DblClk); });
        return lb;
    }
    if (c.className == "SysListView32") {
        auto* l = new ReportListControl(s, this);
        l->setFocusPolicy(eingabeFokus);
        l->notify = notifyInfoFn;
        return l;
    }
    if (c.className == "SysTreeView32") {
        auto* t = new TreeControl(s, this);
        t->notify = notifyInfoFn;
        return t;
    }
    if (c.className == "SysTabControl32") {
        auto* t = new TabControl(s, this);
        t->notify = notifyFn;
        return t;
    }
    if (c.className == "msctls_updown32") {
        auto* u = new UpDownControl(s, this);
        u->notify = notifyInfoFn;
        return u;
    }
    if (c.className == "ScrollBar") {
        auto* sb = new QScrollBar((s & SBS_VERT) ? Qt::Vertical : Qt::Horizontal, this);
        connect(sb, &QScrollBar::valueChanged, this, [this, id](int value) {
            notifyFrom(NotifyInfo{id, Notification::Scroll, -1, -1, value});
        });
        return sb;
    }
    if (c.className == "SysDateTimePick32") {
        auto* d = new DateTimePickerControl(s, this);
        d->notify = notifyFn;
        return d;
    }
    // A class the layer does not know: an empty place holder keeps the id.
    auto* w = new QWidget(this);
    w->setObjectName(toQt(c.className));
    return w;
}

int Dialog::runModal(QWidget* parent)
{
    // The session ends the program: nobody is there to answer.
    if (ProgramEnd::requested())
        return IDCANCEL;
    if (!build(parent)) {
        std::fprintf(stderr, "dialog template %d is missing\n", m_templateId);
        return -1;
    }
    m_modal = true;
    m_result = 0;
    m_inInit = true;
    m_endedInInit = false;
    onInitDialog();
    m_inInit = false;
    if (m_endedInInit) {
        m_modal = false;
        return m_result;
    }
    if (ModalScript* script = ModalScript::active()) {
        ModalRecord record{ModalKind::Dialog, fromQt(windowTitle()), {}, 0, m_templateId};
        auto answer = script->take(record);
        if (!answer) {
            m_result = IDCANCEL;
        } else {
            bool ended = false;
            // Only for this run: a dialog object can be run again, and `ended` lives here.
            const auto verbindung = connect(this, &QDialog::finished, this, [&ended] { ended = true; });
            const int r = answer->action ? answer->action(*this) : IDCANCEL;
            disconnect(verbindung);
            if (!ended && m_result == 0)
                m_result = r;
        }
        script->recordResult(m_result);
        m_modal = false;
        return m_result;
    }
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        std::fprintf(stderr, "unscripted modal dialog %d in a headless run\n", m_templateId);
        std::abort();
    }
    exec();
    m_modal = false;
    return m_result;
}

bool Dialog::create(QWidget* parent)
{
    if (!build(parent))
        return false;
    onInitDialog();
    if (m_template->style & WS_VISIBLE)
        show();
    return true;
}

void Dialog::endDialog(int result)
{
    m_result = result;
    if (m_inInit && m_modal) {
        m_endedInInit = true;
        return;
    }
    if (m_modal || isModal())
        done(result);
    else
        hide();
}

QWidget* Dialog::item(int id) const
{
    const auto it = m_items.find(id);
    return it == m_items.end() ? nullptr : it->second;
}

int Dialog::controlId(const QWidget* control) const
{
    for (const auto& [id, w] : m_items)
        if (w == control)
            return id;
    return 0;
}

QRect Dialog::itemRect(int id) const
{
    const QWidget* w = item(id);
    return w ? w->geometry() : QRect();
}

void Dialog::setItemText(int id, const std::string& text)
{
    QWidget* w = item(id);
    if (auto* e = dynamic_cast<QLineEdit*>(w))
        e->setText(toQt(text));
    else if (auto* m = dynamic_cast<QPlainTextEdit*>(w))
        m->setPlainText(toQt(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    else if (auto* s = dynamic_cast<StaticControl*>(w))
        s->setWindowText(text);
    else if (auto* cb = dynamic_cast<ComboBoxControl*>(w))
        cb->setWindowText(text);
    else if (auto* b = dynamic_cast<QAbstractButton*>(w))
        b->setText(toQt(text));
    else if (auto* g = dynamic_cast<QGroupBox*>(w))
        g->setTitle(toQt(text));
}

std::string Dialog::itemText(int id) const
{
    QWidget* w = item(id);
    if (auto* e = dynamic_cast<QLineEdit*>(w))
        return fromQt(e->text());
    if (auto* m = dynamic_cast<QPlainTextEdit*>(w))
        return fromQt(plainText(*m).replace(QStringLiteral("\n"), QStringLiteral("\r\n")));
    if (auto* s = dynamic_cast<StaticControl*>(w))
        return s->windowText();
    if (auto* cb = dynamic_cast<ComboBoxControl*>(w))
        return cb->windowText();
    if (auto* b = dynamic_cast<QAbstractButton*>(w))
        return fromQt(b->text());
    if (auto* g = dynamic_cast<QGroupBox*>(w))
        return fromQt(g->title());
    return {};
}

void Dialog::setItemInt(int id, int value)
{
    setItemText(id, std::to_string(value));
}

std::optional<int> Dialog::itemInt(int id) const
{
    std::string text = itemText(id);
    const auto first = text.find_first_not_of(" \t");
    const auto last = text.find_last_not_of(" \t");
    if (first == std::string::npos)
        return std::nullopt;
    text = text.substr(first, last - first + 1);
    const char* begin = text.data() + (text[0] == '+' ? 1 : 0);
    int value = 0;
    const auto [end, ec] = std::from_chars(begin, text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

void Dialog::checkButton(int id, int state)
{
    if (auto* c = dynamic_cast<QCheckBox*>(item(id)))
        c->setCheckState(state == 2 ? Qt::PartiallyChecked : state ? Qt::Checked : Qt::Unchecked);
    else if (auto* b = dynamic_cast<QAbstractButton*>(item(id))) {
        b->setCheckable(true);
        b->setChecked(state != 0);
    }
}

int Dialog::isButtonChecked(int id) const
{
    if (auto* c = dynamic_cast<QCheckBox*>(item(id)))
        return c->checkState() == Qt::PartiallyChecked ? 2 : c->isChecked() ? 1 : 0;
    if (auto* b = dynamic_cast<QAbstractButton*>(item(id)))
        return b->isChecked() ? 1 : 0;
    return 0;
}

void Dialog::checkRadioButton(int firstId, int lastId, int checkId)
{
    for (int id = firstId; id <= lastId; ++id)
        if (auto* b = dynamic_cast<QAbstractButton*>(item(id)))
            b->setChecked(id == checkId);
}

int Dialog::checkedRadioButton(int firstId, int lastId) const
{
    for (int id = firstId; id <= lastId; ++id)
        if (auto* b = dynamic_cast<QAbstractButton*>(item(id)); b && b->isChecked())
            return id;
    return 0;
}

namespace {

// Whether a list has the row its buttons act on, as the list's own accessor tells it.
bool hatGewaehlteZeile(QAbstractItemView* liste)
{
    if (auto* bericht = dynamic_cast<ReportListControl*>(liste))
        return bericht->getSelectedItem() >= 0;
    if (auto* box = dynamic_cast<ListBoxControl*>(liste))
        return box->getCurSel() >= 0;
    if (auto* baum = dynamic_cast<QTreeWidget*>(liste))
        return baum->currentItem() != nullptr;
    return liste->selectionModel() && liste->selectionModel()->hasSelection();
}

} // namespace

void Dialog::enableWithChoice(int listId, std::vector<int> buttonIds)
{
    auto* liste = dynamic_cast<QAbstractItemView*>(item(listId));
    if (!liste || !liste->selectionModel() || !liste->model())
        return;
    // The rows also go when the dialog is taken down, after its buttons may have gone.
    const auto angleichen = [this, liste, knoepfe = std::move(buttonIds), lebt = m_alive] {
        if (!*lebt)
            return;
        const bool gewaehlt = hatGewaehlteZeile(liste);
        for (const int id : knoepfe)
            enableItem(id, gewaehlt);
    };
    QItemSelectionModel* auswahl = liste->selectionModel();
    connect(auswahl, &QItemSelectionModel::selectionChanged, this, angleichen);
    connect(auswahl, &QItemSelectionModel::currentChanged, this, angleichen);
    connect(liste->model(), &QAbstractItemModel::rowsRemoved, this, angleichen);
    connect(liste->model(), &QAbstractItemModel::rowsInserted, this, angleichen);
    connect(liste->model(), &QAbstractItemModel::modelReset, this, angleichen);
    angleichen();
}

void Dialog::enableItem(int id, bool enable)
{
    if (const auto it = m_withoutHandler.find(id); it != m_withoutHandler.end()) {
        it->second = enable; // takes effect once the button has a handler
        return;
    }
    if (QWidget* w = item(id))
        w->setEnabled(enable);
}

void Dialog::showItem(int id, bool show)
{
    if (QWidget* w = item(id))
        w->setVisible(show);
}

void Dialog::setFocusTo(int id)
{
    if (QWidget* w = item(id))
        w->setFocus(Qt::OtherFocusReason);
}

void Dialog::setDefaultId(int id)
{
    m_defaultId = id;
}

void Dialog::onCommand(int id, std::function<void()> handler)
{
    const bool served = static_cast<bool>(handler);
    m_commands[id] = std::move(handler);
    if (!served)
        return;
    if (const auto it = m_withoutHandler.find(id); it != m_withoutHandler.end()) {
        const bool enable = it->second;
        m_withoutHandler.erase(it);
        if (QWidget* w = item(id))
            w->setEnabled(enable);
    }
}

bool Dialog::hasCommand(int id) const
{
    if (id == IDOK || id == IDCANCEL)
        return true;
    const auto it = m_commands.find(id);
    return it != m_commands.end() && it->second;
}

bool Dialog::isCommandEnabled(int id) const
{
    if (!hasCommand(id))
        return false;
    const auto it = m_updates.find(id);
    return it == m_updates.end() || !it->second || it->second();
}

void Dialog::onNotify(int id, Notification code, std::function<void(const NotifyInfo&)> handler)
{
    m_notifications[{id, code}] = std::move(handler);
}

void Dialog::command(int id)
{
    if (const auto it = m_commands.find(id); it != m_commands.end() && it->second) {
        it->second();
        return;
    }
    if (id == IDOK)
        onOK();
    else if (id == IDCANCEL)
        onCancel();
}

void Dialog::notifyFrom(const NotifyInfo& info)
{
    if (const auto it = m_notifications.find({info.id, info.code}); it != m_notifications.end() && it->second)
        it->second(info);
}

void Dialog::startTimerId(int id, int milliseconds)
{
    QTimer*& t = m_timers[id];
    if (!t) {
        t = new QTimer(this);
        connect(t, &QTimer::timeout, this, [this, id] {
            if (m_onTimer)
                m_onTimer(id);
        });
    }
    t->start(milliseconds);
}

void Dialog::stopTimerId(int id)
{
    if (const auto it = m_timers.find(id); it != m_timers.end())
        it->second->stop();
}

QMenuBar* Dialog::attachMenu(int menuId)
{
    const RcMenu* menu = m_resources.menu(menuId);
    if (!menu)
        return nullptr;
    auto* bar = new QMenuBar(this);
    fillMenuBar(
        bar, *menu, [this](int id) { command(id); }, [this](int id) { return isCommandEnabled(id); });
    return bar;
}

void Dialog::attachAccelerators(int tableId)
{
    // As the framework does before it routes a key: a command whose menu entry is grayed is not
    // run from the keyboard either.
    if (const RcAcceleratorTable* table = m_resources.accelerators(tableId))
        bindAccelerators(this, *table, [this](int id) {
            if (isCommandEnabled(id))
                command(id);
        });
}

bool Dialog::updateData(bool saving)
{
    DataExchange dx(*this, saving);
    doDataExchange(dx);
    return !dx.failed();
}

void Dialog::onOK()
{
    if (updateData(true))
        endDialog(IDOK);
}

bool Dialog::isChildDialog() const
{
    return m_template && (m_template->style & WS_CHILD);
}

Dialog* Dialog::keyTarget()
{
    if (!isChildDialog())
        return this;
    // A child dialog (a page, a form view) has no Enter and Escape of its own: they belong to
    // the window it lies in. A dialog window applies them; a frame (a view's main window) has
    // no default button and nothing to cancel, so there they do nothing.
    auto* top = dynamic_cast<Dialog*>(window());
    return top && top != this && !top->isChildDialog() ? top : nullptr;
}

void Dialog::enterPressed()
{
    // The focused push button of this dialog; else the default id of the window that answers
    // Enter (IDOK without a default push button); a disabled default button does nothing.
    if (auto* b = dynamic_cast<QPushButton*>(focusWidget())) {
        for (const auto& [id, w] : m_items)
            if (w == b) {
                command(id);
                return;
            }
    }
    if (Dialog* target = keyTarget())
        target->defaultButtonPressed();
}

void Dialog::defaultButtonPressed()
{
    if (QWidget* w = item(m_defaultId); w && !w->isEnabled())
        return;
    command(m_defaultId);
}

void Dialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (Dialog* target = keyTarget())
            target->command(IDCANCEL);
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        enterPressed();
        return;
    }
    QDialog::keyPressEvent(event);
}

void Dialog::reject()
{
    if (Dialog* target = keyTarget())
        target->command(IDCANCEL);
}

void Dialog::closeEvent(QCloseEvent* event)
{
    if (m_modal && isVisible()) {
        event->ignore();
        command(IDCANCEL);
        return;
    }
    QDialog::closeEvent(event);
}

// --- data exchange

void DataExchange::fail(int id, const char* message)
{
    m_failed = true;
    messageBox(&m_dialog, message, std::string(), MB_ICONEXCLAMATION);
    m_dialog.setFocusTo(id);
}

void DataExchange::zeige(int id, const std::string& text)
{
    // As the class library's data exchange: a control that shows the text already is not set
    // again, so that its caret, selection and undo stay (a field being typed in is exchanged
    // whenever the focus leaves it, also for another window or a menu).
    if (m_dialog.itemText(id) != text)
        m_dialog.setItemText(id, text);
}

void DataExchange::text(int id, std::string& value)
{
    if (m_failed)
        return;
    if (m_saving)
        value = m_dialog.itemText(id);
    else
        zeige(id, value);
}

void DataExchange::integer(int id, int& value)
{
    if (m_failed)
        return;
    if (!m_saving) {
        zeige(id, std::to_string(value));
        return;
    }
    if (const auto v = m_dialog.itemInt(id))
        value = *v;
    else
        fail(id, kKeineGanzeZahl);
}

void DataExchange::number(int id, double& value)
{
    if (m_failed)
        return;
    if (!m_saving) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.15g", value);
        zeige(id, buffer);
        return;
    }
    std::string text = m_dialog.itemText(id);
    for (auto& c : text)
        if (c == ',')
            c = '.';
    const auto first = text.find_first_not_of(" \t");
    const auto last = text.find_last_not_of(" \t");
    if (first != std::string::npos) {
        text = text.substr(first, last - first + 1);
        const char* begin = text.data() + (text[0] == '+' ? 1 : 0);
        double v = 0;
        const auto [end, ec] = std::from_chars(begin, text.data() + text.size(), v);
        if (ec == std::errc() && end == text.data() + text.size()) {
            value = v;
            return;
        }
    }
    fail(id, "Bitte geben Sie eine Zahl ein.");
}

void DataExchange::check(int id, int& value)
{
    if (m_failed)
        return;
    if (m_saving)
        value = m_dialog.isButtonChecked(id);
    else
        m_dialog.checkButton(id, value);
}

void DataExchange::radio(int firstId, int& index)
{
    if (m_failed)
        return;
    // The group runs from firstId through the controls the template lists after it, up to the
    // next control that starts a group.
    std::vector<int> ids;
    const RcDialog* t = m_dialog.dialogTemplate();
    bool inGroup = false;
    for (const auto& c : t ? t->controls : std::vector<RcControl>{}) {
        if (c.id == firstId) {
            inGroup = true;
        } else if (inGroup && (c.style & WS_GROUP)) {
            break;
        }
        if (inGroup && c.className == "Button" &&
            ((c.style & BS_TYPEMASK) == BS_RADIOBUTTON || (c.style & BS_TYPEMASK) == BS_AUTORADIOBUTTON))
            ids.push_back(c.id);
    }
    if (m_saving) {
        index = -1;
        for (std::size_t i = 0; i < ids.size(); ++i)
            if (m_dialog.isButtonChecked(ids[i]))
                index = static_cast<int>(i);
    } else {
        for (std::size_t i = 0; i < ids.size(); ++i)
            m_dialog.checkButton(ids[i], static_cast<int>(i) == index ? 1 : 0);
    }
}

void DataExchange::comboIndex(int id, int& index)
{
    if (m_failed)
        return;
    auto* cb = m_dialog.control<ComboBoxControl>(id);
    if (!cb)
        return;
    if (m_saving)
        index = cb->getCurSel();
    else
        cb->setCurSel(index);
}

// --- menus and accelerators

namespace {

// Keeps the enabler of a menu bar or menu so that it can be asked again.
class CommandEnabling : public QObject {
public:
    CommandEnabling(QObject* parent, CommandEnabler enabler) : QObject(parent), enabled(std::move(enabler)) {}
    CommandEnabler enabled;
};

void applyEnabling(QWidget* root, const CommandEnabler& enabled)
{
    for (QAction* a : root->actions()) {
        if (a->menu())
            applyEnabling(a->menu(), enabled);
        else if (!a->isSeparator() && a->data().isValid())
            a->setEnabled(enabled(a->data().toInt()));
    }
}

void keepEnabling(QWidget* root, const CommandEnabler& enabled)
{
    if (!enabled)
        return;
    new CommandEnabling(root, enabled);
    applyEnabling(root, enabled);
}

} // namespace

void fillMenu(QMenu* menu, const std::vector<RcMenuItem>& items, const std::function<void(int)>& onCommand,
              const CommandEnabler& enabled)
{
    for (const auto& item : items) {
        if (item.separator) {
            menu->addSeparator();
        } else if (item.popup) {
            QMenu* sub = menu->addMenu(toQt(item.text).section(QLatin1Char('\t'), 0, 0));
            sub->setEnabled(!item.grayed);
            fillMenu(sub, item.children, onCommand, enabled);
        } else {
            // The key after the tab is only shown (the menu draws it right-aligned); the
            // accelerator table does the keys. A shortcut on the action would compete with the
            // table's whenever the menu bar has the focus (after Escape from a menu), and Qt
            // then fires neither.
            QAction* a = menu->addAction(toQt(item.text));
            a->setData(item.id);
            a->setEnabled(!item.grayed);
            if (item.checked) {
                a->setCheckable(true);
                a->setChecked(true);
            }
            QObject::connect(a, &QAction::triggered, menu, [onCommand, id = item.id] { onCommand(id); });
        }
    }
    if (enabled) {
        keepEnabling(menu, enabled);
        QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, enabled] { applyEnabling(menu, enabled); });
    }
}

void fillMenuBar(QMenuBar* bar, const RcMenu& menu, const std::function<void(int)>& onCommand,
                 const CommandEnabler& enabled)
{
    for (const auto& item : menu.items) {
        if (item.popup) {
            QMenu* m = bar->addMenu(toQt(item.text));
            m->setEnabled(!item.grayed);
            fillMenu(m, item.children, onCommand, enabled);
        } else if (!item.separator) {
            QAction* a = bar->addAction(toQt(item.text));
            a->setData(item.id);
            a->setEnabled(!item.grayed);
            QObject::connect(a, &QAction::triggered, bar, [onCommand, id = item.id] { onCommand(id); });
        }
    }
    keepEnabling(bar, enabled);
}

QMenu* popupMenu(QWidget* owner, int menuId, const std::function<void(int)>& onCommand, const CommandEnabler& enabled,
                 const ResourceSet& resources)
{
    const RcMenu* menu = resources.menu(menuId);
    if (!menu || menu->items.empty())
        return nullptr;
    auto* popup = new QMenu(owner);
    fillMenu(popup, menu->items.front().children, onCommand, enabled);
    return popup;
}

namespace {

// Qt hands a shortcut that a button and a menu share to each in turn (the button only taking the
// focus); this filter on the menu bar and the form's buttons presses the button at once.
class FormMnemonics : public QObject {
public:
    FormMnemonics(QWidget* form, QWidget* menuBar) : QObject(form), m_form(form), m_menuBar(menuBar)
    {
        if (menuBar)
            menuBar->installEventFilter(this);
        for (QPushButton* b : form->findChildren<QPushButton*>())
            b->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Shortcut || !static_cast<QShortcutEvent*>(event)->isAmbiguous())
            return QObject::eventFilter(watched, event);
        if (watched != m_menuBar.data() && !qobject_cast<QPushButton*>(watched))
            return QObject::eventFilter(watched, event);
        const QKeySequence taste = static_cast<QShortcutEvent*>(event)->key();
        for (QPushButton* b : m_form->findChildren<QPushButton*>())
            if (!b->isHidden() && b->isEnabled() && !b->text().isEmpty() &&
                QKeySequence::mnemonic(b->text()) == taste) {
                b->click();
                return true;
            }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* m_form;
    QPointer<QWidget> m_menuBar;
};

} // namespace

void preferFormMnemonics(QWidget* form, QWidget* menuBar)
{
    if (form)
        new FormMnemonics(form, menuBar);
}

void updateMenuCommands(QWidget* root)
{
    if (!root)
        return;
    // A plain QObject subclass: found by dynamic_cast, as qobject_cast needs Q_OBJECT.
    for (QObject* kind : root->children())
        if (auto* holder = dynamic_cast<CommandEnabling*>(kind)) {
            applyEnabling(root, holder->enabled);
            return;
        }
}

std::vector<MenuCommand> menuCommands(QWidget* root)
{
    std::vector<MenuCommand> commands;
    if (!root)
        return commands;
    for (QAction* a : root->actions()) {
        if (a->menu()) {
            const auto sub = menuCommands(a->menu());
            commands.insert(commands.end(), sub.begin(), sub.end());
        } else if (!a->isSeparator() && a->data().isValid()) {
            commands.push_back({a->data().toInt(), fromQt(a->text().section(QLatin1Char('\t'), 0, 0)), a->isEnabled()});
        }
    }
    return commands;
}

void bindAccelerators(QWidget* owner, const RcAcceleratorTable& table, const std::function<void(int)>& command)
{
    for (const auto& a : table.entries) {
        auto* shortcut = new QShortcut(acceleratorKeys(a), owner);
        shortcut->setContext(Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, owner, [command, id = a.command] { command(id); });
    }
}

QKeySequence acceleratorKeys(const RcAccelerator& a)
{
    int key = 0;
    const int k = a.key;
    if (!a.virtKey && !a.control && k < 0x20) {
        key = Qt::Key_A + (k - 1); // "^C" written as a control character
    } else if ((k >= '0' && k <= '9') || (k >= 'A' && k <= 'Z')) {
        key = k;
    } else if (!a.virtKey && k >= 'a' && k <= 'z') {
        key = k - 'a' + 'A';
    } else if (k >= 0x70 && k <= 0x87) {
        key = Qt::Key_F1 + (k - 0x70);
    } else {
        switch (k) {
        case 0x08:
            key = Qt::Key_Backspace;
            break;
        case 0x09:
            key = Qt::Key_Tab;
            break;
        case 0x0D:
            key = Qt::Key_Return;
            break;
        case 0x1B:
            key = Qt::Key_Escape;
            break;
        case 0x20:
            key = Qt::Key_Space;
            break;
        case 0x21:
            key = Qt::Key_PageUp;
            break;
        case 0x22:
            key = Qt::Key_PageDown;
            break;
        case 0x23:
            key = Qt::Key_End;
            break;
        case 0x24:
            key = Qt::Key_Home;
            break;
        case 0x25:
            key = Qt::Key_Left;
            break;
        case 0x26:
            key = Qt::Key_Up;
            break;
        case 0x27:
            key = Qt::Key_Right;
            break;
        case 0x28:
            key = Qt::Key_Down;
            break;
        case 0x2D:
            key = Qt::Key_Insert;
            break;
        case 0x2E:
            key = Qt::Key_Delete;
            break;
        default:
            key = k;
            break;
        }
    }
    int modifiers = 0;
    if (a.control)
        modifiers |= Qt::CTRL;
    if (a.shift)
        modifiers |= Qt::SHIFT;
    if (a.alt)
        modifiers |= Qt::ALT;
    return QKeySequence(key | modifiers);
}

} // namespace platform
