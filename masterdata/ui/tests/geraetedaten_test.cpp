/*
 * Drives the record-list editor through its real dialog and checks both ends of a command: the
 * rows on screen and the bytes of the list file in the test folder. A test writes the file, queues
 * the answers to the record dialogs and message boxes the command will open, then runs the command
 * inside the shown editor. The answers have to be queued first, because a command returns after
 * its dialogs are closed. Another program's save is played by rewriting the file while the editor
 * is open. This editor saves with each command, so a refused or failed save shows up in the
 * command itself and not on closing.
 */
#include "common/system_helpers.h"
#include "masterdata/listen_arten.h"
#include "masterdata/ui/geraetedaten_dlg.h"
#include "masterdata/ui/satz_dlg.h"
#include "masterdata/ui/speicherfehler.h"
#include "masterdata/ui/tests/ui_fixture.h"
#include "platform/core/cp1252_literal.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace masterdata::ui {
namespace {

// Adds to the shared fixture the steps these tests repeat: opening the editor for a command number
// and queuing the usual answers.
class GeraetedatenTest : public test::StammdatenUiTest {
public:
    // Runs the editor of a table command on its file in the test folder.
    int editor(int befehl, const std::function<void(CGeraetedatenDlg&)>& action)
    {
        // The command table supplies kind, columns, widths, file name and the address flag, so a
        // test names no more than the command number and follows the same table as the program.
        const ListenBefehl* b = FindeListenBefehl(befehl);
        EXPECT_NE(b, nullptr);
        // Takes the base class by reference, so the plain and the address editor get the same
        // setup. The fields have to be set before zeige opens the dialog, which builds its list
        // from them.
        auto run = [&](CGeraetedatenDlg& dlg) {
            dlg.m_nArt = b->art;
            dlg.m_strSpalten = b->spalten;
            dlg.m_strBreiten = b->breiten;
            dlg.m_strDatei = (m_db / b->datei).string();
            return zeige<CGeraetedatenDlg>(dlg, action);
        };
        // Address lists need their own dialog class. It is created in this branch and lives until
        // run has returned, that is, until the editor is closed.
        if (b->adressen) {
            CAdressenDlg dlg;
            return run(dlg);
        }
        CGeraetedatenDlg dlg;
        return run(dlg);
    }
    // A Pyknometer record dialog answered with the name typed into field 1.
    void neuerName(const std::string& name)
    {
        // The name is captured by value: the answer runs when a later command opens the dialog,
        // long after this function and its argument are gone.
        antworte<CSatzDlg>([name](CSatzDlg& d) {
            d.setItemText(CSatzDlg::EditId(1), name);
            d.command(platform::IDOK);
        });
    }
    // Call it before the deleting command, which asks its question before it returns.
    void ja() { m_script.answerMessageBox(platform::IDYES); }
};

// Lines that are no records, such as free text, "[]" or a line without its closing bracket, are
// not shown as rows but must survive a save in their places. That is why row 1 is LFG 3 although
// the line of LFG 2 stands before it in the file.
TEST_F(GeraetedatenTest, ShowsTheRecordsAndKeepsTheOtherLinesWhenSaving)
{
    schreibe("gd_lfg.db", fixture("gd_lfg.db"));
    editor(32811, [&](CGeraetedatenDlg& dlg) {
        EXPECT_EQ(platform::fromQt(dlg.windowTitle()), cp1252<" Gerätedaten">);
        // Column n shows field n + 1 of the record, so the ninth caption here belongs to EditId(9)
        // in the record dialog.
        EXPECT_EQ(titel(dlg.ListCtrl()),
                  (std::vector<std::string>{"Bezeichnung", "Nr.", "Fallgewicht", cp1252<"Fallhöhe">, "Durchmesser",
                                            "Aufn.-Nr.", "Evd min", "Evd max", "Setzungsmessbereich"}));
        // The width the list gives (100), grown to show the caption whole.
        EXPECT_EQ(dlg.ListCtrl()->getColumnWidth(8), std::max(100, dlg.ListCtrl()->captionWidth(8)));
        EXPECT_EQ(spalte(dlg.ListCtrl(), 0), (std::vector<std::string>{"LFG 1", "LFG 3", "LFG 4"}));
        // The record of LFG 4 ends after its name; fields it lacks are shown empty and are no
        // error.
        EXPECT_EQ(spalte(dlg.ListCtrl(), 2), (std::vector<std::string>{"10", "10", ""}));
        dlg.ListCtrl()->setSelectedItem(1);
        antworte<CGD_LFGDlg>([](CGD_LFGDlg& d) {
            EXPECT_EQ(d.itemText(CSatzDlg::EditId(1)), "LFG 3");
            EXPECT_EQ(d.itemText(CSatzDlg::EditId(3)), "10");
            EXPECT_EQ(d.itemText(CSatzDlg::EditId(4)), "");
            // Field 9 is column 8. The decimal comma is kept as typed, on screen and in the file.
            d.setItemText(CSatzDlg::EditId(9), "7,5");
            d.command(platform::IDOK);
        });
        dlg.OnAendern();
        EXPECT_EQ(spalte(dlg.ListCtrl(), 8), (std::vector<std::string>{"5", "7,5", ""}));
        // The changed record stays at its row and stays selected, so the user can go on from
        // there.
        EXPECT_EQ(dlg.ListCtrl()->getSelectedItem(), 1);
    });
    // The lines that are no records stand where they stood; text behind a record is not kept.
    EXPECT_EQ(lies("gd_lfg.db"), "\r\nGeraetedaten des Labors\r\n[1|LFG 1|4711|10|72|300|A1|15|70|5]\r\n; ersetzt "
                                 "2019\r\n[]\r\n[2|LFG 2|4712\r\n[999|LFG 3|4713|10||||||7,5]\r\n[5|LFG 4]\r\n\r\n");
    // An answer left in the script would mean that an expected dialog did not open, which the
    // checks on rows and file need not notice.
    EXPECT_TRUE(m_script.allAnswered());
}

// Starting from an empty file shows the bare format: an empty first line, one line per record, an
// empty last line. New records get the number 999.
TEST_F(GeraetedatenTest, SaveFormatOfAListWithoutOtherLines)
{
    schreibe("gd_pyknometer.db", "");
    editor(32831, [&](CGeraetedatenDlg& dlg) {
        for (const char* name : {"P1", "P2", "P3"}) {
            neuerName(name);
            // A new row becomes the selected one, and the next new record would go above it.
            // Without clearing the selection the names would end up as P3, P2, P1.
            dlg.ListCtrl()->setSelectedItem(-1);
            dlg.OnNeu();
        }
    });
    EXPECT_EQ(lies("gd_pyknometer.db"), "\r\n[999|P1]\r\n[999|P2]\r\n[999|P3]\r\n\r\n");
    // The working file, the list's name with "~" behind it, stays after a save and holds the same
    // text.
    EXPECT_EQ(lies("gd_pyknometer.db~"), lies("gd_pyknometer.db"));
    editor(32831, [&](CGeraetedatenDlg& dlg) {
        // Row 0 is deleted three times: after each deletion the next record moves up into it. The
        // question has to be answered anew in each pass.
        for (int i = 0; i < 3; ++i) {
            dlg.ListCtrl()->setSelectedItem(0);
            ja();
            dlg.OnLoeschen();
        }
        EXPECT_EQ(dlg.ListCtrl()->getSelectedItem(), -1);
    });
    // A list without records keeps its empty first and last line; the file is neither removed nor
    // left with zero bytes.
    EXPECT_EQ(lies("gd_pyknometer.db"), "\r\n\r\n");
}

// Where new and copied rows go and which row is selected after each command.
TEST_F(GeraetedatenTest, CommandsAndTheSelectionAfterThem)
{
    // Five records whose name is their last field, so a name can be found in the file as "|A]".
    const std::string fuenf = "\r\n[1|A]\r\n[2|B]\r\n[3|C]\r\n[4|D]\r\n[5|E]\r\n\r\n";
    // One command and its outcome: the row selected before it (-1 for none), the names expected
    // afterwards from top to bottom, and the row then selected. The command gets the fixture too,
    // because it has to queue its own answers.
    struct Fall {
        const char* name;
        int auswahl;
        std::function<void(GeraetedatenTest&, CGeraetedatenDlg&)> befehl;
        std::vector<std::string> namen;
        int danach;
    };
    const Fall faelle[] = {
        {"new above the third",
         2,
         [](auto& t, auto& d) {
             // With row 2 selected, N takes index 2 and C moves to 3, so the selected number stays
             // 2 but now means the new record.
             t.neuerName("N");
             d.OnNeu();
         },
         {"A", "B", "N", "C", "D", "E"},
         2},
        {"new without selection at the end",
         -1,
         [](auto& t, auto& d) {
             // Nothing is selected, so there is no row to insert above: N goes behind the five
             // others, to index 5.
             t.neuerName("N");
             d.OnNeu();
         },
         {"A", "B", "C", "D", "E", "N"},
         5},
        {"copy above its source", 1, [](auto&, auto& d) { d.OnDuplizieren(); }, {"A", "B", "B", "C", "D", "E"}, 1},
        {"delete the second-to-last",
         3,
         [](auto& t, auto& d) {
             // D at row 3 is deleted and E moves up into row 3, yet the selection goes to C at row
             // 2.
             t.ja();
             d.OnLoeschen();
         },
         {"A", "B", "C", "E"},
         2},
        {"delete the first",
         0,
         [](auto& t, auto& d) {
             // There is no row above the first one, so the selection stays at 0 and is now on B.
             t.ja();
             d.OnLoeschen();
         },
         {"B", "C", "D", "E"},
         0},
        {"delete the last",
         4,
         [](auto& t, auto& d) {
             // After the deletion row 4 no longer exists; the selection falls on D, the new last
             // row.
             t.ja();
             d.OnLoeschen();
         },
         {"A", "B", "C", "D"},
         3},
        {"delete answered No",
         2,
         [](auto& t, auto& d) {
             // Answering No must leave list, file and selection as they were.
             t.m_script.answerMessageBox(platform::IDNO);
             d.OnLoeschen();
         },
         {"A", "B", "C", "D", "E"},
         2},
        {"change without selection", -1, [](auto&, auto& d) { d.OnAendern(); }, {"A", "B", "C", "D", "E"}, -1},
        {"copy without selection", -1, [](auto&, auto& d) { d.OnDuplizieren(); }, {"A", "B", "C", "D", "E"}, -1},
        {"delete without selection", -1, [](auto&, auto& d) { d.OnLoeschen(); }, {"A", "B", "C", "D", "E"}, -1},
        {"change cancelled",
         1,
         [](auto& t, auto& d) {
             // The parameter t is of a deduced type here, so the word template is needed for the
             // compiler to read antworte<CSatzDlg> as a template call and not as a comparison.
             t.template antworte<CSatzDlg>([](CSatzDlg& s) { s.command(platform::IDCANCEL); });
             d.OnAendern();
         },
         {"A", "B", "C", "D", "E"},
         1},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // Each case starts from the same five records; otherwise its expected names would depend
        // on the cases before it.
        schreibe("gd_pyknometer.db", fuenf);
        editor(32831, [&](CGeraetedatenDlg& dlg) {
            dlg.ListCtrl()->setSelectedItem(fall.auswahl);
            fall.befehl(*this, dlg);
            EXPECT_EQ(spalte(dlg.ListCtrl(), 0), fall.namen);
            EXPECT_EQ(dlg.ListCtrl()->getSelectedItem(), fall.danach);
            // What acts on a row can be clicked exactly while a row is chosen.
            for (int id : {CGeraetedatenDlg::kDuplizieren, CGeraetedatenDlg::kAendern, CGeraetedatenDlg::kLoeschen})
                EXPECT_EQ(dlg.item(id)->isEnabled(), fall.danach >= 0) << id;
            // New needs no row, since without one it appends, so its button stays usable.
            EXPECT_TRUE(dlg.item(CGeraetedatenDlg::kNeu)->isEnabled());
        });
        // The file always holds what the list shows.
        const std::string datei = lies("gd_pyknometer.db");
        for (const std::string& name : fall.namen)
            EXPECT_NE(datei.find("|" + name + "]"), std::string::npos) << name;
        // The search above is content with one hit per name. The count of brackets also finds a
        // deleted record that stayed in the file, or a copy that was not written: B twice needs
        // six brackets.
        EXPECT_EQ(std::count(datei.begin(), datei.end(), '['), std::ptrdiff_t(fall.namen.size()));
    }
    EXPECT_TRUE(m_script.allAnswered());
}

// A list that cannot be opened ends the editor at once with IDCANCEL after one message. The file
// must not be created, or the next start would show an empty list without a word.
TEST_F(GeraetedatenTest, AMissingListIsReportedAndNotCreated)
{
    // The path as the file system names it (a program folder with umlauts is UTF-8 there) and as
    // the message shows it.
    const struct {
        // The folder is given in UTF-8 and the shown text in CP1252, so the two members differ for
        // the umlauts. The literal below is broken after its hex escapes because a following "f"
        // or "d" would be read as a further hex digit.
        std::string ordner;
        std::string gezeigt;
    } faelle[] = {
        {"", ""},
        {"Pr\xc3\xbc"
         "fstelle S\xc3\xbc"
         "d",
         cp1252<"Prüfstelle Süd/">},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.gezeigt);
        // A script for each case, so that the first record is the message of this case and a count
        // of one is exact.
        platform::ModalScript script;
        script.answerMessageBox(platform::IDOK);
        CGeraetedatenDlg dlg;
        dlg.m_nArt = kArtTroxler;
        const std::filesystem::path ordner = fall.ordner.empty() ? m_db : m_db / fall.ordner;
        dlg.m_strDatei = (ordner / "gd_troxler.db").string();
        // DoModal is called directly: the dialog closes by itself, so there is no moment at which
        // an action could run in it.
        EXPECT_EQ(dlg.DoModal(), platform::IDCANCEL);
        ASSERT_EQ(script.records().size(), 1u);
        // Text and caption both show the whole path, with the folder in the character set of the
        // screen.
        const std::string gezeigt = m_db.string() + "/" + fall.gezeigt + "gd_troxler.db";
        EXPECT_EQ(script.records()[0].text, common::DateiNichtGeoeffnet(gezeigt) + "!");
        EXPECT_EQ(script.records()[0].caption, gezeigt);
        EXPECT_EQ(script.records()[0].type, platform::MB_OK | platform::MB_ICONERROR);
        EXPECT_FALSE(std::filesystem::exists(ordner / "gd_troxler.db"));
    }
}

