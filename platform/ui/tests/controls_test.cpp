#include "platform/core/cp1252_literal.h"
#include "platform/resources/win_constants.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/services.h"
#include "platform/ui/text.h"
#include "test_resources.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDateTimeEdit>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QTest>
#include <QToolTip>

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>

namespace platform {
namespace {

using testing::fixtureResources;

TEST(ReportListTest, ColumnsRowsDataOrderAndSort)
{
    Dialog d(103, fixtureResources());
    ASSERT_TRUE(d.create());
    auto* list = d.control<ReportListControl>(70);
    for (int i = 0; i < 4; ++i)
        list->insertColumn(i, "Spalte " + std::to_string(i), 200);
    list->setColumnWidth(1, 116);
    list->setColumnWidth(2, 0); // hidden
    EXPECT_EQ(list->getColumnWidth(1), 116);
    EXPECT_EQ(list->getColumnWidth(2), 0);
    list->setColumnOrder({0, 2, 1, 3});
    EXPECT_EQ(list->getColumnOrder(), (std::vector<int>{0, 2, 1, 3}));
    list->setColumnOrder({3, 9}); // a column that does not exist is passed over
    EXPECT_EQ(list->getColumnOrder().at(0), 3);

    for (int r = 0; r < 3; ++r) {
        const int row = list->insertItem(list->getItemCount(), "1000");
        list->setItemText(row, 1, "Zeile " + std::to_string(r));
        list->setItemData(row, 10 - static_cast<std::uint64_t>(r));
    }
    EXPECT_EQ(list->getItemText(2, 1), "Zeile 2");
    list->sortItems([](std::uint64_t a, std::uint64_t b) { return a < b ? -1 : a > b ? 1 : 0; });
    EXPECT_EQ(list->getItemText(0, 1), "Zeile 2");
    EXPECT_EQ(list->getItemData(0), 8u);

    std::vector<NotifyInfo> seen;
    d.onNotify(70, Notification::ItemChanged, [&](const NotifyInfo& n) { seen.push_back(n); });
    d.onNotify(70, Notification::ColumnClick, [&](const NotifyInfo& n) { seen.push_back(n); });
    list->setSelectedItem(1);
    EXPECT_EQ(list->getSelectedItem(), 1);
    emit list->header()->sectionClicked(3);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].item, 1);
    EXPECT_EQ(seen[1].code, Notification::ColumnClick);
    EXPECT_EQ(seen[1].subItem, 3);
}

// A column given a width too narrow for its caption (the overview's "Auftragsnr." at 50) grows
// to show it; a wide enough width and a collapsed column stay as given, and a width set later
// applies as it is.
TEST(ReportListTest, AColumnTooNarrowForItsCaptionGrowsToShowIt)
{
    Dialog d(103, fixtureResources());
    ASSERT_TRUE(d.create());
    auto* list = d.control<ReportListControl>(70);
    list->insertColumn(0, "Auftragsnr.", 50);
    list->insertColumn(1, "Setzungsmessbereich", 100);
    list->insertColumn(2, "Wert", 100);
    list->insertColumn(3, "(ID)", 0);
    list->insertColumn(4, "", 2);
    for (int c : {0, 1}) {
        EXPECT_GT(list->captionWidth(c), c == 0 ? 50 : 100) << "the fixture no longer needs the growth";
        EXPECT_EQ(list->getColumnWidth(c), list->captionWidth(c)) << c;
    }
    EXPECT_EQ(list->getColumnWidth(2), 100);
    EXPECT_EQ(list->getColumnWidth(3), 0);
    EXPECT_EQ(list->getColumnWidth(4), 2);
    list->insertColumn(0, "Nr.", 40); // the columns behind keep their widths
    EXPECT_EQ(list->getColumnWidth(1), list->captionWidth(1));
    list->setColumnWidth(1, 30);
    EXPECT_EQ(list->getColumnWidth(1), 30);
}

// A cell text of several lines (an internal note) keeps the row one line high; the text itself
// is kept as it was set.
TEST(ReportListTest, TextWithLineBreaksKeepsRowsOneLineHigh)
{
    Dialog d(103, fixtureResources());
    ASSERT_TRUE(d.create());
    auto* list = d.control<ReportListControl>(70);
    list->insertColumn(0, "Typ", 100);
    list->insertColumn(1, "interne Notiz", 200);
    std::string notiz = "Zeile 1";
    for (int i = 2; i <= 40; ++i)
        notiz += "\r\nZeile " + std::to_string(i);
    const int mehrzeilig = list->insertItem(0, "AN");
    list->setItemText(mehrzeilig, 1, notiz);
    list->insertItem(1, "RS");
    d.show();
    QApplication::processEvents();

    const int einzeilig = list->fontMetrics().height();
    for (int row = 0; row < 2; ++row) {
        SCOPED_TRACE(row);
        EXPECT_LT(list->visualItemRect(list->topLevelItem(row)).height(), 2 * einzeilig);
    }
    EXPECT_EQ(list->getItemText(mehrzeilig, 1), notiz);
}

