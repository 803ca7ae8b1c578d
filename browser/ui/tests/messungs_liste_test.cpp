/*
 * Drives the measurement list the way a user would, by test type choice, filter dialog, header and
 * row clicks, and checks the rows, columns and counters that result. The fixture starts the view
 * before a test body runs; most actions go through page 3, which holds the type box, the filter
 * per column and the two counters, while the list itself answers for rows, sorting and column
 * groups. Dialogs and message boxes run inside the call that opens them, so their answers are
 * queued in the script beforehand.
 */
#include "browser/ui/filter_setzen_dlg.h"
#include "browser/ui/tests/browser_liste_fixture.h"
#include "common/text_helpers.h"
#include "common/ui/tests/vorlagen_pruefung.h"
#include "platform/core/cp1252_literal.h"
#include "platform/core/registry_store.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

namespace browser::ui {
namespace {

using V = std::vector<std::string>;

class MessungsListeTest : public BrowserListeTest {
protected:
    void SetUp() override { starte(); }
    // Selects a test type as a user would: first the box gets the index, then the page is handed
    // the selection change of control 1051. The order matters, because the page should find the
    // new index when it reacts.
    void waehleArt(int index)
    {
        auto* box = view->Page3().m_versuchsart.GetBox();
        box->setCurSel(index);
        view->Page3().notifyFrom(platform::NotifyInfo{1051, platform::Notification::SelChange});
    }
    // Counters are compared as label text, not as numbers. Label 1068 shows how many rows are
    // listed, 1069 how many are marked.
    std::string zaehler(int id) const { return view->Page3().itemText(id); }
};

TEST_F(MessungsListeTest, ColumnsFollowTheKeyDataGroupOfTheChosenType)
{
    auto& liste = view->MessungsListe();
    auto* box = view->Page3().m_versuchsart.GetBox();
    ASSERT_EQ(box->getCount(), 23);
    EXPECT_EQ(box->getLBText(0), "Alle Versuchsarten");
    EXPECT_EQ(box->currentText(), QString("Alle Versuchsarten")); // shown from the start
    EXPECT_EQ(box->getLBText(2), "PV Proctorversuch nach DIN 18127");

    // Every type: group 0, the compaction and bearing-capacity columns.
    EXPECT_EQ(liste.GetGruppe(), 0);
    EXPECT_EQ(messungen->columnCount(), 32);
    EXPECT_EQ(messungsZeilen(), (V{"M1/1", "M1/2", "M2/1", "M3/1"}));
    EXPECT_EQ(zaehler(1068), "4");
    // Rows are looked up by protocol and running number, so the cell checks below do not depend on
    // the sort order.
    const int m12 = liste.FindZeile("M1", "2");
    EXPECT_EQ(messungen->getItemText(m12, 4), "0+300"); // the measurement's own station
    EXPECT_EQ(messungen->getItemText(m12, 2), "Achse -> Bauwerk");
    EXPECT_EQ(messungen->getItemText(m12, 11), "1234-0020");
    // The date is stored as 20240105 and turned into day.month.year for display; the filter dialog
    // test below meets the stored form again.
    EXPECT_EQ(messungen->getItemText(m12, 12), "05.01.2024");
    EXPECT_EQ(messungen->getItemText(m12, 26), "42,5"); // Ev2
    // M1 has two measurements and so two rows, M2 has one; the flag tells such rows apart.
    EXPECT_TRUE(liste.GetZeilensatz(m12)->mehrereMessungen);
    EXPECT_FALSE(liste.GetZeilensatz(liste.FindZeile("M2", "1"))->mehrereMessungen);

    struct Fall {
        int index;
        int gruppe;
        int spalten;
        V zeilen;
    };
    // Indices 18 and 19 are different types that share group 5, so the group cannot be derived
    // from the index by counting. The empty cases expect the counter to read "0". The last case
    // returns to index 0 to show that the columns grow back from 18 to 32.
    for (const Fall& f :
         {Fall{2, 1, 29, {"M1/1", "M1/2"}}, Fall{1, 7, 32, {"M3/1"}}, Fall{18, 5, 18, {}}, Fall{19, 5, 18, {}},
          Fall{22, 11, 18, {}}, Fall{0, 0, 32, {"M1/1", "M1/2", "M2/1", "M3/1"}}}) {
        waehleArt(f.index);
        EXPECT_EQ(liste.GetGruppe(), f.gruppe) << f.index;
        EXPECT_EQ(messungen->columnCount(), f.spalten) << f.index;
        EXPECT_EQ(messungsZeilen(), f.zeilen) << f.index;
        EXPECT_EQ(zaehler(1068), std::to_string(f.zeilen.size()));
    }
}

TEST_F(MessungsListeTest, ColumnLayoutIsKeptPerGroup)
{
    waehleArt(1); // grain size, group 7
    // The width is set while group 7 is shown; going to group 0 and back must neither carry it
    // over nor lose it.
    messungen->setColumnWidth(3, 141);
    waehleArt(0);
    EXPECT_NE(messungen->getColumnWidth(3), 141);
    waehleArt(1);
    EXPECT_EQ(messungen->getColumnWidth(3), 141);
    // The profile is read while the view is still open, so the width has to be written by then and
    // not just at closing. The 7 ending the key is the group, and token 3 belongs to column 3.
    const auto profil = platform::RegistryStore::currentUser();
    EXPECT_EQ(
        common::GetToken(profil.profileString(kAnwendungsTitel, "spaltenbreiten", "Messungsuebersicht_2_7"), ';', 3),
        "141");
}

TEST_F(MessungsListeTest, CountersFollowClicksMarkAllAndRefills)
{
    EXPECT_EQ(zaehler(1069), "0");
    view->Page3().command(1060); // "Alles markieren"
    EXPECT_EQ(zaehler(1069), "4");
    view->show();
    // The list's tab is brought to the front because the mouse clicks below need visible rows with
    // real positions.
    view->control<platform::TabControl>(1000)->setCurSel(1);
    view->SwitchTab();
    // Sorting keeps the marks.
    view->MessungsListe().OnColumnclick(3);
    EXPECT_EQ(messungen->selectedItems().size(), 4);
    // Keyboard selection alone leaves the counters; a click updates them, also one on the free
    // space below the rows, which takes the marks away.
    messungen->clearSelection();
    EXPECT_EQ(zaehler(1069), "4");
    QTest::mouseClick(messungen->viewport(), Qt::LeftButton, {},
                      QPoint(10, messungen->visualItemRect(messungen->topLevelItem(1)).center().y()));
    QCoreApplication::processEvents();
    EXPECT_EQ(zaehler(1069), "1");
    const QPoint frei(10, messungen->visualItemRect(messungen->topLevelItem(3)).bottom() + 20);
    // If the window were too low for this point, the click would miss the free space and the
    // checks after it would mean nothing.
    ASSERT_LT(frei.y(), messungen->viewport()->height());
    QTest::mouseClick(messungen->viewport(), Qt::LeftButton, {}, frei);
    QCoreApplication::processEvents();
    EXPECT_EQ(messungen->selectedItems().size(), 0);
    EXPECT_EQ(zaehler(1069), "0");
}

TEST_F(MessungsListeTest, MarkedCounterCountsEachRowOnceWhateverTheRanges)
{
    // Ctrl and Shift clicks leave ranges that overlap, have gaps or cover a single cell; each
    // row with a marked cell counts once (the toggle leaves rows 1 and 3: the last one keeps the
    // cells beside its first).
    QItemSelectionModel* auswahl = messungen->selectionModel();
    // The range spans column 0 alone; the Rows flag widens it to whole rows. Without that flag a
    // step marks a single cell.
    const auto zeilen = [&](int von, int bis) {
        return QItemSelection(messungen->model()->index(von, 0), messungen->model()->index(bis, 0));
    };
    const QItemSelectionModel::SelectionFlags zeilenweise = QItemSelectionModel::Rows;
    struct Schritt {
        int von;
        int bis;
        QItemSelectionModel::SelectionFlags wie;
        const char* markiert;
    };
    // Marked rows after the steps: 0 and 1; then 0 to 2; the same again, as the range adds nothing
    // new; 0 and 2; then 0, 2 and the first cell of 3; after the toggle 1 and 3.
    for (const Schritt& s : {Schritt{0, 1, QItemSelectionModel::Select | zeilenweise, "2"},
                             Schritt{1, 2, QItemSelectionModel::Select | zeilenweise, "3"},
                             Schritt{0, 2, QItemSelectionModel::Select | zeilenweise, "3"},
                             Schritt{1, 1, QItemSelectionModel::Deselect | zeilenweise, "2"},
                             Schritt{3, 3, QItemSelectionModel::Select, "3"},
                             Schritt{0, 3, QItemSelectionModel::Toggle | zeilenweise, "2"}}) {
        auswahl->select(zeilen(s.von, s.bis), s.wie);
        // Selecting through the model is no click, so the counter has to be brought up to date by
        // hand.
        view->Page3().UpdateAnzahl();
        EXPECT_EQ(zaehler(1069), s.markiert) << s.von << "-" << s.bis;
        EXPECT_EQ(zaehler(1069), std::to_string(messungen->selectedItems().size()));
    }
}

TEST_F(MessungsListeTest, FilterDialogNarrowsTheListAndMarksItsColumn)
{
    std::vector<std::string> vorschlaege;
    script.answerDialog([&](platform::Dialog& d) {
        // The cast to a reference throws if some other dialog opens, so the test cannot go on with
        // the wrong one.
        auto& dlg = dynamic_cast<CFilterSetzenDlg&>(d);
        EXPECT_EQ(d.itemText(1038), cp1252<"Prüfdatum">);
        auto* werte = d.control<platform::ComboBoxControl>(1060);
        for (int i = 0; i < werte->getCount(); ++i)
            vorschlaege.push_back(werte->getLBText(i));
        d.control<platform::ComboBoxControl>(1056)->setCurSel(2); // "größer"
        werte->setWindowText(" 1.2.2024 ");
        d.command(platform::IDOK);
        // The fields are the link, then operator and value of the first condition, then those of
        // the second. Here 2 is the index chosen in 1056, the blanks around the date are gone, and
        // the trailing 0 with no value is the unused second condition.
        EXPECT_EQ(dlg.m_definition, "0|2|1.2.2024|0|");
        return platform::IDOK;
    });
    view->SetMessungsFilter(12);
    EXPECT_NE(std::find(vorschlaege.begin(), vorschlaege.end(), "20240105"), vorschlaege.end());
    // The stored date of M2 (1 March) is later than 1.2.2024; as text "20240301" < "1.2.2024" it would fail.
    EXPECT_EQ(messungsZeilen(), V{"M2/1"});
    EXPECT_EQ(view->MessungsListe().GetFilterSpalten(), "||||||||||||1|||||||");

    // A number column: the station, "enthält" 0+ "und" "enthält nicht" 300, opened again on the same page.
    script.answerDialog([](platform::Dialog& d) {
        d.control<platform::ComboBoxControl>(1060)->setWindowText("0+");
        d.control<platform::ComboBoxControl>(1057)->setCurSel(1);
        d.control<platform::ComboBoxControl>(1061)->setWindowText("300");
        d.command(platform::IDOK);
        return platform::IDOK;
    });
    // The date filter is dropped first, or M1/1 of 5 January would stay hidden. The station filter
    // then removes M1/2, whose 0+300 contains "0+" but also "300".
    view->Page3().m_filter[12].clear();
    view->SetMessungsFilter(4);
    EXPECT_EQ(messungsZeilen(), (V{"M1/1", "M2/1"}));

    view->Page3().command(1059); // "alle Filter entfernen"
    EXPECT_EQ(messungsZeilen().size(), 4u);
    EXPECT_EQ(view->MessungsListe().GetFilterSpalten(), "");
    EXPECT_EQ(view->Page3().m_versuchsart.GetBox()->getCurSel(), 0);
    for (const auto& f : view->Page3().m_filter)
        EXPECT_TRUE(f.empty());
    // Fails if a queued answer was left over, which would mean that a dialog did not open.
    EXPECT_TRUE(script.allAnswered());
}

TEST_F(MessungsListeTest, FilterValueWithTheSeparatorIsRefusedAndKeptInTheDialog)
{
    // "0+3|x" stored as typed would read back as "enthält 0+3" and "enthält 0" joined by "und".
    std::vector<std::string> nachRueckfrage;
    script.answerDialog([&](platform::Dialog& d) {
        auto* wert1 = d.control<platform::ComboBoxControl>(1060);
        wert1->setWindowText("0+3|x");
        // Queued from inside the dialog's answer, since the OK command on the next line raises the
        // message box at once.
        script.answerMessageBox(platform::IDOK);
        d.command(platform::IDOK);
        // Read after the refusal to show that the dialog is still open and the typed text
        // untouched; the corrected value then goes through the same dialog.
        nachRueckfrage.push_back(wert1->windowText());
        wert1->setWindowText("0+3");
        d.command(platform::IDOK);
        return platform::IDOK;
    });
    view->SetMessungsFilter(4);
    ASSERT_FALSE(script.records().empty());
    EXPECT_EQ(script.records().back().text, kFilterwertMitTrenner);
    EXPECT_EQ(script.records().back().caption, "Filter");
    EXPECT_EQ(nachRueckfrage, V{"0+3|x"});
    EXPECT_EQ(view->Page3().m_filter[4], "0|0|0+3|0|");
    EXPECT_EQ(messungsZeilen(), V{"M1/2"});
    EXPECT_TRUE(script.allAnswered());
}

TEST_F(MessungsListeTest, HeaderRightClickOffersFiltersOnlyWhereTheyExist)
{
    // One answer for each of the three header clicks below, which bring up a message instead of
    // the filter dialog. Their records are checked in click order.
    script.answerMessageBox(platform::IDOK).answerMessageBox(platform::IDOK).answerMessageBox(platform::IDOK);
    auto& liste = view->MessungsListe();
    liste.OnHeaderRightClick(0);
    liste.OnHeaderRightClick(1);
    liste.OnHeaderRightClick(19);
    ASSERT_EQ(script.records().size(), 3u);
    EXPECT_EQ(script.records()[0].caption, "Filter setzen");
    EXPECT_NE(script.records()[1].text.find("Combobox \"Versuchsart\""), std::string::npos);
    EXPECT_NE(script.records()[2].text.find("(noch)"), std::string::npos);
    // Cancelling the filter dialog changes nothing.
    script.answerDialog([](platform::Dialog& d) {
        d.command(platform::IDCANCEL);
        return platform::IDCANCEL;
    });
    liste.OnHeaderRightClick(18);
    EXPECT_TRUE(view->Page3().m_filter[18].empty());
}

TEST_F(MessungsListeTest, FirstHeaderClickSortsDescending)
{
    auto& liste = view->MessungsListe();
    // The same header is clicked twice: the first click puts M3 on top, the second reverses the
    // direction and brings up M1.
    liste.OnColumnclick(11);
    EXPECT_EQ(liste.GetZeilensatz(0)->id, "M3");
    liste.OnColumnclick(11);
    EXPECT_EQ(liste.GetZeilensatz(0)->id, "M1");
}

// The texts set at run time fit as the template texts do: the column captions of both lists for
// every choice of test type, and the labels of the two tabs.
// The filter dialog opens 10 pixels below the cursor; near the right or bottom edge of the
// screen it moves back so that all of it, its buttons too, can be reached.
TEST_F(MessungsListeTest, FilterDialogOpensAtTheCursorAndStaysOnTheScreen)
{
    const QRect bildschirm = QGuiApplication::primaryScreen()->availableGeometry();
    struct Fall {
        QPoint cursor;
        bool ander; // moved from the place at the cursor
    };
    // The first case leaves room on all sides, so the dialog stays at the cursor. The others put
    // the cursor 5 pixels from the right edge, the bottom edge and both, where a dialog opened at
    // that point would stick out.
    const Fall faelle[] = {
        {bildschirm.topLeft() + QPoint(20, 30), false},
        {QPoint(bildschirm.right() - 5, bildschirm.top() + 30), true},
        {QPoint(bildschirm.left() + 20, bildschirm.bottom() - 5), true},
        {bildschirm.bottomRight() - QPoint(5, 5), true},
    };
    for (const Fall& f : faelle) {
        QCursor::setPos(f.cursor);
        QRect rahmen;
        // The frame can be measured only while the dialog is open, so it is copied out here.
        // Cancelling sets no filter, and the next case starts from the same state.
        script.answerDialog([&](platform::Dialog& d) {
            rahmen = d.frameGeometry();
            return platform::IDCANCEL;
        });
        view->SetMessungsFilter(12);
        EXPECT_TRUE(bildschirm.contains(rahmen)) << f.cursor.x() << "," << f.cursor.y();
        // With the cursor 30 pixels below the top of the screen, the unmoved dialog starts 40
        // pixels below it. The check works both ways: a dialog that moves without need fails too.
        EXPECT_EQ(rahmen.topLeft() != f.cursor + QPoint(0, 10), f.ander) << f.cursor.x() << "," << f.cursor.y();
    }
}

TEST_F(MessungsListeTest, RunTimeCaptionsFit)
{
    using common::ui::testing::reiterPassenNicht;
    using common::ui::testing::spaltenPassenNicht;
    view->show();
    EXPECT_EQ(spaltenPassenNicht(*protokolle), std::vector<std::string>{});
    EXPECT_EQ(reiterPassenNicht(*view->control<platform::TabControl>(1000)), std::vector<std::string>{});
    auto* box = view->Page3().m_versuchsart.GetBox();
    // Goes through the whole box because the column captions change with the type's group. The
    // helper's result is compared with an empty list, so a failure prints its entries together
    // with the type.
    for (int i = 0; i < box->getCount(); ++i) {
        waehleArt(i);
        EXPECT_EQ(spaltenPassenNicht(*messungen), std::vector<std::string>{}) << box->getLBText(i);
    }
}

} // namespace
} // namespace browser::ui