// A record that cannot be written is reported with the reason and comes back in its dialog as
// typed: saved once the user tries again, or dropped when he cancels. The rows show the file.
TEST_F(GeraetedatenTest, ARecordThatCannotBeSavedComesBackAsTyped)
{
    schreibe("gd_stechzylinder.db", "\r\n[1|S1|10|12|800]\r\n\r\n");
    const auto versperrt = [this] {
        // The working file cannot be written: a folder stands in its place.
        std::filesystem::remove(m_db / "gd_stechzylinder.db~");
        std::filesystem::create_directory(m_db / "gd_stechzylinder.db~");
    };
    // Answers the record dialog that comes back after a failed save. With frei the folder is
    // removed before OK, so the second try succeeds; without it the blockade stays.
    const auto wieder = [this](const std::string& name, int antwort, bool frei) {
        antworte<CSatzDlg>([=, this](CSatzDlg& d) {
            EXPECT_EQ(d.itemText(CSatzDlg::EditId(1)), name);
            if (frei)
                std::filesystem::remove(m_db / "gd_stechzylinder.db~");
            d.command(antwort);
        });
    };
    editor(32817, [&](CGeraetedatenDlg& dlg) {
        // The answers are queued in the order in which OnNeu opens its dialogs: the record, the
        // message about the failed save, the record again.
        versperrt();
        neuerName("S2");
        m_script.answerMessageBox(platform::IDOK);
        wieder("S2", platform::IDOK, true);
        dlg.OnNeu();
        EXPECT_EQ(spalte(dlg.ListCtrl(), 0), (std::vector<std::string>{"S1", "S2"}));

        // The successful save of S2 has left a working file, so the way has to be blocked again
        // for the second part.
        versperrt();
        dlg.ListCtrl()->setSelectedItem(0);
        neuerName("S1 neu");
        m_script.answerMessageBox(platform::IDOK);
        wieder("S1 neu", platform::IDCANCEL, false);
        dlg.OnAendern();
        // The row was not changed to "S1 neu": after a failed save that is then given up, the list
        // shows what the file holds.
        EXPECT_EQ(spalte(dlg.ListCtrl(), 0), (std::vector<std::string>{"S1", "S2"}));
    });
    EXPECT_TRUE(m_script.allAnswered());
    // One message per failed write. Neither the successful retry nor the cancelling adds one.
    ASSERT_EQ(meldungen().size(), 2u);
    for (const auto& meldung : meldungen()) {
        // With the reason, which tells the user what to do about it (a full disk, missing rights).
        EXPECT_EQ(meldung.text,
                  ListeNichtGespeichert("gd_stechzylinder.db", common::kGrundOrdner, NichtGespeichert::BleibtOffen));
        EXPECT_EQ(meldung.type, platform::MB_OK | platform::MB_ICONERROR);
    }
    // S1 keeps its number and its further fields, because its change was dropped; S2 was written
    // by the retry.
    EXPECT_EQ(lies("gd_stechzylinder.db"), "\r\n[1|S1|10|12|800]\r\n[999|S2]\r\n\r\n");
}

