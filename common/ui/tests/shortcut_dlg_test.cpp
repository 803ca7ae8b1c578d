/*
 * Tests a switcher dialog that builds its rows from lock files and, on a click, sends a control
 * text to the program windows of the row's kind. The fixture writes lock files into a temporary
 * folder, opens message windows that record what reaches them, and shows the dialog under a script
 * whose action plays the user. showSwitcher calls ReadLocks before DoModal, because the rows come
 * from the locks read there. The cursor position is part of every display: the dialog opens around
 * the cursor and closes once the cursor has left it.
 */
#include "common/control_texts.h"
#include "common/lock_line.h"
#include "common/system_helpers.h"
#include "common/ui/shortcut_dlg.h"
#include "platform/core/cp1252_literal.h"
#include "platform/ipc/message_window.h"
#include "platform/resources/win_constants.h"
#include "platform/ui/modal_script.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEventLoop>
#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace common::ui {
namespace {

namespace fs = std::filesystem;

// Expected texts with umlauts are built as CP1252 bytes, because the comparison with the list's
// text goes byte by byte.
const std::string kMassnahmenuebersicht = cp1252<"Maßnahmenübersicht">;
const QPoint kCursor(300, 200);

// Each test gets a lock folder and its own window registry (XDG_RUNTIME_DIR), and a script that
// answers the switcher's modal display with the test's own actions.
class ShortCutDlgTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_temp.isValid());
        if (const char* old = std::getenv("XDG_RUNTIME_DIR"))
            m_oldRuntime = old;
        // The folder and the variable must be in place before addWindow opens a window and before
        // the switcher looks for receivers, so that both use the same registry.
        fs::create_directories(m_root / "run");
        ::setenv("XDG_RUNTIME_DIR", (m_root / "run").c_str(), 1);
        fs::create_directories(m_lock / "p");
        m_script.setFailureHandler([](const std::string& message) { ADD_FAILURE() << message; });
        // The dialog takes its place from the cursor, so each test has to start from a known
        // point, whatever the test before it left behind.
        QCursor::setPos(kCursor);
    }

    void TearDown() override
    {
        // The window handlers write to m_received, which is declared after m_windows and would be
        // destroyed before it; closing the windows here ends the handlers first. It also happens
        // while XDG_RUNTIME_DIR still names the folder the windows were opened in.
        m_windows.clear();
        ::setenv("XDG_RUNTIME_DIR", m_oldRuntime.c_str(), 1);
    }

    // Writes a lock file of one line, ended by CR LF. Binary mode keeps these bytes as they are,
    // and the temporary stream is flushed and closed at the end of the statement, so ReadLocks
    // finds the complete line.
    static void writeLock(const fs::path& path, const std::vector<std::pair<std::string, std::string>>& runs)
    {
        std::ofstream(path, std::ios::binary) << buildLockLine(runs) << "\r\n";
    }

    // One overview and two editors of this workstation, and one of each of another.
    void writeStandardLocks()
    {
        writeLock(m_lock / "240101120000.protokollliste_lock",
                  {{"computer", m_rechner}, {"text1", cp1252<"Maßnahme Nord">}, {"m_nThreadID", "4711"}});
        // The other workstation's name is this one's with a 2 appended, so a comparison by prefix
        // would take this lock for a local one.
        writeLock(m_lock / "240101120001.protokollliste_lock",
                  {{"computer", m_rechner + "2"}, {"text1", "fremd"}, {"m_nThreadID", "99"}});
        writeLock(m_lock / "p" / "P0001",
                  {{"computer", m_rechner}, {"protID", "12"}, {"text1", "Proctor"}, {"ID", "ID-1"}});
        writeLock(m_lock / "p" / "P0002",
                  {{"computer", m_rechner}, {"protID", "13"}, {"text1", "Sieb"}, {"ID", "ID-2"}});
        writeLock(m_lock / "p" / "P0003",
                  {{"computer", m_rechner + "2"}, {"protID", "14"}, {"text1", "fremd"}, {"ID", "ID-3"}});
    }

    // A program window of the given title that records what it receives.
    void addWindow(const std::string& title)
    {
        auto window = std::make_unique<platform::MessageWindow>("test_class", title);
        window->setTextHandler([this, title](const std::string& bytes) {
            // The entry for a title comes into being with its first message. An empty map
            // therefore proves that no window received anything, and a missing key that this one
            // did not.
            m_received[title].push_back(bytes);
            return 1;
        });
        ASSERT_TRUE(window->open());
        m_windows.push_back(std::move(window));
    }

    // Shows the switcher filled from the lock folder; the action drives it while it is up.
    int showSwitcher(const std::function<void(CShortCutDlg&)>& action)
    {
        CShortCutDlg dlg;
        EXPECT_TRUE(dlg.ReadLocks(m_lock));
        return showSwitcherOn(dlg, action);
    }
    // Takes the dialog from the caller, who can then decide when it is destroyed or show it
    // without reading locks. The answer's 0 leaves the result to the action: a click gives IDOK,
    // and an action that closes nothing gives 0.
    int showSwitcherOn(CShortCutDlg& dlg, const std::function<void(CShortCutDlg&)>& action)
    {
        m_script.answerDialog([&](platform::Dialog& d) {
            EXPECT_EQ(d.templateId(), CShortCutDlg::IDD);
            action(static_cast<CShortCutDlg&>(d));
            return 0;
        });
        return dlg.DoModal();
    }

    // The order of these members matters: m_root is built from m_temp and m_lock from m_root.
    // Destruction runs backwards, so the temporary folder is removed last.
    QTemporaryDir m_temp;
    fs::path m_root{m_temp.path().toStdString()};
    fs::path m_lock{m_root / "lock"};
    std::string m_rechner = GetRechnerName();
    std::string m_oldRuntime;
    platform::ModalScript m_script;
    std::vector<std::unique_ptr<platform::MessageWindow>> m_windows;
    std::map<std::string, std::vector<std::string>> m_received;
};

