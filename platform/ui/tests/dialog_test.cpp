#include "platform/core/cp1252_literal.h"
#include "platform/paint/font_mapper.h"
#include "platform/ui/dialog.h"
#include "platform/ui/modal_script.h"
#include "test_resources.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextLayout>
#include <QThread>

#include <gtest/gtest.h>
#include <map>

namespace platform {
namespace {

using testing::fixtureResources;

// Tells which widget a mouse press reached.
class KlickZeuge : public QObject {
public:
    explicit KlickZeuge(std::function<void(QWidget*)> gesehen) : m_gesehen(std::move(gesehen))
    {
        qApp->installEventFilter(this);
    }
    ~KlickZeuge() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress)
            if (auto* w = qobject_cast<QWidget*>(watched); w && !w->isWindow())
                m_gesehen(w);
        return false;
    }

private:
    std::function<void(QWidget*)> m_gesehen;
};

void press(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent down(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(target, &down);
}

TEST(DialogUnitsTest, MsSansSerifEightGivesTheWindowsBaseUnits)
{
    const DialogUnits units(dialogFont(RcFont{8, 0, false, 1, "MS Sans Serif"}));
    EXPECT_EQ(units.baseX(), 6);
    EXPECT_EQ(units.baseY(), 13);
    EXPECT_EQ(units.toPixels(0, 0, 50, 14).size(), QSize(75, 23));
}

TEST(DialogUnitsTest, TheDialogFontDrawsEveryLetterOfTM)
{
    // Wine's "MS Sans Serif" joins "TM" into one trademark glyph; the soil group must read "TM".
    QTextLayout layout(QStringLiteral("TM"), dialogFont(RcFont{8, 0, false, 1, "MS Sans Serif"}));
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    qsizetype n = 0;
    for (const QGlyphRun& run : layout.glyphRuns())
        n += run.glyphIndexes().size();
    EXPECT_EQ(n, 2);
}

TEST(DialogUnitsTest, TheDialogsAndTheFontMappingLoadTheWineFontsOnce)
{
    if (!QFile::exists(QStringLiteral("/usr/share/wine/fonts/ms_sans_serif.ttf")))
        GTEST_SKIP() << "wine's MS Sans Serif missing (Debian package fonts-wine)";
    (void)dialogFont(RcFont{8, 0, false, 1, "MS Sans Serif"});
    (void)FontMapper::loadApplicationFonts();
    (void)dialogFont(RcFont{8, 0, false, 1, "Tahoma"});
    // Every file loaded is one application font: count those that hold the face.
    int msSansSerif = 0;
    for (int id = 0; id < 64; ++id)
        msSansSerif += QFontDatabase::applicationFontFamilies(id).contains(QStringLiteral("MS Sans Serif")) ? 1 : 0;
    EXPECT_EQ(msSansSerif, 1);
}

TEST(DialogTest, EveryControlStandsAtItsTemplateRectangleAndIsFoundById)
{
    for (int id : {100, 103}) {
        Dialog d(id, fixtureResources());
        ASSERT_TRUE(d.create());
        const RcDialog& t = *d.dialogTemplate();
        for (const auto& c : t.controls) {
            if (c.id == IDC_STATIC || c.className == "msctls_updown32" || c.id == 72)
                continue; // up-down and its buddy are moved together, as on Windows
            SCOPED_TRACE(c.id);
            ASSERT_NE(d.item(c.id), nullptr);
            QRect erwartet = d.units().toPixels(c.x, c.y, c.cx, c.cy);
            if (c.className == "ComboBox" && (c.style & 0x3) != CBS_SIMPLE)
                erwartet.setHeight(comboBoxHeight(d.font()));
            EXPECT_EQ(d.itemRect(c.id), erwartet);
        }
        EXPECT_EQ(d.size(), d.units().toPixels(0, 0, t.cx, t.cy).size());
    }
}

// A window shows every visible control whole: a template that cuts one off grows below it.
TEST(DialogTest, AWindowGrowsToShowAControlItsTemplateCutsOff)
{
    Dialog d(110, fixtureResources());
    ASSERT_TRUE(d.create());
    EXPECT_EQ(d.width(), d.units().toPixelsX(200));
    EXPECT_EQ(d.height(), d.itemRect(71).bottom() + 1 + d.units().toPixelsY(4));
    EXPECT_GT(d.height(), d.units().toPixelsY(40));
    EXPECT_LT(d.height(), d.itemRect(72).top());
}

TEST(DialogTest, ControlsOfEachKindAreMade)
{
    Dialog d(103, fixtureResources());
    ASSERT_TRUE(d.create());
    EXPECT_NE(d.control<ReportListControl>(70), nullptr);
    EXPECT_NE(d.control<TabControl>(71), nullptr);
    EXPECT_NE(d.control<EditControl>(72), nullptr);
    EXPECT_NE(d.control<UpDownControl>(73), nullptr);
    EXPECT_NE(d.control<DateTimePickerControl>(74), nullptr);
    EXPECT_NE(d.control<ListBoxControl>(75), nullptr);
    EXPECT_NE(d.control<StaticControl>(76), nullptr);
    EXPECT_NE(d.control<TreeControl>(77), nullptr);
    EXPECT_NE(d.control<QScrollBar>(78), nullptr);
}

// Buttons that act on a chosen row are enabled exactly while their list has one, whichever way
// the choice comes or goes.
TEST(DialogTest, ButtonsOfAChosenRowAreEnabledOnlyWithOne)
{
    Dialog d(109, fixtureResources());
    for (int id : {80, 81, 82, 83})
        d.onCommand(id, [] {});
    ASSERT_TRUE(d.create());
    auto* liste = d.control<ReportListControl>(70);
    auto* box = d.control<ListBoxControl>(75);
    auto* baum = d.control<TreeControl>(77);
    liste->insertColumn(0, "Name", 80);
    liste->insertItem(0, "a");
    box->addString("x");
    QTreeWidgetItem* wurzel = baum->insertItem("T1");
    d.enableWithChoice(70, {80, 81});
    d.enableWithChoice(75, {82});
    d.enableWithChoice(77, {83});
    const auto frei = [&d](int id) { return d.item(id)->isEnabled(); };
    for (int id : {80, 81, 82, 83})
        EXPECT_FALSE(frei(id)) << id;

    liste->setSelectedItem(0);
    box->setCurSel(0);
    baum->setCurrentItem(wurzel);
    for (int id : {80, 81, 82, 83})
        EXPECT_TRUE(frei(id)) << id;

    // Rows filled anew, the choice cleared, the chosen row removed.
    liste->deleteAllItems();
    liste->insertItem(0, "b");
    EXPECT_FALSE(frei(80));
    EXPECT_FALSE(frei(81));
    box->setCurSel(-1);
    EXPECT_FALSE(frei(82));
    delete wurzel;
    EXPECT_FALSE(frei(83));

    // A click on a row chooses it.
    const QPoint p = liste->visualItemRect(liste->topLevelItem(0)).center();
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, Qt::NoModifier, p);
    EXPECT_TRUE(frei(80));
}