// Only the left button double-clicks a list or a tree; a right double click is two right clicks.
TEST(ReportListTest, OnlyTheLeftButtonDoubleClicks)
{
    Dialog d(103, fixtureResources());
    ASSERT_TRUE(d.create());
    auto* list = d.control<ReportListControl>(70);
    list->insertColumn(0, "Spalte", 200);
    list->insertItem(0, "1000");
    list->insertItem(1, "1001");
    d.show();
    int doppel = 0;
    d.onNotify(70, Notification::DblClk, [&](const NotifyInfo&) { ++doppel; });
    const QPoint zeile1 = list->rowRect(1).center();
    QTest::mouseClick(list->viewport(), Qt::RightButton, {}, zeile1);
    QTest::mouseDClick(list->viewport(), Qt::RightButton, {}, zeile1);
    // QTest's double click ends pressed; the release leaves no button held for later tests.
    QTest::mouseRelease(list->viewport(), Qt::RightButton, {}, zeile1);
    EXPECT_EQ(doppel, 0);
    EXPECT_EQ(list->getSelectedItem(), 1); // as a second right press: the row is chosen
    const QPoint zeile0 = list->rowRect(0).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, zeile0);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, zeile0);
    EXPECT_EQ(doppel, 1);
}

// The row-change notification comes after the selection has changed, whether a row is clicked
// or reached by a key: its handler reads the new selection.
TEST(ReportListTest, RowChangesAreReportedAfterTheSelectionChanged)
{
    Dialog d(103, fixtureResources());
    ASSERT_TRUE(d.create());
    auto* list = d.control<ReportListControl>(70);
    list->insertColumn(0, "Bezeichnung", 120);
    for (int r = 0; r < 4; ++r)
        list->insertItem(r, "Zeile " + std::to_string(r));
    list->setFullRowSelect(true);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    std::vector<int> gewaehlt;
    d.onNotify(70, Notification::ItemChanged, [&](const NotifyInfo& n) {
        EXPECT_EQ(n.item, list->getSelectedItem());
        gewaehlt.push_back(list->getSelectedItem());
    });
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->rowRect(2).center());
    ASSERT_FALSE(gewaehlt.empty());
    EXPECT_EQ(gewaehlt.back(), 2);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(gewaehlt.back(), 3);
    QTest::keyClick(list, Qt::Key_Home);
    EXPECT_EQ(gewaehlt.back(), 0);
    gewaehlt.clear();
    list->setSelectedItem(1);
    EXPECT_EQ(gewaehlt, std::vector<int>{1});
}

TEST(ReportListTest, CheckBoxesStayWithTheirRowsAndColumnsTellTheirLayout)
{
    Dialog d(103, fixtureResources());
    ASSERT_TRUE(d.create());
    auto* list = d.control<ReportListControl>(70);
    list->insertColumn(0, "Datum", 80, 2);
    list->insertColumn(1, "Wert", 40, 1);
    list->insertItem(0, "b");
    list->setCheck(0, true); // no check boxes yet: nothing to set
    EXPECT_FALSE(list->getCheck(0));
    list->setCheckBoxes(true);
    list->insertItem(1, "a");
    list->setItemData(0, 2);
    list->setItemData(1, 1);
    list->setCheck(0, true);
    list->sortItems([](std::uint64_t a, std::uint64_t b) { return a < b ? -1 : a > b ? 1 : 0; });
    EXPECT_EQ(list->getItemText(1, 0), "b");
    EXPECT_TRUE(list->getCheck(1));
    EXPECT_FALSE(list->getCheck(0));
    EXPECT_FALSE(list->getCheck(5));
    EXPECT_EQ(list->getColumnCaption(0), "Datum");
    EXPECT_EQ(list->getColumnAlign(0), 2);
    EXPECT_EQ(list->getColumnAlign(1), 1);
    EXPECT_EQ(list->getColumnCaption(7), "");
}

// A cell stands as its column was inserted: left, right or centred (with or without a check box
// in front of it).
TEST(ReportListTest, CellsStandAsTheirColumnWasInserted)
{
    for (const bool kaesten : {false, true}) {
        Dialog d(103, fixtureResources());
        ASSERT_TRUE(d.create());
        auto* list = d.control<ReportListControl>(70);
        list->insertColumn(0, "links", 300);
        list->insertColumn(1, "rechts", 300, 1);
        list->insertColumn(2, "Mitte", 300, 2);
        list->setCheckBoxes(kaesten);
        list->insertItem(0, "Drucker");
        list->setItemText(0, 1, "Drucker");
        list->setItemText(0, 2, "Drucker");
        list->resize(1000, 200);
        d.show();
        QApplication::processEvents();
        const QImage bild = list->viewport()->grab().toImage();
        // The span of the dark text pixels in each cell.
        for (int spalte = 0; spalte < 3; ++spalte) {
            SCOPED_TRACE(std::to_string(spalte) + (kaesten ? " with boxes" : ""));
            const QRect zelle = list->cellRect(0, spalte);
            // Column 0's check box stands left of its text.
            const int ab = zelle.left() + (kaesten && spalte == 0 ? 30 : 0);
            int links = zelle.right();
            int rechts = zelle.left();
            for (int x = ab; x < zelle.right(); ++x)
                for (int y = zelle.top(); y <= zelle.bottom(); ++y)
                    if (qGray(bild.pixel(x, y)) < 100) {
                        links = std::min(links, x);
                        rechts = std::max(rechts, x);
                    }
            ASSERT_LT(links, rechts);
            const int mitte = (ab + zelle.right()) / 2;
            switch (spalte) {
            case 0:
                EXPECT_LT(links, ab + 20);
                break;
            case 1:
                EXPECT_GT(rechts, zelle.right() - 20);
                break;
            default:
                EXPECT_NEAR((links + rechts) / 2, mitte, 6);
            }
        }
    }
}

