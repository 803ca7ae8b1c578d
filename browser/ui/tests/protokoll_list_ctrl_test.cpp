/*
 * Checks the list controls against real list widgets: rows are filled from protocols, and cell
 * texts, sort texts, row order, marks, stored column layouts and painted pixels are compared with
 * expected values. Rows come about in two ways. A row set singly holds its texts in its record,
 * while a row added through AppendZeilen refers to its protocol, which has to live as long as the
 * row is read; one test runs both side by side and demands equal results. The widget belongs to
 * the window, not to the control, so it can outlive the control, and the control has to take its
 * rows and callbacks along.
 */
#include "browser/tests/browser_test_support.h"
#include "browser/tests/spalten_titel.h"
#include "browser/ui/messungs_list_ctrl.h"
#include "common/massnahmen_datei.h"
#include "common/ui/protokoll_list_ctrl.h"
#include "platform/core/cp1252_literal.h"
#include "platform/core/registry_store.h"
#include "platform/resources/win_constants.h"
#include "platform/ui/controls.h"
#include "platform/ui/modal_script.h"
#include "platform/ui/text.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace common::ui {

using platform::LVS_REPORT;
namespace {

using browser::testing::makeProtokoll;
using browser::testing::TempFolder;

// Gives each test a fresh control on a fresh list, with hooks whose answers can be predicted.
// Members are destroyed in reverse order, so the control goes before the window, and the list goes
// with the window as its child.
class ProtokollListCtrlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A static call, made before the control is built: it clears what controls share beyond
        // their own lifetime, so that expectations about a first click or a first title request do
        // not depend on the tests that ran before.
        CProtokollListCtrl::ResetGemeinsamerZustand();
        ctrl = std::make_unique<CProtokollListCtrl>();
        neueListe();
    }
    void neueListe()
    {
        // The window is the Qt parent and deletes the list; the pointer kept here does not own it.
        liste = new platform::ReportListControl(LVS_REPORT, &fenster);
        ctrl->AttachList(liste);
        ctrl->SetProfil(profil, "Test");
        // The hooks work as a pair: the first notes the chosen test type and says whether it is
        // known, the second builds the name from the type noted last. Type 1001 therefore gives
        // "Art 1001", while 9999 is refused.
        ctrl->SetHooks({[this](const std::string& id, int) {
                            gewaehlt = id;
                            return id != "9999";
                        },
                        [this] { return "Art " + gewaehlt; },
                        [this](const std::string& titel) {
                            // The count shows whether a title already resolved is asked for again.
                            ++titelAnfragen;
                            return "Pfad " + titel;
                        }});
        ctrl->InitSpalten(1, "K");
    }
    // Appends a row that holds its own texts. The fields of feld1 are separated by bars, and the
    // field at index n lands in column n + 3: index 1 is the station in column 4, index 8 the
    // number in column 11, index 9 the date in column 12.
    void zeile(const std::string& id, const std::string& art, const std::string& feld1)
    {
        // The fixture keeps the protocol alive for the whole test, because later steps change it
        // or let rows refer to it.
        protokolle.push_back(makeProtokoll(id, "T", art, feld1));
        const int row = liste->insertItem(liste->getItemCount(), "");
        ITEMINFOS* satz = ctrl->NewZeilensatz();
        satz->id = id;
        // The record has to hang on the row before SetZeile runs, since SetZeile is given only the
        // row number and the protocol and fills the record's sort texts as well.
        liste->setItemData(row, reinterpret_cast<std::uintptr_t>(satz));
        ctrl->SetZeile(row, *protokolle.back());
    }
    // Reads the ids from the records, not from the cells, so it also shows that each record moved
    // along with its row.
    std::vector<std::string> reihenfolge() const
    {
        std::vector<std::string> ids;
        for (int row = 0; row < liste->getItemCount(); ++row)
            ids.push_back(ctrl->GetZeilensatz(row)->id);
        return ids;
    }

    TempFolder temp;
    platform::RegistryStore profil{temp.path() / "registry"};
    QWidget fenster;
    platform::ReportListControl* liste = nullptr;
    std::unique_ptr<CProtokollListCtrl> ctrl;
    // Held through pointers so that the protocols keep their addresses when the vector grows; rows
    // and pointer lists refer to them.
    std::vector<std::unique_ptr<common::CProtokoll>> protokolle;
    std::string gewaehlt;
    int titelAnfragen = 0;
};

// The captions of the twenty columns, from the type's icon to the internal note.
TEST_F(ProtokollListCtrlTest, EveryColumnHasItsCaption)
{
    std::vector<std::string> titel{"", cp1252<"Prüfart">};
    for (const std::string& t : browser::testing::gemeinsameSpaltenTitel())
        titel.push_back(t);
    titel.push_back("interne Notiz");
    // An assertion rather than an expectation, because the loop below indexes both the header and
    // the caption list up to this count.
    ASSERT_EQ(liste->columnCount(), kProtokollSpalten);
    for (int c = 0; c < kProtokollSpalten; ++c)
        EXPECT_EQ(platform::fromQt(liste->headerItem()->text(c)), titel[static_cast<std::size_t>(c)]) << c;
}