// A copy opens no record dialog, so there is nothing typed to bring back: after the refusal the
// copy is dropped and the list is shown as the other program saved it.
TEST_F(GeraetedatenTest, AListChangedByAnotherProgramIsNotOverwritten)
{
    schreibe("vorschriftenbezeichnungen_1001.db", "\r\n[999|DIN 18127|Standard|1]\r\n");
    // The fields are filled by hand, as editor() fills them from the command table, because this
    // list is given by its file name.
    CGeraetedatenDlg dlg;
    dlg.m_nArt = kArtVorschriften;
    dlg.m_strSpalten = kVorschriftenSpalten;
    dlg.m_strBreiten = kVorschriftenBreiten;
    dlg.m_strDatei = (m_db / "vorschriftenbezeichnungen_1001.db").string();
    zeige<CGeraetedatenDlg>(dlg, [&](CGeraetedatenDlg& d) {
        // The test editor marks another name as the default meanwhile.
        schreibe("vorschriftenbezeichnungen_1001.db",
                 "\r\n[999|DIN 18127|Standard|0]\r\n[999|TP BF-StB|neu|1]\r\n\r\n");
        // The selection and the copy refer to the list read at the start. The save that follows
        // the copy finds the file changed and is refused.
        d.ListCtrl()->setSelectedItem(0);
        m_script.answerMessageBox(platform::IDOK);
        d.OnDuplizieren();
        EXPECT_EQ(spalte(d.ListCtrl(), 0), (std::vector<std::string>{"DIN 18127", "TP BF-StB"}));
        // A flag of 1 is shown as "Vorgabe" and a 0 as an empty cell. The default has moved to the
        // second name, which proves that the rows were read again.
        EXPECT_EQ(spalte(d.ListCtrl(), 2), (std::vector<std::string>{"", "Vorgabe"}));
    });
    ASSERT_EQ(meldungen().size(), 1u);
    EXPECT_NE(meldungen()[0].text.find(cp1252<"von einem anderen Programm geändert">), std::string::npos);
    EXPECT_EQ(lies("vorschriftenbezeichnungen_1001.db"),
              "\r\n[999|DIN 18127|Standard|0]\r\n[999|TP BF-StB|neu|1]\r\n\r\n");
}