TEST(ReportListTest, OwnerDrawnRowsGetTheirBoundsAndCellRectangles)
{
    Dialog d(103, fixtureResources());
    ASSERT_TRUE(d.create());
    auto* list = d.control<ReportListControl>(70);
    list->insertColumn(0, "", 25);
    list->insertColumn(1, cp1252<"Prüfart">, 60);
    list->insertItem(0, "a");
    list->insertItem(1, "b");
    QPixmap icon(16, 16);
    icon.fill(Qt::red);
    list->setSmallIcons({icon, icon});
    list->setItemImage(1, 1);
    EXPECT_EQ(list->getItemImage(1), 1);
    std::vector<ReportListControl::RowPaint> rows;
    list->setDrawRow([&](QPainter&, const ReportListControl::RowPaint& r) { rows.push_back(r); });
    d.show();
    list->setSelectedItem(1);
    list->viewport()->grab();
    ASSERT_GE(rows.size(), 2u);
    const auto& second = rows.back().row == 1 ? rows.back() : rows[1];
    EXPECT_TRUE(second.selected);
    const QRect cell = list->cellRect(1, 1);
    EXPECT_EQ(cell.left(), 25);
    EXPECT_EQ(cell.width(), 60);
    EXPECT_EQ(cell.top(), second.bounds.top());
    EXPECT_EQ(list->rowRect(1).height(), second.bounds.height());
}

TEST(ControlsTest, SortedComboAndListBoxesKeepItemData)
{
    ComboBoxControl combo(CBS_DROPDOWNLIST | CBS_SORT, nullptr);
    for (const char* s : {"Ton", "kies", "Sand"})
        combo.setItemData(combo.addString(s), static_cast<std::uint64_t>(s[0]));
    EXPECT_EQ(combo.getLBText(0), "kies");
    EXPECT_EQ(combo.getItemData(2), static_cast<std::uint64_t>('T'));
    EXPECT_EQ(combo.getCurSel(), -1);
    EXPECT_EQ(combo.findStringExact("SAND"), 1);
    combo.setWindowText("Ton");
    EXPECT_EQ(combo.getCurSel(), 2);

    ListBoxControl unsorted(0, nullptr);
    unsorted.addString("b");
    unsorted.addString("a");
    EXPECT_EQ(unsorted.getText(0), "b");
    ListBoxControl sorted(LBS_SORT, nullptr);
    sorted.addString(cp1252<"Öl">); // Öl sorts after O as text of the code page
    sorted.addString("Ol");
    sorted.addString("A");
    sorted.setItemData(0, 5);
    EXPECT_EQ(sorted.getText(0), "A");
    EXPECT_EQ(sorted.getItemData(0), 5u);

    // Emptying a list with a selection is no selection change.
    int wechsel = 0;
    QObject::connect(&sorted, &QListWidget::currentRowChanged, [&wechsel] { ++wechsel; });
    sorted.setCurrentRow(1);
    EXPECT_EQ(wechsel, 1);
    sorted.resetContent();
    EXPECT_EQ(sorted.getCount(), 0);
    EXPECT_EQ(wechsel, 1);
}

// A drop-down combo box keeps what is typed into its edit field as typed, as on Windows: a list
// entry that begins with the typed text is not filled in, whatever the case, also not when the
// field is left or Return is pressed, and the cursor stays behind the last typed character.
TEST(ControlsTest, ADropDownComboBoxKeepsTypedTextAsTyped)
{
    QWidget host;
    host.resize(300, 120);
    auto* combo = new ComboBoxControl(CBS_DROPDOWN | CBS_AUTOHSCROLL, &host);
    combo->setGeometry(0, 0, 200, 24);
    auto* weiter = new QLineEdit(&host);
    weiter->setGeometry(0, 40, 200, 24);
    for (const char* s : {"12,50", "Sandstein", "1000 m", "08:15 Uhr", "-3,5", "abcdef", "0.1250"})
        combo->addString(s);
    host.show();
    QApplication::setActiveWindow(&host);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    for (const char* getippt : {"12,5", "sand", "Sand", "1000", "08:15", "-3", "abc", "0.125", "15.12.2026"}) {
        SCOPED_TRACE(getippt);
        combo->setFocus();
        combo->setEditText(QString());
        QTest::keyClicks(combo, QString::fromLatin1(getippt));
        EXPECT_EQ(combo->windowText(), getippt);
        EXPECT_EQ(combo->lineEdit()->cursorPosition(), int(std::strlen(getippt)));
        EXPECT_FALSE(combo->lineEdit()->hasSelectedText());
        QTest::keyClick(combo, Qt::Key_Return);
        EXPECT_EQ(combo->windowText(), getippt);
        weiter->setFocus();
        EXPECT_EQ(combo->windowText(), getippt);
    }
}

// A list box that gets the focus by keyboard or when its window opens chooses no row and reports
// no selection change, as on Windows (Qt would make the first row current); the arrow keys and
// clicks still choose rows.
TEST(ControlsTest, ListBoxTakesTheFocusWithoutChoosingARow)
{
    QWidget host;
    auto* davor = new QLineEdit(&host);
    auto* liste = new ListBoxControl(LBS_SORT, &host);
    liste->setGeometry(0, 30, 120, 80);
    liste->addString("Grobsiebung 0/63");
    liste->addString("Sand 0/4");
    int wechsel = 0;
    QObject::connect(liste, &QListWidget::currentRowChanged, [&] { ++wechsel; });
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    davor->setFocus();
    for (Qt::FocusReason grund : {Qt::TabFocusReason, Qt::ActiveWindowFocusReason, Qt::OtherFocusReason}) {
        davor->setFocus();
        liste->setFocus(grund);
        QCoreApplication::processEvents();
        EXPECT_EQ(wechsel, 0) << grund;
        EXPECT_EQ(liste->getCurSel(), -1) << grund;
    }
    QTest::keyClick(liste, Qt::Key_Down);
    EXPECT_EQ(wechsel, 1);
    EXPECT_EQ(liste->getCurSel(), 0);
    davor->setFocus();
    liste->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(liste->getCurSel(), 0); // a chosen row stays chosen
    EXPECT_EQ(wechsel, 1);
}