TEST_F(ShortCutDlgTest, ListsTheMainProgramAndTheLockedWindowsOfThisWorkstation)
{
    if (m_rechner.empty())
        GTEST_SKIP() << "this machine has no workstation name";
    writeStandardLocks();
    writeLock(m_lock / "p" / "P0004.tmp", {{"computer", m_rechner}, {"protID", "15"}}); // not a protocol lock
    fs::create_directories(m_lock / "p" / "P0005");                                     // a folder, not a lock

    const int result = showSwitcher([&](CShortCutDlg& dlg) {
        ASSERT_NE(dlg.listCtrl(), nullptr);
        platform::ReportListControl* list = dlg.listCtrl()->list();
        // One fixed row for the main program, one overview and two protocols. The two locks of the
        // other workstation, the .tmp file and the folder P0005 add no row.
        ASSERT_EQ(list->getItemCount(), 4);
        // Each pair holds the text of column 0 and the kind from column 4: 0 for the main program,
        // 1 for an overview, 2 for a protocol. A protocol's text is its protID in brackets
        // followed by text1.
        const std::vector<std::pair<std::string, std::string>> rows{
            {kMassnahmenuebersicht, "0"}, {cp1252<"Maßnahme Nord">, "1"}, {"[12]  Proctor", "2"}, {"[13]  Sieb", "2"}};
        for (int row = 0; row < 4; ++row) {
            EXPECT_EQ(list->getItemText(row, 0), rows[row].first) << row;
            EXPECT_EQ(list->getItemText(row, 4), rows[row].second) << row;
        }
        // Column 5 carries the bracketed values that identify the target. The main program needs
        // none, which is why its control text later goes out without brackets.
        EXPECT_EQ(list->getItemText(0, 5), "");
        EXPECT_EQ(GetKlammerWert(list->getItemText(1, 5), "m_nThreadID"), "4711");
        EXPECT_EQ(GetKlammerWert(list->getItemText(3, 5), "ID"), "ID-2");

        // At the cursor, 49-pixel rows, and a drawn icon for each kind.
        EXPECT_EQ(dlg.pos(), kCursor - QPoint(5, 5));
        dlg.show();
        EXPECT_EQ(list->rowRect(0).height(), CShortcutListCtrl::kRowHeight);
        ASSERT_EQ(list->smallIcons().size(), 3u);
        for (const QPixmap& icon : list->smallIcons()) {
            const QImage image = icon.toImage();
            EXPECT_EQ(image.size(), QSize(16, 16));
            EXPECT_GT(qAlpha(image.pixel(8, 8)), 0) << "icon not loaded from the resources";
        }
        // Each icon is centred on its row, as its text is.
        QImage zeile(list->rowRect(1).size(), QImage::Format_ARGB32);
        // On a transparent ground any pixel with an alpha above zero was drawn by DrawItem, so the
        // scan below needs no background colour.
        zeile.fill(Qt::transparent);
        {
            // The painter lives in a block of its own so that it has finished with the picture
            // before the pixels are read.
            QPainter painter(&zeile);
            dlg.listCtrl()->DrawItem(painter, {1, QRect(QPoint(0, 0), zeile.size()), false});
        }
        // oben keeps the first line with a drawn pixel and unten the last. Only the first 20
        // columns are scanned, enough for the 16-pixel icon at the row's left; oben stays at -1 if
        // nothing was drawn there.
        int oben = -1;
        int unten = -1;
        for (int y = 0; y < zeile.height(); ++y)
            for (int x = 0; x < 20; ++x)
                if (qAlpha(zeile.pixel(x, y)) > 0) {
                    oben = oben < 0 ? y : oben;
                    unten = y;
                }
        ASSERT_GE(oben, 0);
        EXPECT_LE(std::abs((oben + unten) - (zeile.height() - 1)), 2) << oben << ".." << unten;
        dlg.endDialog(platform::IDCANCEL);
    });
    EXPECT_EQ(result, platform::IDCANCEL);
}

