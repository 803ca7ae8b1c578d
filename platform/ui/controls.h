#pragma once

#include "platform/core/cp1252_literal.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTabBar>
#include <QTreeWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QStyle;
class QDateTimeEdit;
class QToolButton;

// The controls a dialog template creates, with the operations the dialogs call on them.
// Texts are Windows-1252; positions and sizes are pixels of the dialog's client area.
namespace platform {

// The hint at a number-only edit when another character is typed.
inline constexpr const char* kNurZahlen = cp1252<"Unzulässiges Zeichen\nSie können hier nur Zahlen eingeben.">;

// What a control tells its dialog, beside the command of a button.
enum class Notification {
    Clicked, // button, clickable static, menu (the command)
    Change,  // edit text changed (also when set by the program, as on Windows)
    SetFocus,
    KillFocus,
    SelChange,        // combo box, list box, tab control
    DblClk,           // list box, report list, tree
    EditChange,       // editable combo box typed into
    ItemChanged,      // report list row state changed (item)
    ColumnClick,      // report list header clicked (column)
    HeaderRightClick, // report list header right-clicked (column)
    RightClick,       // report list or tree right-clicked (item, point)
    DateTimeChange,
    DeltaPos, // up-down arrow (delta)
    Scroll,   // scroll bar moved (position)
};

struct NotifyInfo {
    NotifyInfo(int id_ = 0, Notification code_ = Notification::Clicked, int item_ = -1, int subItem_ = -1,
               int delta_ = 0, QPoint point_ = {})
        : id(id_), code(code_), item(item_), subItem(subItem_), delta(delta_), point(point_)
    {
    }
    int id = 0;
    Notification code = Notification::Clicked;
    int item = -1;
    int subItem = -1;
    int delta = 0;
    QPoint point; // global
};

// Colours a static asks its dialog for before painting (the control-colour hook).
struct ControlColors {
    QColor text;
    QColor background; // invalid: transparent
    QFont font;
};

// Static text, frame or picture, with optional custom paint and colour hook.
class StaticControl : public QLabel {
public:
    StaticControl(std::uint32_t style, QWidget* parent);

    std::uint32_t style() const { return m_style; }
    // Removes, then adds style bits. SS_NOTIFY decides whether the static takes mouse hits:
    // without it a click passes through to the control beneath, as on Windows.
    void modifyStyle(std::uint32_t remove, std::uint32_t add);
    void setWindowText(const std::string& text);
    std::string windowText() const { return m_text; }
    // Replaces the painting completely (owner-drawn statics, multi-font text).
    void setPaintHook(std::function<void(QPainter&, const QRect&)> hook)
    {
        m_paint = std::move(hook);
        update();
    }
    // Asked before every paint; may change colours and font.
    void setColorHook(std::function<void(ControlColors&)> hook)
    {
        m_colors = std::move(hook);
        update();
    }
    void setOnClick(std::function<void()> f) { m_onClick = std::move(f); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    std::uint32_t m_style;
    std::string m_text;
    std::function<void(QPainter&, const QRect&)> m_paint;
    std::function<void(ControlColors&)> m_colors;
    std::function<void()> m_onClick;
};

// Single-line edit.
class EditControl : public QLineEdit {
public:
    EditControl(std::uint32_t style, QWidget* parent);
    void setLimitText(int characters) { setMaxLength(characters > 0 ? characters : 32767); }
    std::function<void(Notification)> notify;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool m_nurZiffern = false; // ES_NUMBER
};

// The text of a multi-line edit with "\n" between its lines, as QPlainTextEdit::toPlainText gives
// it, except that a no-break space (0xA0 in Windows-1252) stays one: toPlainText turns it into a
// blank, which would change the stored text.
QString plainText(const QPlainTextEdit& edit);

// Multi-line edit; Enter reaches the dialog unless the edit wants returns.
class MultiLineEditControl : public QPlainTextEdit {
public:
    MultiLineEditControl(std::uint32_t style, QWidget* parent);
    void setLimitText(int characters) { m_limit = characters; }
    int lineCount() const;
    std::string line(int index) const; // Windows-1252, without the line break
    std::function<void(Notification)> notify;
    std::function<void()> enterPressed;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    std::uint32_t m_style;
    int m_limit = 0;
};

// The style of check and radio boxes as Windows lays them out: a 13-pixel box and the text three
// pixels (half a digit of the dialog font) after it, so captions get the width they were made for.
QStyle* checkBoxStyle();

// The height of a drop-down combo box in the font: its edit part is one line of the font.
int comboBoxHeight(const QFont& font);

// Combo box: drop-down list, or drop-down with an edit field. Item data is a 64-bit value.
class ComboBoxControl : public QComboBox {
public:
    ComboBoxControl(std::uint32_t style, QWidget* parent);
    // The height the dropped list may take (the template's height of a drop-down combo box).
    void setDroppedHeight(int pixels);
    int addString(const std::string& text); // sorted insertion with CBS_SORT; the index
    int insertString(int index, const std::string& text);
    void deleteString(int index);
    void resetContent() { clear(); }
    int getCount() const { return count(); }
    int getCurSel() const { return currentIndex(); }
    void setCurSel(int index); // -1 clears
    std::string getLBText(int index) const;
    int findStringExact(const std::string& text) const; // -1 when absent; case-insensitive
    void setItemData(int index, std::uint64_t data);
    std::uint64_t getItemData(int index) const;
    std::string windowText() const;
    void setWindowText(const std::string& text);

private:
    bool m_sorted;
};

// List box, sorted or not, with 64-bit item data.
class ListBoxControl : public QListWidget {
public:
    ListBoxControl(std::uint32_t style, QWidget* parent);
    int addString(const std::string& text);
    int insertString(int index, const std::string& text);
    void deleteString(int index);
    // Emptying the list is no selection change, as on Windows.
    void resetContent()
    {
        const QSignalBlocker block(this);
        clear();
    }
    int getCount() const { return count(); }
    int getCurSel() const { return currentRow(); }
    void setCurSel(int index);
    std::string getText(int index) const;
    void setItemData(int index, std::uint64_t data);
    std::uint64_t getItemData(int index) const;

protected:
    void focusInEvent(QFocusEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

private:
    bool m_sorted;
};

// A row of a report list. It never has rows below it, and says so: the view then lays out tens
// of thousands of rows without asking each one for them.
class ReportRow : public QTreeWidgetItem {
public:
    explicit ReportRow(int type = Type) : QTreeWidgetItem(type) { setFlags(flags() | Qt::ItemNeverHasChildren); }
};

// Report list: columns with widths and order, rows with texts, item data and a small icon,
// full-row selection, owner-drawn rows.
class ReportListControl : public QTreeWidget {
public:
    ReportListControl(std::uint32_t style, QWidget* parent);