// A report list that gets the focus without a selected row makes no row current either: Qt's
// current row is drawn tinted like a selection, and the master-data editors' "\xc4ndern" or
// "L\xf6schen" then seemed to do nothing on a row that looked chosen. Arrow keys and clicks choose
// rows as before.
TEST(ControlsTest, ReportListTakesTheFocusWithoutAPseudoSelectedRow)
{
    QWidget host;
    auto* davor = new QLineEdit(&host);
    auto* liste = new ReportListControl(LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS, &host);
    liste->setGeometry(0, 30, 200, 100);
    liste->insertColumn(0, "Bezeichnung", 150);
    liste->insertItem(0, "Form A");
    liste->insertItem(1, "Form B");
    liste->setFullRowSelect(true);
    int gemeldet = 0;
    liste->notify = [&](const NotifyInfo&) { ++gemeldet; };
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    for (Qt::FocusReason grund : {Qt::TabFocusReason, Qt::ActiveWindowFocusReason, Qt::OtherFocusReason}) {
        davor->setFocus();
        liste->setFocus(grund);
        QCoreApplication::processEvents();
        EXPECT_FALSE(liste->currentIndex().isValid()) << grund;
        EXPECT_EQ(liste->getSelectedItem(), -1) << grund;
    }
    EXPECT_EQ(gemeldet, 0);
    QTest::keyClick(liste, Qt::Key_Down);
    EXPECT_EQ(liste->getSelectedItem(), 0);
    EXPECT_EQ(gemeldet, 1);
    davor->setFocus();
    liste->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(liste->getSelectedItem(), 0); // a chosen row stays chosen and current
    EXPECT_EQ(liste->currentIndex().row(), 0);
}

// In a list the focus left without a current row, Home and the arrows choose the first row and
// End the last, as on Windows (Qt starts every move at the first row then, End included).
TEST(ControlsTest, EndChoosesTheLastRowOfAListWithoutACurrentRow)
{
    QWidget host;
    auto* box = new ListBoxControl(0, &host);
    box->setGeometry(0, 0, 120, 80);
    auto* bericht = new ReportListControl(LVS_REPORT | LVS_SINGLESEL, &host);
    bericht->setGeometry(130, 0, 200, 100);
    bericht->insertColumn(0, "Kurzbez.", 150);
    for (const char* zeile : {"KV", "PV", "AN"}) {
        box->addString(zeile);
        bericht->insertItem(bericht->getItemCount(), zeile);
    }
    bericht->setFullRowSelect(true);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    struct Fall {
        Qt::Key taste;
        int zeile;
    };
    for (const Fall f : {Fall{Qt::Key_End, 2}, Fall{Qt::Key_Home, 0}, Fall{Qt::Key_Down, 0}}) {
        box->setCurSel(-1);
        box->setCurrentRow(-1);
        box->setFocus(Qt::TabFocusReason);
        QTest::keyClick(box, f.taste);
        EXPECT_EQ(box->getCurSel(), f.zeile) << f.taste;
        bericht->setSelectedItem(-1);
        bericht->setCurrentItem(nullptr);
        bericht->setFocus(Qt::TabFocusReason);
        QTest::keyClick(bericht, f.taste);
        EXPECT_EQ(bericht->getSelectedItem(), f.zeile) << f.taste;
    }
}

TEST(ControlsTest, UpDownWritesItsBuddyAndDateNeedsNoValue)
{
    Dialog d(103, fixtureResources());
    ASSERT_TRUE(d.create());
    auto* updown = d.control<UpDownControl>(73);
    ASSERT_EQ(updown->buddy(), d.item(72));
    EXPECT_EQ(updown->geometry().right(), d.units().toPixels(160, 5, 30, 12).right());
    updown->setRange(0, 5);
    updown->setPos(4);
    EXPECT_EQ(d.itemText(72), "4");
    updown->step(1);
    updown->step(1);
    EXPECT_EQ(updown->getPos(), 5);
    EXPECT_EQ(d.itemText(72), "5");

    auto* date = d.control<DateTimePickerControl>(74);
    ASSERT_TRUE(date->hasNoneCheck());
    date->setTime(std::nullopt);
    EXPECT_FALSE(date->getTime().has_value());
    const QDateTime when(QDate(2011, 5, 3), QTime(0, 0));
    date->setTime(when);
    EXPECT_EQ(date->getTime(), when);
    date->noneCheck()->setChecked(false);
    EXPECT_FALSE(date->getTime().has_value());
}