// Opened with the cursor near the bottom-right corner of the screen (from the keyboard, say),
// the switcher moves back onto the screen; the cursor still lies inside it, so it stays open.
TEST_F(ShortCutDlgTest, NearTheScreenCornerItStaysOnTheScreenAroundTheCursor)
{
    if (m_rechner.empty())
        GTEST_SKIP() << "this machine has no workstation name";
    writeStandardLocks();
    const QRect bildschirm = QGuiApplication::primaryScreen()->availableGeometry();
    // Only 20 pixels remain to the right and below, so a window that opened 5 pixels up and left
    // of this point, as it does elsewhere, would run over both edges.
    const QPoint cursor = bildschirm.bottomRight() - QPoint(20, 20);
    QCursor::setPos(cursor);
    const int result = showSwitcher([&](CShortCutDlg& dlg) {
        EXPECT_TRUE(bildschirm.contains(dlg.frameGeometry()));
        EXPECT_TRUE(dlg.frameGeometry().contains(cursor));
        // Calling the timer handler directly makes the check at once, without waiting for the
        // timer. A result of 0 means that the dialog has not been ended.
        dlg.OnTimer(CShortCutDlg::kCursorTimer);
        EXPECT_EQ(dlg.result(), 0) << "closed with the cursor inside";
    });
    EXPECT_EQ(result, 0);
}

// The list's filter must be gone before the list goes: the viewport's last events would
// otherwise reach a filter that calls into a half-destroyed list.
TEST_F(ShortCutDlgTest, TheFilterLeavesBeforeTheList)
{
    // Both flags start at the value that fails the test, so it cannot pass if the viewport's
    // destroyed signal never arrives.
    bool filterDa = true;
    bool geprueft = false;
    {
        // The dialog is destroyed at the end of this block, so the signal has fired before the
        // flags are checked, and both flags are still alive when the lambda writes to them.
        auto dlg = std::make_unique<CShortCutDlg>();
        showSwitcherOn(*dlg, [&](CShortCutDlg& d) {
            ASSERT_NE(d.listCtrl(), nullptr);
            // A QPointer turns null when its object is destroyed. Inside the signal it therefore
            // tells whether the list control was already gone when the viewport went.
            QPointer<CShortcutListCtrl> ctrl(d.listCtrl());
            QObject::connect(d.listCtrl()->list()->viewport(), &QObject::destroyed, [&filterDa, &geprueft, ctrl] {
                filterDa = !ctrl.isNull();
                geprueft = true;
            });
            d.endDialog(platform::IDCANCEL);
        });
    }
    EXPECT_TRUE(geprueft);
    EXPECT_FALSE(filterDa);
}