TEST_F(ProtokollListCtrlTest, RowTextsAndSortForms)
{
    // Sixteen fields fill columns 3 to 18: "Beräich" at index 0 goes to column 3 and "f" at index
    // 15 to column 18.
    zeile("P1", "1001", cp1252<"Beräich|12+050|s|l|Ton|||Bem|0042|20240131|a|b|c|d|e|f">);
    ASSERT_EQ(liste->columnCount(), kProtokollSpalten);
    EXPECT_EQ(liste->getItemText(0, 0), "1001");
    // The shown name is indented by two blanks; its sort text below has no indent and is in
    // capitals.
    EXPECT_EQ(liste->getItemText(0, 1), "  Art 1001");
    EXPECT_EQ(liste->getItemText(0, 2), "Pfad T");
    EXPECT_EQ(liste->getItemText(0, 3), cp1252<"Beräich">);
    // The prefix "K" given to InitSpalten appears only in the shown number. The sort text stays
    // "0042", just as the date is shown as 31.01.2024 but sorted as 20240131.
    EXPECT_EQ(liste->getItemText(0, 11), "K-0042");
    EXPECT_EQ(liste->getItemText(0, 12), "31.01.2024");
    EXPECT_EQ(liste->getItemText(0, 18), "f");
    const ITEMINFOS& s = *ctrl->GetZeilensatz(0);
    EXPECT_EQ(s.sortText[1], "ART 1001");
    // Capitals have to work for umlauts too, in the one-byte code page the texts are kept in.
    EXPECT_EQ(s.sortText[3], cp1252<"BERÄICH">);
    EXPECT_EQ(s.sortText[4], common::MakeStationSortKey("12+050"));
    EXPECT_EQ(s.sortText[11], "0042");
    EXPECT_EQ(s.sortText[12], "20240131");

    // Titles are asked once per run; an unknown test type leaves column 1 as it was.
    zeile("P2", "9999", "");
    // Both rows have the title "T", so the second row takes the answer the first one got.
    EXPECT_EQ(titelAnfragen, 1);
    EXPECT_EQ(liste->getItemText(1, 1), "");
    EXPECT_EQ(ctrl->GetZeilensatz(1)->sortText[1], "");
}