// A click into a date or time picker selects the field under it, so that typed digits replace
// that field and the picker moves on to the next one, as on Windows.
TEST(ControlsTest, AClickSelectsTheFieldOfADateOrTimePicker)
{
    struct Fall {
        std::uint32_t style;
        QDateTime vorher;
        const char* getippt;
        QDateTime nachher;
    };
    const QDate tag(2026, 12, 15);
    for (const Fall& c :
         {Fall{DTS_TIMEFORMAT | DTS_SHOWNONE, QDateTime(tag, QTime(5, 12, 38)), "0815",
               QDateTime(tag, QTime(8, 15, 38))},
          Fall{DTS_SHORTDATEFORMAT, QDateTime(tag, QTime(0, 0)), "10", QDateTime(QDate(2026, 12, 10), QTime(0, 0))}}) {
        QWidget host;
        DateTimePickerControl picker(c.style, &host);
        picker.setGeometry(0, 0, 180, 24);
        picker.setTime(c.vorher);
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
        auto* zeile = picker.editor()->findChild<QLineEdit*>();
        ASSERT_NE(zeile, nullptr);
        // Between the first two digits of the first field.
        QPoint punkt(0, zeile->height() / 2);
        while (punkt.x() < zeile->width() && zeile->cursorPositionAt(punkt) != 1)
            punkt.rx()++;
        ASSERT_EQ(zeile->cursorPositionAt(punkt), 1);
        QTest::mouseClick(zeile, Qt::LeftButton, Qt::NoModifier, punkt);
        QCoreApplication::processEvents();
        QTest::keyClicks(picker.editor(), QString::fromLatin1(c.getippt));
        EXPECT_EQ(picker.getTime(), c.nachher) << c.getippt;
    }
}

// A click on a tab takes the focus to the row of tabs: keys typed next no longer land in another
// field of the window when the tab hides the page that held the focus.
TEST(ControlsTest, AClickOnATabTakesTheFocus)
{
    QWidget host;
    auto* tab = new TabControl(0, &host);
    tab->setGeometry(0, 0, 200, 100);
    tab->insertItem(0, "Kopfzeilen");
    tab->insertItem(1, "Berechnung");
    auto* feld = new QLineEdit(&host);
    feld->setGeometry(10, 110, 100, 20);
    host.show();
    tab->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    feld->setFocus();
    QTest::mouseClick(tab->bar(), Qt::LeftButton, Qt::NoModifier, tab->bar()->tabRect(1).center());
    EXPECT_EQ(tab->getCurSel(), 1);
    EXPECT_EQ(host.focusWidget(), tab->bar());
    QTest::keyClicks(host.focusWidget(), "123");
    EXPECT_EQ(feld->text(), QString());
}

// Giving the focus to a tab control, as a program does when it opens its window and after a change
// of tab, gives it to its row of tabs, where the arrow keys go on choosing tabs; the pane has no
// keys of its own.
TEST(ControlsTest, TheFocusGivenToATabControlLandsOnItsTabs)
{
    QWidget host;
    auto* tab = new TabControl(0, &host);
    tab->setGeometry(0, 0, 200, 100);
    tab->insertItem(0, "Protokolle");
    tab->insertItem(1, "Messungen");
    auto* feld = new QLineEdit(&host);
    feld->setGeometry(10, 110, 100, 20);
    int wechsel = 0;
    tab->notify = [&](Notification n) {
        if (n == Notification::SelChange) {
            ++wechsel;
            tab->setFocus();
        }
    };
    tab->setFocus();
    host.show();
    QApplication::setActiveWindow(&host);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    EXPECT_EQ(QApplication::focusWidget(), tab->bar());
    feld->setFocus();
    tab->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), tab->bar());
    QTest::keyClick(tab->bar(), Qt::Key_Right);
    EXPECT_EQ(tab->getCurSel(), 1);
    ASSERT_EQ(QApplication::focusWidget(), tab->bar());
    QTest::keyClick(tab->bar(), Qt::Key_Left);
    EXPECT_EQ(tab->getCurSel(), 0);
    EXPECT_EQ(wechsel, 2);
    EXPECT_EQ(feld->text(), QString());
}

// A click on the greyed time of a cleared "none" box takes the focus to the box (where digits do
// nothing): keys typed next no longer go on into the field clicked before ("Mitte" became
// "MitteR").
TEST(ControlsTest, AClickOnAClearedPickerTakesTheFocusToItsBox)
{
    QWidget host;
    auto* vorher = new QLineEdit(&host);
    vorher->setGeometry(0, 30, 100, 20);
    auto* picker = new DateTimePickerControl(DTS_TIMEFORMAT | DTS_SHOWNONE, &host);
    picker->setGeometry(0, 0, 180, 24);
    picker->setTime(std::nullopt);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    vorher->setFocus();
    QTest::keyClicks(vorher, "Mitte");
    QTest::mouseClick(picker->editor(), Qt::LeftButton);
    EXPECT_EQ(host.focusWidget(), picker->noneCheck());
    QTest::keyClicks(host.focusWidget(), "7");
    EXPECT_EQ(vorher->text(), QStringLiteral("Mitte"));
    EXPECT_EQ(picker->getTime(), std::nullopt);
}