TEST(DialogTest, ValuesAreSetAndReadById)
{
    Dialog d(100, fixtureResources());
    ASSERT_TRUE(d.create());
    d.setItemText(10, cp1252<"Größe €">);
    EXPECT_EQ(d.itemText(10), cp1252<"Größe €">);
    EXPECT_EQ(d.control<EditControl>(10)->text(), QStringLiteral("Größe €"));
    d.setItemInt(12, -42);
    EXPECT_EQ(d.itemInt(12), -42);
    d.setItemText(12, "4x");
    EXPECT_FALSE(d.itemInt(12).has_value());
    d.setItemText(13, "a\r\nb");
    EXPECT_EQ(d.itemText(13), "a\r\nb");
    EXPECT_EQ(d.control<MultiLineEditControl>(13)->lineCount(), 2);
    EXPECT_EQ(d.control<MultiLineEditControl>(13)->line(1), "b");
    // A no-break space stays one.
    d.setItemText(13, cp1252<"a\u00a0b\r\n\u00a0">);
    EXPECT_EQ(d.itemText(13), cp1252<"a\u00a0b\r\n\u00a0">);
    EXPECT_EQ(d.itemText(40), "Wert");
    EXPECT_EQ(d.itemText(20), cp1252<"Überkorn">);

    d.checkButton(20, 1);
    EXPECT_EQ(d.isButtonChecked(20), 1);
    d.checkRadioButton(21, 22, 22);
    EXPECT_EQ(d.checkedRadioButton(21, 22), 22);
    EXPECT_EQ(d.isButtonChecked(21), 0);
    d.checkRadioButton(21, 22, 0);
    EXPECT_EQ(d.checkedRadioButton(21, 22), 0); // a Windows group can be left without a choice
}

