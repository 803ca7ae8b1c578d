#include "editor/allgemeine_daten_pp.h"
#include "editor/kopfzeilen_auswahl_dlg.h"
#include "editor/main_frame.h"
#include "editor/prufex_app.h"
#include "editor/prufex_view.h"
#include "editor/tests/editor_test_support.h"
#include "editor/vorschriften_auswahl_dlg.h"
#include "platform/resources/win_constants.h"
#include "testobjects/virt_versuch.h"

#include <QAbstractButton>
#include <QLabel>

#include <gtest/gtest.h>
#include <memory>

// The choice dialogs as the editor opens them: the header lines from the general-data page and
// the regulation name from the view.
namespace editor {
namespace {

using namespace editor::testing;

const std::string kAllgemeinAufruf =
    "{00000000|Norm [alt]}{Damm|km 1|L1|links|SE|Grube|feucht||0003-PV|20240131|08:15|0930|"
    "Meier|Schulz||}{Notiz|Bemerkung}";

class AuswahlAufrufTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        script.setFailureHandler([](const std::string& message) { ADD_FAILURE() << message; });
    }

    void starte(const std::string& art)
    {
        editor = std::make_unique<CPrufexApp>(StartUmgebung{umgebung.programm()});
        ASSERT_TRUE(editor->InitInstance(
            umgebung.uebergabe(uebergabeXml(art, kAendern, protokollXml(art, "240101120000", kAllgemeinAufruf)))));
    }
    CPrufexView& view() { return *editor->GetMainFrame()->GetView(); }
    CAllgemeineDatenPP& seite() { return view().AllgemeineDaten(); }
    // The Proctor's regulation list holds the one record given; the header-line button chooses it.
    void waehleEinzigeVorschrift(const std::string& satz)
    {
        writeBytes(umgebung.programm() / "db" / "vorschriftenbezeichnungen_1001.db", satz + "\r\n");
        script.answerDialog([](platform::Dialog& d) {
            d.control<platform::ReportListControl>(CVorschriftenAuswahlDlg::kListe)->setSelectedItem(0);
            d.command(CVorschriftenAuswahlDlg::kEintragen);
            return platform::IDCANCEL;
        });
        view().command(105);
    }

    EditorUmgebung umgebung;
    platform::ModalScript script;
    std::unique_ptr<CPrufexApp> editor;
};

TEST_F(AuswahlAufrufTest, HeaderLineButtonOpensTheDialogAndTakesItsValues)
{
    writeBytes(umgebung.programm() / "db" / "listen.db", "[allgKopfdaten04][Sand|Kies]\r\n");
    starte("1003"); // station per measurement
    view().Tabs()->setCurSel(0);
    view().ZeigeTab();

    // Cancelled: nothing changes. Then OK on the third tab: the page takes every line but the
    // station lines and the date and times, and the tab is remembered in the editor's profile.
    script.answerDialog([](platform::Dialog& d) {
        d.command(CKopfzeilenAuswahlDlg::kAbbrechen);
        return platform::IDCANCEL;
    });
    script.answerDialog([](platform::Dialog& d) {
        auto& dlg = dynamic_cast<CKopfzeilenAuswahlDlg&>(d);
        EXPECT_EQ(dlg.itemText(CKopfzeilenAuswahlDlg::kTitel), "Norm [alt]");
        platform::ComboBoxControl* boden = dlg.Seite(0)->zeile(4);
        EXPECT_EQ(boden->getCount(), 3); // the current value first, then the sorted list
        EXPECT_EQ(boden->getLBText(0), "SE");
        EXPECT_EQ(boden->getLBText(1), "Kies");
        EXPECT_EQ(dlg.Seite(0)->zeile(0)->windowText(), "Damm");
        EXPECT_FALSE(dlg.Seite(0)->zeile(1)->isEnabled());
        EXPECT_EQ(dlg.Seite(0)->itemText(CKopfzeilenComboboxenDlg::kProtokollNr), "P-0003-PV");
        dlg.control<platform::TabControl>(CKopfzeilenAuswahlDlg::kTab)->bar()->setCurrentIndex(2);
        dlg.Seite(2)->zeile(4)->setWindowText("Kies");
        dlg.Seite(2)->zeile(12)->setWindowText("Huber");
        dlg.Seite(2)->zeile(10)->setWindowText("23:59");
        dlg.command(CKopfzeilenAuswahlDlg::kOK);
        return platform::IDCANCEL;
    });
    view().command(201);
    EXPECT_EQ(seite().itemText(40702), "SE");
    view().command(201);

    EXPECT_TRUE(script.allAnswered());
    ASSERT_EQ(script.records().size(), 2u);
    EXPECT_EQ(script.records()[1].dialogId, CKopfzeilenAuswahlDlg::IDD);
    EXPECT_EQ(script.records()[1].result, platform::IDOK);
    EXPECT_EQ(seite().itemText(40302), "Damm");
    EXPECT_EQ(seite().itemText(40702), "Kies");
    EXPECT_EQ(seite().itemText(40704), "Huber");
    EXPECT_EQ(seite().itemText(40402), kEingabeBeiMessungen);
    EXPECT_EQ(editor->Profil().profileInt(kAnwendungsTitel, "m_nAktTab", "m_nAktTab", -1), 2);
    // The test object gets the values with the next store.
    EXPECT_EQ(editor->Versuch()->GetAllgemeinWert(1, 4), "SE");
    view().StoreAlleSeiten();
    EXPECT_EQ(editor->Versuch()->GetAllgemeinWert(1, 4), "Kies");
    EXPECT_EQ(editor->Versuch()->GetAllgemeinWert(1, 10), "08:15");
}

