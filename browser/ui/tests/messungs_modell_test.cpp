// The measurement list's rows are made from the held protocols when they are shown or sorted:
// the sort of every column kind, the selection in displayed order, forwarded changes and filters.
#include "browser/ui/tests/browser_liste_fixture.h"
#include "common/massnahmen_uebergabe.h"
#include "platform/core/cp1252.h"
#include "platform/core/cp1252_literal.h"

#include <algorithm>

namespace browser::ui {
namespace {

using V = std::vector<std::string>;

std::string aenderung(const std::string& id, const std::string& titel, const std::string& art, const std::string& feld1,
                      const std::vector<std::pair<std::string, std::string>>& messungen)
{
    auto p = browser::testing::makeProtokoll(id, titel, art, feld1);
    for (const auto& [lfd, station] : messungen) {
        common::MESSUNG m;
        m.lfdNr = lfd;
        m.station = station;
        m.text = "[EV2|4" + lfd + ",5]";
        p->AddMessung(m);
    }
    return std::string(common::kXmlDeklaration) +
           "<protokoll_aktion version=\"0.0.1\">\r\n<massnahme_ID>240131093015</massnahme_ID>\r\n<aktion>AENDERN"
           "</aktion>\r\n" +
           p->WriteXml() + "</protokoll_aktion>\r\n";
}

class MessungsModellTest : public BrowserListeTest {
protected:
    void SetUp() override
    {
        // Two more: a lower-case area, a station and an Ev2 whose text order differs from their
        // numeric order (Ev2 of running number "00" is 400,5), dates around the others'.
        umgebung.fixture.addMitMessungen("S1", "B", "1001", "Zeta||||||||0100|20240110", {{"00", "10+000"}});
        umgebung.fixture.addMitMessungen("S2", "B", "1001", "alpha||||||||0101|20231130", {{"1", "9+500"}});
        starte();
    }
    // The rows as protocol/running number, in displayed order.
    V reihenfolge() const
    {
        V z;
        for (int row = 0; row < messungen->getItemCount(); ++row) {
            const auto* satz = view->MessungsListe().GetZeilensatz(row);
            z.push_back(satz->id + "/" + satz->lfdNr);
        }
        return z;
    }
    V gewaehlt() const
    {
        V z;
        for (int row = 0; row < messungen->getItemCount(); ++row)
            if (messungen->topLevelItem(row)->isSelected())
                z.push_back(reihenfolge()[static_cast<std::size_t>(row)]);
        return z;
    }
};

TEST_F(MessungsModellTest, EveryColumnKindSortsByItsSortForm)
{
    auto& liste = view->MessungsListe();
    ASSERT_EQ(messungen->getItemCount(), 6);
    struct Fall {
        int spalte;
        V aufsteigend;
    };
    for (const Fall& f : {
             // Text, without regard to case.
             Fall{3, {"S2/1", "M1/1", "M1/2", "M2/1", "M3/1", "S1/00"}},
             // Station by its number, not as text ("10+000" after "9+500").
             Fall{4, {"M1/1", "M2/1", "M1/2", "M3/1", "S2/1", "S1/00"}},
             // Test date by the stored year-month-day, not by the shown day.month.year.
             Fall{12, {"S2/1", "M3/1", "M1/1", "M1/2", "S1/00", "M2/1"}},
             // A number column by value (400,5 last); equal values keep their order.
             Fall{26, {"M1/1", "M2/1", "M3/1", "S2/1", "M1/2", "S1/00"}},
         }) {
        liste.SortItems(4); // a known order for equal keys: by station, which differs in every row
        liste.SortItems(f.spalte);
        EXPECT_EQ(reihenfolge(), f.aufsteigend) << f.spalte;
        liste.SortItems(100 + f.spalte);
        V absteigend = reihenfolge();
        // Descending is the reverse for distinct keys; rows of equal keys keep their order.
        if (f.spalte == 4) {
            EXPECT_EQ(absteigend, V(f.aufsteigend.rbegin(), f.aufsteigend.rend()));
        }
        EXPECT_EQ(absteigend.front(), f.aufsteigend.back()) << f.spalte;
    }
    // Rows of equal keys keep the order they had: M1/2 stood before M1/1 after the last sort.
    liste.SortItems(112);
    EXPECT_EQ(reihenfolge(), (V{"M2/1", "S1/00", "M1/2", "M1/1", "M3/1", "S2/1"}));
    // The cells read as shown.
    const int s1 = liste.FindZeile("S1", "00");
    EXPECT_EQ(messungen->getItemText(s1, 4), "10+000");
    EXPECT_EQ(messungen->getItemText(s1, 12), "10.01.2024");
    EXPECT_EQ(messungen->getItemText(s1, 26), "400,5");
    EXPECT_EQ(messungen->getItemText(s1, 0), "");
    std::string sort;
    EXPECT_EQ(liste.GetZellenText(s1, 12, &sort), "10.01.2024");
    EXPECT_EQ(sort, "20240110");
}

// Test type and title are sorted by forms made once per protocol; the order is that of a plain
// stable sort by each row's own form, both ways.
// Rows filled in the order of a sort stand as rows filled and sorted afterwards.
TEST_F(MessungsModellTest, RowsFilledInTheOrderOfASortStandAsRowsSortedAfterwards)
{
    for (const int parameter : {1, 101, 2, 4, 104, 12, 26, 3}) {
        view->Page3().RefillMessungen();
        view->MessungsListe().SortItems(parameter);
        const V danach = reihenfolge();
        view->Page3().RefillMessungen(parameter);
        EXPECT_EQ(reihenfolge(), danach) << parameter;
    }
}

TEST_F(MessungsModellTest, ColumnsOfTheProtocolSortAsEachRowsOwnForm)
{
    auto& liste = view->MessungsListe();
    for (const int spalte : {1, 2, 3}) {
        for (const int richtung : {0, 100}) {
            SCOPED_TRACE(std::to_string(spalte + richtung));
            liste.SortItems(104);
            std::vector<std::pair<std::string, std::string>> erwartet;
            for (int row = 0; row < messungen->getItemCount(); ++row) {
                std::string sort;
                (void)liste.GetZellenText(row, spalte, &sort);
                erwartet.emplace_back(sort, reihenfolge()[static_cast<std::size_t>(row)]);
            }
            std::stable_sort(erwartet.begin(), erwartet.end(), [&](const auto& a, const auto& b) {
                const int r = platform::compareNoCase1252(a.first, b.first);
                return richtung ? r > 0 : r < 0;
            });
            liste.SortItems(spalte + richtung);
            V ids;
            for (const auto& e : erwartet)
                ids.push_back(e.second);
            EXPECT_EQ(reihenfolge(), ids);
        }
    }
}

TEST_F(MessungsModellTest, SelectedRowsFollowTheDisplayedOrder)
{
    auto& liste = view->MessungsListe();
    liste.SortItems(4);
    messungen->clearSelection();
    messungen->topLevelItem(liste.FindZeile("S1", "00"))->setSelected(true);
    messungen->topLevelItem(liste.FindZeile("M1", "1"))->setSelected(true);
    messungen->topLevelItem(liste.FindZeile("M3", "1"))->setSelected(true);
    EXPECT_EQ(gewaehlt(), (V{"M1/1", "M3/1", "S1/00"}));
    liste.SortItems(104);
    EXPECT_EQ(gewaehlt(), (V{"S1/00", "M3/1", "M1/1"}));
    liste.SortItems(12);
    EXPECT_EQ(gewaehlt(), (V{"M3/1", "M1/1", "S1/00"}));
}

TEST_F(MessungsModellTest, ForwardedChangeUpdatesTheRowInPlace)
{
    auto& liste = view->MessungsListe();
    QTreeWidgetItem* vorher = messungen->topLevelItem(liste.FindZeile("M1", "2"));
    // M1 keeps only its second measurement, now at station 5+000, and gets another area.
    ASSERT_TRUE(view->ApplyProtokollAktion(
        aenderung("M1", "B", "1001", "Anders|0+999|S|links|||||0020|20240105", {{"2", "5+000"}})));
    EXPECT_EQ(liste.FindZeile("M1", "1"), -1);
    const int row = liste.FindZeile("M1", "2");
    ASSERT_GE(row, 0);
    EXPECT_EQ(messungen->topLevelItem(row), vorher);
    EXPECT_EQ(messungen->getItemText(row, 4), "5+000");
    EXPECT_EQ(messungen->getItemText(row, 3), "Anders");
    EXPECT_EQ(messungen->getItemText(row, 26), "42,5");
    EXPECT_FALSE(liste.GetZeilensatz(row)->mehrereMessungen);
    EXPECT_EQ(view->Page3().itemText(1068), "5");
    // The sort uses the new values.
    liste.SortItems(4);
    EXPECT_EQ(reihenfolge(), (V{"M2/1", "M3/1", "M1/2", "S2/1", "S1/00"}));
    liste.SortItems(3);
    EXPECT_EQ(reihenfolge().front(), "S2/1");
    EXPECT_EQ(reihenfolge()[1], "M1/2");
}

TEST_F(MessungsModellTest, FilterDecidesWhichChangedRowsAreListed)
{
    // Stations containing "0+": a filter on column 4.
    view->Page3().m_filter[4] = "0|0|0+|0|";
    view->Page3().RefillMessungen();
    EXPECT_EQ(messungsZeilen(), (V{"M1/1", "M1/2", "M2/1", "S1/00"}));
    // M3 moves into the filter, M2 out of it.
    ASSERT_TRUE(
        view->ApplyProtokollAktion(aenderung("M3", "D", "1000", "Kurz||||||||0022|20231224", {{"1", "0+900"}})));
    ASSERT_TRUE(view->ApplyProtokollAktion(
        aenderung("M2", "C", "1002", cp1252<"Damm Süd|0+999|S||||||0021|20240301">, {{"1", "7+000"}})));
    EXPECT_EQ(messungsZeilen(), (V{"M1/1", "M1/2", "M3/1", "S1/00"}));
    EXPECT_EQ(messungen->getItemText(view->MessungsListe().FindZeile("M3", "1"), 4), "0+900");
    EXPECT_EQ(view->Page3().itemText(1068), "4");
}

TEST_F(MessungsModellTest, ChangedProtocolWithARepeatedRunningNumberKeepsARowPerMeasurement)
{
    // A protocol read from a measure file may carry a running number twice; each of its
    // measurements has a row of its own, after a change as after a refill.
    const auto stationen = [this] {
        V z;
        for (int row = 0; row < messungen->getItemCount(); ++row)
            if (view->MessungsListe().GetZeilensatz(row)->id == "M1")
                z.push_back(view->MessungsListe().GetZeilensatz(row)->lfdNr + ":" + messungen->getItemText(row, 4));
        std::sort(z.begin(), z.end());
        return z;
    };
    const std::string feld1 = "Damm|0+999|S|links|||||0020|20240105";
    ASSERT_TRUE(view->ApplyProtokollAktion(
        aenderung("M1", "B", "1001", feld1, {{"1", "0+100"}, {"1", "0+200"}, {"2", "0+300"}})));
    EXPECT_EQ(stationen(), (V{"1:0+100", "1:0+200", "2:0+300"}));
    ASSERT_TRUE(view->ApplyProtokollAktion(aenderung("M1", "B", "1001", feld1, {{"1", "0+400"}, {"2", "0+500"}})));
    EXPECT_EQ(stationen(), (V{"1:0+400", "2:0+500"}));
    // Under a filter only the measurement that passes it stays listed, whichever row it had.
    view->Page3().m_filter[4] = "0|0|7+|0|";
    view->Page3().RefillMessungen();
    ASSERT_TRUE(view->ApplyProtokollAktion(aenderung("M1", "B", "1001", feld1, {{"1", "7+100"}, {"1", "0+600"}})));
    EXPECT_EQ(stationen(), (V{"1:7+100"}));
    ASSERT_TRUE(view->ApplyProtokollAktion(aenderung("M1", "B", "1001", feld1, {{"1", "0+700"}, {"1", "7+200"}})));
    EXPECT_EQ(stationen(), (V{"1:7+200"}));
}

} // namespace
} // namespace browser::ui