// The arrow keys move the choice of a radio group to the next or previous enabled button (round),
// with its notification, as on Windows; other groups and controls are not reached.
TEST(DialogTest, ArrowKeysChooseWithinARadioGroup)
{
    Dialog d(100, fixtureResources());
    ASSERT_TRUE(d.create());
    std::vector<int> befehle;
    d.onCommand(21, [&] { befehle.push_back(21); });
    d.onCommand(22, [&] { befehle.push_back(22); });
    d.show();
    d.checkRadioButton(21, 22, 21);
    d.item(21)->setFocus();
    QTest::keyClick(d.item(21), Qt::Key_Down);
    EXPECT_EQ(d.checkedRadioButton(21, 22), 22);
    EXPECT_EQ(d.focusWidget(), d.item(22));
    QTest::keyClick(d.item(22), Qt::Key_Right); // round
    EXPECT_EQ(d.checkedRadioButton(21, 22), 21);
    QTest::keyClick(d.item(21), Qt::Key_Up);
    EXPECT_EQ(d.checkedRadioButton(21, 22), 22);
    EXPECT_EQ(befehle, (std::vector<int>{22, 21, 22}));
    d.item(21)->setEnabled(false);
    QTest::keyClick(d.item(22), Qt::Key_Left);
    EXPECT_EQ(d.checkedRadioButton(21, 22), 22);
    EXPECT_EQ(d.isButtonChecked(20), 0); // the check box before the group stays as it was
}

struct Values {
    std::string name = "Sand";
    int count = 3;
    double value = 1.5;
    int checked = 1;
    int radio = 1;
    int combo = 1;
};

class ValuesDialog : public Dialog {
public:
    explicit ValuesDialog(Values& v) : Dialog(100, fixtureResources()), m_v(v) {}

protected:
    void onInitDialog() override
    {
        auto* combo = control<ComboBoxControl>(30);
        combo->addString("Ton");
        combo->addString("Kies");
        Dialog::onInitDialog();
    }
    void doDataExchange(DataExchange& dx) override
    {
        dx.text(10, m_v.name);
        dx.integer(11, m_v.count);
        dx.number(12, m_v.value);
        dx.check(20, m_v.checked);
        dx.radio(21, m_v.radio);
        dx.comboIndex(30, m_v.combo);
    }

private:
    Values& m_v;
};

// Writing the values back leaves a control that shows its value already as it is: the caret of a
// field being typed in stays where it was (pages write all values back whenever a field is left,
// also for another window or a menu), and its undo history stays.
TEST(DialogTest, ExchangeLeavesAnUnchangedFieldWithItsCaret)
{
    Values v;
    v.name = "45.00";
    ValuesDialog d(v);
    ASSERT_TRUE(d.create());
    auto* feld = d.control<EditControl>(10);
    auto* zahl = d.control<EditControl>(11);
    ASSERT_TRUE(feld && zahl);
    EXPECT_EQ(feld->text(), QStringLiteral("45.00"));
    feld->setCursorPosition(1);
    zahl->setCursorPosition(0);
    d.updateData(true);
    d.updateData(false);
    EXPECT_EQ(feld->cursorPosition(), 1);
    EXPECT_EQ(zahl->cursorPosition(), 0);
    v.name = "495.00";
    d.updateData(false);
    EXPECT_EQ(feld->text(), QStringLiteral("495.00"));
}

