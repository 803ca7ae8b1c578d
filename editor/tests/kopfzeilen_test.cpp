/*
 * Checks how header lines are collected from the protocols of a measure file and offered in the
 * header dialog. The fixture writes a small binary measure file and a list file; CComboboxVerw1
 * reads both and keeps the values by line, and the dialog shows them in combo boxes on its tabs.
 * The helper dialog() passes the current lines in as one string separated by '|' and hands the
 * string back after a callback has played the user. Line numbers are item positions in that
 * string, counted from 0: 4 is the material, 5 the origin, 12 the examiner.
 */
#include "common/text_helpers.h"
#include "editor/combobox_verw1.h"
#include "editor/kopfzeilen_auswahl_dlg.h"
#include "editor/lieferanten_auswahl_dlg.h"
#include "editor/tests/auswahl_fixture.h"
#include "platform/core/cp1252_literal.h"
#include "platform/resources/win_constants.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <fstream>

namespace editor {
namespace {

using test::AuswahlTest;

// One record of a measure file.
std::string satz(int typ, const std::string& text, int geloescht = 0)
{
    // The head has six bytes: the length of the text alone in four bytes, lowest first, then type
    // and deleted mark. A text of 300 bytes starts with 0x2C 0x01 0x00 0x00, since 300 = 1 * 256 +
    // 44.
    std::string s(6, '\0');
    for (int i = 0; i < 4; ++i)
        s[std::size_t(i)] = char((text.size() >> (8 * i)) & 0xFF);
    s[4] = char(typ);
    s[5] = char(geloescht);
    return s + text;
}

// A protocol record of the test type with the header lines given (items of field 1).
std::string protokoll(const std::string& pruefart, const std::string& kopf, int geloescht = 0)
{
    // Fields are the braced groups counted from 0, so the header lines come between the title and
    // the remark. kopf goes into the XML unescaped and must not hold markup characters or braces.
    return satz(1,
                "<protokoll pruefart_ID=\"" + pruefart + "\"><daten><daten_allgemein>{V3|Titel}{" + kopf +
                    "}{|Bemerkung}</daten_allgemein><daten_speziell>{}</daten_speziell></daten></protokoll>",
                geloescht);
}

std::vector<std::string> eintraege(const platform::ComboBoxControl* box)
{
    std::vector<std::string> texte;
    for (int i = 0; i < box->getCount(); ++i)
        texte.push_back(box->getLBText(i));
    return texte;
}

using Liste = std::vector<std::string>;

TEST(SortListeTest, SortsWithoutRegardToCaseKeepingEqualKeysInOrder)
{
    // Sorting keeps the number of items: "b||a||" splits into b, a and three empty ones, and as
    // empty sorts first the result is "|||a|b".
    const std::pair<const char*, const char*> cases[] = {
        {"Bahn|anger|Acker", "Acker|anger|Bahn"},
        {"b|a|", "|a|b"},   // the empty item behind the last separator sorts first
        {"x|X|x", "x|X|x"}, // equal keys keep their order
        {"", ""},
        {"eins", "eins"},
        {"b||a||", "|||a|b"},                               // separators at the end are removed, inner ones stay
        {cp1252<"über|Zaun|uhr">, cp1252<"uhr|Zaun|über">}, // umlauts sort behind Z, as the byte order has them
    };
    for (const auto& [liste, erwartet] : cases)
        EXPECT_EQ(CComboboxVerw1::SortListe(liste), erwartet) << liste;
}

// Shows the dialog as the active window, so that typed keys reach it; false when it did not get
// there.
bool zeigeAktiv(QWidget& dlg)
{
    dlg.show();
    // A widget gets the keyboard focus only in the active window, so the tests that type or follow
    // the focus assert this first.
    QApplication::setActiveWindow(&dlg);
    return QTest::qWaitForWindowActive(&dlg);
}

class KopfzeilenTest : public AuswahlTest {
protected:
    void SetUp() override
    {
        AuswahlTest::SetUp();
        fixture("listen.db", m_db);
        // Two live protocols of type 1001 and one of 1000 carry header lines; the deleted one must
        // not turn up in a list. Binary mode keeps the length bytes as they are, and the unnamed
        // stream closes the file at the end of this statement, before anything reads it.
        std::ofstream(m_massnahme, std::ios::binary)
            << satz(0, "<kopf/>")
            << protokoll("1001", "Nord|km 1|Planum|links|GW|Grube|feucht||0001|20240301|||Huber|Meier||")
            << protokoll("1000", cp1252<"Süd|km 2|||||||0002|||||||">)
            << protokoll("1001", "nord|km 1|Planum||||||0003||||huber|||") << protokoll("1001", cp1252<"Gelöscht">, 1)
            << satz(1, "<protokoll pruefart_ID=\"1001\"><daten>") // not XML: contributes nothing
            << satz(1, "<protokoll pruefart_ID=\"1001\"/>");      // no general data: nothing
    }

