/*
 * Round-trip tests for the master data: an editing dialog is driven like a user would drive it,
 * and a second dialog or reader then has to find the result in the same folder, m_db. The two
 * sides share nothing but the files there, so an expected string pins down the file format as well
 * as the handling on screen. Control runs through callbacks: zeige hands the open dialog to a
 * lambda, while antworte and answerMessageBox have to be set up before the step that opens the
 * nested dialog or message. Two of the tests cover one side only, namely a catalogue changed on
 * disk while it is being edited, and a catalogue that is absent.
 */
#include "common/listen.h"
#include "common/pfade.h"
#include "common/system_helpers.h"
#include "common/ui/laststufen_dlg.h"
#include "common/ui/siebturm_dlg.h"
#include "editor/combobox_verw1.h"
#include "editor/vorschriften_auswahl_dlg.h"
#include "masterdata/listen_arten.h"
#include "masterdata/ui/geraetedaten_dlg.h"
#include "masterdata/ui/listen_dlg.h"
#include "masterdata/ui/satz_dlg.h"
#include "masterdata/ui/siebtuerme_dlg.h"
#include "masterdata/ui/tests/ui_fixture.h"
#include "pages/base/ui/geraet_auswahl_dlg.h"
#include "platform/core/cp1252_literal.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

// What the overview program's editors write, the choice dialogs of the test editor offer. This
// binary is built with the test editor's templates; the overview program's come from its scripts.
namespace masterdata::ui {
namespace {

using common::ui::CLaststufenKatalogDlg;

const platform::ResourceSet& lorVorlagen()
{
    // The lambda runs once, on the first call, so the scripts are parsed a single time per test
    // run. Both statics live until the program ends, which lets dialogs keep the returned
    // reference.
    static const platform::ResourceSet& set = []() -> const platform::ResourceSet& {
        static platform::ResourceSet s;
        const std::filesystem::path ordner = std::filesystem::path(LOR_RESOURCE_DIR) / "lor";
        for (const auto& eintrag : std::filesystem::directory_iterator(ordner)) {
            if (eintrag.path().extension() != ".rc")
                continue;
            // Binary mode hands the script over with its bytes and line ends unchanged on Windows
            // too.
            std::ifstream in(eintrag.path(), std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            const auto r = s.addScript(text.str(), eintrag.path().filename().string());
            // EXPECT rather than ASSERT: the lambda returns a value, and ASSERT's bare return
            // would not compile here. A script that fails is reported by its path and the loop
            // goes on with the next one.
            EXPECT_TRUE(r.ok()) << eintrag.path();
        }
        return s;
    }();
    return set;
}

class RundgangTest : public test::StammdatenUiTest {
public:
    void SetUp() override
    {
        StammdatenUiTest::SetUp();
        // g_pfade is global to the whole binary, so it is saved here and put back in TearDown;
        // otherwise the changed program path would carry over into tests that run later.
        m_altePfade = common::g_pfade;
        common::g_pfade.m_programmpfad = m_db.parent_path().string();
    }
    void TearDown() override
    {
        common::g_pfade = m_altePfade;
        StammdatenUiTest::TearDown();
    }

    // A new record through the table editor of a command.
    template <typename Satz> void neuerSatz(int befehl, std::function<void(Satz&)> eingabe)
    {
        // The command number supplies record type, columns, widths and file name together. It has
        // to be one that the table knows, because the result is dereferenced without a check.
        const ListenBefehl* b = FindeListenBefehl(befehl);
        // An existing file is kept, so records a test has already written survive. A missing one
        // is created empty, and no message box answer is queued on this path.
        if (!std::filesystem::exists(m_db / b->datei))
            schreibe(b->datei, "");
        CGeraetedatenDlg dlg(nullptr, lorVorlagen());
        dlg.m_nArt = b->art;
        dlg.m_strSpalten = b->spalten;
        dlg.m_strBreiten = b->breiten;
        dlg.m_strDatei = (m_db / b->datei).string();
        zeige<CGeraetedatenDlg>(dlg, [&](CGeraetedatenDlg& d) {
            // The answer is registered before OnNeu, which opens the record dialog and needs it at
            // that moment. IDOK is sent here, so the callers' lambdas only fill in fields and must
            // not close the dialog themselves.
            antworte<Satz>([eingabe](Satz& s) {
                eingabe(s);
                s.command(platform::IDOK);
            });
            d.OnNeu();
        });
    }
    // The record the device choice returns for its only row.
    template <typename Wahl> std::string gewaehlt(Wahl& wahl)
    {
        // A failed ASSERT leaves only the lambda, not the test, so the row count is checked before
        // row 0 is selected. The record is read from the caller's dialog object after it has
        // closed, and IDOK shows that the choice was really taken.
        EXPECT_EQ(zeige<Wahl>(wahl,
                              [](Wahl& w) {
                                  auto* liste = w.template control<platform::ReportListControl>(Wahl::kListe);
                                  ASSERT_EQ(liste->getItemCount(), 1);
                                  liste->setSelectedItem(0);
                                  w.command(Wahl::kEintragen);
                              }),
                  platform::IDOK);
        return wahl.m_strDatensatz;
    }

private:
    common::CPfade m_altePfade;
};

// Three record types go through neuerSatz and come back from their choice dialogs. Text typed into
// EditId(n) ends up in field n of the record, counting the leading 999 as field 0: "6300" from
// EditId(10) is the tenth field after 999, and fields left blank remain as empty places between
// the bars.
TEST_F(RundgangTest, DeviceRecordsReachTheDeviceChoices)
{
    neuerSatz<CGD_ProctorZylDlg>(32812, [](CGD_ProctorZylDlg& s) {
        s.setItemText(CSatzDlg::EditId(1), "Form B Labor");
        // The handlers are called explicitly after the selection is set. The test types only the
        // name and "6300"; dimensions such as 150.0 and 125.0 in the expected record come from the
        // dialog itself.
        s.control<platform::ComboBoxControl>(CGD_ProctorZylDlg::kForm)->setCurSel(1);
        s.OnSelchangeForm();
        s.OnKillfocusAbmessung();
        s.setItemText(CSatzDlg::EditId(10), "6300");
    });
    pages::base::ui::CProctorGeraetauswahlDlg proctor;
    proctor.m_strDateipfad = m_db / "gd_proctor.db";
    zeige<pages::base::ui::CProctorGeraetauswahlDlg>(proctor, [](pages::base::ui::CProctorGeraetauswahlDlg& w) {
        auto* liste = w.control<platform::ReportListControl>(pages::base::ui::CProctorGeraetauswahlDlg::kListe);
        ASSERT_EQ(liste->getItemCount(), 1);
        liste->setSelectedItem(0);
        // Called by hand so that the detail fields are filled for row 0 before they are read.
        w.OnItemchangedListe();
        EXPECT_EQ(w.itemText(pages::base::ui::CProctorGeraetauswahlDlg::kErstesDetail), "B");
        EXPECT_EQ(w.itemText(pages::base::ui::CProctorGeraetauswahlDlg::kErstesDetail + 1), "150.0");
        EXPECT_EQ(w.itemText(pages::base::ui::CProctorGeraetauswahlDlg::kErstesDetail + 3), "6300");
        w.command(pages::base::ui::CProctorGeraetauswahlDlg::kEintragen);
    });
    EXPECT_EQ(proctor.m_strDatensatz, "999|Form B Labor|150.0|125.0|450|4500|3|22|31.5||6300||||1");

    neuerSatz<CGD_PyknometerDlg>(32831, [](CGD_PyknometerDlg& s) {
        s.setItemText(CSatzDlg::EditId(1), "Kolben 3");
        s.setItemText(CSatzDlg::EditId(3), "31.2");
    });
    pages::base::ui::CPyknometerDlg pyknometer;
    // Field 2 was not filled in, hence the double bar before 31.2 from EditId(3).
    EXPECT_EQ(gewaehlt(pyknometer), "999|Kolben 3||31.2");

    neuerSatz<CGD_TroxlerDlg>(32822, [](CGD_TroxlerDlg& s) {
        s.setItemText(CSatzDlg::EditId(1), "Sonde 1");
        s.setItemText(CSatzDlg::EditId(5), "Cs 137");
    });
    pages::base::ui::CTroxlerGeraetauswahlDlg troxler;
    // Fields 2 to 4 are blank, which gives four bars between the name and the text from EditId(5).
    EXPECT_EQ(gewaehlt(troxler), "999|Sonde 1||||Cs 137");
}

// Ticking the default on a new name has to take it away from the old one. The seeded DIN 18127
// starts with 1 in its last field and ends with 0, while the new entry carries the 1.
TEST_F(RundgangTest, RegulationNamesReachTheChoiceWithTheirDefault)
{
    schreibe("vorschriftenbezeichnungen_1001.db", "; Proctor\r\n[1|DIN 18127|alt|1]\r\n");
    CGeraetedatenDlg dlg(nullptr, lorVorlagen());
    dlg.m_nArt = kArtVorschriften;
    dlg.m_strSpalten = kVorschriftenSpalten;
    dlg.m_strBreiten = kVorschriftenBreiten;
    dlg.m_strDatei = (m_db / "vorschriftenbezeichnungen_1001.db").string();
    zeige<CGeraetedatenDlg>(dlg, [&](CGeraetedatenDlg& d) {
        antworte<CVorschriftenbezeichnungDlg>([](CVorschriftenbezeichnungDlg& v) {
            v.setItemText(CVorschriftenbezeichnungDlg::kName, "DIN EN ISO 17892-2");
            v.checkButton(CVorschriftenbezeichnungDlg::kVorgabe, 1);
            v.command(platform::IDOK);
        });
        d.OnNeu();
    });
    editor::CVorschriftenAuswahlDlg wahl(nullptr, m_db);
    // Matches the number in the file name, which is how the choice finds the list written above.
    wahl.m_strPruefart = "1001";
    zeige<editor::CVorschriftenAuswahlDlg>(wahl, [](editor::CVorschriftenAuswahlDlg& w) {
        auto* liste = w.control<platform::ReportListControl>(editor::CVorschriftenAuswahlDlg::kListe);
        ASSERT_EQ(liste->getItemCount(), 2);
        EXPECT_EQ(liste->getItemText(1, 0), "DIN EN ISO 17892-2");
        EXPECT_EQ(liste->getItemText(1, 2), "Vorgabe");
        EXPECT_EQ(liste->getItemText(0, 2), "");
        // Leaving by cancel is enough, since only the rows are of interest and no selection is
        // made.
        w.command(editor::CVorschriftenAuswahlDlg::kAbbrechen);
    });
    // The whole file is compared: the comment line survives, the old entry keeps its second field
    // "alt" but now starts with 999 instead of 1, and a blank line frames the content at both
    // ends.
    EXPECT_EQ(lies("vorschriftenbezeichnungen_1001.db"),
              "\r\n; Proctor\r\n[999|DIN 18127|alt|0]\r\n[999|DIN EN ISO 17892-2||1]\r\n\r\n");
}

TEST_F(RundgangTest, InputListsReachTheHeaderLineSuggestions)
{
    CListenverwaltungDlg dlg(m_db, nullptr, lorVorlagen());
    zeige<CListenverwaltungDlg>(dlg, [&](CListenverwaltungDlg& d) {
        antworte<CListeearbeiten2Dlg>([](CListeearbeiten2Dlg& t) {
            // The text ends with a line break, yet the list read back below has two entries and no
            // empty third one.
            t.setItemText(CListeearbeiten2Dlg::kText, "Planum\r\nFrostschutz\r\n");
            t.command(platform::IDOK);
        });
        d.OnBearbeiten(); // the first list, "Bereich/Bauabschnitt"
        d.command(platform::IDOK);
    });
    std::vector<std::string> eintraege;
    common::CLorTools(m_db).ReadListeItems("allgKopfdaten00", eintraege);
    EXPECT_EQ(eintraege, (std::vector<std::string>{"Planum", "Frostschutz"}));
    // The plain reader returns the entries in the order typed, whereas the suggestions come back
    // in alphabetical order, joined by a bar.
    editor::CComboboxVerw1 vorschlaege;
    // This test creates no fehlt.lor; loading still has to succeed, with the suggestions coming
    // from the list in m_db.
    ASSERT_TRUE(vorschlaege.loadKopfdatenFrom(m_db / "fehlt.lor", "1001", m_db));
    EXPECT_EQ(vorschlaege.GetAllgemein(0), "Frostschutz|Planum");
}

TEST_F(RundgangTest, TowersReachTheSieveTowerChoice)
{
    CSiebtuermeDlg dlg(m_db, nullptr, lorVorlagen());
    m_script.answerMessageBox(platform::IDOK); // there is no tower file yet
    zeige<CSiebtuermeDlg>(dlg, [&](CSiebtuermeDlg& d) {
        antworte<CSiebturmDefinierenDlg>([](CSiebturmDefinierenDlg& t) {
            auto* alle = t.control<platform::ListBoxControl>(CSiebturmDefinierenDlg::kAlle);
            // The rows are picked out of order on purpose: the tower must still come back with
            // ascending sizes, "0.063|2|8". The handler is called after each selection because it
            // is what adds the sieve.
            for (int row : {11, 1, 8}) {
                alle->setCurSel(row);
                t.OnSelchangeAlle();
            }
            t.setItemText(CSiebturmDefinierenDlg::kName, "Kies");
            t.OnButtonOk();
        });
        d.OnNeu();
    });
    common::ui::CSiebturmDlg wahl(nullptr, m_db);
    zeige<common::ui::CSiebturmDlg>(wahl, [](common::ui::CSiebturmDlg& w) {
        auto* tuerme = w.control<platform::ListBoxControl>(common::ui::CSiebturmDlg::kTuerme);
        ASSERT_EQ(tuerme->getCount(), 1);
        EXPECT_EQ(tuerme->getText(0), "Kies");
        tuerme->setCurSel(0);
        w.OnSelchangeTuerme();
        // Auswahl is checked while the dialog is open, m_strSiebe after OnEintragen, so both the
        // display and the handed-over result are covered.
        EXPECT_EQ(w.Auswahl(), "0.063|2|8");
        w.OnEintragen();
    });
    EXPECT_EQ(wahl.m_strSiebe, "0.063|2|8");
}

// Another program of this computer and user shares the list lock: a catalogue it saved while the
// editor was open is not written over. The user is told, sees the catalogue as saved with the
// change made here, and the next "Schließen" saves it on top.
TEST_F(RundgangTest, LoadStagesSavedMeanwhileElsewhereAreNotOverwritten)
{
    schreibe("laststufen.db", "\r\n[1|A][0.1|][][]\r\n\r\n");
    // The other program's version: stage A unchanged and a new stage B, so deleting A here and
    // adding B there do not conflict.
    const std::string fremd = "\r\n[1|A][0.1|][][]\r\n[2|B][0.2|][][]\r\n\r\n";
    CLaststufenKatalogDlg editor(CLaststufenKatalogDlg::Art::Verwaltung, nullptr, m_db, lorVorlagen());
    EXPECT_EQ(zeige<CLaststufenKatalogDlg>(editor,
                                           [&](CLaststufenKatalogDlg& d) {
                                               d.ListCtrl()->setSelectedItem(0);
                                               // Answers the question that OnLoeschen asks; the
                                               // IDOK queued further down belongs to the notice on
                                               // closing.
                                               m_script.answerMessageBox(platform::IDYES);
                                               d.OnLoeschen();
                                               // Writing the file directly while the dialog is open
                                               // plays the part of the other program. It must come
                                               // after the deletion and before the first attempt to
                                               // close.
                                               schreibe("laststufen.db", fremd);
                                               m_script.answerMessageBox(platform::IDOK);
                                               d.command(CLaststufenKatalogDlg::kSchliessen);
                                               // The first attempt wrote nothing and left the
                                               // dialog open, so the lines below can still look at
                                               // its list.
                                               EXPECT_EQ(lies("laststufen.db"), fremd);
                                               // The other program left A as it was: its deletion
                                               // here stands on the list read again.
                                               ASSERT_EQ(d.ListCtrl()->getItemCount(), 1);
                                               EXPECT_EQ(d.ListCtrl()->getItemText(0, 0), "B");
                                               EXPECT_TRUE(d.IstGeaendert());
                                               // No further answer is queued, because this time the
                                               // file matches what was last read and saving should
                                               // raise no message.
                                               d.command(CLaststufenKatalogDlg::kSchliessen);
                                           }),
              platform::IDOK);
    // A is gone and B is kept with its number 2; it is not renumbered to 1.
    EXPECT_EQ(lies("laststufen.db"), "\r\n[2|B][0.2|][][]\r\n\r\n");
    std::vector<std::string> meldungen;
    for (const auto& r : m_script.records())
        if (r.kind == platform::ModalKind::MessageBox)
            meldungen.push_back(r.text);
    // Exactly two messages: the deletion question at index 0 and the notice about the changed
    // catalogue at index 1. A third would mean that the second close had complained again.
    ASSERT_EQ(meldungen.size(), 2u);
    EXPECT_EQ(meldungen[1], common::KatalogInzwischenGeaendert("Laststufenkatalog"));
}

TEST_F(RundgangTest, LoadStagesReachThePlateLoadChoice)
{
    CLaststufenKatalogDlg editor(CLaststufenKatalogDlg::Art::Verwaltung, nullptr, m_db, lorVorlagen());
    m_script.answerMessageBox(platform::IDOK); // no catalogue yet
    zeige<CLaststufenKatalogDlg>(editor, [&](CLaststufenKatalogDlg& d) {
        antworte<common::ui::CLaststufenBearbeitenDlg>([](common::ui::CLaststufenBearbeitenDlg& s) {
            s.setItemText(common::ui::CLaststufenBearbeitenDlg::kName, "DIN 18134 (300 mm)");
            // One value has a decimal comma. It must come back as "0.100", showing that the comma
            // is accepted and that loads are brought to three decimals.
            const char* erst[] = {"0.08", "0,1", "0.2", "0.3", "0.4", "0.45", "0.5"};
            for (int i = 0; i < 7; ++i) {
                s.setItemText(CLaststufenKatalogDlg::ErstId(i), erst[i]);
                s.setItemText(CLaststufenKatalogDlg::ZweitId(i), erst[i]);
            }
            s.setItemText(CLaststufenKatalogDlg::EntId(0), "0.25");
            s.setItemText(CLaststufenKatalogDlg::EntId(1), "0.125");
            // A typed zero is a real unloading stage and returns as "0.000", unlike the untouched
            // field after it, which stays empty.
            s.setItemText(CLaststufenKatalogDlg::EntId(2), "0");
            s.command(platform::IDOK);
        });
        d.OnNeu();
        // Closing is what saves the catalogue; the choice below reads it from disk.
        d.command(CLaststufenKatalogDlg::kSchliessen);
    });
    CLaststufenKatalogDlg wahl(CLaststufenKatalogDlg::Art::Auswahl, nullptr, m_db);
    EXPECT_EQ(zeige<CLaststufenKatalogDlg>(wahl,
                                           [](CLaststufenKatalogDlg& w) {
                                               EXPECT_EQ(w.templateId(), CLaststufenKatalogDlg::kIddAuswahl);
                                               ASSERT_EQ(w.ListCtrl()->getItemCount(), 1);
                                               EXPECT_EQ(w.ListCtrl()->getItemText(0, 0), "DIN 18134 (300 mm)");
                                               // Without a selected row this must leave the dialog
                                               // open and ask nothing, since no answer is queued;
                                               // otherwise the two lines after it could not
                                               // complete the choice.
                                               w.command(CLaststufenKatalogDlg::kEintragen); // nothing selected
                                               w.ListCtrl()->setSelectedItem(0);
                                               w.command(CLaststufenKatalogDlg::kEintragen);
                                           }),
              platform::IDOK);
    EXPECT_EQ(wahl.m_strErst[1], "0.100");
    EXPECT_EQ(wahl.m_strErst[6], "0.500");
    // Seven loads were entered at indexes 0 to 6, so index 7 is the first empty one.
    EXPECT_EQ(wahl.m_strErst[7], "");
    EXPECT_EQ(wahl.m_strEnt[0], "0.250");
    EXPECT_EQ(wahl.m_strEnt[2], "0.000");
    EXPECT_EQ(wahl.m_strEnt[3], "");
    EXPECT_EQ(wahl.m_strZweit[0], "0.080");
}

// The choice has no file to read: it reports this once, still opens with a list that has no
// columns, and can be left by cancel.
TEST_F(RundgangTest, TheChoiceOfLoadStagesReportsAMissingCatalogue)
{
    // Queued before the dialog is shown, because the message appears without any action in the
    // lambda.
    m_script.answerMessageBox(platform::IDOK);
    CLaststufenKatalogDlg wahl(CLaststufenKatalogDlg::Art::Auswahl, nullptr, m_db);
    EXPECT_EQ(zeige<CLaststufenKatalogDlg>(wahl,
                                           [](CLaststufenKatalogDlg& w) {
                                               EXPECT_EQ(w.ListCtrl()->columnCount(), 0);
                                               w.command(platform::IDCANCEL);
                                           }),
              platform::IDCANCEL);
    // ASSERT guards the index accesses that follow, which would be invalid if no message had been
    // recorded.
    ASSERT_EQ(meldungen().size(), 1u);
    EXPECT_EQ(meldungen()[0].text, common::DateiNichtGeoeffnet("laststufen.db"));
    EXPECT_EQ(meldungen()[0].caption, "Dateifehler!");
}

} // namespace
} // namespace masterdata::ui