TEST(DialogTest, OkTakesTheValuesAndCancelLeavesThem)
{
    Values v;
    {
        ModalScript script;
        script.answerDialog([](Dialog& d) {
            EXPECT_EQ(d.itemText(10), "Sand");
            EXPECT_EQ(d.itemText(12), "1.5");
            EXPECT_EQ(d.checkedRadioButton(21, 22), 22);
            EXPECT_EQ(d.control<ComboBoxControl>(30)->getLBText(1), "Ton"); // sorted
            d.setItemText(10, "Lehm");
            d.setItemText(11, "7");
            d.setItemText(12, "2,25");
            d.checkButton(20, 0);
            d.checkRadioButton(21, 22, 21);
            d.control<ComboBoxControl>(30)->setCurSel(0);
            d.command(IDOK);
            return 0;
        });
        ValuesDialog d(v);
        EXPECT_EQ(d.runModal(), IDOK);
        EXPECT_TRUE(script.failures().empty());
    }
    EXPECT_EQ(v.name, "Lehm");
    EXPECT_EQ(v.count, 7);
    EXPECT_DOUBLE_EQ(v.value, 2.25);
    EXPECT_EQ(v.checked, 0);
    EXPECT_EQ(v.radio, 0);
    EXPECT_EQ(v.combo, 0);

    ModalScript script;
    script.answerDialog([](Dialog& d) {
        d.setItemText(10, "verworfen");
        press(&d, Qt::Key_Escape);
        return 0;
    });
    ValuesDialog d(v);
    EXPECT_EQ(d.runModal(), IDCANCEL);
    EXPECT_EQ(v.name, "Lehm");
}

TEST(DialogTest, ABadNumberKeepsTheDialogOpenWithAMessage)
{
    Values v;
    ModalScript script;
    script.answerDialog([](Dialog& d) {
        d.setItemText(11, "drei");
        d.command(IDOK);
        EXPECT_EQ(d.result(), 0); // still open
        d.setItemText(11, "3");
        d.command(IDOK);
        return 0;
    });
    script.answerMessageBox(IDOK);
    ValuesDialog d(v);
    EXPECT_EQ(d.runModal(), IDOK);
    EXPECT_EQ(v.count, 3);
    ASSERT_EQ(script.records().size(), 2u);
    EXPECT_EQ(script.records()[1].text, kKeineGanzeZahl);
    EXPECT_TRUE(script.failures().empty());
}

TEST(DialogTest, EnterAndEscapeBehaveAsOnWindows)
{
    struct Case {
        const char* name;
        int templateId;
        int focusId;
        int key;
        int expected;
    };
    const Case cases[] = {
        {"enter in an edit presses the default button", 100, 10, Qt::Key_Return, IDOK},
        {"enter on a push button presses that button", 100, IDCANCEL, Qt::Key_Return, IDCANCEL},
        {"escape cancels", 100, 10, Qt::Key_Escape, IDCANCEL},
        {"escape cancels without a cancel button", 101, 10, Qt::Key_Escape, IDCANCEL},
        {"enter in a multi-line edit without want-return presses the default", 100, 14, Qt::Key_Return, IDOK},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ModalScript script;
        script.answerDialog([&](Dialog& d) {
            d.show();
            QWidget* focus = d.item(c.focusId);
            focus->setFocus();
            press(focus, c.key);
            return -1;
        });
        Dialog d(c.templateId, fixtureResources());
        if (c.templateId == 101)
            d.onCommand(50, [&d] { d.endDialog(50); });
        EXPECT_EQ(d.runModal(), c.expected);
    }
}

TEST(DialogTest, EnterInAWantReturnEditOrOnADisabledDefaultDoesNotEnd)
{
    ModalScript script;
    script.answerDialog([](Dialog& d) {
        d.show();
        auto* edit = d.control<MultiLineEditControl>(13);
        edit->setFocus();
        press(edit, Qt::Key_Return);
        EXPECT_EQ(d.result(), 0);
        EXPECT_EQ(edit->lineCount(), 2);
        d.item(12)->setFocus();
        d.enableItem(IDOK, false);
        press(d.item(12), Qt::Key_Return);
        EXPECT_EQ(d.result(), 0);
        return 77;
    });
    Dialog d(100, fixtureResources());
    EXPECT_EQ(d.runModal(), 77);
}