    // The role of column 0 under which a row keeps its item data (rows built whole by an owner
    // carry it there, or answer it from their own data()).
    static constexpr int kItemDataRole = Qt::UserRole + 1;

    int insertColumn(int column, const std::string& caption, int width,
                     int align = 0); // align: 0 left, 1 right, 2 centre
    int columnCount() const { return QTreeWidget::columnCount(); }
    int getColumnWidth(int column) const { return columnWidth(column); }
    // The width a column needs to show its caption whole in the header's font.
    int captionWidth(int column) const;
    // Columns narrower than this are hidden on purpose (a layout's width of 0 or 2).
    static constexpr int kCollapsedWidth = 10;
    void setColumnWidth(int column, int width);
    std::string getColumnCaption(int column) const;
    int getColumnAlign(int column) const;    // 0 left, 1 right, 2 centre
    std::vector<int> getColumnOrder() const; // column index per display position
    void setColumnOrder(const std::vector<int>& order);

    int insertItem(int row, const std::string& text); // the row's index
    int getItemCount() const { return topLevelItemCount(); }
    void setItemText(int row, int column, const std::string& text);
    std::string getItemText(int row, int column) const;
    void setItemData(int row, std::uint64_t data);
    std::uint64_t getItemData(int row) const;
    void setItemImage(int row, int image); // index into the small icons, -1 none
    int getItemImage(int row) const;
    void deleteItem(int row);
    void deleteAllItems() { clear(); }
    int getSelectedItem() const; // first selected row or -1
    void setSelectedItem(int row);
    void setFullRowSelect(bool on);
    // A check box in front of every row (the list's check-box style); rows inserted before
    // get one too.
    void setCheckBoxes(bool on);
    bool hasCheckBoxes() const { return m_checkBoxes; }
    bool getCheck(int row) const;
    void setCheck(int row, bool checked);
    void setSmallIcons(std::vector<QPixmap> icons)
    {
        m_icons = std::move(icons);
        viewport()->update();
    }
    const std::vector<QPixmap>& smallIcons() const { return m_icons; }
    // Stable sort of the rows by their item data.
    void sortItems(const std::function<int(std::uint64_t, std::uint64_t)>& compare);
    // Puts the rows in a new order: order gets all rows in their current order and rearranges
    // them (it must keep every row). Selected rows stay selected, the current row current.
    void reorderItems(const std::function<void(QList<QTreeWidgetItem*>& rows)>& order);

