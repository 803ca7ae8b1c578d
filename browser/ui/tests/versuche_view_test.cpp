#include "browser/ui/main_frame.h"
#include "browser/ui/tests/browser_ui_test_support.h"
#include "browser/ui/versuche_app.h"
#include "browser/ui/versuche_view.h"
#include "common/system_helpers.h"
#include "platform/core/cp1252_literal.h"
#include "platform/core/registry_store.h"

#include <QEventLoop>
#include <QHeaderView>
#include <QLabel>
#include <QTimer>

#include <gtest/gtest.h>
#include <memory>

namespace browser::ui {
namespace {

using browser::testing::BrowserUmgebung;
using browser::testing::writeBytes;

class VersucheViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        common::ui::CProtokollListCtrl::ResetGemeinsamerZustand();
        app = std::make_unique<CVersucheApp>(StartUmgebung{umgebung.programm()});
        ASSERT_TRUE(app->InitInstance({umgebung.uebergabe()}));
        view = app->GetView();
        liste = view->ProtokollListe().GetList();
    }
    int zeile(const std::string& id) const { return view->ProtokollListe().FindZeile(id); }
    const common::ui::ITEMINFOS& satz(const std::string& id) const
    {
        return *view->ProtokollListe().GetZeilensatz(zeile(id));
    }

    BrowserUmgebung umgebung;
    platform::ModalScript script;
    std::unique_ptr<CVersucheApp> app;
    CVersucheView* view = nullptr;
    platform::ReportListControl* liste = nullptr;
};

TEST_F(VersucheViewTest, ListIsFilledAndSortedByTestType)
{
    ASSERT_EQ(liste->getItemCount(), 6);
    // Ascending by the test-type name; the cells come from the catalogue and the title list.
    std::vector<std::string> namen;
    for (int row = 0; row < liste->getItemCount(); ++row)
        namen.push_back(view->ProtokollListe().GetSortText(row, 1));
    EXPECT_TRUE(std::is_sorted(namen.begin(), namen.end()));
    const int pc = zeile("PC");
    EXPECT_EQ(liste->getItemText(pc, 2), "Achse -> Bauwerk -> Consol");
    EXPECT_EQ(liste->getItemText(pc, 11), "1234-0004");
    EXPECT_EQ(liste->getItemText(pc, 12), "02.01.2024");
    EXPECT_EQ(liste->getItemText(pc, 19), "Notiz PC");
    EXPECT_EQ(liste->getItemText(zeile("P0"), 2), "");
}