// Dates typed into a picker, as a laboratory types them: digits fill the selected field and pass
// on to the next one when it is full, typed separators and a Right right after that pass on no
// further, a year of one or two digits lies in 1930 to 2029, a day the month lacks is its last
// day. What the picker gives is what it shows, while the focus is still in it (Return in a
// dialog) and after it left. The owner reads the picker on each change, as lor2's general-data
// page does, which leaves a field being typed open.
TEST(ControlsTest, ADatePickerTakesTypedDatesAsShown)
{
    struct Fall {
        const char* tasten; // ">" and "<" stand for Right and Left, "~" for Backspace
        QDate ergebnis;
    };
    // The picker holds 15 February 2026 with its day selected.
    for (const Fall& c :
         {Fall{"15.03.24", QDate(2024, 3, 15)}, Fall{"15.3.2024", QDate(2024, 3, 15)},
          Fall{"150324", QDate(2024, 3, 15)}, Fall{"1.2.", QDate(2026, 2, 1)}, Fall{"09>03", QDate(2026, 3, 9)},
          Fall{"09>03>24", QDate(2024, 3, 9)}, Fall{"1>>>7", QDate(2007, 2, 1)}, Fall{"15.03.29", QDate(2029, 3, 15)},
          Fall{"15.03.30", QDate(1930, 3, 15)}, Fall{"15.03.5", QDate(2005, 3, 15)},
          Fall{"31.03.2024", QDate(2024, 3, 31)}, Fall{"31.2.24", QDate(2024, 2, 29)},
          Fall{"15.03.202", QDate(2026, 3, 15)}, Fall{"15.03.2~19", QDate(2019, 3, 15)},
          Fall{"15.03.24<5", QDate(2024, 5, 15)}, Fall{"1x5.0x3", QDate(2026, 3, 15)}}) {
        QWidget host;
        auto* danach = new QLineEdit(&host);
        auto* picker = new DateTimePickerControl(DTS_SHORTDATEFORMAT, &host);
        picker->setGeometry(0, 30, 180, 24);
        picker->setTime(QDateTime(QDate(2026, 2, 15), QTime(0, 0)));
        picker->notify = [picker](Notification) { (void)picker->getTime(); };
        host.show();
        QApplication::setActiveWindow(&host);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
        picker->editor()->setFocus(Qt::TabFocusReason);
        picker->editor()->setSelectedSection(QDateTimeEdit::DaySection);
        for (const char* t = c.tasten; *t; ++t) {
            if (*t == '>' || *t == '<' || *t == '~')
                QTest::keyClick(picker->editor(),
                                *t == '>' ? Qt::Key_Right : (*t == '<' ? Qt::Key_Left : Qt::Key_Backspace));
            else
                QTest::keyClicks(picker->editor(), QString(QLatin1Char(*t)));
        }
        const QDateTime erwartet(c.ergebnis, QTime(0, 0));
        const QString gezeigt = c.ergebnis.toString(QStringLiteral("dd.MM.yyyy"));
        EXPECT_EQ(picker->getTime(), erwartet) << c.tasten;
        EXPECT_EQ(picker->editor()->text(), gezeigt) << c.tasten;
        danach->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(picker->getTime(), erwartet) << c.tasten;
        EXPECT_EQ(picker->editor()->text(), gezeigt) << c.tasten;
    }
}

// While a year is typed, the picker shows its digits; leaving the year by the focus takes it.
TEST(ControlsTest, ADatePickerShowsAYearBeingTypedAndTakesItOnLeaving)
{
    QWidget host;
    auto* danach = new QLineEdit(&host);
    auto* picker = new DateTimePickerControl(DTS_SHORTDATEFORMAT, &host);
    picker->setGeometry(0, 30, 180, 24);
    picker->setTime(QDateTime(QDate(2026, 12, 15), QTime(0, 0)));
    int meldungen = 0;
    picker->notify = [&meldungen](Notification) { ++meldungen; };
    host.show();
    QApplication::setActiveWindow(&host);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    picker->editor()->setFocus(Qt::TabFocusReason);
    picker->editor()->setSelectedSection(QDateTimeEdit::YearSection);
    QTest::keyClicks(picker->editor(), QStringLiteral("202"));
    EXPECT_EQ(picker->editor()->text(), "15.12.202");
    EXPECT_EQ(meldungen, 0); // no year 202 on the way
    QTest::keyClick(picker->editor(), Qt::Key_Backspace);
    EXPECT_EQ(picker->editor()->text(), "15.12.20");
    danach->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(picker->editor()->text(), "15.12.2020");
    EXPECT_EQ(picker->getTime(), QDateTime(QDate(2020, 12, 15), QTime(0, 0)));
    EXPECT_EQ(meldungen, 1);

    // The wheel steps the year taken: "9" is 2009, one step up 2010.
    picker->editor()->setFocus(Qt::TabFocusReason);
    picker->editor()->setSelectedSection(QDateTimeEdit::YearSection);
    QTest::keyClicks(picker->editor(), QStringLiteral("9"));
    const QPointF mitte(picker->editor()->rect().center());
    QWheelEvent rad(mitte, picker->editor()->mapToGlobal(mitte), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
    QApplication::sendEvent(picker->editor(), &rad);
    EXPECT_EQ(picker->editor()->text(), "15.12.2010");
    EXPECT_EQ(picker->getTime(), QDateTime(QDate(2010, 12, 15), QTime(0, 0)));
}

// ":" and "/" are typed with Shift: its own key press keeps the move the digits just made, so that
// "8:15" gives a quarter past eight.
TEST(ControlsTest, ASeparatorTypedWithShiftPassesOnNoFurther)
{
    struct Fall {
        std::uint32_t style;
        const char* vorn;
        QChar trenner;
        const char* hinten;
        QDateTime ergebnis;
    };
    const QDateTime vorher(QDate(2026, 2, 15), QTime(5, 12, 38));
    for (const Fall& c :
         {Fall{DTS_TIMEFORMAT | DTS_SHOWNONE, "8", u':', "15", QDateTime(vorher.date(), QTime(8, 15, 38))},
          Fall{DTS_SHORTDATEFORMAT, "15", u'/', "3", QDateTime(QDate(2026, 3, 15), vorher.time())}}) {
        QWidget host;
        auto* picker = new DateTimePickerControl(c.style, &host);
        picker->setGeometry(0, 0, 180, 24);
        picker->setTime(vorher);
        host.show();
        QApplication::setActiveWindow(&host);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
        picker->editor()->setFocus(Qt::TabFocusReason);
        picker->editor()->setCurrentSectionIndex(0);
        picker->editor()->setSelectedSection(picker->editor()->sectionAt(0));
        QTest::keyClicks(picker->editor(), QString::fromLatin1(c.vorn));
        QTest::keyPress(picker->editor(), Qt::Key_Shift);
        QKeyEvent trenner(QEvent::KeyPress, c.trenner.unicode(), Qt::ShiftModifier, QString(c.trenner));
        QApplication::sendEvent(picker->editor(), &trenner);
        QTest::keyRelease(picker->editor(), Qt::Key_Shift);
        QTest::keyClicks(picker->editor(), QString::fromLatin1(c.hinten));
        EXPECT_EQ(picker->getTime(), c.ergebnis) << c.vorn << c.hinten;
    }
}

// A date or time picker is one tab stop, as on Windows: Tab and Shift+Tab leave it from any of
// its fields (the arrow keys move between the fields), so that tabbing through a form passes a
// date with one key press.
TEST(ControlsTest, TabLeavesADateOrTimePickerAsOneStop)
{
    for (const std::uint32_t style : {std::uint32_t(DTS_SHORTDATEFORMAT), std::uint32_t(DTS_TIMEFORMAT)}) {
        QWidget host;
        auto* vorher = new QLineEdit(&host);
        auto* picker = new DateTimePickerControl(style, &host);
        auto* nachher = new QLineEdit(&host);
        picker->setGeometry(0, 30, 180, 24);
        nachher->setGeometry(0, 60, 100, 24);
        picker->setTime(QDateTime(QDate(2026, 12, 15), QTime(5, 12, 38)));
        host.show();
        QApplication::setActiveWindow(&host);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
        vorher->setFocus(Qt::TabFocusReason);
        QTest::keyClick(vorher, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), picker->editor()) << style;
        QTest::keyClick(picker->editor(), Qt::Key_Right);
        EXPECT_EQ(QApplication::focusWidget(), picker->editor()) << style;
        QTest::keyClick(picker->editor(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), nachher) << style;
        QTest::keyClick(nachher, Qt::Key_Backtab, Qt::ShiftModifier);
        ASSERT_EQ(QApplication::focusWidget(), picker->editor()) << style;
        QTest::keyClick(picker->editor(), Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), vorher) << style;
    }
}