    // The row's full bounds and one cell's rectangle, in viewport coordinates.
    QRect rowRect(int row) const;
    QRect cellRect(int row, int column) const;

    struct RowPaint {
        int row;
        QRect bounds;
        bool selected;
    };
    // Owner-drawn rows: the hook paints the whole row.
    void setDrawRow(std::function<void(QPainter&, const RowPaint&)> hook)
    {
        m_drawRow = std::move(hook);
        viewport()->update();
    }

    std::function<void(const NotifyInfo&)> notify;

protected:
    void drawRow(QPainter* painter, const QStyleOptionViewItem& options, const QModelIndex& index) const override;
    void focusInEvent(QFocusEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

private:
    void notifyItemChanged();

    bool m_quiet = false;
    std::vector<QPixmap> m_icons;
    std::function<void(QPainter&, const RowPaint&)> m_drawRow;
    bool m_checkBoxes = false;
};

// Tree with item data; items are QTreeWidgetItem handles.
class TreeControl : public QTreeWidget {
public:
    TreeControl(std::uint32_t style, QWidget* parent);
    QTreeWidgetItem* insertItem(const std::string& text, QTreeWidgetItem* parentItem = nullptr, std::uint64_t data = 0);
    static std::string itemText(const QTreeWidgetItem* item);
    static std::uint64_t itemData(const QTreeWidgetItem* item);
    std::function<void(const NotifyInfo&)> notify;
};

// Tab control: the tabs; the pages are separate windows placed in displayRect(). Like Windows'
// tab control it takes mouse hits only on its tabs: the row of tabs is a window of its own (a
// sibling kept just above the control), and a click on the pane reaches what lies there.
class TabControl : public QWidget {
public:
    TabControl(std::uint32_t style, QWidget* parent);
    ~TabControl() override;
    int insertItem(int index, const std::string& text);
    int getItemCount() const { return m_bar->count(); }
    void deleteAllItems();
    int getCurSel() const { return m_bar->currentIndex(); }
    // Selecting from the program sends no notification, as on Windows.
    void setCurSel(int index);
    // The page area, in the parent's coordinates.
    QRect displayRect() const;
    QTabBar* bar() const { return m_bar; }
    std::function<void(Notification)> notify;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void placeBar();
    void stackBar();

    QPointer<QTabBar> m_bar;
    bool m_quiet = false;
};

// Up-down arrows, optionally writing their position into a buddy edit.
class UpDownControl : public QWidget {
public:
    UpDownControl(std::uint32_t style, QWidget* parent);
    void setRange(int lower, int upper);
    void setPos(int pos);
    int getPos() const { return m_pos; }
    void setBuddy(QWidget* buddy);
    QWidget* buddy() const { return m_buddy; }
    void step(int delta); // as an arrow click: notification first, then the new position
    std::function<void(const NotifyInfo&)> notify;

private:
    std::uint32_t m_style;
    int m_lower = 0;
    int m_upper = 100;
    int m_pos = 0;
    QWidget* m_buddy = nullptr;
};

// Date or time picker; with the "no value" check box when the template asks for it.
class DateTimePickerControl : public QWidget {
public:
    DateTimePickerControl(std::uint32_t style, QWidget* parent);
    void setTime(const std::optional<QDateTime>& value); // nothing: unchecked (only with the check box)
    std::optional<QDateTime> getTime() const;
    bool hasNoneCheck() const { return m_check != nullptr; }
    QCheckBox* noneCheck() const { return m_check; }
    QDateTimeEdit* editor() const { return m_edit; }
    std::function<void(Notification)> notify;

protected:
    void resizeEvent(QResizeEvent* event) override;
    // A click on the greyed time of a cleared check box gives the focus to the box: keys typed
    // next must not go on into the control clicked before.
    void mousePressEvent(QMouseEvent* event) override;

private:
    QCheckBox* m_check = nullptr;
    QDateTimeEdit* m_edit = nullptr;
};

// The control under a point of the screen as a click finds it: the topmost visible control
// there that takes mouse hits (statics without SS_NOTIFY and group boxes pass them on); a
// widget inside a control (a list's viewport, a combo box's edit) gives the control. Null when
// no window of the program lies there.
QWidget* controlAt(const QPoint& global);
// The control a widget belongs to (itself when it is none's).
QWidget* controlOf(QWidget* widget);

// Removes the mnemonic "&" as a static without SS_NOPREFIX shows its text ("&&" is one "&").
QString withoutMnemonics(const QString& text);

} // namespace platform