// Rows that refer to their protocol (the browser's) show, sort and follow changes exactly as
// rows that hold their texts (the editor's), for protocols with odd texts.
TEST_F(ProtokollListCtrlTest, RowsReferringToTheirProtocolShowAndSortAsRowsWithTexts)
{
    // The cases are a full row, an unknown type with few fields, no fields at all, odd characters
    // with a field too many, and a station written with a comma. In the fourth case "zu viel" has
    // index 16 and would fall on column 19, which belongs to the internal note.
    const std::pair<const char*, const char*> faelle[] = {
        {"1001", cp1252<"Beräich|12+050|s|l|Ton|||Bem|0042|20240131|a|b|c|d|e|f">},
        {"9999", "|0+125||||||||20231224"},
        {"1001", ""},
        {"1005", cp1252<"ßü|abc|x&y|<l>|||||0100|2024|||||||zu viel">},
        {"1001", "|1,5||||||||||||||||"},
    };
    std::vector<const common::CProtokoll*> zeiger;
    for (std::size_t i = 0; i < std::size(faelle); ++i) {
        const std::string id = "P" + std::to_string(i);
        zeile(id, faelle[i].first, faelle[i].second);
        protokolle.back()->SetDaten(protokolle.back()->GetDatenAllgemein() + cp1252<"{Notiz ä "> + id + "}", "");
        // The note was added after zeile() had filled the row, and a row holding its texts does
        // not notice that, so it is set again.
        ctrl->SetZeile(int(i), *protokolle.back());
        zeiger.push_back(protokolle.back().get());
    }
    CProtokollListCtrl verweisend;
    auto* andere = new platform::ReportListControl(LVS_REPORT, &fenster);
    verweisend.AttachList(andere);
    verweisend.SetHooks({[this](const std::string& id, int) {
                             gewaehlt = id;
                             return id != "9999";
                         },
                         [this] { return "Art " + gewaehlt; },
                         [](const std::string& titel) { return "Pfad " + titel; }});
    verweisend.InitSpalten(1, "K");
    // Added only after every protocol has its final data; both lists start with the rows in the
    // same order.
    verweisend.AppendZeilen(zeiger);
    // Compares the two lists cell by cell, in shown text and in sort text. The assertion on the
    // row count leaves only this lambda when it fails, and the trace names the step at which the
    // lists parted.
    const auto gleich = [&](const char* schritt) {
        SCOPED_TRACE(schritt);
        ASSERT_EQ(andere->getItemCount(), liste->getItemCount());
        for (int row = 0; row < liste->getItemCount(); ++row) {
            EXPECT_EQ(verweisend.GetZeilensatz(row)->id, ctrl->GetZeilensatz(row)->id) << row;
            for (int c = 0; c < kProtokollSpalten; ++c) {
                EXPECT_EQ(andere->getItemText(row, c), liste->getItemText(row, c)) << row << " " << c;
                EXPECT_EQ(verweisend.GetSortText(row, c), ctrl->GetSortText(row, c)) << row << " " << c;
            }
        }
    };
    gleich("filled");
    EXPECT_EQ(verweisend.GetSortText(0, 4), common::MakeStationSortKey("12+050"));
    // A parameter below 100 sorts ascending by that column, and 100 more sorts descending: 112 is
    // column 12 from the latest date down. The 39 names no column of the twenty, and both lists
    // still have to agree on it. Each sort starts from the order the one before left, so ties are
    // compared as well.
    for (const int parameter : {4, 112, 1, 103, 19, 111, 0, 2, 39}) {
        ctrl->SortItems(parameter);
        verweisend.SortItems(parameter);
        gleich(("sorted by " + std::to_string(parameter)).c_str());
    }

    // A changed protocol, a protocol of an unknown type changed (column 1 stays), a new title.
    protokolle[0]->SetDaten("{x}{Neu|7+000}{}", "");
    protokolle[1]->SetDaten("{x}{Auch neu}{}", "");
    for (const std::size_t i : {std::size_t(0), std::size_t(1)}) {
        // Both controls find the row by the protocol's id, because after the sorts the row number
        // no longer matches the index in the vector.
        ctrl->UpdateProtokoll(*protokolle[i]);
        verweisend.UpdateProtokoll(*protokolle[i]);
    }
    // Replaces the title of a single row, although the other rows still have the title the hook
    // gave for "T".
    ctrl->SetTitelText("P3", cp1252<"Anderer ä">);
    verweisend.SetTitelText("P3", cp1252<"Anderer ä">);
    gleich("changed");
    EXPECT_EQ(verweisend.GetSortText(verweisend.FindZeile("P3"), 2), cp1252<"ANDERER Ä">);
    // Changed rows name their test type and title through texts of their own: equal names still
    // tie, in the order the rows had.
    for (const int parameter : {1, 102, 101, 2}) {
        ctrl->SortItems(parameter);
        verweisend.SortItems(parameter);
        gleich(("changed and sorted by " + std::to_string(parameter)).c_str());
    }
}

// Rows added in the order of a sort stand as rows added and sorted afterwards.
TEST_F(ProtokollListCtrlTest, RowsAddedInTheOrderOfASortStandAsRowsSortedAfterwards)
{
    std::vector<const common::CProtokoll*> zeiger;
    // The values are chosen to tie: P1 and P3 share type 1001, "b" and "B" have the same sort text
    // in capitals, and all five share one title. For parameter 2 the rows must therefore simply
    // keep the order they were added in.
    for (const auto& [art, feld1] : std::initializer_list<std::pair<const char*, const char*>>{
             {"1005", "b|2+000"}, {"1001", "a|10+000"}, {"9999", "B|1,5"}, {"1001", "|"}, {"1003", "a|2+000"}}) {
        protokolle.push_back(makeProtokoll("P" + std::to_string(protokolle.size()), "T", art, feld1));
        zeiger.push_back(protokolle.back().get());
    }
    // Builds a new control and list for each call, so that no earlier order can carry over, and
    // returns the ids from top to bottom. With danach set, the rows are added unsorted (-1) and
    // sorted in a second step; otherwise AppendZeilen gets the parameter itself.
    const auto ordnung = [&](int parameter, bool danach) {
        CProtokollListCtrl c;
        c.AttachList(new platform::ReportListControl(LVS_REPORT, &fenster));
        c.SetHooks({[this](const std::string& id, int) {
                        gewaehlt = id;
                        return id != "9999";
                    },
                    [this] { return "Art " + gewaehlt; }, [](const std::string& titel) { return "Pfad " + titel; }});
        c.InitSpalten(1, "K");
        c.AppendZeilen(zeiger, danach ? -1 : parameter);
        if (danach)
            c.SortItems(parameter);
        std::vector<std::string> ids;
        for (int row = 0; row < c.GetList()->getItemCount(); ++row)
            ids.push_back(c.GetZeilensatz(row)->id);
        return ids;
    };
    for (const int parameter : {1, 101, 2, 3, 4, 104, 0, 12}) {
        const std::vector<std::string> danach = ordnung(parameter, true);
        // Without this check two empty lists would pass as equal.
        EXPECT_EQ(danach.size(), zeiger.size());
        EXPECT_EQ(ordnung(parameter, false), danach) << parameter;
    }
}