// A view (a child dialog in a frame) and its pages have no Enter and Escape of their own: they
// neither end nor hide. A page inside a dialog window passes them to that window.
TEST(DialogTest, ChildDialogsPassEnterAndEscapeToTheWindowTheyLieIn)
{
    QMainWindow frame;
    auto* view = new Dialog(105, fixtureResources());
    ASSERT_TRUE(view->create(&frame));
    frame.setCentralWidget(view);
    Dialog page(105, fixtureResources());
    ASSERT_TRUE(page.create(view));
    int gerechnet = 0;
    page.onCommand(92, [&] { ++gerechnet; });
    frame.show();
    for (Dialog* d : {view, &page})
        for (int feld : {90, 91})
            for (int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
                SCOPED_TRACE(std::to_string(feld) + " " + std::to_string(key) + (d == view ? " view" : " page"));
                d->item(feld)->setFocus();
                press(d->item(feld), key);
                EXPECT_TRUE(view->isVisible());
                EXPECT_TRUE(page.isVisible());
                EXPECT_EQ(view->result(), 0);
                EXPECT_EQ(page.result(), 0);
            }
    EXPECT_EQ(page.control<MultiLineEditControl>(91)->toPlainText(), QString());
    // Enter on a focused push button of the page still presses it.
    page.item(92)->setFocus();
    press(page.item(92), Qt::Key_Return);
    EXPECT_EQ(gerechnet, 1);

    struct Case {
        const char* name;
        int focusId;
        int key;
        int expected;
    };
    const Case cases[] = {
        {"enter in a page's edit presses the dialog's default button", 90, Qt::Key_Return, IDOK},
        {"enter in a page's multi-line edit presses the default button", 91, Qt::Key_Return, IDOK},
        {"escape in a page cancels the dialog", 90, Qt::Key_Escape, IDCANCEL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ModalScript script;
        script.answerDialog([&](Dialog& d) {
            d.show();
            Dialog inner(105, fixtureResources());
            EXPECT_TRUE(inner.create(&d));
            inner.item(c.focusId)->setFocus();
            press(inner.item(c.focusId), c.key);
            EXPECT_FALSE(inner.isHidden());
            return -1;
        });
        Dialog d(100, fixtureResources());
        EXPECT_EQ(d.runModal(), c.expected);
    }
}

// Tab passes over edits, list boxes, report lists and combo boxes without a tab stop, both ways (a
// list box's default in a template has none, as the protocol number dialog's list of taken
// numbers; nor has the browser's key-data list); a read-only edit and a list box that keep their
// tab stop are visited, and a click still focuses a control without one.
TEST(DialogTest, TabVisitsOnlyInputControlsWithATabStop)
{
    Dialog d(108, fixtureResources());
    ASSERT_TRUE(d.create());
    d.show();
    QApplication::setActiveWindow(&d);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    d.item(70)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(d.item(70), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), d.item(73));
    QTest::keyClick(d.item(73), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), d.item(74));
    QTest::keyClick(d.item(74), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), d.item(76));
    QTest::keyClick(d.item(76), Qt::Key_Tab, Qt::ShiftModifier);
    QTest::keyClick(d.item(74), Qt::Key_Tab, Qt::ShiftModifier);
    QTest::keyClick(d.item(73), Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), d.item(70));
    for (int id : {71, 72, 75, 77}) {
        QWidget* ziel = d.item(id);
        if (auto* feld = qobject_cast<QAbstractScrollArea*>(ziel))
            ziel = feld->viewport();
        QTest::mouseClick(ziel, Qt::LeftButton);
        EXPECT_EQ(QApplication::focusWidget(), d.item(id)) << id;
    }
}

