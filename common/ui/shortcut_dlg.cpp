#include "common/ui/shortcut_dlg.h"

#include "common/control_texts.h"
#include "common/lock_line.h"
#include "common/sperrdatei.h"
#include "common/system_helpers.h"
#include "platform/core/cp1252_literal.h"
#include "platform/core/files.h"
#include "platform/ipc/message_sender.h"
#include "platform/resources/resource_set.h"
#include "platform/ui/services.h"
#include "platform/ui/text.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

namespace common::ui {

namespace {

constexpr int kIconSize = 16;
constexpr int kIconIds[] = {10173, 10174, 10175}; // by row kind
constexpr int kTextIndent = 30;
constexpr int kKindColumn = 4;
constexpr int kLockColumn = 5;

// "Maßnahmenübersicht" in Windows-1252.
constexpr const char* kMassnahmenuebersicht = cp1252<"Maßnahmenübersicht">;

// The first lines of the lock files matching the pattern that belong to this workstation; all
// of them when the workstation has no name. Unreadable files are skipped, and so are locks left
// by programs that ended abnormally: there is no window to switch to.
std::vector<std::string> readLockLines(const std::filesystem::path& folder, std::string_view pattern)
{
    const std::string rechner = GetRechnerName();
    std::vector<std::string> lines;
    for (const std::string& name : platform::findFiles(folder, pattern)) {
        auto line = platform::readFirstLine(folder / name, platform::Links::Refuse);
        if (!line.ok())
            continue;
        if ((rechner.empty() || lockValueEquals(GetKlammerWert(line.value(), "computer"), rechner)) &&
            programmSperreStehtNoch(folder / name))
            lines.push_back(std::move(line.value()));
    }
    return lines;
}

// An icon of the program's resources as a 16 x 16 picture; a blank one when it is missing, so
// that the image of every kind stays at its index.
QPixmap resourceIcon(int id)
{
    QPixmap pixmap;
    if (const auto file = platform::programResources().iconFile(id)) {
        const std::string name = std::filesystem::path(*file).filename().string();
        if (const auto bytes = platform::embeddedFile(name))
            pixmap.loadFromData(reinterpret_cast<const uchar*>(bytes->data()), static_cast<uint>(bytes->size()));
    }
    if (pixmap.isNull()) {
        pixmap = QPixmap(kIconSize, kIconSize);
        pixmap.fill(Qt::transparent);
    }
    return pixmap.scaled(kIconSize, kIconSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

// --- list

CShortcutListCtrl::CShortcutListCtrl(platform::ReportListControl* list) : QObject(list), m_list(list)
{
    std::vector<QPixmap> images;
    for (const int id : kIconIds)
        images.push_back(resourceIcon(id));
    m_list->setSmallIcons(std::move(images));
    m_list->setDrawRow(
        [this](QPainter& painter, const platform::ReportListControl::RowPaint& row) { DrawItem(painter, row); });
    m_viewport = m_list->viewport();
    m_viewport->installEventFilter(this);
}

CShortcutListCtrl::~CShortcutListCtrl()
{
    if (m_viewport)
        m_viewport->removeEventFilter(this);
}

void CShortcutListCtrl::DrawItem(QPainter& painter, const platform::ReportListControl::RowPaint& row) const
{
    // Transparent background and no highlight for the selected row: the list is a menu of
    // windows, not a selection.
    const QRect bounds = row.bounds;
    const std::string kind = m_list->getItemText(row.row, kKindColumn);
    const auto& images = m_list->smallIcons();
    if (kind.size() == 1 && kind[0] >= '0' && static_cast<std::size_t>(kind[0] - '0') < images.size()) {
        // Centred on the row, beside its vertically centred text (at the row's top a 16-pixel
        // icon would sit above its line in a 49-pixel row).
        const QPixmap& icon = images[static_cast<std::size_t>(kind[0] - '0')];
        painter.drawPixmap(bounds.left() + 2, bounds.top() + (bounds.height() - icon.height()) / 2, icon);
    }

    const QRect textRect(bounds.left() + kTextIndent, bounds.top(), std::max(0, bounds.width() - kTextIndent),
                         bounds.height());
    const QString text = platform::toQt(m_list->getItemText(row.row, 0));
    painter.setPen(m_list->palette().color(QPalette::Text));
    painter.setFont(m_list->font());
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     painter.fontMetrics().elidedText(text, Qt::ElideRight, textRect.width()));
}

bool CShortcutListCtrl::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_viewport && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && onClick) {
            const QModelIndex index = m_list->indexAt(mouse->position().toPoint());
            onClick(index.isValid() ? index.row() : -1);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

// --- switcher

CShortCutDlg::CShortCutDlg(QWidget* parent) : platform::Dialog(IDD, parent) {}

CShortCutDlg::~CShortCutDlg()
{
    // The list ctrl is a child of the list; the base destructor destroys the list, and the
    // filter would otherwise still see its viewport's last events with the list half gone.
    delete m_listCtrl;
    m_listCtrl = nullptr;
}

bool CShortCutDlg::ReadLocks(const std::filesystem::path& lockOrdner)
{
    // Both lists are filled whatever the first one found.
    const bool uebersichten = ReadProtokolllisteLocks(lockOrdner);
    const bool protokolle = ReadProtokollLocks(lockOrdner);
    return uebersichten || protokolle;
}

bool CShortCutDlg::ReadProtokolllisteLocks(const std::filesystem::path& lockOrdner)
{
    m_protokolllisteLocks = readLockLines(lockOrdner, "*.protokollliste_lock");
    return !m_protokolllisteLocks.empty();
}

bool CShortCutDlg::ReadProtokollLocks(const std::filesystem::path& lockOrdner)
{
    m_protokollLocks = readLockLines(lockOrdner / "p", "*.");
    return !m_protokollLocks.empty();
}

void CShortCutDlg::onInitDialog()
{
    // A popup without caption; its thin border is the list's frame.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    if (auto* list = control<platform::ReportListControl>(kListId)) {
        m_listCtrl = new CShortcutListCtrl(list);
        m_listCtrl->onClick = [this](int row) { OnClickList(row); };
        fillList();
    }
    // Near a screen edge it moves back onto the screen; the cursor then still lies inside it.
    platform::placeOnScreen(this, platform::cursorPosition() - QPoint(5, 5));
    onTimerId([this](int id) { OnTimer(id); });
    startTimerId(kCursorTimer, kCursorTimerMs);
}

void CShortCutDlg::fillList()
{
    platform::ReportListControl* list = m_listCtrl->list();
    list->insertColumn(0, "text", 400);
    for (int column = 1; column <= kLockColumn; ++column)
        list->insertColumn(column, "", 0);
    list->setFullRowSelect(true);

    auto addRow = [&](int kind, const std::string& text, const std::string& lockLine) {
        const int row = list->insertItem(list->getItemCount(), text);
        list->setItemText(row, kKindColumn, std::to_string(kind));
        list->setItemText(row, kLockColumn, lockLine);
        list->setItemImage(row, kind);
        if (QTreeWidgetItem* item = list->topLevelItem(row))
            item->setSizeHint(0, QSize(0, m_listCtrl->MeasureItem()));
    };
    addRow(kShortcutMain, kMassnahmenuebersicht, "");
    for (const std::string& line : m_protokolllisteLocks)
        addRow(kShortcutUebersicht, GetKlammerWert(line, "text1"), line);
    for (const std::string& line : m_protokollLocks)
        addRow(kShortcutProtokoll, "[" + GetKlammerWert(line, "protID") + "]  " + GetKlammerWert(line, "text1"), line);
}

void CShortCutDlg::OnTimer(int id)
{
    if (id != kCursorTimer)
        return;
    // The window rectangle with its right and bottom edges excluded, as the window system counts.
    const QRect window = frameGeometry();
    const QPoint cursor = platform::cursorPosition();
    if (cursor.x() < window.left() || cursor.x() > window.left() + window.width() || cursor.y() < window.top() ||
        cursor.y() > window.top() + window.height())
        closeSwitcher(platform::IDCANCEL);
}

void CShortCutDlg::OnClickList(int row)
{
    // The sends below wait for their receivers; the cursor check must not close the window
    // under them meanwhile.
    stopTimerId(kCursorTimer);
    platform::ReportListControl* list = m_listCtrl ? m_listCtrl->list() : nullptr;
    if (!list || row < 0 || row >= list->getItemCount()) {
        closeSwitcher(platform::IDCANCEL);
        return;
    }
    const std::string kind = list->getItemText(row, kKindColumn);
    const std::string lockLine = list->getItemText(row, kLockColumn);
    // A program without a window of that title simply gets nothing; that is not worth a word.
    if (kind == "0")
        (void)platform::sendTextToTitled(kMainTitleText, kInDenVordergrund);
    else if (kind == "1")
        (void)platform::sendTextToTitled(kBrowserTitleText, inDenVordergrund(GetKlammerWert(lockLine, "m_nThreadID")));
    else if (kind == "2")
        (void)platform::sendTextToTitled(kEditorTitleText, inDenVordergrund(GetKlammerWert(lockLine, "ID")));
    else {
        closeSwitcher(platform::IDCANCEL);
        return;
    }
    closeSwitcher(platform::IDOK);
}

void CShortCutDlg::closeSwitcher(int result)
{
    stopTimerId(kCursorTimer);
    endDialog(result);
}

} // namespace common::ui
