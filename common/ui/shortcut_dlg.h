#pragma once

#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class QPainter;

namespace common::ui {

// Row kinds of the switcher; each is also the index of its icon.
inline constexpr int kShortcutMain = 0;
inline constexpr int kShortcutUebersicht = 1;
inline constexpr int kShortcutProtokoll = 2;

// The switcher's owner-drawn list (pixels): rows of 49 pixels, each an icon for its kind and
// its shown text. Columns: 0 shown text, 1-3 unused, 4 the kind ("0".."2"), 5 the lock line.
// Lives as a child of the list it draws.
class CShortcutListCtrl : public QObject {
public:
    static constexpr int kRowHeight = 49;

    explicit CShortcutListCtrl(platform::ReportListControl* list);
    // Takes its filter off the list's viewport (see CShortCutDlg's destructor).
    ~CShortcutListCtrl() override;

    platform::ReportListControl* list() const { return m_list; }
    int MeasureItem() const { return kRowHeight; }
    void DrawItem(QPainter& painter, const platform::ReportListControl::RowPaint& row) const;

    // A left click on the list: the row under the cursor, or -1 when it hit no row.
    std::function<void(int row)> onClick;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    platform::ReportListControl* m_list;
    // The watched viewport, compared by address: the filter must not call into the list, which
    // may be half destroyed when the last events of its children arrive.
    QPointer<QWidget> m_viewport;
};

// "Gehe zu ...": a small popup at the mouse cursor that lists the main program and the protocol
// overviews and protocol editors open on this workstation, as their lock files in the shared
// lock folder tell. A click brings that program's window to the front; the popup closes once
// the cursor leaves it. Lock lines are Windows-1252.
class CShortCutDlg : public platform::Dialog {
public:
    static constexpr int IDD = 10169;
    static constexpr int kListId = 11300;
    static constexpr int kCursorTimer = 1;
    static constexpr int kCursorTimerMs = 200;

    explicit CShortCutDlg(QWidget* parent = nullptr);
    // Removes the list's event filter while the list still stands.
    ~CShortCutDlg() override;

    // Both kinds of lock lines of this workstation; true when either kind has one.
    bool ReadLocks(const std::filesystem::path& lockOrdner);
    // "<folder>/*.protokollliste_lock": the protocol overviews.
    bool ReadProtokolllisteLocks(const std::filesystem::path& lockOrdner);
    // "<folder>/p/*." (no extension): the protocols open in an editor.
    bool ReadProtokollLocks(const std::filesystem::path& lockOrdner);

    const std::vector<std::string>& protokolllisteLocks() const { return m_protokolllisteLocks; }
    const std::vector<std::string>& protokollLocks() const { return m_protokollLocks; }

    // Null until the window is built.
    CShortcutListCtrl* listCtrl() const { return m_listCtrl; }

    // The window system's calls, reachable so that they can be driven without waiting for them.
    void OnTimer(int id);
    void OnClickList(int row);

protected:
    void onInitDialog() override;

private:
    void fillList();
    void closeSwitcher(int result);

    std::vector<std::string> m_protokolllisteLocks;
    std::vector<std::string> m_protokollLocks;
    CShortcutListCtrl* m_listCtrl = nullptr;
};

} // namespace common::ui