// Where controls overlap, the first declared takes the click; statics without SS_NOTIFY, frames
// and group boxes take none, so the click reaches the control beneath. The tooltip's window
// under the cursor is found the same way.
TEST(DialogTest, ClicksReachTheTopmostControlThatTakesThem)
{
    Dialog d(106, fixtureResources());
    ASSERT_TRUE(d.create());
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    QWidget* getroffen = nullptr;
    KlickZeuge zeuge([&](QWidget* w) { getroffen = w; });
    const auto klick = [&](QPoint p) {
        getroffen = nullptr;
        QTest::mouseClick(d.windowHandle(), Qt::LeftButton, Qt::NoModifier, p);
        QWidget* w = getroffen;
        while (w && w->parentWidget() != &d)
            w = w->parentWidget();
        return w ? d.controlId(w) : 0;
    };
    const auto mitte = [&](int id) { return d.itemRect(id).center(); };
    const auto unter = [&](QPoint p) { return d.controlId(controlAt(d.mapToGlobal(p))); };
    // The edit lies under a group box and a frame declared after it.
    EXPECT_EQ(klick(mitte(93)), 93);
    EXPECT_EQ(unter(mitte(93)), 93);
    // Two buttons overlap: the first declared is on top.
    const QPoint beide = d.itemRect(94).intersected(d.itemRect(95)).center();
    EXPECT_EQ(klick(beide), 94);
    EXPECT_EQ(klick(mitte(95)), 95);
    // A static with SS_NOTIFY takes the click; without it the edit beneath gets it.
    EXPECT_EQ(klick(mitte(89)), 98);
    EXPECT_EQ(unter(mitte(89)), 98);
    EXPECT_EQ(klick(mitte(88)), 88);
    auto* verweis = d.control<StaticControl>(98);
    verweis->modifyStyle(SS_NOTIFY, 0);
    EXPECT_EQ(klick(mitte(89)), 89);
    EXPECT_EQ(unter(mitte(89)), 89);
    verweis->modifyStyle(0, SS_NOTIFY);
    EXPECT_EQ(klick(mitte(89)), 98);
    // A combo box's list or edit part counts as the combo box.
    EXPECT_EQ(unter(mitte(87)), 87);
    EXPECT_EQ(klick(mitte(85)), 85);
}

// The dialog's tab control with the two tabs of a protocol's form.
TabControl* zweiReiter(Dialog& d, int id)
{
    auto* tabs = d.control<TabControl>(id);
    tabs->insertItem(0, "Kopfzeilen");
    tabs->insertItem(1, "Messwerte");
    return tabs;
}

// Controls laid onto a tab control's pane show above it (a form's page buttons) and take their
// clicks; the row of tabs stays clickable, directly above the pane.
TEST(DialogTest, ControlsOnATabControlShowAboveItsPane)
{
    Dialog d(107, fixtureResources());
    ASSERT_TRUE(d.create());
    TabControl* tabs = zweiReiter(d, 81);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    const QObjectList& reihe = d.children();
    const auto stelle = [&](QObject* w) { return reihe.indexOf(w); };
    // Painted later means painted above.
    EXPECT_GT(stelle(d.item(82)), stelle(tabs));
    EXPECT_GT(stelle(d.item(83)), stelle(tabs));
    EXPECT_EQ(stelle(tabs->bar()), stelle(tabs) + 1);
    int gedrueckt = 0;
    d.onCommand(82, [&] { ++gedrueckt; });
    QTest::mouseClick(d.windowHandle(), Qt::LeftButton, Qt::NoModifier, d.itemRect(82).center());
    EXPECT_EQ(gedrueckt, 1);
    int gewechselt = 0;
    d.onNotify(81, Notification::SelChange, [&](const NotifyInfo&) { ++gewechselt; });
    const QRect reiter = tabs->bar()->tabRect(1).translated(tabs->bar()->pos());
    QTest::mouseClick(d.windowHandle(), Qt::LeftButton, Qt::NoModifier, reiter.center());
    EXPECT_EQ(gewechselt, 1);
}

// A drop-down combo box is as high as its edit part; its template height is the dropped list's.
// A simple combo box keeps its template height.
TEST(DialogTest, DropDownComboBoxesAreAsHighAsTheirEditPart)
{
    Dialog d(106, fixtureResources());
    ASSERT_TRUE(d.create());
    auto* dropDown = d.control<ComboBoxControl>(87);
    EXPECT_EQ(dropDown->height(), QFontMetrics(d.font()).height() + 8);
    EXPECT_EQ(dropDown->height(), 21);
    // 70 units are 114 pixels: 93 below the box, six rows of 15.
    EXPECT_EQ(dropDown->maxVisibleItems(), 6);
    EXPECT_EQ(d.itemRect(86), d.units().toPixels(190, 50, 45, 70));
}

TEST(DialogTest, EndingInItsInitialisationNeverShowsTheDialog)
{
    class EndetSofort : public Dialog {
    public:
        EndetSofort() : Dialog(100, fixtureResources()) {}

    protected:
        void onInitDialog() override { endDialog(IDCANCEL); }
    };
    ModalScript script; // nothing scripted: the dialog must not wait for anyone
    script.setFailureHandler([](const std::string& f) { ADD_FAILURE() << f; });
    EndetSofort d;
    EXPECT_EQ(d.runModal(), IDCANCEL);
    EXPECT_FALSE(d.isVisible());
    EXPECT_TRUE(script.records().empty());
}