// Rows that refer to their protocol carry their record with them: it follows the row through
// sorts, lock marks and the removal of other rows, and goes with its row.
TEST_F(ProtokollListCtrlTest, RowsReferringToTheirProtocolKeepTheirRecords)
{
    std::vector<const common::CProtokoll*> zeiger;
    for (const char* id : {"A", "B", "C", "D"}) {
        protokolle.push_back(makeProtokoll(id, "T", id[0] == 'B' ? "1005" : "1001", ""));
        zeiger.push_back(protokolle.back().get());
    }
    ctrl->AppendZeilen(zeiger);
    // Descending by test type puts B, the only 1005, first. A, C and D tie and keep their order.
    ctrl->SortItems(101);
    EXPECT_EQ(reihenfolge(), (std::vector<std::string>{"B", "A", "C", "D"}));
    // The first set names the open protocols, the second those open elsewhere: C is only open, D
    // is both.
    ctrl->SetLockFlags({"C", "D"}, {"D"});
    liste->topLevelItem(ctrl->FindZeile("C"))->setSelected(true);
    ctrl->RemoveProtokoll("A");
    // X has no row and is passed over, while B is still removed.
    ctrl->RemoveProtokolle({"B", "X"});
    ASSERT_EQ(reihenfolge(), (std::vector<std::string>{"C", "D"}));
    EXPECT_TRUE(ctrl->GetZeilensatz(0)->offen);
    EXPECT_FALSE(ctrl->GetZeilensatz(0)->woanders);
    EXPECT_TRUE(ctrl->GetZeilensatz(1)->woanders);
    EXPECT_TRUE(liste->topLevelItem(0)->isSelected());
    // The answers come in the order of the ids asked for, not in row order: D is in row 1, and A
    // is gone and gives -1.
    EXPECT_EQ(ctrl->FindZeilen({"D", "A"}), (std::vector<int>{1, -1}));
    EXPECT_EQ(liste->getItemText(1, 1), "  Art 1001");
}

// The marks of the rows that stay stay where they were, across the gaps the removed rows leave
// and between marked rows that were apart.
TEST_F(ProtokollListCtrlTest, RemovalKeepsTheMarksOfTheRowsThatStay)
{
    for (const char* id : {"A", "B", "C", "D", "E", "F", "G"})
        zeile(id, "1001", "");
    // This leaves three marked runs, A to B, D to E and G alone, with C and F unmarked between
    // them.
    for (const char* id : {"A", "B", "D", "E", "G"})
        liste->topLevelItem(ctrl->FindZeile(id))->setSelected(true);
    ctrl->RemoveProtokolle({"B", "E", "F"});
    ASSERT_EQ(reihenfolge(), (std::vector<std::string>{"A", "C", "D", "G"}));
    std::vector<std::string> markiert;
    for (int row = 0; row < liste->getItemCount(); ++row)
        if (liste->topLevelItem(row)->isSelected())
            markiert.push_back(ctrl->GetZeilensatz(row)->id);
    // D and G become neighbours once E and F are gone, and C must not pick up a mark from the rows
    // around it.
    EXPECT_EQ(markiert, (std::vector<std::string>{"A", "D", "G"}));
    EXPECT_EQ(liste->selectedItems().size(), 3);
}

// A current row that goes leaves the current mark where removing the rows one by one from the
// last would leave it: on the nearest row above that stays, else on the nearest one below.
TEST_F(ProtokollListCtrlTest, RemovalMovesACurrentRowThatGoesToTheNearestRowThatStays)
{
    const std::vector<std::string> alle = {"A", "B", "C", "D", "E", "F", "G"};
    struct Fall {
        const char* aktuell;
        std::set<std::string> weg;
        const char* danach; // empty: no current row
    };
    // In the first case E goes along with F and B, and D is the nearest row above. In the third, A
    // and B both go, so nothing is left above and the mark moves down to C. In the fourth, C
    // itself stays and keeps the mark, though its row number changes.
    for (const Fall& f :
         {Fall{"E", {"B", "E", "F"}, "D"}, Fall{"B", {"B", "C", "E"}, "A"}, Fall{"B", {"A", "B", "D"}, "C"},
          Fall{"C", {"B", "E"}, "C"}, Fall{"D", {"A", "B", "C", "D", "E", "F", "G"}, ""}}) {
        // Clears what the round before left over; in the first round there is nothing to remove.
        ctrl->RemoveProtokolle(std::set<std::string>(alle.begin(), alle.end()));
        for (const std::string& id : alle)
            zeile(id, "1001", "");
        // NoUpdate moves the current mark without selecting the row, so this case is about the
        // current row alone.
        liste->setCurrentItem(liste->topLevelItem(ctrl->FindZeile(f.aktuell)), 0, QItemSelectionModel::NoUpdate);
        ctrl->RemoveProtokolle(f.weg);
        QTreeWidgetItem* item = liste->currentItem();
        EXPECT_EQ(item ? ctrl->GetZeilensatz(liste->indexOfTopLevelItem(item))->id : "", f.danach) << f.aktuell;
    }
}

