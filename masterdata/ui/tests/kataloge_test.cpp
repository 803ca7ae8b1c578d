/*
 * Drives the catalogue editors for limit curves, load stages, input-help lists and sieve towers
 * through their dialogs and compares the list files afterwards. The first three gather changes in
 * memory and write them when the editor is closed with its button or OK, while the tower editor
 * writes with each command; the tests place their disturbances accordingly. A failed write is
 * forced by a folder in the place of the working file, an unreadable list by a FIFO, and a save by
 * another program by rewriting the file while the editor is open. Answers to dialogs and message
 * boxes are queued before the step that opens them.
 */
#include "common/siebweiten_katalog.h"
#include "common/system_helpers.h"
#include "common/text_helpers.h"
#include "common/ui/laststufen_dlg.h"
#include "masterdata/grenzwerte.h"
#include "masterdata/ui/grenzwert_dlg.h"
#include "masterdata/ui/listen_dlg.h"
#include "masterdata/ui/siebtuerme_dlg.h"
#include "masterdata/ui/speicherfehler.h"
#include "masterdata/ui/tests/ui_fixture.h"
#include "platform/core/cp1252_literal.h"
#include "platform/core/files.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace masterdata::ui {
namespace {

// Adds nothing to the shared fixture; the name groups the tests of the catalogue editors.
class KatalogeTest : public test::StammdatenUiTest {};

using common::ui::CLaststufenBearbeitenDlg;
using common::ui::CLaststufenKatalogDlg;

// --- limit curves

TEST_F(KatalogeTest, LimitCurvesAreWrittenWithTheHeaderOnClose)
{
    // A free header line, the fixed entry with number 0, a full curve, and one without nominal
    // sizes.
    schreibe("kornsummenanford.db",
             "\r\nKopf\r\n[0|(keine Grenzwerte)]\r\n[999|Frostschutz|0|32|GW@0.063@@5|GW@32@90@100]"
             "\r\n[4|Ohne Nennkorn|||GW@2@10@]\r\n\r\n");
    CGrenzwertVerwaltungDlg dlg(m_db);
    EXPECT_EQ(zeige<CGrenzwertVerwaltungDlg>(
                  dlg,
                  [&](CGrenzwertVerwaltungDlg& d) {
                      auto* liste = d.ListCtrl();
                      // The entry with number 0 is no curve and gets no row, so row 0 is the
                      // second record of the file.
                      EXPECT_EQ(spalte(liste, 0), (std::vector<std::string>{"Frostschutz", "Ohne Nennkorn"}));
                      EXPECT_EQ(spalte(liste, 1), (std::vector<std::string>{"0/32", ""}));
                      liste->setSelectedItem(0);
                      // Setting the selection is enough here: the list control tells the dialog,
                      // which fills its boxes.
                      EXPECT_EQ(zeilen(d.control<platform::ListBoxControl>(CGrenzwertVerwaltungDlg::kSiebweiten)),
                                (std::vector<std::string>{"0.063", "32"}));
                      EXPECT_EQ(zeilen(d.control<platform::ListBoxControl>(CGrenzwertVerwaltungDlg::kObergrenzen)),
                                (std::vector<std::string>{"5", "100"}));
                      // A copy shows "/" for its empty nominal sizes.
                      liste->setSelectedItem(1);
                      // The copy goes above its source and is selected: the source moves from row
                      // 1 to row 2.
                      d.OnDuplizieren();
                      EXPECT_EQ(spalte(liste, 1), (std::vector<std::string>{"0/32", "/", ""}));
                      EXPECT_EQ(liste->getSelectedItem(), 1);
                      // Deleting the last row selects the new last one.
                      liste->setSelectedItem(2);
                      // Row 2 is the source, so what remains is the copy, which carries the same
                      // number and text.
                      m_script.answerMessageBox(platform::IDYES);
                      d.OnLoeschen();
                      EXPECT_EQ(liste->getSelectedItem(), 1);
                      d.command(CGrenzwertVerwaltungDlg::kSchliessen);
                  }),
              platform::IDOK);
    // The question before the deletion is the only message; the save itself is silent when it
    // succeeds.
    ASSERT_EQ(meldungen().size(), 1u);
    EXPECT_EQ(meldungen()[0].text, GrenzwerteLoeschenFrage("Ohne Nennkorn"));
    // The line "Kopf" is replaced by the fixed header, and the entry with number 0 stays in front
    // of the curves. Number 4 is still there, because a copy keeps the number of its source.
    std::string erwartet = kGrenzwertKopf + "\n[0|(keine Grenzwerte)]\n[999|Frostschutz|0|32|GW@0.063@@5|GW@32@90@100]"
                                            "\n[4|Ohne Nennkorn|||GW@2@10@]\n\n";
    std::string crlf;
    // The expected text is put together with plain line feeds, also inside the header, and turned
    // into the CRLF line ends of the file here.
    for (char c : erwartet)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_EQ(lies("kornsummenanford.db"), crlf);
}

// The three boxes show the selected curve only: once the last curve is deleted they are empty.
TEST_F(KatalogeTest, RequirementsOfADeletedCurveAreNotShownAnyMore)
{
    // One curve, so that deleting it leaves no row which could take over the selection and refill
    // the boxes.
    schreibe("kornsummenanford.db", "[0|(keine Grenzwerte)]\r\n[999|Frostschutz|0|32|GW@0.063@@5|GW@32@90@100]\r\n");
    CGrenzwertVerwaltungDlg dlg(m_db);
    zeige<CGrenzwertVerwaltungDlg>(dlg, [&](CGrenzwertVerwaltungDlg& d) {
        auto* liste = d.ListCtrl();
        // Reads the boxes anew at each call, so the same lambda serves before and after the
        // deletion.
        const auto boxen = [&] {
            return std::vector<std::vector<std::string>>{
                zeilen(d.control<platform::ListBoxControl>(CGrenzwertVerwaltungDlg::kSiebweiten)),
                zeilen(d.control<platform::ListBoxControl>(CGrenzwertVerwaltungDlg::kUntergrenzen)),
                zeilen(d.control<platform::ListBoxControl>(CGrenzwertVerwaltungDlg::kObergrenzen))};
        };
        liste->setSelectedItem(0);
        EXPECT_EQ(boxen()[0], (std::vector<std::string>{"0.063", "32"}));
        m_script.answerMessageBox(platform::IDYES);
        d.OnLoeschen();
        EXPECT_EQ(liste->getItemCount(), 0);
        // With no curve left there is no selection to follow, so the boxes have to be emptied by
        // the deletion itself.
        EXPECT_EQ(boxen(), (std::vector<std::vector<std::string>>{{}, {}, {}}));
        d.command(platform::IDCANCEL);
    });
}

// A file that does not exist is reported on opening, but the editor stays usable with an empty
// catalogue. Whether the file is then created depends on how the editor is left.
TEST_F(KatalogeTest, EscapeDiscardsTheCatalogueAndAMissingFileIsCreatedOnClose)
{
    // Queued before the dialog is shown, because the message comes while it opens.
    m_script.answerMessageBox(platform::IDOK);
    CGrenzwertVerwaltungDlg dlg(m_db);
    zeige<CGrenzwertVerwaltungDlg>(dlg, [](CGrenzwertVerwaltungDlg& d) { d.command(platform::IDCANCEL); });
    ASSERT_EQ(meldungen().size(), 1u);
    EXPECT_EQ(meldungen()[0].text, common::DateiNichtGeoeffnet("kornsummenanford.db") + "!");
    // Escape writes nothing, so looking into a folder without a catalogue leaves no file behind.
    EXPECT_FALSE(std::filesystem::exists(m_db / "kornsummenanford.db"));

    m_script.answerMessageBox(platform::IDOK);
    CGrenzwertVerwaltungDlg wieder(m_db);
    // Closing writes the file although no curve was entered; it then holds the header and the
    // entry with number 0.
    zeige<CGrenzwertVerwaltungDlg>(wieder, [](CGrenzwertVerwaltungDlg& d) { d.OnSchliessen(); });
    // The length alone is compared here. The last term is the line break after the header, the
    // entry with number 0 and the empty last line.
    EXPECT_EQ(lies("kornsummenanford.db").size(), 474u + 15 + std::string("\r\n[0|(keine Grenzwerte)]\r\n\r\n").size());
}

// The curve editor keeps a requirement whose size the catalogue lacks, and sorts by size.
TEST_F(KatalogeTest, CurveEditorSelectsSizesByExactText)
{
    // The catalogue lacks the size 1, which the record below uses, and holds 11.2 and 16, which
    // begin with the same digit.
    schreibe("siebweiten.db", "[0.063|2|8|11.2|16]\r\n");
    CKornsummenGrenzwertDlg dlg(m_db);
    // The requirements are out of order, and the last field does not begin with GW.
    dlg.m_strDatensatz = "5|Kies|2|16|GW@8@20@60|GW@1@5@15|GW@0.063@@5|XX@3";
    zeige<CKornsummenGrenzwertDlg>(dlg, [](CKornsummenGrenzwertDlg& d) {
        auto* erste = d.control<platform::ComboBoxControl>(CKornsummenGrenzwertDlg::SiebId(0));
        // Five sizes of the catalogue and the empty entry in front, which stands for no
        // requirement.
        EXPECT_EQ(erste->getCount(), 6);
        EXPECT_EQ(erste->getLBText(0), "");
        // The rows are filled in the order of the record, so the first one shows 8; sorting waits
        // until OK.
        EXPECT_EQ(erste->getLBText(erste->getCurSel()), "8");
        auto* zweite = d.control<platform::ComboBoxControl>(CKornsummenGrenzwertDlg::SiebId(1));
        // A search by the beginning of the text would find 11.2 for "1" and silently change the
        // requirement.
        EXPECT_EQ(zweite->getLBText(zweite->getCurSel()), "1") << "not 11.2";
        EXPECT_EQ(zweite->getLBText(2), "1") << "offered in its place by size";
        // "XX@3" is not taken for a requirement, so the fourth row stays on the empty entry.
        EXPECT_EQ(d.control<platform::ComboBoxControl>(CKornsummenGrenzwertDlg::SiebId(3))->getCurSel(), 0);
        EXPECT_EQ(d.itemText(CKornsummenGrenzwertDlg::UntenId(0)), "20");
        EXPECT_EQ(d.itemText(CKornsummenGrenzwertDlg::ObenId(2)), "5");
        // Leaving the field turns the decimal comma into a point and keeps the digits: "2,0"
        // becomes "2.0", not "2".
        d.setItemText(CKornsummenGrenzwertDlg::kUnten, "2,0");
        d.OnKillfocusNennkorn();
        EXPECT_EQ(d.itemText(CKornsummenGrenzwertDlg::kUnten), "2.0");
        auto* letzte = d.control<platform::ComboBoxControl>(CKornsummenGrenzwertDlg::SiebId(14));
        // Index 5 is 16 in this row: the empty entry, 0.063, 2, 8, 11.2, 16. The size 1 was added
        // just to the row that needs it; here it would have moved index 5 to 11.2.
        letzte->setCurSel(5);
        d.setItemText(CKornsummenGrenzwertDlg::ObenId(14), "100");
        d.command(platform::IDOK);
    });
    // The order is by number: 0.063, 1, 8, 16, where a comparison as text would put 16 before 8.
    // An empty limit stays empty between its signs, the gap between the used rows is closed, and
    // "XX@3" is gone.
    EXPECT_EQ(dlg.m_strDatensatz, "5|Kies|2.0|16|GW@0.063@@5|GW@1@5@15|GW@8@20@60|GW@16@@100");
}

// --- load stages

TEST_F(KatalogeTest, LoadStagesAreNormalisedAndSavedOnlyAfterAChange)
{
    // A set in short form: after the name come the first loading, the unloading and the second
    // loading, each with fewer fields than the editor has. The comment line shows whether the file
    // was written at all.
    const std::string datei = "Kommentar\r\n\r\n[3|Standard][0.1|0.2|][0.25|0.125|0][0.1|]\r\n";
    schreibe("laststufen.db", datei);
    CLaststufenKatalogDlg ohne(CLaststufenKatalogDlg::Art::Verwaltung, nullptr, m_db);
    zeige<CLaststufenKatalogDlg>(ohne, [](CLaststufenKatalogDlg& d) {
        EXPECT_EQ(platform::fromQt(d.windowTitle()), "Laststufen");
        EXPECT_EQ(spalte(d.ListCtrl(), 0), std::vector<std::string>{"Standard"});
        d.ListCtrl()->setSelectedItem(0);
        // The fields below the list are filled for the selected set; their indexes start at 0, so
        // ErstId(1) is the second stage of the first loading.
        d.ZeigeAuswahl();
        EXPECT_EQ(d.itemText(CLaststufenKatalogDlg::ErstId(1)), "0.2");
        EXPECT_EQ(d.itemText(CLaststufenKatalogDlg::EntId(2)), "0");
        EXPECT_EQ(d.itemText(CLaststufenKatalogDlg::ZweitId(1)), "");
        // No set was edited, so closing must not write; otherwise the comment would be lost and
        // the file changed for nothing.
        d.command(CLaststufenKatalogDlg::kSchliessen);
    });
    EXPECT_EQ(lies("laststufen.db"), datei) << "untouched without a change";

    CLaststufenKatalogDlg dlg(CLaststufenKatalogDlg::Art::Verwaltung, nullptr, m_db);
    zeige<CLaststufenKatalogDlg>(dlg, [&](CLaststufenKatalogDlg& d) {
        d.ListCtrl()->setSelectedItem(0);
        antworte<CLaststufenBearbeitenDlg>([](CLaststufenBearbeitenDlg& s) {
            EXPECT_EQ(s.itemText(CLaststufenBearbeitenDlg::kName), "<unbenannt>");
            s.setItemText(CLaststufenBearbeitenDlg::kName, "Neu [A|B]");
            // The comma in "1,5" and the colon in "0:2" are both taken as the decimal point. Both
            // fields are put in order when the second one loses the focus, and get three decimals.
            s.setItemText(CLaststufenKatalogDlg::ErstId(0), "1,5");
            s.setItemText(CLaststufenKatalogDlg::ErstId(1), "0:2");
            s.notifyFrom(platform::NotifyInfo(CLaststufenKatalogDlg::ErstId(1), platform::Notification::KillFocus));
            EXPECT_EQ(s.itemText(CLaststufenKatalogDlg::ErstId(0)), "1.500");
            EXPECT_EQ(s.itemText(CLaststufenKatalogDlg::ErstId(1)), "0.200");
            // An unloading stage confirmed at once is normalised too.
            s.setItemText(CLaststufenKatalogDlg::EntId(0), "0,75]");
            s.notifyFrom(platform::NotifyInfo(CLaststufenKatalogDlg::EntId(0), platform::Notification::KillFocus));
            // Losing the focus leaves an unloading field as typed, unlike the loading fields
            // above. OK puts it in order: after OnNeu the catalogue shows 0.750, without the
            // bracket, which would end the group in the file.
            EXPECT_EQ(s.itemText(CLaststufenKatalogDlg::EntId(0)), "0,75]");
            s.command(platform::IDOK);
        });
        d.OnNeu();
        // A new set goes after all others and is selected.
        EXPECT_EQ(spalte(d.ListCtrl(), 0), (std::vector<std::string>{"Standard", "Neu (A;B)"}));
        EXPECT_EQ(d.ListCtrl()->getSelectedItem(), 1);
        EXPECT_EQ(d.itemText(CLaststufenKatalogDlg::EntId(0)), "0.750");
        d.ListCtrl()->setSelectedItem(0);
        // OK without any typing is enough to bring the old set into the full form: number 999,
        // three decimals and its empty fields. It also counts as a change.
        antworte<CLaststufenBearbeitenDlg>([](CLaststufenBearbeitenDlg& s) { s.command(platform::IDOK); });
        d.OnAendern();
        // The refused deletion must leave both sets in the list for the save.
        m_script.answerMessageBox(platform::IDNO);
        d.OnLoeschen();
        EXPECT_TRUE(d.IstGeaendert());
        d.command(CLaststufenKatalogDlg::kSchliessen);
    });
    // An edited set is written with its full number of fields: 11 for the first loading, 5 for the
    // unloading, 11 for the second loading. The brackets and the bar in the name have become round
    // brackets and a semicolon, since they separate the parts of a line. The comment line is not
    // kept.
    EXPECT_EQ(lies("laststufen.db"),
              "\r\n[999|Standard][0.100|0.200|||||||||][0.250|0.125|0.000||][0.100||||||||||]\r\n"
              "[999|Neu (A;B)][1.500|0.200|||||||||][0.750||||][||||||||||]\r\n\r\n");
}

// The two ways of leaving the editor after a change: cancelling drops the copy, while a close that
// cannot save must keep both the dialog and the copy.
TEST_F(KatalogeTest, LoadStageCatalogueEscapeDiscardsAndAFailedSaveKeepsTheEditorOpen)
{
    schreibe("laststufen.db", "\r\n[999|A][1|][][]\r\n\r\n");
    CLaststufenKatalogDlg dlg(CLaststufenKatalogDlg::Art::Verwaltung, nullptr, m_db);
    zeige<CLaststufenKatalogDlg>(dlg, [&](CLaststufenKatalogDlg& d) {
        d.ListCtrl()->setSelectedItem(0);
        d.OnDuplizieren();
        d.command(platform::IDCANCEL);
    });
    EXPECT_EQ(lies("laststufen.db"), "\r\n[999|A][1|][][]\r\n\r\n");

    CLaststufenKatalogDlg wieder(CLaststufenKatalogDlg::Art::Verwaltung, nullptr, m_db);
    const int result = zeige<CLaststufenKatalogDlg>(wieder, [&](CLaststufenKatalogDlg& d) {
        d.ListCtrl()->setSelectedItem(0);
        d.OnDuplizieren();
        // A folder in the place of the working file makes the write fail before the list itself is
        // touched.
        std::filesystem::create_directory(m_db / "laststufen.db~");
        m_script.answerMessageBox(platform::IDOK);
        d.command(CLaststufenKatalogDlg::kSchliessen);
        // The dialog is still running at this point. With the folder gone the second close can
        // save, and it ends the editor with IDOK.
        std::filesystem::remove(m_db / "laststufen.db~");
        EXPECT_EQ(d.Zeilen().size(), 2u) << "the copy is still there to save again";
        d.command(CLaststufenKatalogDlg::kSchliessen);
    });
    EXPECT_EQ(result, platform::IDOK);
    ASSERT_EQ(meldungen().size(), 1u);
    // The reason: the name of the file written first is taken by a folder.
    const platform::Error ordner{EISDIR, {}, {}};
    EXPECT_EQ(meldungen()[0].text, common::KatalogNichtGespeichert("Laststufenkatalog", &ordner));
    // The sets are written in their short form "[1|]": a copy does not pass through the stage
    // editor, and it is there that the full form is made.
    EXPECT_EQ(lies("laststufen.db"), "\r\n[999|A][1|][][]\r\n[999|A][1|][][]\r\n\r\n");
}

// --- input-help lists

TEST_F(KatalogeTest, InputListsEditedAsTextAndOtherListsKept)
{
    // Two list lines and a line that is neither; the first list is one the editor does not offer.
    schreibe("listen.db", cp1252<"[allgKopfdaten07][Nord|Süd]\r\nKommentar\r\n[allgKopfdaten10][Meier]\r\n">);
    CListenverwaltungDlg dlg(m_db);
    zeige<CListenverwaltungDlg>(dlg, [&](CListenverwaltungDlg& d) {
        auto* listen = d.control<platform::ListBoxControl>(CListenverwaltungDlg::kListen);
        // The box offers a fixed set of lists, whether or not the file has a line for them.
        ASSERT_EQ(listen->getCount(), 13);
        EXPECT_EQ(listen->getText(7), cp1252<"Protokoll allg. Kopfdaten: Prüfer">);
        EXPECT_EQ(listen->getText(12), "Leichte Fallplatte: Ausgleichsmaterial");
        EXPECT_EQ(listen->getCurSel(), 0);
        listen->setCurSel(7);
        // The handler is called after setCurSel, as a click of the user would do it; it brings the
        // entries of the chosen list into view.
        d.OnSelchangeListen();
        EXPECT_EQ(d.itemText(CListenverwaltungDlg::kEintraege), "Meier");
        listen->setCurSel(0);
        d.OnSelchangeListen();
        antworte<CListeearbeiten2Dlg>([](CListeearbeiten2Dlg& t) {
            EXPECT_EQ(t.itemText(CListeearbeiten2Dlg::kText), "");
            // The typed lines become the entries of one list. The empty line in the middle is kept
            // as an empty entry, those at the end are dropped, and the bar becomes a blank because
            // it separates entries in the file.
            t.setItemText(CListeearbeiten2Dlg::kText, "Los 1\r\n\r\nLos|2\r\n\r\n");
            t.command(platform::IDOK);
        });
        d.OnBearbeiten();
        EXPECT_EQ(d.itemText(CListenverwaltungDlg::kEintraege), "Los 1\r\n\r\nLos 2");
        d.command(platform::IDOK);
    });
    const std::string text = lies("listen.db");
    // Lists that already had a line keep their order at the top of the file, and the offered lists
    // without one follow. The empty entry shows as two bars in "Los 1||Los 2".
    EXPECT_EQ(
        text.rfind(cp1252<"[allgKopfdaten07][Nord|Süd]\r\n[allgKopfdaten10][Meier]\r\n[allgKopfdaten00][Los 1||Los 2]"
                          "\r\n[allgKopfdaten01][]\r\n">,
                   0),
        0u)
        << text;
    // One line more than the 13 lists offered, because the line of a list that the editor does not
    // offer is kept too.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 14);
    // A line that is no list does not survive the save, unlike in the record lists of the device
    // data.
    EXPECT_EQ(text.find("Kommentar"), std::string::npos);
}

// --- sieve towers

TEST_F(KatalogeTest, TowersHoldThreeToSixteenSizesInCatalogueOrder)
{
    schreibe("siebtuerme.db", "\r\n[4|Zement][0.063|0.09|0.125]\r\n[999|Beton][0.25|2|8|16]\r\n\r\n");
    CSiebtuermeDlg dlg(m_db);
    zeige<CSiebtuermeDlg>(dlg, [&](CSiebtuermeDlg& d) {
        auto* namen = d.control<platform::ListBoxControl>(CSiebtuermeDlg::kNamen);
        // The box is sorted by name, while the file has Zement first. Row numbers below refer to
        // the box.
        EXPECT_EQ(zeilen(namen), (std::vector<std::string>{"Beton", "Zement"}));
        EXPECT_EQ(namen->getCurSel(), -1);
        namen->setCurSel(1);
        d.OnSelchangeNamen();
        EXPECT_EQ(zeilen(d.control<platform::ListBoxControl>(CSiebtuermeDlg::kSiebweiten)),
                  (std::vector<std::string>{"0.063", "0.09", "0.125"}));

        // A tower of the clicked sizes: two are refused, the third makes it, stored in catalogue order.
        antworte<CSiebturmDefinierenDlg>([this](CSiebturmDefinierenDlg& t) {
            auto* alle = t.control<platform::ListBoxControl>(CSiebturmDefinierenDlg::kAlle);
            // The sizes on offer come from the sieve catalogue, for which this test writes no
            // file; the rows used below are those of the 20 sizes.
            EXPECT_EQ(alle->getCount(), 20);
            // Clicked in falling order on purpose, so that the saved order cannot be the order of
            // the clicks.
            for (int row : {13, 8}) { // 16 and 2
                alle->setCurSel(row);
                t.OnSelchangeAlle();
            }
            m_script.answerMessageBox(platform::IDOK);
            // With two sizes OK shows the message and leaves the dialog open, so the same answer
            // can go on and add the third.
            t.OnButtonOk();
            alle->setCurSel(1); // 0.063
            t.OnSelchangeAlle();
            t.setItemText(CSiebturmDefinierenDlg::kName, "A|B [x]");
            t.OnButtonOk();
        });
        namen->setCurSel(-1);
        d.OnNeu();
        // The new tower stands at the end and is not sorted in, and its name has the separators of
        // the file replaced.
        EXPECT_EQ(zeilen(namen), (std::vector<std::string>{"Beton", "Zement", "A;B (x)"}));

        // Sixteen sizes at most; the message comes even for a size already chosen.
        namen->setCurSel(0);
        antworte<CSiebturmDefinierenDlg>([this](CSiebturmDefinierenDlg& t) {
            auto* alle = t.control<platform::ListBoxControl>(CSiebturmDefinierenDlg::kAlle);
            EXPECT_EQ(t.Auswahl(), (std::vector<std::string>{"0.25", "2", "8", "16"}));
            // The rows 0 to 15 include the four sizes already chosen. Clicking one of those does
            // not take it away, so the selection grows from 4 to exactly 16.
            for (int row = 0; row < 16; ++row) {
                alle->setCurSel(row);
                t.OnSelchangeAlle();
            }
            EXPECT_EQ(t.Auswahl().size(), 16u);
            m_script.answerMessageBox(platform::IDOK);
            // Row 0 is among the chosen sizes, so a seventeenth is not even asked for, and the
            // message comes all the same.
            alle->setCurSel(0);
            t.OnSelchangeAlle();
            t.OnButtonOk();
        });
        d.OnAendern();
    });
    ASSERT_EQ(meldungen().size(), 2u);
    EXPECT_EQ(meldungen()[0].text, common::kMindestensDreiSiebe);
    EXPECT_EQ(meldungen()[0].caption, "Siebturmdefinition");
    EXPECT_EQ(meldungen()[1].text, common::SiebeHoechstens(16));
    // The towers are written in the order of the box. Beton was changed and A;B (x) is new, so
    // both have 999; Zement was not touched and keeps 4.
    EXPECT_EQ(lies("siebtuerme.db"), "\r\n[999|Beton][0.02|0.063|0.09|0.125|0.25|0.5|0.71|1|2|4|5|8|11.2|16|22.4|31.5]"
                                     "\r\n[4|Zement][0.063|0.09|0.125]\r\n[999|A;B (x)][0.063|2|16]\r\n\r\n");
}

// A tower that was not saved comes back in the tower editor as it was defined, to try again:
// after a failed write, and on the towers as another program saved them meanwhile.
TEST_F(KatalogeTest, ATowerThatWasNotSavedComesBackAsDefined)
{
    schreibe("siebtuerme.db", "\r\n[4|Zement][0.063|0.09|0.125]\r\n\r\n");
    // Queues one whole round: the tower is defined, the save goes wrong, the message is confirmed,
    // and the editor comes back and is confirmed again. The argument dabei brings about the
    // trouble.
    const auto definiert = [this](const std::string& name, const std::function<void()>& dabei) {
        antworte<CSiebturmDefinierenDlg>([=](CSiebturmDefinierenDlg& t) {
            auto* alle = t.control<platform::ListBoxControl>(CSiebturmDefinierenDlg::kAlle);
            // The rows of 0.063, 2 and 16, the smallest number of sizes that a tower may have.
            for (int row : {1, 8, 13}) {
                alle->setCurSel(row);
                t.OnSelchangeAlle();
            }
            t.setItemText(CSiebturmDefinierenDlg::kName, name);
            // Runs just before OK, so the trouble arises after the towers were read and before the
            // new one is saved.
            dabei();
            t.OnButtonOk();
        });
        m_script.answerMessageBox(platform::IDOK);
        antworte<CSiebturmDefinierenDlg>([=, this](CSiebturmDefinierenDlg& t) {
            EXPECT_EQ(t.itemText(CSiebturmDefinierenDlg::kName), name);
            EXPECT_EQ(t.Auswahl(), (std::vector<std::string>{"0.063", "2", "16"}));
            // Clears the folder out of the way for the second try. In the round with the foreign
            // save no folder is in the way, and a name that does not exist is no error for remove.
            std::filesystem::remove(m_db / "siebtuerme.db~");
            t.OnButtonOk();
        });
    };
    CSiebtuermeDlg dlg(m_db);
    zeige<CSiebtuermeDlg>(dlg, [&](CSiebtuermeDlg& d) {
        auto* namen = d.control<platform::ListBoxControl>(CSiebtuermeDlg::kNamen);
        definiert("Beton", [this] { std::filesystem::create_directory(m_db / "siebtuerme.db~"); });
        d.OnNeu();
        EXPECT_EQ(zeilen(namen), (std::vector<std::string>{"Zement", "Beton"}));
        // The other program adds Sand while Kies is being defined. The save is refused, and the
        // definition comes back on the towers read anew.
        definiert("Kies", [this] {
            schreibe("siebtuerme.db", "\r\n[4|Zement][0.063|0.09|0.125]\r\n[999|Beton][0.063|2|16]\r\n[5|Sand]["
                                      "0.063|0.125|2]\r\n\r\n");
        });
        namen->setCurSel(-1);
        d.OnNeu();
        // The towers read again are sorted by name, and Kies, which was added afterwards, stands
        // behind them.
        EXPECT_EQ(zeilen(namen), (std::vector<std::string>{"Beton", "Sand", "Zement", "Kies"}));
    });
    EXPECT_TRUE(m_script.allAnswered());
    ASSERT_EQ(meldungen().size(), 2u);
    EXPECT_NE(meldungen()[0].text.find(cp1252<"Die Änderungen sind noch nicht gesichert">), std::string::npos);
    EXPECT_NE(meldungen()[1].text.find(cp1252<"von einem anderen Programm geändert">), std::string::npos);
    // The file holds both sides: Sand from the other program and Kies from the second try.
    EXPECT_EQ(lies("siebtuerme.db"), "\r\n[999|Beton][0.063|2|16]\r\n[5|Sand][0.063|0.125|2]\r\n[4|Zement][0.063|"
                                     "0.09|0.125]\r\n[999|Kies][0.063|2|16]\r\n\r\n");
}

// Limit curves and load stages saved meanwhile by another program: on the catalogue read again,
// each curve or set changed, deleted or added here is so again unless the other program changed
// that one too, and the next "Schließen" saves them.
TEST_F(KatalogeTest, CatalogueChangesOutliveACatalogueSavedMeanwhile)
{
    // Collects the first column, so the order of the rows is compared as well as their names.
    const auto namen = [](platform::ReportListControl* liste) {
        std::vector<std::string> r;
        for (int i = 0; i < liste->getItemCount(); ++i)
            r.push_back(liste->getItemText(i, 0));
        return r;
    };
    using V = std::vector<std::string>;

    schreibe("kornsummenanford.db", "\r\n[4|A|0|8]\r\n[5|B|0|16]\r\n[6|C|0|32]\r\n");
    CGrenzwertVerwaltungDlg kurven(m_db);
    zeige<CGrenzwertVerwaltungDlg>(kurven, [&](CGrenzwertVerwaltungDlg& d) {
        // Queues an answer that changes the name alone; the other fields of the curve stay as they
        // were read.
        const auto benannt = [this](const char* name) {
            antworte<CKornsummenGrenzwertDlg>([name](CKornsummenGrenzwertDlg& k) {
                k.setItemText(CKornsummenGrenzwertDlg::kName, name);
                k.command(platform::IDOK);
            });
        };
        d.ListCtrl()->setSelectedItem(0);
        benannt("A hier");
        d.OnAendern();
        d.ListCtrl()->setSelectedItem(1);
        m_script.answerMessageBox(platform::IDYES);
        d.OnLoeschen(); // B
        // C has moved up to row 1 since B was deleted.
        d.ListCtrl()->setSelectedItem(1);
        benannt("C hier");
        d.OnAendern();
        d.ListCtrl()->setSelectedItem(0);
        benannt("Neu");
        d.OnNeu(); // above A
        ASSERT_EQ(namen(d.ListCtrl()), (V{"Neu", "A hier", "C hier"}));
        // The other program leaves A and B as they were, changes C and adds D.
        schreibe("kornsummenanford.db", "\r\n[4|A|0|8]\r\n[5|B|0|16]\r\n[6|C dort|0|32]\r\n[7|D|0|4]\r\n");
        m_script.answerMessageBox(platform::IDOK);
        // The close is refused because the file has changed. The editor stays open, and its
        // changes are carried over to the catalogue as it was read again.
        d.command(CGrenzwertVerwaltungDlg::kSchliessen);
        // A was untouched there, so the new name holds. B was untouched too, so it is deleted
        // again. C was changed on both sides, so the other program's version stands. D is taken
        // over, and Neu is back above A.
        EXPECT_EQ(namen(d.ListCtrl()), (V{"Neu", "A hier", "C dort", "D"}));
        // The second close finds the file as it was last read and writes the merged curves.
        d.command(CGrenzwertVerwaltungDlg::kSchliessen);
    });
    V gespeichert;
    // Token 1 is the name behind the number, so the saved file is compared by name and order.
    for (const std::string& satz : LeseGrenzwertSaetze(platform::splitLines(lies("kornsummenanford.db"))))
        gespeichert.push_back(common::GetToken(satz, '|', 1));
    EXPECT_EQ(gespeichert, (V{"Neu", "A hier", "C dort", "D"}));

    // The same course for the load stages, with the one difference that a new set goes to the end
    // of the list.
    schreibe("laststufen.db", "\r\n[1|A][0.1|][][]\r\n[2|B][0.2|][][]\r\n[3|C][0.3|][][]\r\n\r\n");
    CLaststufenKatalogDlg stufen(CLaststufenKatalogDlg::Art::Verwaltung, nullptr, m_db);
    zeige<CLaststufenKatalogDlg>(stufen, [&](CLaststufenKatalogDlg& d) {
        const auto benannt = [this](const char* name) {
            antworte<CLaststufenBearbeitenDlg>([name](CLaststufenBearbeitenDlg& s) {
                s.setItemText(CLaststufenBearbeitenDlg::kName, name);
                s.command(platform::IDOK);
            });
        };
        d.ListCtrl()->setSelectedItem(0);
        benannt("A hier");
        d.OnAendern();
        d.ListCtrl()->setSelectedItem(1);
        m_script.answerMessageBox(platform::IDYES);
        d.OnLoeschen(); // B
        d.ListCtrl()->setSelectedItem(1);
        benannt("C hier");
        d.OnAendern();
        benannt("Neu");
        d.OnNeu(); // at the end
        ASSERT_EQ(namen(d.ListCtrl()), (V{"A hier", "C hier", "Neu"}));
        schreibe("laststufen.db", "\r\n[1|A][0.1|][][]\r\n[2|B][0.2|][][]\r\n[3|C dort][0.3|][][]\r\n[4|D][][][]\r\n");
        m_script.answerMessageBox(platform::IDOK);
        d.command(CLaststufenKatalogDlg::kSchliessen);
        // Neu stands behind D, which came from the other program: a new set is put at the end of
        // the catalogue read again, not at its earlier row.
        EXPECT_EQ(namen(d.ListCtrl()), (V{"A hier", "C dort", "D", "Neu"}));
        // After the reading the list still differs from the file, so it has to count as changed;
        // otherwise the next close would skip the save and lose the changes carried over.
        EXPECT_TRUE(d.IstGeaendert());
        d.command(CLaststufenKatalogDlg::kSchliessen);
    });
    V saetze;
    // Reads the file back and takes the names alone, since the sets edited here are written in
    // another form than the untouched ones.
    for (const std::string& zeile : common::LaststufenSaetze(platform::splitLines(lies("laststufen.db"))))
        saetze.push_back(common::LaststufenName(zeile));
    EXPECT_EQ(saetze, (V{"A hier", "C dort", "D", "Neu"}));
    EXPECT_TRUE(m_script.allAnswered());
}

// Input-help lists saved meanwhile by another program: the save is refused and the lists are read
// again, but a list edited here keeps what was typed unless the other program changed it too.
TEST_F(KatalogeTest, InputListsEditedHereOutliveAListSavedMeanwhile)
{
    schreibe("listen.db", "[allgKopfdaten10][Meier]\r\n[allgKopfdaten11][Kurz]\r\n");
    CListenverwaltungDlg dlg(m_db);
    zeige<CListenverwaltungDlg>(dlg, [&](CListenverwaltungDlg& d) {
        auto* auswahl = d.control<platform::ListBoxControl>(CListenverwaltungDlg::kListen);
        // The rows 7 and 8 of the box belong to allgKopfdaten10 and allgKopfdaten11. Both lists
        // are edited before anything is saved.
        for (const auto& zeile : {std::pair{7, "Meier\r\nLang"}, std::pair{8, "Kurz\r\nHier"}}) {
            // The queued answer copies this pointer. The text behind it is a string literal and
            // stays valid after the loop has moved on.
            const char* const text = zeile.second;
            auswahl->setCurSel(zeile.first);
            d.OnSelchangeListen();
            antworte<CListeearbeiten2Dlg>([text](CListeearbeiten2Dlg& t) {
                t.setItemText(CListeearbeiten2Dlg::kText, text);
                t.command(platform::IDOK);
            });
            d.OnBearbeiten();
        }
        // The three cases at once: a list not touched here is filled, one edited here is left as
        // it was, and one edited here is changed there as well.
        schreibe("listen.db", "[allgKopfdaten00][Los 1]\r\n[allgKopfdaten10][Meier]\r\n[allgKopfdaten11][Dort]\r\n");
        m_script.answerMessageBox(platform::IDOK);
        d.command(platform::IDOK);
        // Los 1 is taken over from the other save, Meier keeps the entry Lang typed here, and Dort
        // wins over the text typed here because both sides changed that list.
        EXPECT_EQ(d.Listen().zeile("allgKopfdaten00"), "[allgKopfdaten00][Los 1]");
        EXPECT_EQ(d.Listen().zeile("allgKopfdaten10"), "[allgKopfdaten10][Meier|Lang]");
        EXPECT_EQ(d.Listen().zeile("allgKopfdaten11"), "[allgKopfdaten11][Dort]");
        // The second OK compares with the file as it was read again, so it saves without a further
        // message.
        d.command(platform::IDOK);
    });
    ASSERT_EQ(meldungen().size(), 1u);
    EXPECT_NE(meldungen()[0].text.find(cp1252<"von einem anderen Programm geändert">), std::string::npos);
    // Finding the text at position 0 means that the file begins with it; the lists without entries
    // follow behind.
    EXPECT_EQ(lies("listen.db")
                  .rfind("[allgKopfdaten00][Los 1]\r\n[allgKopfdaten10][Meier|Lang]\r\n[allgKopfdaten11]"
                         "[Dort]\r\n",
                         0),
              0u);
}

// --- a list that is there but cannot be read

// Each catalogue editor shows such a list empty; what is typed there must not replace the file,
// or every record it still holds is gone. The save is refused with a message (a FIFO stands in
// for a file the share cannot read).
TEST_F(KatalogeTest, AListThatCouldNotBeReadIsNeverWrittenOver)
{
    const auto unlesbar = [this](const char* name) {
        // mkfifo fails on a name that is taken, so whatever an earlier step left there is removed
        // first.
        std::filesystem::remove(m_db / name);
        ASSERT_EQ(::mkfifo((m_db / name).c_str(), 0600), 0);
    };
    const auto unberuehrt = [this](const char* name) {
        // A save that replaced the list would have put a regular file in the place of the FIFO, so
        // the type alone shows that nothing was written.
        EXPECT_TRUE(std::filesystem::is_fifo(m_db / name)) << name << " was written over";
    };
    const std::string nichtGespeichert = "konnte nicht gespeichert werden!";

    unlesbar("kornsummenanford.db");
    m_script.answerMessageBox(platform::IDOK); // cannot be opened
    CGrenzwertVerwaltungDlg kurven(m_db);
    zeige<CGrenzwertVerwaltungDlg>(kurven, [&](CGrenzwertVerwaltungDlg& d) {
        antworte<CKornsummenGrenzwertDlg>([](CKornsummenGrenzwertDlg& k) {
            k.setItemText(CKornsummenGrenzwertDlg::kName, "Neu");
            k.command(platform::IDOK);
        });
        d.OnNeu();
        // The curve can be entered even though the list was not read; the refusal comes with the
        // save on closing.
        EXPECT_EQ(d.Saetze().size(), 1u);
        m_script.answerMessageBox(platform::IDOK); // not saved
        d.command(CGrenzwertVerwaltungDlg::kSchliessen);
        EXPECT_EQ(d.Saetze().size(), 1u) << "the editor stays open with the curve";
        // Closing would be refused again, so the editor is left by cancelling, which writes
        // nothing.
        d.command(platform::IDCANCEL);
    });
    unberuehrt("kornsummenanford.db");

    unlesbar("laststufen.db");
    m_script.answerMessageBox(platform::IDOK);
    CLaststufenKatalogDlg stufen(CLaststufenKatalogDlg::Art::Verwaltung, nullptr, m_db);
    zeige<CLaststufenKatalogDlg>(stufen, [&](CLaststufenKatalogDlg& d) {
        antworte<CLaststufenBearbeitenDlg>([](CLaststufenBearbeitenDlg& s) { s.command(platform::IDOK); });
        d.OnNeu();
        m_script.answerMessageBox(platform::IDOK);
        d.command(CLaststufenKatalogDlg::kSchliessen);
        d.command(platform::IDCANCEL);
    });
    unberuehrt("laststufen.db");

    // This editor does not report the unreadable file on opening, so no answer is queued before it
    // is shown. The first message comes with the refused save.
    unlesbar("listen.db");
    CListenverwaltungDlg listen(m_db);
    zeige<CListenverwaltungDlg>(listen, [&](CListenverwaltungDlg& d) {
        antworte<CListeearbeiten2Dlg>([](CListeearbeiten2Dlg& t) {
            t.setItemText(CListeearbeiten2Dlg::kText, "Los 1");
            t.command(platform::IDOK);
        });
        d.OnBearbeiten();
        m_script.answerMessageBox(platform::IDOK);
        d.command(platform::IDOK);
        d.command(platform::IDCANCEL);
    });
    unberuehrt("listen.db");

    unlesbar("siebtuerme.db");
    m_script.answerMessageBox(platform::IDOK);
    CSiebtuermeDlg tuerme(m_db);
    zeige<CSiebtuermeDlg>(tuerme, [&](CSiebtuermeDlg& d) {
        antworte<CSiebturmDefinierenDlg>([](CSiebturmDefinierenDlg& t) {
            auto* alle = t.control<platform::ListBoxControl>(CSiebturmDefinierenDlg::kAlle);
            for (int row : {1, 8, 13}) {
                alle->setCurSel(row);
                t.OnSelchangeAlle();
            }
            t.setItemText(CSiebturmDefinierenDlg::kName, "Turm");
            t.OnButtonOk();
        });
        m_script.answerMessageBox(platform::IDOK);
        // Towers are saved at once, so the refusal comes inside OnNeu and not on closing.
        d.OnNeu();
        // The refused tower is not shown in the box, while the curve editor above kept its curve
        // for another try.
        EXPECT_EQ(d.control<platform::ListBoxControl>(CSiebtuermeDlg::kNamen)->getCount(), 0);
        d.command(platform::IDCANCEL);
    });
    unberuehrt("siebtuerme.db");

    std::vector<std::string> texte;
    for (const auto& m : meldungen())
        texte.push_back(m.text);
    // Two messages each from the curves, the load stages and the towers, one on opening and one on
    // saving, and a single one from the input lists.
    ASSERT_EQ(texte.size(), 7u);
    // The indexes 1, 3, 4 and 6 are the refused saves of curves, load stages, input lists and
    // towers; 0, 2 and 5 came on opening.
    for (std::size_t i : {1u, 3u, 4u, 6u})
        EXPECT_NE(texte[i].find(nichtGespeichert), std::string::npos) << texte[i];
    // The message is the one without a system error, as no write was tried that could have failed.
    EXPECT_EQ(texte[3], common::KatalogNichtGespeichert("Laststufenkatalog", nullptr));
    // The lists say why: they were never read, not that the disk failed.
    for (std::size_t i : {1u, 4u, 6u})
        EXPECT_NE(texte[i].find(cp1252<"!\nSie konnte beim Öffnen nicht gelesen werden.\n">), std::string::npos)
            << texte[i];
}

// --- a list saved meanwhile

// Another workstation that took over the list lock (this one held it too long: asleep, cut off
// from the share) or another program of this user saved the list while the editor was open. The
// editor's save must not put back what it read at the start: the save is refused with a message,
// the file keeps the other save, and the editor shows the list as it is now.
TEST_F(KatalogeTest, AListSavedMeanwhileIsReadAgainInsteadOfWrittenOver)
{
    schreibe("listen.db", "[allgKopfdaten10][Meier]\r\n");
    const std::string listenFremd = "[allgKopfdaten10][Meier|Schulze]\r\n";
    CListenverwaltungDlg listen(m_db);
    zeige<CListenverwaltungDlg>(listen, [&](CListenverwaltungDlg& d) {
        auto* auswahl = d.control<platform::ListBoxControl>(CListenverwaltungDlg::kListen);
        auswahl->setCurSel(7);
        d.OnSelchangeListen();
        // Rewritten after the editor has read the list and before it saves, which makes the
        // editor's copy out of date.
        schreibe("listen.db", listenFremd);
        m_script.answerMessageBox(platform::IDOK);
        d.command(platform::IDOK); // nothing changed here: still not the start's lists written back
        EXPECT_EQ(lies("listen.db"), listenFremd);
        // The entries on view are filled again for the list that is still chosen, so the user sees
        // what the other save brought.
        EXPECT_EQ(d.itemText(CListenverwaltungDlg::kEintraege), "Meier\r\nSchulze");
        d.command(platform::IDOK); // now on top of the other save
    });
    // The editor now adds lines for its other lists, so the foreign save is looked for at the
    // beginning of the file and not as the whole of it.
    EXPECT_EQ(lies("listen.db").rfind(listenFremd, 0), 0u);

    schreibe("kornsummenanford.db", "\r\n[4|A|0|8]\r\n");
    const std::string kurvenFremd = "\r\n[4|A|0|8]\r\n[4|B|0|16]\r\n";
    CGrenzwertVerwaltungDlg kurven(m_db);
    zeige<CGrenzwertVerwaltungDlg>(kurven, [&](CGrenzwertVerwaltungDlg& d) {
        ASSERT_EQ(d.Saetze().size(), 1u);
        schreibe("kornsummenanford.db", kurvenFremd);
        m_script.answerMessageBox(platform::IDOK);
        d.command(CGrenzwertVerwaltungDlg::kSchliessen);
        EXPECT_EQ(lies("kornsummenanford.db"), kurvenFremd);
        // Nothing was edited here, so the catalogue after the refusal is just what the other
        // program wrote, with B as the new second row.
        ASSERT_EQ(d.Saetze().size(), 2u);
        EXPECT_EQ(d.ListCtrl()->getItemText(1, 0), "B");
        d.command(platform::IDCANCEL);
    });

    schreibe("siebtuerme.db", "\r\n[4|Zement][0.063|0.09|0.125]\r\n");
    const std::string tuermeFremd = "\r\n[4|Zement][0.063|0.09|0.125]\r\n[4|Beton][0.25|2|8]\r\n";
    CSiebtuermeDlg tuerme(m_db);
    zeige<CSiebtuermeDlg>(tuerme, [&](CSiebtuermeDlg& d) {
        auto* namen = d.control<platform::ListBoxControl>(CSiebtuermeDlg::kNamen);
        schreibe("siebtuerme.db", tuermeFremd);
        // The box still shows the one tower read at the start; the deletion is therefore asked for
        // Zement.
        namen->setCurSel(0);
        m_script.answerMessageBox(platform::IDYES); // delete it?
        m_script.answerMessageBox(platform::IDOK);
        // The deletion is confirmed but its save is refused, and it is not repeated on the list
        // read again: Zement is still there afterwards.
        d.OnLoeschen();
        EXPECT_EQ(lies("siebtuerme.db"), tuermeFremd);
        EXPECT_EQ(zeilen(namen), (std::vector<std::string>{"Beton", "Zement"}));
        d.command(platform::IDCANCEL);
    });

    std::vector<std::string> texte;
    // The question before the deletion is recorded as a message too. It is left out here, so that
    // one refusal per editor remains.
    for (const auto& m : meldungen())
        if (m.text.find("Wollen Sie") == std::string::npos)
            texte.push_back(m.text);
    ASSERT_EQ(texte.size(), 3u);
    EXPECT_EQ(texte[0], ListeInzwischenGeaendert("listen.db"));
    EXPECT_EQ(texte[1], ListeInzwischenGeaendert("kornsummenanford.db"));
    EXPECT_EQ(texte[2], ListeInzwischenGeaendert("siebtuerme.db"));
}

} // namespace
} // namespace masterdata::ui