TEST_F(ShortCutDlgTest, FindsNothingWithoutLocksOfThisWorkstation)
{
    CShortCutDlg dlg;
    // A folder that does not exist and one without locks give the same answer, false, so the
    // caller need not tell them apart.
    EXPECT_FALSE(dlg.ReadLocks(m_root / "missing"));
    EXPECT_FALSE(dlg.ReadLocks(m_lock));

    if (m_rechner.empty())
        GTEST_SKIP() << "this machine has no workstation name";
    // Three near misses follow: a name that only begins with this workstation's, one that only
    // ends with it, and a lock that names no computer at all. The match has to be exact.
    writeLock(m_lock / "a.protokollliste_lock", {{"computer", m_rechner + "2"}, {"text1", "fremd"}});
    writeLock(m_lock / "p" / "P0001", {{"computer", "x" + m_rechner}, {"ID", "1"}});
    writeLock(m_lock / "p" / "P0002", {{"text1", "ohne Rechner"}, {"ID", "2"}});
    EXPECT_FALSE(dlg.ReadLocks(m_lock));
    EXPECT_TRUE(dlg.protokolllisteLocks().empty());
    EXPECT_TRUE(dlg.protokollLocks().empty());

    // Either kind alone is enough, and the other list is still filled.
    writeLock(m_lock / "p" / "P0003", {{"computer", m_rechner}, {"ID", "3"}});
    // The new lock has neither protID nor text1; the computer and an ID are enough for it to
    // count.
    EXPECT_TRUE(dlg.ReadLocks(m_lock));
    EXPECT_TRUE(dlg.protokolllisteLocks().empty());
    EXPECT_EQ(dlg.protokollLocks().size(), 1u);
}

TEST_F(ShortCutDlgTest, CursorLeavingClosesWithoutSending)
{
    writeStandardLocks();
    // One window of each kind is listening, so the empty m_received at the end means that nothing
    // was sent, not that there was nobody to send to.
    for (const char* title : {"Lor2011", "Lor Protokolle 1", "Titel: A"})
        addWindow(title);

    // Directly, for every side the cursor may leave by; inside it stays open.
    const QPoint outside[] = {{-1, 10}, {400, 10}, {10, -1}, {10, 400}};
    for (const QPoint& offset : outside) {
        const int result = showSwitcher([&](CShortCutDlg& dlg) {
            const QRect window = dlg.frameGeometry();
            // The check with the cursor inside comes first and must leave the dialog open, so the
            // close that follows can only be due to the cursor's move.
            QCursor::setPos(window.topLeft() + QPoint(10, 10));
            dlg.OnTimer(CShortCutDlg::kCursorTimer);
            EXPECT_EQ(dlg.result(), 0) << "closed with the cursor inside";
            // The offset -1 is used as it stands, while 400 is only a mark for the far side and is
            // replaced by the real size: {400, 10} becomes left + width + 1, just beyond the right
            // edge.
            QPoint p = window.topLeft() + offset;
            if (offset.x() == 400)
                p.setX(window.left() + window.width() + 1);
            if (offset.y() == 400)
                p.setY(window.top() + window.height() + 1);
            QCursor::setPos(p);
            dlg.OnTimer(CShortCutDlg::kCursorTimer);
        });
        EXPECT_EQ(result, platform::IDCANCEL) << offset.x() << "," << offset.y();
        // The next dialog is placed by the cursor again, so it goes back to the common starting
        // point.
        QCursor::setPos(kCursor);
    }

    // And by its own timer.
    const int result = showSwitcher([&](CShortCutDlg& dlg) {
        QCursor::setPos(dlg.frameGeometry().bottomRight() + QPoint(20, 20));
        // This part makes no call to OnTimer: the loop lets the dialog's own timer run until
        // finished ends it. The single shot limits the wait to five seconds, so a timer that never
        // fires shows up as a wrong result and not as a hanging test.
        QEventLoop loop;
        QObject::connect(&dlg, &QDialog::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);
        loop.exec();
    });
    EXPECT_EQ(result, platform::IDCANCEL);
    EXPECT_TRUE(m_received.empty());
}