TEST(DialogTest, APageIsAChildWindowPlacedInsideItsParent)
{
    Dialog host(103, fixtureResources());
    ASSERT_TRUE(host.create());
    TabControl* tabs = zweiReiter(host, 71);
    Dialog page(102, fixtureResources());
    ASSERT_TRUE(page.create(&host));
    page.move(tabs->displayRect().topLeft());
    EXPECT_FALSE(page.isWindow());
    EXPECT_EQ(page.parentWidget(), &host);
    EXPECT_EQ(page.itemText(60), "Seite");
    int changes = 0;
    host.onNotify(71, Notification::SelChange, [&](const NotifyInfo&) { ++changes; });
    tabs->setCurSel(1);
    EXPECT_EQ(changes, 0); // the program's own selection is not reported
    tabs->bar()->setCurrentIndex(0);
    EXPECT_EQ(changes, 1);
}

TEST(DialogTest, CommandsComeFromButtonsMenusAndAccelerators)
{
    Dialog d(100, fixtureResources());
    ASSERT_TRUE(d.create());
    std::vector<int> seen;
    d.onCommand(32787, [&] { seen.push_back(32787); });
    d.onCommand(20, [&] { seen.push_back(20); });
    d.control<QCheckBox>(20)->click();
    QMenuBar* bar = d.attachMenu(200);
    ASSERT_NE(bar, nullptr);
    QMenu* edit = bar->actions().at(0)->menu();
    ASSERT_NE(edit, nullptr);
    ASSERT_EQ(edit->actions().size(), 3);
    EXPECT_FALSE(edit->actions().at(2)->isEnabled());
    edit->actions().at(0)->trigger();
    d.attachAccelerators(200);
    EXPECT_EQ(acceleratorKeys(fixtureResources().accelerators(200)->entries.at(0)), QKeySequence(Qt::CTRL | Qt::Key_C));
    EXPECT_EQ(seen, (std::vector<int>{20, 32787}));
}

// A menu entry's key works from the keyboard wherever the focus is, the menu bar included (where
// Escape out of an open menu leaves it), and the menu still shows the key beside the entry.
TEST(DialogTest, MenuKeysWorkWhenTheMenuBarHasTheFocus)
{
    Dialog d(100, fixtureResources());
    ASSERT_TRUE(d.create());
    int kopiert = 0;
    d.onCommand(32787, [&] { ++kopiert; });
    QMenuBar* bar = d.attachMenu(200);
    ASSERT_NE(bar, nullptr);
    d.attachAccelerators(200);
    QWidget* fenster = d.item(20)->window();
    fenster->show();
    fenster->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(fenster));
    QMenu* edit = bar->actions().at(0)->menu();
    EXPECT_TRUE(edit->actions().at(0)->text().endsWith(QStringLiteral("\tStrg+C")));
    EXPECT_EQ(menuCommands(bar).at(0).text, "&Kopieren");
    for (QWidget* fokus : {static_cast<QWidget*>(bar), d.item(20)}) {
        SCOPED_TRACE(fokus == bar ? "menu bar" : "check box");
        fokus->setFocus();
        QCoreApplication::processEvents();
        kopiert = 0;
        QTest::keyClick(fokus, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(kopiert, 1);
    }
}