// A record typed while another program saved the list is not lost with the refused save: its
// dialog comes back on the list as saved meanwhile. A change comes back only while its row still
// holds the record it was typed over; the other program's change of that record stands.
TEST_F(GeraetedatenTest, ARecordRefusedForAListSavedMeanwhileComesBackOnTheNewList)
{
    schreibe("gd_pyknometer.db", "\r\n[1|P1]\r\n[2|P2]\r\n\r\n");
    // The record dialog: typed into, while the list is saved elsewhere, or come back as typed.
    const auto getippt = [this](const std::string& name, const std::string& fremd) {
        // The other program's save is placed between the reading of the list and the OK of the
        // record dialog, so the editor's own save is bound to find a changed file.
        antworte<CSatzDlg>([=, this](CSatzDlg& d) {
            d.setItemText(CSatzDlg::EditId(1), name);
            schreibe("gd_pyknometer.db", fremd);
            d.command(platform::IDOK);
        });
        m_script.answerMessageBox(platform::IDOK);
    };
    const auto wieder = [this](const std::string& name) {
        antworte<CSatzDlg>([=](CSatzDlg& d) {
            EXPECT_EQ(d.itemText(CSatzDlg::EditId(1)), name);
            d.command(platform::IDOK);
        });
    };
    editor(32831, [&](CGeraetedatenDlg& dlg) {
        // A new record.
        dlg.ListCtrl()->setSelectedItem(-1);
        // P4 arrived meanwhile. P3 comes back in its dialog and is then appended behind P4, not
        // behind P2.
        getippt("P3", "\r\n[1|P1]\r\n[2|P2]\r\n[4|P4]\r\n\r\n");
        wieder("P3");
        dlg.OnNeu();
        EXPECT_EQ(spalte(dlg.ListCtrl(), 0), (std::vector<std::string>{"P1", "P2", "P4", "P3"}));

        // A change of a row that the other save left as it was.
        dlg.ListCtrl()->setSelectedItem(0);
        // The other save changes P2 and leaves "[1|P1]" as it was, so the record typed over is
        // still there and the change is offered again.
        getippt("P1 neu", "\r\n[1|P1]\r\n[2|P2 fremd]\r\n[4|P4]\r\n[999|P3]\r\n\r\n");
        wieder("P1 neu");
        dlg.OnAendern();
        EXPECT_EQ(spalte(dlg.ListCtrl(), 0), (std::vector<std::string>{"P1 neu", "P2 fremd", "P4", "P3"}));

        // A change of a row that the other save changed too: that change stands.
        dlg.ListCtrl()->setSelectedItem(1);
        // Here the row typed over held "[2|P2 fremd]" and now holds "[2|P2 dort]". The typed text
        // has lost its ground, so no second dialog is queued and the row keeps "P2 dort".
        getippt("P2 hier", "\r\n[999|P1 neu]\r\n[2|P2 dort]\r\n[4|P4]\r\n[999|P3]\r\n\r\n");
        dlg.OnAendern();
        EXPECT_EQ(spalte(dlg.ListCtrl(), 0), (std::vector<std::string>{"P1 neu", "P2 dort", "P4", "P3"}));
    });
    EXPECT_TRUE(m_script.allAnswered());
    // Three refused saves give three messages; the two retries go through without one.
    ASSERT_EQ(meldungen().size(), 3u);
    for (const auto& meldung : meldungen())
        EXPECT_NE(meldung.text.find(cp1252<"von einem anderen Programm geändert">), std::string::npos);
    // The last save was the other program's, and the dropped change left it untouched byte for
    // byte.
    EXPECT_EQ(lies("gd_pyknometer.db"), "\r\n[999|P1 neu]\r\n[2|P2 dort]\r\n[4|P4]\r\n[999|P3]\r\n\r\n");
}