// Several lines pasted into a single-line edit stay on its one line: each line break becomes a
// blank, the text around it stays, and the cursor stands behind what was pasted.
TEST(ControlsTest, ASingleLineEditTakesPastedLinesAsOneLine)
{
    struct Fall {
        const char* vorher;
        const char* eingefuegt;
        const char* nachher;
    };
    for (const Fall& f : {Fall{"", "7\r\n8", "7 8"}, Fall{"", "0+100\n0+200\r\n", "0+100 0+200 "},
                          Fall{"Damm ", "eins\rzwei", "Damm eins zwei"}, Fall{"", "12,5", "12,5"}}) {
        SCOPED_TRACE(f.eingefuegt);
        EditControl edit(0, nullptr);
        edit.setText(QString::fromLatin1(f.vorher));
        edit.end(false);
        std::vector<Notification> gemeldet;
        edit.notify = [&](Notification n) { gemeldet.push_back(n); };
        QGuiApplication::clipboard()->setText(QString::fromLatin1(f.eingefuegt));
        edit.paste();
        EXPECT_EQ(edit.text(), QString::fromLatin1(f.nachher));
        EXPECT_EQ(edit.cursorPosition(), edit.text().size());
        EXPECT_FALSE(gemeldet.empty());
    }
    // A digits-only edit still refuses what is not a digit.
    EditControl ziffern(ES_NUMBER, nullptr);
    QGuiApplication::clipboard()->setText(QStringLiteral("7\r\n8"));
    ziffern.paste();
    EXPECT_EQ(ziffern.text(), QString());
}