TEST_F(ProtokollListCtrlTest, HeaderClicksSortByStationNumberAndDate)
{
    zeile("A", "1001", "|12+050||||||||20240301");
    zeile("B", "1001", "|0+125||||||||20231224");
    zeile("C", "1001", "|abc||||||||20240105");
    // The first click of the run sorts descending, the next one (any column) ascending.
    ctrl->OnColumnclick(4);
    // "abc" is no station and sorts after the real ones, so it comes first when descending.
    EXPECT_EQ(reihenfolge(), (std::vector<std::string>{"C", "A", "B"}));
    ctrl->OnColumnclick(4);
    EXPECT_EQ(reihenfolge(), (std::vector<std::string>{"B", "A", "C"}));
    ctrl->OnColumnclick(12);
    // The third click is descending again, because the direction alternates across columns: the
    // date order is 20240301, 20240105, 20231224.
    EXPECT_EQ(reihenfolge(), (std::vector<std::string>{"A", "C", "B"}));
    // A direct sort takes its direction from the parameter, not from the clicks.
    ctrl->SortItems(12);
    EXPECT_EQ(reihenfolge(), (std::vector<std::string>{"B", "C", "A"}));
}

// In the second variant a right click on the header of column 0 or 1 says why no filter can be
// set there; the owner's handling gets every column afterwards.
TEST_F(ProtokollListCtrlTest, HeaderRightClickExplainsTheColumnsWithoutFilter)
{
    platform::ModalScript script;
    // A message box without a prepared answer makes the test fail.
    script.setFailureHandler([](const std::string& f) { ADD_FAILURE() << f; });
    std::vector<int> besitzer;
    ctrl->onHeaderRightClick = [&](int spalte) { besitzer.push_back(spalte); };
    const auto rechtsklick = [&](int spalte) {
        // Calls the callback that the control has set on the list, which is the way a real header
        // click would arrive.
        liste->notify(platform::NotifyInfo{0, platform::Notification::HeaderRightClick, -1, spalte});
    };
    rechtsklick(0); // variant 1: no message
    ctrl->InitSpalten(2, "K");
    // The answers have to be queued before the clicks, because a box asks for its answer while the
    // click is still being handled. Two are enough, as column 4 shows no message.
    script.answerMessageBox(platform::IDOK).answerMessageBox(platform::IDOK);
    rechtsklick(0);
    rechtsklick(1);
    rechtsklick(4);
    ASSERT_EQ(script.records().size(), 2u);
    EXPECT_EQ(script.records()[0].text, common::ui::kKeinFilterFuerSpalte);
    EXPECT_EQ(script.records()[1].text, common::ui::kKeinFilterPruefartWaehlen);
    for (const auto& r : script.records()) {
        EXPECT_EQ(r.caption, "Filter setzen");
        EXPECT_EQ(r.type, platform::MB_OK | platform::MB_ICONEXCLAMATION);
    }
    // The first 0 comes from variant 1: the owner is told of the click whether or not a message
    // was shown.
    EXPECT_EQ(besitzer, (std::vector<int>{0, 0, 1, 4}));
    EXPECT_TRUE(script.allAnswered());
}