TEST_F(VersucheViewTest, SelectionDisplay)
{
    liste->setSelectedItem(zeile("PB1"));
    EXPECT_EQ(view->itemText(213), " Achse -> Bauwerk");
    EXPECT_EQ(view->Tabelle().GetText(1, 0), "Bereich B");
    EXPECT_EQ(view->Tabelle().GetText(1, 1), "0+125");
    EXPECT_EQ(view->Tabelle().GetText(3, 0), "1234-0010");
    EXPECT_EQ(view->Tabelle().GetText(3, 1), "01.03.2024");
    EXPECT_EQ(view->Notiz(), "Notiz PB1");
    EXPECT_EQ(view->itemText(112), "Notiz PB1");
    auto* eck = view->EckdatenListe().GetList();
    ASSERT_EQ(eck->getItemCount(), 2);
    EXPECT_EQ(eck->getItemText(0, 0), "Dichte");
    EXPECT_EQ(eck->getItemText(0, 1), "1,85");

    // Two selected rows empty the display; the note keeps its text.
    liste->topLevelItem(zeile("PD"))->setSelected(true);
    EXPECT_EQ(view->itemText(213), "");
    EXPECT_EQ(view->Tabelle().GetText(1, 0), "");
    EXPECT_EQ(eck->getItemCount(), 0);
    EXPECT_EQ(view->Notiz(), "Notiz PB1");

    // Marks of one row in several ranges are one marked row.
    const int pb1 = zeile("PB1");
    QItemSelection zellen(liste->model()->index(pb1, 0), liste->model()->index(pb1, 0));
    zellen.select(liste->model()->index(pb1, 2), liste->model()->index(pb1, 3));
    liste->selectionModel()->select(zellen, QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(view->itemText(213), " Achse -> Bauwerk");
    EXPECT_EQ(view->Tabelle().GetText(3, 0), "1234-0010");
}

// The title path is made of the user's title names: an "&" in one is no mnemonic.
TEST_F(VersucheViewTest, TheTitlePathShowsAnAmpersandAsItIs)
{
    view->setItemText(213, cp1252<" Achse -> Brücke & Damm">);
    const auto* zeile = view->control<QLabel>(213);
    ASSERT_NE(zeile, nullptr);
    EXPECT_EQ(zeile->text(), QString::fromUtf8(" Achse -> Brücke & Damm"));
}

TEST_F(VersucheViewTest, TabSwitchHidesTheSelectionDisplay)
{
    auto* tab = view->control<platform::TabControl>(1000);
    ASSERT_EQ(tab->getItemCount(), 2);
    EXPECT_TRUE(view->item(101)->isEnabled());
    EXPECT_FALSE(view->item(1036)->isHidden());
    // " Titel:" keeps its place inside the caption table's area and is drawn over the table, on
    // its own background, so that it stays readable there.
    QWidget* label = view->item(1050);
    EXPECT_FALSE(label->isHidden());
    EXPECT_TRUE(view->item(1036)->geometry().contains(label->geometry()));
    const QObjectList& stapel = view->children();
    EXPECT_GT(stapel.indexOf(label), stapel.indexOf(view->item(1036)));
    EXPECT_TRUE(label->autoFillBackground());
    tab->setCurSel(1);
    view->SwitchTab();
    EXPECT_FALSE(view->item(101)->isEnabled());
    for (int id : {1036, 1049, 213, 1050})
        EXPECT_TRUE(view->item(id)->isHidden()) << id;
    tab->setCurSel(0);
    view->SwitchTab();
    EXPECT_TRUE(view->item(101)->isEnabled());
    EXPECT_FALSE(view->item(1049)->isHidden());
}

TEST_F(VersucheViewTest, LockScanMarksRowsHereAndElsewhere)
{
    const auto p = umgebung.lock() / "p";
    writeBytes(p / "PB1", "[ID=PB1][computer=" + common::GetRechnerName() + "][user=x]");
    writeBytes(p / "PD", "[ID=PD][computer=ANDERER-PC][user=x]");
    writeBytes(p / "PA.bak", "[ID=PA][computer=ANDERER-PC]");
    view->ScanProtokollLocks();
    EXPECT_TRUE(satz("PB1").offen);
    EXPECT_FALSE(satz("PB1").woanders);
    EXPECT_TRUE(satz("PD").offen);
    EXPECT_TRUE(satz("PD").woanders);
    EXPECT_FALSE(satz("PA").offen);

    std::filesystem::remove(p / "PB1");
    view->ScanProtokollLocks();
    EXPECT_FALSE(satz("PB1").offen);
    // The timer runs it every second too.
    writeBytes(p / "PC", "[ID=PC][computer=ANDERER-PC]");
    QEventLoop warten;
    QTimer::singleShot(1300, &warten, &QEventLoop::quit);
    warten.exec();
    EXPECT_TRUE(satz("PC").woanders);
}

TEST_F(VersucheViewTest, ColumnLayoutSurvivesARestart)
{
    liste->setColumnWidth(3, 150);
    liste->header()->moveSection(2, 1); // "Titel" before "Prüfart"
    app.reset();
    const auto profil = platform::RegistryStore::currentUser();
    const std::string breiten = profil.profileString(kAnwendungsTitel, "spaltenbreiten", "protokolluebersicht_1");
    EXPECT_EQ(breiten, "25;116;163;150;73;80;101;61;90;82;0;82;64;66;81;0;0;0;0;100;");
    EXPECT_EQ(profil.profileString(kAnwendungsTitel, "spaltenbreiten", "protokolluebersicht_1_Order"),
              "0;2;1;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17;18;19;");

    app = std::make_unique<CVersucheApp>(StartUmgebung{umgebung.programm()});
    ASSERT_TRUE(app->InitInstance({umgebung.uebergabe()}));
    auto* neu = app->GetView()->ProtokollListe().GetList();
    EXPECT_EQ(neu->getColumnWidth(3), 150);
    EXPECT_EQ(neu->getColumnOrder()[1], 2);
}

} // namespace
} // namespace browser::ui