namespace browser::ui {
namespace {

class MessungenErstBeimZeigenTest : public BrowserListeTest {
protected:
    void SetUp() override { starte("0", false); }
    void zeigeTab(int tab)
    {
        auto* tabs = view->control<platform::TabControl>(1000);
        ASSERT_NE(tabs, nullptr);
        tabs->setCurSel(tab);
        view->SwitchTab();
    }
};

TEST_F(MessungenErstBeimZeigenTest, ListIsFilledWhenItsTabIsFirstShownWithTheChangesForwardedMeanwhile)
{
    EXPECT_EQ(messungen->getItemCount(), 0);
    // A change and a new protocol forwarded before the tab is shown leave the list unfilled.
    ASSERT_TRUE(view->ApplyProtokollAktion(
        aenderung("M1", "B", "1001", "Damm|0+999|S|links|||||0020|20240105", {{"2", "5+000"}})));
    std::string neu = aenderung("N1", "C", "1000", "Neu||||||||0030|20240601", {{"1", "2+000"}});
    neu.replace(neu.find("AENDERN"), 7, "NEUANLAGE");
    ASSERT_TRUE(view->ApplyProtokollAktion(neu));
    EXPECT_EQ(messungen->getItemCount(), 0);

    zeigeTab(1);
    EXPECT_EQ(messungsZeilen(), (V{"M1/2", "M2/1", "M3/1", "N1/1"}));
    EXPECT_EQ(messungen->getItemText(view->MessungsListe().FindZeile("M1", "2"), 4), "5+000");
    EXPECT_EQ(view->Page3().itemText(1068), "4");
    // Sorted as at the start (by protocol number), and filled once: back and forth keeps the
    // user's sort.
    view->MessungsListe().SortItems(4);
    const int erste = view->MessungsListe().FindZeile("M2", "1");
    zeigeTab(0);
    zeigeTab(1);
    EXPECT_EQ(view->MessungsListe().FindZeile("M2", "1"), erste);
    EXPECT_EQ(messungen->getItemCount(), 4);
}

} // namespace
} // namespace browser::ui