TEST_F(ShortCutDlgTest, ClickSendsTheRowsControlTextToEveryWindowOfItsKind)
{
    writeStandardLocks();
    for (const char* title :
         {cp1252<"Lor2011 - Maßnahmen">, "Lor Protokolle 1", "Lor Protokolle 2", "Titel: A", "Titel: B"})
        addWindow(title);

    // A clicked row with everything that all windows together may receive. The whole map is
    // compared, so a message to a window of another kind fails the case as well.
    struct Case {
        int row;
        std::map<std::string, std::vector<std::string>> received;
    };
    // Row 0 is the main program, row 1 the overview and row 3 the second protocol. The text goes
    // to each window of the kind, with the thread number or the ID in brackets; the receiver
    // decides whether it is meant.
    const std::vector<Case> cases{
        {0, {{cp1252<"Lor2011 - Maßnahmen">, {"IN_DEN_VORDERGRUND"}}}},
        {1, {{"Lor Protokolle 1", {"IN_DEN_VORDERGRUND[4711]"}}, {"Lor Protokolle 2", {"IN_DEN_VORDERGRUND[4711]"}}}},
        {3, {{"Titel: A", {"IN_DEN_VORDERGRUND[ID-2]"}}, {"Titel: B", {"IN_DEN_VORDERGRUND[ID-2]"}}}},
    };
    for (const Case& c : cases) {
        // The records of the previous case would otherwise be counted again in this one.
        m_received.clear();
        const int result = showSwitcher([&](CShortCutDlg& dlg) { dlg.OnClickList(c.row); });
        EXPECT_EQ(result, platform::IDOK) << c.row;
        EXPECT_EQ(m_received, c.received) << c.row;
    }

    // A click beside the rows closes it without a word to anyone.
    m_received.clear();
    EXPECT_EQ(showSwitcher([&](CShortCutDlg& dlg) { dlg.OnClickList(-1); }), platform::IDCANCEL);
    EXPECT_TRUE(m_received.empty());
}

TEST_F(ShortCutDlgTest, MouseClickOnAnEditorRowBringsOnlyThatEditorToTheFront)
{
    writeStandardLocks();
    // Two editors that answer as editors do: only the one of the named protocol comes forward.
    std::vector<std::string> toFront;
    for (const auto& [title, id] : {std::pair{"Titel: Proctor", "ID-1"}, std::pair{"Titel: Sieb", "ID-2"}}) {
        auto window = std::make_unique<platform::MessageWindow>(std::string(kEditorWindowClass), title);
        window->setTextHandler([&toFront, id = std::string(id)](const std::string& bytes) {
            // Both editors receive the text of the clicked row. editorControl weighs the ID in it
            // against the window's own, so just the matching one reports ToFront.
            if (editorControl(bytes, id) == EditorControl::ToFront)
                toFront.push_back(id);
            return 1;
        });
        ASSERT_TRUE(window->open());
        m_windows.push_back(std::move(window));
    }

    const int result = showSwitcher([&](CShortCutDlg& dlg) {
        dlg.show();
        platform::ReportListControl* list = dlg.listCtrl()->list();
        // Row 2 is the protocol lock P0001 with ID-1, after the main program and the overview.
        const QPointF at = list->rowRect(2).center();
        // Press and release go to the viewport as a real click would, so the way from the mouse to
        // the sent text is covered too; the test above calls OnClickList itself. The release names
        // no held button, since the left one is up by then.
        QMouseEvent press(QEvent::MouseButtonPress, at, list->viewport()->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, list->viewport()->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(list->viewport(), &press);
        QCoreApplication::sendEvent(list->viewport(), &release);
    });
    EXPECT_EQ(result, platform::IDOK);
    EXPECT_EQ(toFront, std::vector<std::string>{"ID-1"});
}

} // namespace
} // namespace common::ui