// A key runs its command only while the command is enabled, as its grayed menu entry shows.
TEST(DialogTest, MenuKeysOfDisabledCommandsDoNothing)
{
    Dialog d(100, fixtureResources());
    ASSERT_TRUE(d.create());
    int kopiert = 0;
    bool erlaubt = false;
    d.onCommand(32787, [&] { ++kopiert; });
    d.onCommandUpdate(32787, [&] { return erlaubt; });
    d.attachAccelerators(200);
    QWidget* fenster = d.item(20)->window();
    fenster->show();
    fenster->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(fenster));
    d.item(20)->setFocus();
    QTest::keyClick(d.item(20), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(kopiert, 0);
    erlaubt = true;
    QTest::keyClick(d.item(20), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(kopiert, 1);
}

// Nothing a user can click is dead: a push button without handler stays disabled until its
// handler comes, and then takes the state the program asked for meanwhile.
TEST(DialogTest, PushButtonsWithoutHandlerAreDisabled)
{
    Dialog d(104, fixtureResources());
    d.onCommand(82, [] {}); // before the window: a template-disabled button stays disabled
    ASSERT_TRUE(d.create());
    EXPECT_FALSE(d.item(80)->isEnabled());
    EXPECT_FALSE(d.item(81)->isEnabled());
    EXPECT_FALSE(d.item(82)->isEnabled());
    EXPECT_TRUE(d.item(84)->isEnabled()); // a check box works without a handler
    EXPECT_TRUE(d.item(IDOK)->isEnabled());
    d.enableItem(80, true); // asking does not make a dead button live
    EXPECT_FALSE(d.item(80)->isEnabled());
    d.enableItem(83, false);
    d.onCommand(81, [] {});
    d.onCommand(83, [] {});
    EXPECT_TRUE(d.item(81)->isEnabled());
    EXPECT_FALSE(d.item(83)->isEnabled()); // as asked before the handler came
    d.enableItem(83, true);
    EXPECT_TRUE(d.item(83)->isEnabled());
    EXPECT_FALSE(d.hasCommand(80));
    EXPECT_TRUE(d.hasCommand(81));
    EXPECT_TRUE(d.hasCommand(IDCANCEL));
}

// Menu entries are enabled exactly when their command is served and its condition holds,
// whatever the resource says; they are asked again when the menu opens.
TEST(DialogTest, MenuEntriesFollowTheirHandlers)
{
    Dialog d(100, fixtureResources());
    ASSERT_TRUE(d.create());
    bool drucken = true;
    d.onCommand(57607, [] {});
    d.onCommandUpdate(57607, [&] { return drucken; });
    d.onCommand(57664, [] {});
    QMenuBar* bar = d.attachMenu(201);
    ASSERT_NE(bar, nullptr);
    auto zustand = [&] {
        std::map<int, bool> z;
        for (const MenuCommand& c : menuCommands(bar))
            z[c.id] = c.enabled;
        return z;
    };
    EXPECT_EQ(zustand(), (std::map<int, bool>{{57607, true}, {57664, true}, {32800, false}, {32788, false}}));
    drucken = false;
    QMenu* datei = bar->actions().at(0)->menu();
    emit datei->aboutToShow();
    EXPECT_FALSE(zustand().at(57607));
    d.onCommand(32788, [] {});
    EXPECT_FALSE(zustand().at(32788));
    updateMenuCommands(bar);
    EXPECT_TRUE(zustand().at(32788));

    // A context menu of its own.
    QMenu* popup = popupMenu(
        &d, 201, [](int) {}, [](int id) { return id == 32800; }, fixtureResources());
    ASSERT_NE(popup, nullptr);
    const auto eintraege = menuCommands(popup);
    ASSERT_EQ(eintraege.size(), 3u);
    EXPECT_FALSE(eintraege[0].enabled);
    EXPECT_TRUE(eintraege[2].enabled);
    EXPECT_EQ(eintraege[2].text, "Ohne Handler");
    delete popup;
}

TEST(DialogTest, TimersDeliverTheirIdsUntilStopped)
{
    Dialog d(101, fixtureResources());
    ASSERT_TRUE(d.create());
    std::vector<int> ticks;
    d.onTimerId([&](int id) {
        ticks.push_back(id);
        d.stopTimerId(id);
    });
    d.startTimerId(100, 1);
    d.startTimerId(101, 1);
    QElapsedTimer waited;
    waited.start();
    while (ticks.size() < 2 && waited.elapsed() < 2000) {
        QApplication::processEvents();
        QThread::msleep(1);
    }
    std::sort(ticks.begin(), ticks.end());
    EXPECT_EQ(ticks, (std::vector<int>{100, 101}));
}

TEST(DialogTest, AMissingTemplateIsReported)
{
    Dialog d(999, fixtureResources());
    EXPECT_FALSE(d.create());
    EXPECT_EQ(d.item(1), nullptr);
}

} // namespace
} // namespace platform