// The files hold Windows-1252: a character without a byte there shows at once as what will be
// stored for it (its base letter, else "?"), typed or pasted, in one-line and multi-line edits and
// in a combo box's field; what the field shows is what the program reads from it.
TEST(ControlsTest, EditsShowAtOnceWhatTheFilesCanHold)
{
    const QString getippt = QStringLiteral("Łódź → Süd 10 €");
    const QString gespeichert = QStringLiteral("?ódz ? Süd 10 €");
    EXPECT_EQ(nurCp1252(getippt), gespeichert);
    EXPECT_EQ(fromQt(getippt), fromQt(gespeichert));
    EXPECT_EQ(nurCp1252(QStringLiteral("a\U0001F600b")), QStringLiteral("a?b"));

    // Typed as a keyboard layout delivers them: one key event with its text per character.
    const auto tippe = [](QWidget* w, const QString& text) {
        for (const QChar c : text) {
            QKeyEvent druck(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(w, &druck);
        }
    };
    EditControl edit(0, nullptr);
    tippe(&edit, QStringLiteral("Łódź"));
    EXPECT_EQ(edit.text(), QStringLiteral("?ódz"));
    EXPECT_EQ(edit.cursorPosition(), 4);
    edit.setCursorPosition(1);
    QGuiApplication::clipboard()->setText(QStringLiteral("\U0001F600ő"));
    edit.paste();
    EXPECT_EQ(edit.text(), QStringLiteral("??oódz"));
    EXPECT_EQ(edit.cursorPosition(), 3);

    ComboBoxControl combo(CBS_DROPDOWN, nullptr);
    tippe(combo.lineEdit(), QStringLiteral("Gdańsk"));
    EXPECT_EQ(combo.currentText(), QStringLiteral("Gdansk"));

    MultiLineEditControl notiz(ES_MULTILINE | ES_WANTRETURN, nullptr);
    int gemeldet = 0;
    notiz.notify = [&](Notification) { ++gemeldet; };
    notiz.setPlainText(QStringLiteral("Zeile 1\n"));
    notiz.moveCursor(QTextCursor::End);
    notiz.insertPlainText(QStringLiteral("\U0001F600 Łódź\nende"));
    EXPECT_EQ(notiz.toPlainText(), QStringLiteral("Zeile 1\n? ?ódz\nende"));
    EXPECT_EQ(notiz.textCursor().position(), notiz.toPlainText().size());
    EXPECT_GT(gemeldet, 0);
    // One undo takes back the insertion with its replacements, and the text before it stays.
    notiz.undo();
    EXPECT_EQ(notiz.toPlainText(), QStringLiteral("Zeile 1\n"));
}

// Ctrl+V with nothing on the clipboard (nothing copied yet, or the program that copied has ended)
// leaves the text as it is.
TEST(ControlsTest, PastingFromAnEmptyClipboardLeavesAMultiLineEditAsItIs)
{
    MultiLineEditControl notiz(ES_MULTILINE | ES_WANTRETURN, nullptr);
    notiz.setPlainText(QStringLiteral("Zeile 1"));
    notiz.moveCursor(QTextCursor::End);
    notiz.show();
    QGuiApplication::clipboard()->setMimeData(new QMimeData);
    QTest::keyClick(&notiz, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(notiz.toPlainText(), QStringLiteral("Zeile 1"));
    // Text on the clipboard is still pasted.
    QGuiApplication::clipboard()->setText(QStringLiteral(" und 2"));
    QTest::keyClick(&notiz, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(notiz.toPlainText(), QStringLiteral("Zeile 1 und 2"));
}

// A digits-only edit refuses a typed character that is no digit, and says so beside the field
// (as the system's edit does), so that 12,5 typed in a hurry is not taken as 125 unseen.
TEST(ControlsTest, ADigitsOnlyEditSaysWhenItRefusesATypedCharacter)
{
    QTRY_VERIFY(!QToolTip::isVisible());
    // An edit that takes any text says nothing, nor does a digits-only one given digits.
    EditControl frei(0, nullptr);
    frei.show();
    QTest::keyClicks(&frei, QStringLiteral("12,5"));
    EXPECT_EQ(frei.text(), QStringLiteral("12,5"));
    EditControl ziffern(ES_NUMBER, nullptr);
    ziffern.show();
    QTest::keyClicks(&ziffern, QStringLiteral("12"));
    EXPECT_FALSE(QToolTip::isVisible());
    QTest::keyClicks(&ziffern, QStringLiteral(",5"));
    EXPECT_EQ(ziffern.text(), QStringLiteral("125"));
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), toQt(kNurZahlen)) << QToolTip::text().toStdString();
    // Keys without a character (moving, deleting) and shortcuts work as before, without a word.
    QToolTip::hideText();
    QTRY_VERIFY(!QToolTip::isVisible());
    QTest::keyClick(&ziffern, Qt::Key_Backspace);
    QTest::keyClick(&ziffern, Qt::Key_Home);
    QTest::keyClick(&ziffern, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(ziffern.text(), QStringLiteral("12"));
    EXPECT_EQ(ziffern.selectedText(), QStringLiteral("12"));
    EXPECT_FALSE(QToolTip::isVisible());
}

TEST(ControlsTest, StaticsAskTheirHooksWhenPainting)
{
    Dialog d(100, fixtureResources());
    ASSERT_TRUE(d.create());
    auto* label = d.control<StaticControl>(40);
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->alignment() & Qt::AlignRight);
    label->setColorHook([](ControlColors& c) {
        c.text = Qt::white;
        c.background = Qt::red;
    });
    QImage image = label->grab().toImage();
    EXPECT_EQ(image.pixelColor(1, 1), QColor(Qt::red));
    QRect painted;
    label->setPaintHook([&](QPainter& p, const QRect& r) {
        painted = r;
        p.fillRect(r, Qt::blue);
    });
    image = label->grab().toImage();
    EXPECT_EQ(painted, label->rect());
    EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::blue));
    EXPECT_EQ(withoutMnemonics(QStringLiteral("&Laden && Speichern")), QStringLiteral("Laden & Speichern"));
}

TEST(ServicesTest, BalloonRegionJoinsRoundedBodyAndLeader)
{
    const int w = 100, h = 40;
    const QPolygon leader({QPoint(w - 12, h - 10), QPoint(w - 12, h + 15), QPoint(w - 37, h - 10)});
    const QRegion r = balloonRegion(w, h, 12, 10, leader);
    EXPECT_EQ(r.boundingRect(), QRect(0, 0, w, h + 15));
    EXPECT_TRUE(r.contains(QPoint(50, 20)));
    EXPECT_FALSE(r.contains(QPoint(0, 0)));         // rounded corner
    EXPECT_TRUE(r.contains(QPoint(w - 13, h + 5))); // inside the leader
    EXPECT_FALSE(r.contains(QPoint(5, h + 5)));

    ShapedPopup popup(nullptr);
    popup.resize(w, h + 25);
    popup.setShape(r);
    EXPECT_EQ(popup.mask(), r);
}

TEST(ServicesTest, ClipboardTextIsWindows1252)
{
    setClipboardText(cp1252<"Prüfung\t1,5">);
    EXPECT_EQ(clipboardText(), cp1252<"Prüfung\t1,5">);
}

} // namespace
} // namespace platform