TEST_F(ProtokollListCtrlTest, NumberColumnSortsByTheBareNumber)
{
    // Eight bars come before the number, which puts it at index 8 and so in column 11.
    zeile("A", "1001", "||||||||0100|");
    zeile("B", "1001", "||||||||0020|");
    ctrl->SortItems(11);
    EXPECT_EQ(reihenfolge(), (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(liste->getItemText(0, 11), "K-0020");
}

TEST_F(ProtokollListCtrlTest, RowChangesAndLockFlags)
{
    zeile("A", "1001", "x");
    zeile("B", "1001", "y");
    zeile("C", "1001", "z");
    // X has no row and is ignored. B is in both sets and gets both marks; C is only in the second
    // and gets none.
    ctrl->SetLockFlags({"A", "B", "X"}, {"B", "C"});
    EXPECT_TRUE(ctrl->GetZeilensatz(0)->offen);
    EXPECT_FALSE(ctrl->GetZeilensatz(0)->woanders);
    EXPECT_TRUE(ctrl->GetZeilensatz(1)->woanders);
    EXPECT_FALSE(ctrl->GetZeilensatz(2)->offen);
    EXPECT_FALSE(ctrl->GetZeilensatz(2)->woanders); // elsewhere only counts when open
    // The marks go with the last lock, and come back with the next.
    ctrl->SetLockFlags({}, {});
    for (int row = 0; row < 3; ++row) {
        EXPECT_FALSE(ctrl->GetZeilensatz(row)->offen) << row;
        EXPECT_FALSE(ctrl->GetZeilensatz(row)->woanders) << row;
    }
    ctrl->SetLockFlags({}, {"B"});
    EXPECT_FALSE(ctrl->GetZeilensatz(1)->woanders);
    ctrl->SetLockFlags({"A", "B", "X"}, {"B", "C"});
    EXPECT_TRUE(ctrl->GetZeilensatz(0)->offen);
    EXPECT_TRUE(ctrl->GetZeilensatz(1)->woanders);

    // A separate object with the same id: the row is matched by id, not by the address of the
    // protocol it was filled from.
    auto geaendert = makeProtokoll("B", "T", "1001", "neu");
    ctrl->UpdateProtokoll(*geaendert);
    EXPECT_EQ(liste->getItemText(1, 3), "neu");
    ctrl->SetTitelText("B", "Anderer");
    EXPECT_EQ(liste->getItemText(1, 2), "Anderer");
    EXPECT_EQ(ctrl->GetZeilensatz(1)->sortText[2], "ANDERER");
    ctrl->RemoveProtokoll("A");
    // Removing an id that has no row leaves the list as it is.
    ctrl->RemoveProtokoll("fehlt");
    EXPECT_EQ(reihenfolge(), (std::vector<std::string>{"B", "C"}));
    EXPECT_EQ(ctrl->GetZeilensatzAnzahl(), 2);
}

TEST_F(ProtokollListCtrlTest, RowsPaintWithoutAWindowSystem)
{
    zeile("A", "1001", "x");
    // One flag for each column from the left, so the fourth one marks column 3 as filtered.
    ctrl->SetFilterSpalten("0|0|0|1");
    // The row is open and open elsewhere, so it is painted with both marks set.
    ctrl->SetLockFlags({"A"}, {"A"});
    fenster.resize(800, 300);
    liste->resize(800, 300);
    QImage bild(800, 40, QImage::Format_ARGB32);
    QPainter painter(&bild);
    ctrl->DrawItem(painter, 0, QRect(0, 0, 800, 20), false);
    painter.end();
    // The filtered column is light yellow.
    const QRect c3 = liste->cellRect(0, 3);
    // Taken just inside the right edge and near the top, away from the short text "x" and the
    // column line.
    EXPECT_EQ(bild.pixelColor(c3.right() - 2, 2), QColor(255, 255, 128));
}

// Column lines end with their row, but for the last row's, which go on below the rows.
TEST_F(ProtokollListCtrlTest, ColumnLinesGoOnBelowTheLastRowOnly)
{
    zeile("A", "1001", "x");
    zeile("B", "1001", "y");
    fenster.resize(800, 300);
    liste->resize(800, 300);
    const QRect oben = liste->cellRect(0, 2);
    const QRect unten = liste->cellRect(1, 2);
    // The pixel checks below only mean something if the two rows do not overlap.
    ASSERT_LT(oben.bottom(), unten.top());
    const QColor linie(191, 191, 191);
    QImage bild(800, 300, QImage::Format_ARGB32);
    // A white ground makes any line drawn below the rows stand out.
    bild.fill(Qt::white);
    QPainter painter(&bild);
    ctrl->DrawItem(painter, 0, liste->rowRect(0), false);
    EXPECT_EQ(bild.pixelColor(oben.left(), oben.center().y()), linie);
    // This point lies below both rows; drawing row 0, which is not the last, must leave it white.
    EXPECT_EQ(bild.pixelColor(oben.left(), unten.bottom() + 10), QColor(Qt::white));
    ctrl->DrawItem(painter, 1, liste->rowRect(1), false);
    painter.end();
    EXPECT_EQ(bild.pixelColor(unten.left(), unten.center().y()), linie);
    EXPECT_EQ(bild.pixelColor(unten.left(), unten.bottom() + 100), linie);
}

// A dialog hides its children, so that a list lays out its rows and asks them for their texts,
// only after the dialog's members (the list controls) are gone: a control takes its rows, which
// ask it for their texts, and the list's callbacks into it along when it goes.
TEST_F(ProtokollListCtrlTest, ListOutlivingItsControlKeepsNothingThatReachesIt)
{
    protokolle.push_back(makeProtokoll("A", "T", "1001", "x"));
    common::MESSUNG m;
    m.lfdNr = "1";
    protokolle.back()->AddMessung(m);
    const common::CProtokoll& protokoll = *protokolle.back();
    fenster.resize(600, 200);
    // Shown so that the list really lays out its rows and asks for their texts.
    fenster.show();

    ctrl->AppendZeilen({&protokoll});
    int aenderungen = 0;
    ctrl->onItemChanged = [&aenderungen] { ++aenderungen; };
    liste->selectAll();
    // Proves that the callback works while the control lives; otherwise the zero expected later
    // would show nothing.
    ASSERT_GT(aenderungen, 0);
    ctrl.reset();
    EXPECT_EQ(liste->getItemCount(), 0);
    EXPECT_FALSE(liste->notify);
    // Set back because removing the rows may itself have counted as a change; only what happens
    // from here on matters.
    aenderungen = 0;
    liste->insertItem(0, "neu");
    liste->selectAll();
    fenster.hide();
    EXPECT_EQ(aenderungen, 0);

    auto messungen = std::make_unique<browser::ui::CMessungsListCtrl>();
    auto* andere = new platform::ReportListControl(LVS_REPORT, &fenster);
    messungen->AttachList(andere);
    messungen->SetPruefart("1001");
    messungen->InitSpalten();
    bool exportiert = false;
    messungen->startMessungsExport = [&exportiert](bool) { exportiert = true; };
    // The row names a protocol and the index of the measurement in it, here 0 for the one added
    // above.
    messungen->AppendZeilen({{&protokoll, 0}});
    ASSERT_EQ(andere->getItemCount(), 1);
    messungen.reset();
    EXPECT_EQ(andere->getItemCount(), 0);
    EXPECT_FALSE(andere->notify);
    fenster.show();
    QKeyEvent kopieren(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier);
    // sendEvent delivers the key at once, so the flag can be checked straight afterwards. Ctrl+C
    // must no longer reach the export callback of the control that is gone.
    QCoreApplication::sendEvent(andere, &kopieren);
    EXPECT_FALSE(exportiert);
}

TEST_F(ProtokollListCtrlTest, LoadedProtocolsOfATypeWithTheLaterOfTwoLiveRecords)
{
    // A change cut short leaves the old record live beside the new one: the list shows the
    // protocol once, as last written; other test types and deleted protocols are left out.
    const auto pfad = temp.path() / "m.lor";
    {
        common::CMassnahmenDatei datei;
        ASSERT_TRUE(datei.SetPfad(pfad));
        ASSERT_TRUE(datei.OpenWrite());
        for (const auto& [id, art, nummer] : {std::tuple{"P1", "1000", "0001"}, std::tuple{"P2", "1001", "0002"},
                                              std::tuple{"P3", "1000", "0003"}, std::tuple{"P4", "1000", "0004"}})
            ASSERT_TRUE(
                datei.AppendProtokoll(id, makeProtokoll(id, "T", art, std::string("||||||||") + nummer)->WriteXml()));
        // P4 has the wanted type, so only its deletion can keep it out of the list.
        ASSERT_TRUE(datei.DeleteProtokoll("P4"));
        // AppendSatz writes a bare record and leaves the earlier one of P1 live, which gives the
        // state after a change cut short. A negative result means failure.
        ASSERT_GE(
            datei.AppendSatz(common::kSatzProtokoll, makeProtokoll("P1", "T", "1000", "||||||||0009")->WriteXml()), 0);
        // The file is closed before the list control opens the same path.
        ASSERT_TRUE(datei.Close());
    }
    // Loading and showing are two steps: the rows appear only after the second call.
    ctrl->LoadProtokolle(pfad.string(), "1000");
    ctrl->ZeigeGeladeneProtokolle();
    std::vector<std::string> nummern;
    for (int row = 0; row < liste->getItemCount(); ++row)
        nummern.push_back(ctrl->ProtokollDerZeile(row)->GetID() + ":" + ctrl->ProtokollDerZeile(row)->GetProtokollNr());
    // Sorted because the order of the loaded rows is not what is tested here.
    std::sort(nummern.begin(), nummern.end());
    EXPECT_EQ(nummern, (std::vector<std::string>{"P1:0009", "P3:0003"}));
}

// Tests storing and restoring column widths and order, on a list with four columns that start 200
// wide. That width matches none of the defaults used, so a column left untouched can be
// recognised.
class PersListCtrlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        liste = new platform::ReportListControl(LVS_REPORT, &fenster);
        for (int c = 0; c < 4; ++c)
            liste->insertColumn(c, "c", 200);
    }
    // Reads a stored entry straight from the profile; an entry that is missing or was emptied
    // reads as "".
    std::string gelesen(const std::string& entry) const { return profil.profileString("App", "sec", entry); }

    TempFolder temp;
    platform::RegistryStore profil{temp.path() / "registry"};
    QWidget fenster;
    platform::ReportListControl* liste = nullptr;
};