    CComboboxVerw1 lade(const std::string& pruefart = "1001")
    {
        CComboboxVerw1 verw;
        EXPECT_TRUE(verw.loadKopfdatenFrom(m_massnahme, pruefart, m_db));
        return verw;
    }

    // The dialog as the general-data page gives it, run with the action.
    int dialog(const std::function<void(CKopfzeilenAuswahlDlg&)>& action, std::string* werte = nullptr,
               unsigned char stationJeMessung = 0)
    {
        const CComboboxVerw1 verw = lade();
        CKopfzeilenAuswahlDlg dlg;
        dlg.SetVorschlaege(verw);
        dlg.m_strTitel = "DIN 18127";
        // Items 0 to 15 are the lines; the string ends in one separator more than OK writes, so a
        // result tells whether it was rebuilt or left alone.
        dlg.m_strWerte = "Mitte|km 9|Planum|rechts|GW|Grube|nass||0005|20240401|08:00|09:00|Huber|Meier|||";
        dlg.m_bStationJeMessung = stationJeMessung;
        dlg.m_strProtNrPraefix = "M1";
        dlg.m_strMassnahmeId = "M1";
        dlg.m_runtimeOrdner = m_runtime;
        dlg.m_dbOrdner = m_db;
        const int result = zeige<CKopfzeilenAuswahlDlg>(dlg, action);
        if (werte)
            *werte = dlg.m_strWerte;
        return result;
    }