TEST_F(GeraetedatenTest, OnlyOneRegulationNameIsTheDefaultAfterAnEdit)
{
    // The file starts with two defaults. Reading does not correct this: both are shown until an
    // edit settles which one holds.
    schreibe("vorschriftenbezeichnungen_1005.db", "\r\n[4|A|a|1]\r\n[5|B|b|1]\r\n[6|C|c|0]\r\n\r\n");
    CGeraetedatenDlg dlg;
    dlg.m_nArt = kArtVorschriften;
    dlg.m_strSpalten = kVorschriftenSpalten;
    dlg.m_strBreiten = kVorschriftenBreiten;
    dlg.m_strDatei = (m_db / "vorschriftenbezeichnungen_1005.db").string();
    zeige<CGeraetedatenDlg>(dlg, [&](CGeraetedatenDlg& d) {
        EXPECT_EQ(platform::fromQt(d.windowTitle()), "Vorschriftenbezeichnungen");
        EXPECT_EQ(spalte(d.ListCtrl(), 2), (std::vector<std::string>{"Vorgabe", "Vorgabe", ""}));
        d.ListCtrl()->setSelectedItem(1);
        d.OnDuplizieren(); // the copy never carries the flag
        // The copy of B stands above it without the flag and moves the original from row 1 to row
        // 2. A and B both still carry theirs.
        EXPECT_EQ(spalte(d.ListCtrl(), 2), (std::vector<std::string>{"Vorgabe", "", "Vorgabe", ""}));
        d.ListCtrl()->setSelectedItem(2);
        antworte<CVorschriftenbezeichnungDlg>([](CVorschriftenbezeichnungDlg& v) {
            EXPECT_EQ(v.isButtonChecked(CVorschriftenbezeichnungDlg::kVorgabe), 1);
            // A bar would start a new field in the file, so it is stored as a semicolon.
            v.setItemText(CVorschriftenbezeichnungDlg::kName, "B | neu");
            v.command(platform::IDOK);
        });
        d.OnAendern();
        // Confirming B as the default takes the flag from A, so one default is left.
        EXPECT_EQ(spalte(d.ListCtrl(), 2), (std::vector<std::string>{"", "", "Vorgabe", ""}));
    });
    // In this list the untouched records are numbered 999 as well, as A and C show.
    EXPECT_EQ(lies("vorschriftenbezeichnungen_1005.db"),
              "\r\n[999|A|a|0]\r\n[999|B|b|0]\r\n[999|B ; neu|b|1]\r\n[999|C|c|0]\r\n\r\n");
}