TEST_F(PersListCtrlTest, DefaultsAndWrittenLayout)
{
    {
        CPersListCtrl ctrl;
        ctrl.Attach(liste);
        ctrl.SetProfil(profil, "App");
        ctrl.LoadColumnLayout("sec", "liste", "2;20;30;40");
        EXPECT_EQ(liste->getColumnWidth(2), 30);
        // Moves the section at position 2 to position 1. The order is then stored from left to
        // right by column number, 0;2;1;3, while the widths stay listed by column.
        liste->header()->moveSection(2, 1);
    }
    EXPECT_EQ(gelesen("liste"), "2;20;30;40;");
    EXPECT_EQ(gelesen("liste_Order"), "0;2;1;3;");
}

// A default width that would cut its caption grows to show it; a collapsed column stays
// collapsed, and a width the user set is kept.
TEST_F(PersListCtrlTest, DefaultWidthsShowTheirCaptions)
{
    liste->headerItem()->setText(1, "Bereich/Bauabschnitt");
    // Column 0 gets the same long caption, so that only its default width of 2 can be the reason
    // it does not grow.
    liste->headerItem()->setText(0, "Bereich/Bauabschnitt");
    const int noetig = liste->captionWidth(1);
    // Makes sure that the default of 40 would really cut the caption.
    ASSERT_GT(noetig, 40);
    CPersListCtrl ctrl;
    ctrl.Attach(liste);
    ctrl.SetProfil(profil, "App");
    ctrl.LoadColumnLayout("sec", "liste", "2;40;300;40");
    EXPECT_EQ(liste->getColumnWidth(0), 2);
    EXPECT_EQ(liste->getColumnWidth(1), noetig);
    EXPECT_EQ(liste->getColumnWidth(2), 300);

    ASSERT_TRUE(profil.writeProfileString("App", "sec", "liste", "2;40;300;40;"));
    // The default for column 1 is now 50, so a width of 40 can only come from the stored entry,
    // and it is kept although it cuts the caption.
    ctrl.LoadColumnLayout("sec", "liste", "2;50;300;40");
    EXPECT_EQ(liste->getColumnWidth(1), 40);
}