    std::filesystem::path m_massnahme{m_root / "m.lor{PC_user}"};
};

TEST_F(KopfzeilenTest, CollectsTheLinesOfAllProtocolsAndOfThisTestType)
{
    const CComboboxVerw1 verw = lade();
    EXPECT_EQ(verw.m_strAlleVersuche[0], cp1252<"Nord|Süd|nord|">);
    EXPECT_EQ(verw.m_strDiesePruefart[0], "Nord|nord|");
    // The getter sorts the collected text: "Nord|Süd|nord|" has an empty item behind its last
    // separator, which moves to the front.
    EXPECT_EQ(verw.GetAlleVersuche(0), cp1252<"|Nord|nord|Süd">);
    EXPECT_EQ(verw.GetDiesePruefart(12), "|Huber|huber");
    // Empty lines count too: only the first protocol has a value here, the other two add an empty
    // item each and the closing separator a third, so three empty items come before "links".
    EXPECT_EQ(verw.GetAlleVersuche(3), "|||links");
    EXPECT_EQ(verw.GetAllgemein(0), cp1252<"Mitte|Nord|süd">);
    EXPECT_EQ(verw.GetAllgemein(12), cp1252<"Albers|Müller">); // the list's name is matched exactly
    EXPECT_EQ(verw.GetAllgemein(1), "");
    EXPECT_EQ(lade("1000").GetDiesePruefart(0), cp1252<"|Süd">);
}

TEST_F(KopfzeilenTest, TestersAndProcessorsListedInTheOverviewAreOfferedOnTheirLines)
{
    // The overview's list editor writes "Prüfer" and "Bearbeiter" as lists 10 and 11.
    const std::string listen = testsupport::readBytes(m_db / "listen.db");
    testsupport::writeBytes(m_db / "listen.db",
                            listen + "[allgKopfdaten10][Albers|Zander|]\r\n[allgKopfdaten11][Brandt]\r\n");
    const CComboboxVerw1 verw = lade();
    // "Albers" stands in the fixture's list and in list 10 but comes out once, and the separator
    // at the end of "Albers|Zander|" adds no empty entry.
    EXPECT_EQ(verw.GetAllgemein(12), cp1252<"Albers|Müller|Zander">); // once each
    EXPECT_EQ(verw.GetAllgemein(13), "Brandt");
}

// A damaged "listen.db" may hold a list of hundreds of thousands of entries: they are merged in
// one pass (taken item by item from the list's start, this took longer than ctest waits).
TEST_F(KopfzeilenTest, ListOfManyEntriesIsMergedWhole)
{
    constexpr int kEintraege = 500000;
    std::string liste = "[allgKopfdaten10][";
    for (int i = 0; i < kEintraege; ++i)
        liste += (i ? "|p" : "p") + std::to_string(i);
    testsupport::writeBytes(m_db / "listen.db", testsupport::readBytes(m_db / "listen.db") + liste + "]\r\n");
    const CComboboxVerw1 verw = lade();
    // 500000 + 2 = 500002: the names p0 to p499999 all differ, and none equals the fixture's
    // Albers or Müller.
    EXPECT_EQ(common::CountTokens(verw.GetAllgemein(12), '|'), kEintraege + 2); // and the fixture's two
}

TEST_F(KopfzeilenTest, MissingMeasureFileGivesOnlyTheGeneralLists)
{
    CComboboxVerw1 verw;
    EXPECT_TRUE(verw.loadKopfdatenFrom(m_root / "fehlt.lor", "1001", m_db));
    EXPECT_EQ(verw.GetAllgemein(2), "Planum");
    EXPECT_EQ(verw.m_strAlleVersuche[0], "");
}

TEST_F(KopfzeilenTest, RecordOverTheContainerLimitEndsTheWalk)
{
    // Appended behind the fixture's records. A valid protocol follows the oversized one, so if the
    // walk merely skipped that record, "danach" would show up in the list.
    std::ofstream(m_massnahme, std::ios::binary | std::ios::app)
        << satz(1, std::string(20000, 'x')) << protokoll("1001", "danach");
    EXPECT_EQ(lade().m_strAlleVersuche[0], cp1252<"Nord|Süd|nord|">);
}

TEST_F(KopfzeilenTest, ListsSuggestionsOncePresetsAtTheEndAndTheCurrentValueFirst)
{
    fixture("vorgabedaten.M1", m_runtime);
    dialog([](CKopfzeilenAuswahlDlg& dlg) {
        EXPECT_EQ(dlg.itemText(CKopfzeilenAuswahlDlg::kTitel), "DIN 18127");
        platform::ComboBoxControl* bereich0 = dlg.Seite(0)->zeile(0);
        // "Mitte" comes twice because the current value is put in front of the sorted general list
        // "Mitte|Nord|süd"; the file's two presets close the list.
        EXPECT_EQ(eintraege(bereich0), (Liste{"Mitte", "Mitte", "Nord", cp1252<"süd">, "Achse 1", "Achse 2"}));
        EXPECT_EQ(bereich0->getCurSel(), 0);
        EXPECT_EQ(bereich0->windowText(), "Mitte");
        // Item data mark where the presets begin: index 4 is the first, 5 a further one, and the
        // list entry checked below carries 0.
        EXPECT_EQ(bereich0->getItemData(4), kVorgabeErste);
        EXPECT_EQ(bereich0->getItemData(5), kVorgabeWeitere);
        EXPECT_EQ(bereich0->getItemData(2), 0u);
        // Tab 1 offers the lines of all protocols, so "Süd" from the protocol of type 1000 is here
        // as well.
        EXPECT_EQ(eintraege(dlg.Seite(1)->zeile(0)),
                  (Liste{"Mitte", "", "Nord", "nord", cp1252<"Süd">, "Achse 1", "Achse 2"}));
        // A preset is added even when its text is already listed: the third "Huber", at index 4,
        // is the first preset of this line.
        EXPECT_EQ(eintraege(dlg.Seite(2)->zeile(12)), (Liste{"Huber", "", "Huber", "huber", "Huber", "Mitte"}));
        EXPECT_EQ(dlg.Seite(2)->zeile(12)->getItemData(4), kVorgabeErste);
        // A key without values adds nothing.
        EXPECT_EQ(eintraege(dlg.Seite(0)->zeile(2)), (Liste{"Planum", "Planum"}));
        EXPECT_EQ(dlg.Seite(1)->itemText(CKopfzeilenComboboxenDlg::kProtokollNr), "M1-0005");
    });
}

TEST_F(KopfzeilenTest, PresetWithBracketsKeepsItsTextAndThePresetsBehindIt)
{
    // The overview writes the measure's defaults as typed, brackets included.
    std::ofstream(m_runtime / "vorgabedaten.M1", std::ios::binary)
        << "\r\n[BEREICH|Damm [km 1] links|Planum]\r\n[SCHICHT|offen\r\n[PRUEFER|Huber [Labor]]";
    // A record ends at the bracket that closes the line, not at the first one: "[PRUEFER|Huber
    // [Labor]]" has to give "Huber [Labor]".
    dialog([](CKopfzeilenAuswahlDlg& dlg) {
        EXPECT_EQ(eintraege(dlg.Seite(0)->zeile(0)),
                  (Liste{"Mitte", "Mitte", "Nord", cp1252<"süd">, "Damm [km 1] links", "Planum"}));
        EXPECT_EQ(dlg.Seite(0)->zeile(0)->getItemData(4), kVorgabeErste);
        EXPECT_EQ(dlg.Seite(0)->zeile(0)->getItemData(5), kVorgabeWeitere);
        // A line whose record is not closed gives nothing.
        EXPECT_EQ(eintraege(dlg.Seite(0)->zeile(2)), (Liste{"Planum", "Planum"}));
        EXPECT_EQ(eintraege(dlg.Seite(0)->zeile(12)).back(), "Huber [Labor]");
    });
}

TEST_F(KopfzeilenTest, OkReturnsTheShownTabWithTypedTextCarriedOverAndRemembersTheTab)
{
    std::string werte;
    EXPECT_EQ(dialog(
                  [](CKopfzeilenAuswahlDlg& dlg) {
                      EXPECT_EQ(dlg.m_nAktTab, 0);
                      // Typed on tab 0 and read on tab 1 after a change to tab 2: the text has to
                      // reach a tab that was not opened, too.
                      dlg.Seite(0)->zeile(6)->setWindowText("getippt");
                      dlg.control<platform::TabControl>(CKopfzeilenAuswahlDlg::kTab)->bar()->setCurrentIndex(2);
                      EXPECT_EQ(dlg.m_nAktTab, 2);
                      EXPECT_TRUE(dlg.Seite(0)->isHidden());
                      EXPECT_FALSE(dlg.Seite(2)->isHidden());
                      EXPECT_EQ(dlg.Seite(1)->zeile(6)->windowText(), "getippt");
                      // Entry 2 of this line is "Nord", behind the current "Mitte" and the empty
                      // item; OK takes the lines of the shown tab, so it replaces "Mitte".
                      dlg.Seite(2)->zeile(0)->setCurSel(2);
                      dlg.command(CKopfzeilenAuswahlDlg::kOK);
                  },
                  &werte),
              platform::IDOK);
    EXPECT_EQ(werte, "Nord|km 9|Planum|rechts|GW|Grube|getippt||0005|20240401|08:00|09:00|Huber|Meier||");

    // The next opening starts on that tab; cancelling keeps the values and the stored tab.
    EXPECT_EQ(dialog(
                  [](CKopfzeilenAuswahlDlg& dlg) {
                      // dialog() makes a new dialog object each time, so the tab number must be
                      // kept outside of it.
                      EXPECT_EQ(dlg.m_nAktTab, 2);
                      EXPECT_FALSE(dlg.Seite(2)->isHidden());
                      // Leaves from tab 1 by cancelling; the third opening below still expects tab
                      // 2, the one OK was pressed on.
                      dlg.control<platform::TabControl>(CKopfzeilenAuswahlDlg::kTab)->bar()->setCurrentIndex(1);
                      dlg.command(CKopfzeilenAuswahlDlg::kAbbrechen);
                  },
                  &werte),
              platform::IDCANCEL);
    // The three separators at the end show the string as it was passed in; after OK there are two.
    EXPECT_EQ(werte, "Mitte|km 9|Planum|rechts|GW|Grube|nass||0005|20240401|08:00|09:00|Huber|Meier|||");
    dialog([](CKopfzeilenAuswahlDlg& dlg) {
        EXPECT_EQ(dlg.m_nAktTab, 2);
        dlg.command(platform::IDCANCEL);
    });
}

// Typed keys: a line keeps what was typed, also when an entry of its list begins with it (in
// either case) and when the focus moves on to the next line.
TEST_F(KopfzeilenTest, TypedLinesKeepTheirTextWhenAnEntryBeginsWithIt)
{
    std::string werte;
    EXPECT_EQ(dialog(
                  [](CKopfzeilenAuswahlDlg& dlg) {
                      ASSERT_TRUE(zeigeAktiv(dlg));
                      dlg.control<platform::TabControl>(CKopfzeilenAuswahlDlg::kTab)->bar()->setCurrentIndex(1);
                      // Each typed text is the beginning of an entry: "No" of "Nord", "km" of "km
                      // 1" and, in the other case, "plan" of "Planum".
                      for (auto [zeile, getippt] : {std::pair{0, "No"}, {1, "km"}, {2, "plan"}}) {
                          auto* box = dlg.Seite(1)->zeile(zeile);
                          box->setFocus();
                          box->lineEdit()->selectAll();
                          QTest::keyClicks(box, QString::fromLatin1(getippt));
                          QTest::keyClick(box, Qt::Key_Tab);
                          EXPECT_EQ(box->windowText(), getippt);
                      }
                      dlg.command(CKopfzeilenAuswahlDlg::kOK);
                  },
                  &werte),
              platform::IDOK);
    // The first twelve characters hold the three typed lines and the "r" of the untouched
    // "rechts".
    EXPECT_EQ(werte.substr(0, 12), "No|km|plan|r");
}

TEST_F(KopfzeilenTest, SeparatorTypedIntoALineDoesNotMoveTheLaterLines)
{
    std::string werte;
    EXPECT_EQ(dialog(
                  [](CKopfzeilenAuswahlDlg& dlg) {
                      // The lines are joined with '|', so a typed one would push "km 9" from item
                      // 1 to item 2; it comes back as '#'.
                      dlg.Seite(dlg.m_nAktTab)->zeile(0)->setWindowText(cp1252<"Nord|Süd">);
                      dlg.command(CKopfzeilenAuswahlDlg::kOK);
                  },
                  &werte),
              platform::IDOK);
    EXPECT_EQ(werte, cp1252<"Nord#Süd|km 9|Planum|rechts|GW|Grube|nass||0005|20240401|08:00|09:00|Huber|Meier||">);
}

TEST_F(KopfzeilenTest, StationPerMeasurementEmptiesAndDisablesLinesOneToThree)
{
    std::string werte;
    dialog(
        [](CKopfzeilenAuswahlDlg& dlg) {
            for (int t = 0; t < CKopfzeilenAuswahlDlg::kTabs; ++t)
                for (int i : {1, 2, 3}) {
                    EXPECT_FALSE(dlg.Seite(t)->zeile(i)->isEnabled());
                    EXPECT_EQ(dlg.Seite(t)->zeile(i)->windowText(), "");
                }
            EXPECT_TRUE(dlg.Seite(0)->zeile(4)->isEnabled());
            dlg.command(platform::IDOK);
        },
        &werte, 1);
    // Four separators between "Mitte" and "GW" keep the three emptied lines in place, so "GW" is
    // still item 4.
    EXPECT_EQ(werte, "Mitte||||GW|Grube|nass||0005|20240401|08:00|09:00|Huber|Meier||");
}

TEST_F(KopfzeilenTest, SupplierChoiceFillsMaterialAndOriginOnEveryTab)
{
    dialog([this](CKopfzeilenAuswahlDlg& dlg) {
        m_script.answerDialog([](platform::Dialog& d) {
            EXPECT_EQ(d.templateId(), CLieferantenAuswahlDlg::IDD);
            EXPECT_EQ(d.itemText(CLieferantenAuswahlDlg::kTitel), "DIN 18127");
            auto* material = d.control<platform::ListBoxControl>(CLieferantenAuswahlDlg::kMaterial);
            EXPECT_EQ(material->getCount(), 2);
            EXPECT_EQ(d.control<platform::ListBoxControl>(CLieferantenAuswahlDlg::kLieferant)->getText(1), "Werk West");
            material->setCurrentRow(1);
            EXPECT_EQ(d.itemText(CLieferantenAuswahlDlg::kMaterialAnzeige), "Sand 0/2");
            d.command(CLieferantenAuswahlDlg::kEintragen);
            return platform::IDCANCEL;
        });
        dlg.command(CKopfzeilenAuswahlDlg::kLieferanten);
        for (int t = 0; t < CKopfzeilenAuswahlDlg::kTabs; ++t) {
            EXPECT_EQ(dlg.Seite(t)->zeile(4)->windowText(), "Sand 0/2");
            EXPECT_EQ(dlg.Seite(t)->zeile(5)->windowText(), "Grube"); // no supplier chosen
        }
        dlg.command(platform::IDCANCEL);
    });
    // Makes sure the supplier dialog really opened; otherwise the checks inside the handler would
    // be passed over unnoticed.
    EXPECT_TRUE(m_script.allAnswered());
}

TEST_F(KopfzeilenTest, SupplierDialogCancelsOnEnterAndWithoutListsIsEmpty)
{
    // SetUp has put the file there; without it the lists must come up empty and the dialog must
    // still open.
    std::filesystem::remove(m_db / "listen.db");
    CLieferantenAuswahlDlg dlg(nullptr, m_db);
    EXPECT_EQ(zeige<CLieferantenAuswahlDlg>(
                  dlg,
                  [](CLieferantenAuswahlDlg& d) {
                      EXPECT_EQ(d.control<platform::ListBoxControl>(CLieferantenAuswahlDlg::kMaterial)->getCount(), 0);
                      EXPECT_EQ(d.defaultId(), CLieferantenAuswahlDlg::kAbbrechen);
                      d.command(d.defaultId());
                  }),
              platform::IDCANCEL);
    EXPECT_EQ(dlg.m_strMaterial, "");
}

// The protocol-number box lies outside the page: Tab from line 7 goes on to the examiner (line
// 12), and what is typed there never reaches the number, which comes back unchanged.
TEST_F(KopfzeilenTest, TabPassesOverTheProtocolNumberLine)
{
    std::string werte;
    EXPECT_EQ(dialog(
                  [](CKopfzeilenAuswahlDlg& dlg) {
                      ASSERT_TRUE(zeigeAktiv(dlg));
                      auto* zeile7 = dlg.Seite(0)->zeile(7);
                      zeile7->setFocus();
                      QTest::keyClick(zeile7, Qt::Key_Tab);
                      auto* pruefer = dlg.Seite(0)->zeile(12);
                      EXPECT_TRUE(pruefer->hasFocus() || pruefer->isAncestorOf(QApplication::focusWidget()));
                      // Reaching a line by Tab selects its text, so "Wolf" replaces "Huber"; items
                      // 8 to 11 stay as passed in.
                      QTest::keyClicks(QApplication::focusWidget(), "Wolf");
                      dlg.command(CKopfzeilenAuswahlDlg::kOK);
                  },
                  &werte),
              platform::IDOK);
    EXPECT_EQ(werte, "Mitte|km 9|Planum|rechts|GW|Grube|nass||0005|20240401|08:00|09:00|Wolf|Meier||");
}

// The dialog opens in the first line of the shown tab, and Tab goes through the lines as they
// stand, from the row of tabs into the first line and from the last line on to the buttons below.
TEST_F(KopfzeilenTest, TabRunsFromTheTabsThroughTheLinesToTheButtons)
{
    const auto fokusIn = [](QWidget* w) { return w->hasFocus() || w->isAncestorOf(QApplication::focusWidget()); };
    EXPECT_EQ(dialog([&](CKopfzeilenAuswahlDlg& dlg) {
                  ASSERT_TRUE(zeigeAktiv(dlg));
                  CKopfzeilenComboboxenDlg* seite = dlg.Seite(dlg.m_nAktTab);
                  EXPECT_TRUE(fokusIn(seite->zeile(0)));
                  auto* reiter = dlg.control<platform::TabControl>(CKopfzeilenAuswahlDlg::kTab)->bar();
                  reiter->setFocus(Qt::TabFocusReason);
                  QTest::keyClick(reiter, Qt::Key_Tab);
                  EXPECT_TRUE(fokusIn(seite->zeile(0)));
                  seite->zeile(15)->setFocus(Qt::TabFocusReason);
                  for (const int id : {CKopfzeilenAuswahlDlg::kLieferanten, CKopfzeilenAuswahlDlg::kOK,
                                       CKopfzeilenAuswahlDlg::kAbbrechen}) {
                      // The key goes to the widget that has the focus now, so each step starts
                      // where the last one ended.
                      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                      EXPECT_EQ(QApplication::focusWidget(), dlg.item(id)) << id;
                  }
                  dlg.command(CKopfzeilenAuswahlDlg::kAbbrechen);
              }),
              platform::IDCANCEL);
}

} // namespace
} // namespace editor