TEST_F(AuswahlAufrufTest, RegulationButtonTakesTheChosenName)
{
    // Without names for the test type only the message comes.
    starte("1001");
    script.answerMessageBox(platform::IDOK);
    view().command(105);
    ASSERT_EQ(script.records().size(), 1u);
    EXPECT_EQ(script.records()[0].text, kKeineVorschriften);
    EXPECT_EQ(script.records()[0].caption, "Vorschriftenbezeichnungen");

    writeBytes(umgebung.programm() / "db" / "vorschriftenbezeichnungen_1001.db",
               "[1|DIN 18127|alt|0]\r\n[2|DIN EN ISO 17892-2|neu|0]\r\n");
    script.answerDialog([](platform::Dialog& d) {
        auto& dlg = dynamic_cast<CVorschriftenAuswahlDlg&>(d);
        EXPECT_EQ(dlg.m_strPruefart, "1001");
        dlg.control<platform::ReportListControl>(CVorschriftenAuswahlDlg::kListe)->setSelectedItem(1);
        dlg.command(CVorschriftenAuswahlDlg::kEintragen);
        return platform::IDCANCEL;
    });
    view().command(105);
    EXPECT_TRUE(script.allAnswered());
    EXPECT_EQ(editor->Versuch()->GetAllgemeinWert(0, 1), "DIN EN ISO 17892-2");
    EXPECT_EQ(view().itemText(105), "DIN EN ISO 17892-2");
    EXPECT_EQ(view().itemText(211), "DIN EN ISO 17892-2");

    // Cancelled: the name stays.
    script.answerDialog([](platform::Dialog& d) {
        d.command(CVorschriftenAuswahlDlg::kAbbrechen);
        return platform::IDCANCEL;
    });
    view().command(105);
    EXPECT_EQ(view().itemText(105), "DIN EN ISO 17892-2");
}

// The name is the laboratory's text: an "&" in it is shown, not taken as a shortcut mark.
TEST_F(AuswahlAufrufTest, RegulationNameShowsAnAmpersand)
{
    starte("1001");
    waehleEinzigeVorschrift("[1|DIN 18127 & DIN EN ISO 17892-2|beide|0]");
    EXPECT_EQ(editor->Versuch()->GetAllgemeinWert(0, 1), "DIN 18127 & DIN EN ISO 17892-2");
    const auto* knopf = view().control<QAbstractButton>(105);
    ASSERT_NE(knopf, nullptr);
    // "&&" is how a button shows one "&".
    EXPECT_EQ(knopf->text(), QString("DIN 18127 && DIN EN ISO 17892-2"));
    const auto* zeile = view().control<QLabel>(211);
    ASSERT_NE(zeile, nullptr);
    EXPECT_EQ(zeile->text(), QString("DIN 18127 & DIN EN ISO 17892-2"));
}

// A name of the list holding a brace goes into the protocol with a parenthesis (data texts keep
// braces for their fields); the button shows what the protocol holds.
TEST_F(AuswahlAufrufTest, RegulationNameIsShownAsTheProtocolHoldsIt)
{
    starte("1001");
    waehleEinzigeVorschrift("[1|DIN 18127 {2012}|alt|0]");
    EXPECT_EQ(editor->Versuch()->GetAllgemeinWert(0, 1), "DIN 18127 (2012)");
    EXPECT_EQ(view().itemText(105), "DIN 18127 (2012)");
    EXPECT_EQ(view().itemText(211), "DIN 18127 (2012)");
}

// The heading of every choice dialog shows the protocol's regulation name (or a text of the
// page), the laboratory's text: an "&" in it is shown, not taken as a mnemonic.
TEST(AuswahlKopfTest, TheHeadingOfEveryChoiceDialogShowsAnAmpersand)
{
    const std::pair<int, int> faelle[] = {{3067, 212}, {3080, 212}, {143, 212},  {147, 213}, {3103, 211},
                                          {3065, 211}, {3074, 211}, {130, 211},  {139, 211}, {3111, 211},
                                          {142, 211},  {3061, 211}, {3112, 211}, {141, 211}, {3106, 211}};
    for (const auto& [idd, id] : faelle) {
        SCOPED_TRACE(idd);
        platform::Dialog d(idd);
        ASSERT_TRUE(d.create());
        d.setItemText(id, "DIN 18127 & DIN EN ISO 17892-2");
        const auto* kopf = d.control<QLabel>(id);
        ASSERT_NE(kopf, nullptr);
        EXPECT_EQ(kopf->text(), QString("DIN 18127 & DIN EN ISO 17892-2"));
        d.hide();
    }
}

} // namespace
} // namespace editor