TEST_F(PersListCtrlTest, ShortOrGappedWidthsSetOnlyTheFirstColumns)
{
    // Reading stops at the gap: 11 and 22 are used, while the 44 behind it is not. Columns 2 and 3
    // keep their 200 and do not fall back to the defaults 30 and 40.
    ASSERT_TRUE(profil.writeProfileString("App", "sec", "liste", "11;22;;44;"));
    CPersListCtrl ctrl;
    ctrl.Attach(liste);
    ctrl.SetProfil(profil, "App");
    ctrl.LoadColumnLayout("sec", "liste", "10;20;30;40");
    EXPECT_EQ(liste->getColumnWidth(0), 11);
    EXPECT_EQ(liste->getColumnWidth(1), 22);
    EXPECT_EQ(liste->getColumnWidth(2), 200);
    EXPECT_EQ(liste->getColumnWidth(3), 200);

    ASSERT_TRUE(profil.writeProfileString("App", "sec", "liste_Order", "3;2;1;0;"));
    ctrl.LoadColumnLayout("sec", "liste", "10;20;30;40");
    // Empties the stored order, puts the columns back in their natural order and takes the widths
    // from the defaults passed to the last load.
    ctrl.ResetColumnLayout();
    EXPECT_EQ(gelesen("liste_Order"), "");
    EXPECT_EQ(liste->getColumnOrder(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(liste->getColumnWidth(2), 30);
}

// The texts of a row kept in one string: set, overwritten longer and shorter, emptied, and set
// beyond the columns set so far.
TEST(SpaltenTexteTest, SetAndReadByColumn)
{
    SpaltenTexte t;
    EXPECT_EQ(t[0], "");
    EXPECT_EQ(t.Sicht(7), "");
    // Column 3 is set before column 1, so the second text has to go in front of one already
    // stored.
    t.Set(3, "drei");
    t.Set(1, "eins");
    EXPECT_EQ(t[0], "");
    EXPECT_EQ(t[1], "eins");
    EXPECT_EQ(t[3], "drei");
    // The longer text must push "d" or "drei" along without damaging it; the shorter one after it
    // must leave no remains of "drei".
    t.Set(1, "EINS LANG");
    t.Set(3, "d");
    t.Set(0, "null");
    EXPECT_EQ(t[0], "null");
    EXPECT_EQ(t[1], "EINS LANG");
    EXPECT_EQ(t[2], "");
    EXPECT_EQ(t[3], "d");
    t.Set(1, "");
    // Columns 4 to 19 were never set and must read as empty, as must column 21 beyond the last
    // one.
    t.Set(20, "zwanzig");
    EXPECT_EQ(t[1], "");
    EXPECT_EQ(t[3], "d");
    EXPECT_EQ(t[19], "");
    EXPECT_EQ(t[20], "zwanzig");
    EXPECT_EQ(t[21], "");
    // Replaces the whole row: column 3 still held "d" and becomes empty, although the array ends
    // at column 2.
    t.SetAlle(std::array<std::string, 3>{"a", "", "c"});
    EXPECT_EQ(t[0], "a");
    EXPECT_EQ(t[1], "");
    EXPECT_EQ(t[2], "c");
    EXPECT_EQ(t[3], "");
    // Fills an empty column between two full ones, so "c" has to move and still be found at column
    // 2.
    t.Set(1, "b");
    EXPECT_EQ(t[0] + t[1] + t[2], "abc");
}

} // namespace
} // namespace common::ui