TEST_F(GeraetedatenTest, AddressListsHaveNoCopyAndTheirOwnCaptions)
{
    schreibe("ag.db", "\r\n[3|Stadt Neustadt|Markt 1|12345|Neustadt]\r\n\r\n");
    schreibe("an.db", "");
    editor(32814, [&](CGeraetedatenDlg& dlg) {
        // The address editor uses a dialog template of its own, which is why editor() has to
        // choose the class before opening it.
        EXPECT_EQ(dlg.templateId(), CAdressenDlg::IDD);
        EXPECT_EQ(platform::fromQt(dlg.windowTitle()), "Auftraggeber-Adressen");
        EXPECT_TRUE(dlg.item(CGeraetedatenDlg::kDuplizieren)->isHidden());
        EXPECT_EQ(titel(dlg.ListCtrl()), (std::vector<std::string>{"Name", cp1252<"Straße">, "PLZ", "Ort"}));
        EXPECT_EQ(spalte(dlg.ListCtrl(), 2), std::vector<std::string>{"12345"});
        EXPECT_EQ(spalte(dlg.ListCtrl(), 3), std::vector<std::string>{"Neustadt"});
        dlg.ListCtrl()->setSelectedItem(0);
        // The button is hidden, but the command can still be called; for an address list it must
        // add nothing.
        dlg.OnDuplizieren();
        EXPECT_EQ(dlg.ListCtrl()->getItemCount(), 1);
    });
    editor(32815, [&](CGeraetedatenDlg& dlg) {
        EXPECT_EQ(platform::fromQt(dlg.windowTitle()), "Baufirma-Adressen");
        // Field 4, the town, is left empty. Empty fields at the end are not written, so the record
        // closes after the postcode without a trailing bar.
        antworte<CAdresseDlg>([](CAdresseDlg& a) {
            a.setItemText(CSatzDlg::EditId(1), "Bau GmbH");
            a.setItemText(CSatzDlg::EditId(2), "Ring 2");
            a.setItemText(CSatzDlg::EditId(3), "54321");
            a.command(platform::IDOK);
        });
        dlg.OnNeu();
    });
    // Without a town the record ends after the postcode.
    EXPECT_EQ(lies("an.db"), "\r\n[999|Bau GmbH|Ring 2|54321]\r\n\r\n");
    // Work in one address list leaves the file of the other as it was.
    EXPECT_EQ(lies("ag.db"), "\r\n[3|Stadt Neustadt|Markt 1|12345|Neustadt]\r\n\r\n");
}

} // namespace
} // namespace masterdata::ui
