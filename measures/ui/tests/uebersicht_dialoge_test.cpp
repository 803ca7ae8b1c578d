/*
 * Exercises the overview's dialogs: hiding measures, a measure's default texts, the general
 * settings and the saved list columns. A test writes its files below root(), opens a real dialog
 * with zeige and lets a lambda act as the user before it compares the files or the settings store.
 * Answers to message boxes have to be queued before the command that raises them, and meldungen()
 * then holds what was shown. UebersichtDialogeTest goes one level up and reaches the same dialogs
 * through the menu of a whole CMassnahmenApp. The last test also starts the protocol editor as a
 * process of its own and reads its printed PDFs.
 */
#include "common/registry_values.h"
#include "common/system_helpers.h"
#include "common/testsupport/programm_umgebung.h"
#include "common/testsupport/uebergaben.h"
#include "measures/beispieldaten.h"
#include "measures/lock.h"
#include "measures/ui/allgemeine_einstellungen_dlg.h"
#include "measures/ui/ein_ausblenden_dlg.h"
#include "measures/ui/main_frame.h"
#include "measures/ui/massnahme_metadaten_dlg.h"
#include "measures/ui/massnahmen_app.h"
#include "measures/ui/massnahmen_view.h"
#include "measures/ui/pers_list_ctrl_m.h"
#include "measures/ui/tests/dialog_fixture.h"
#include "platform/core/cp1252_literal.h"
#include "platform/ipc/message_sender.h"
#include "platform/ipc/window_directory.h"

#include <QMenuBar>
#include <QProcess>

#include <chrono>
#include <thread>

namespace measures::ui {
namespace {

using testing::DialogTest;

// One record of a measure file: length, type, deleted flag, text.
std::string satz(int typ, const std::string& text)
{
    // The length goes low byte first and counts the text alone, without the type and flag bytes. A
    // text of 300 bytes starts with 0x2C 0x01 0x00 0x00.
    std::string s;
    for (int i = 0; i < 4; ++i)
        s += char((text.size() >> (8 * i)) & 0xFF);
    return s + char(typ) + char(0) + text;
}

// Builds a whole measure file from three records. ag goes in as it is, with its parts separated by
// bars, so a client without details is still given as "Land|||". The executing firm is fixed and
// therefore reads the same in each row of the list.
std::string massnahme(const std::string& name, const std::string& ag, const std::string& praefix)
{
    return satz(0, "[1]") +
           satz(2, "<metadaten><ID>1</ID><bezeichnung>" + name + "</bezeichnung><protNrPraefix>" + praefix +
                       "</protNrPraefix><auftraggeber>" + ag +
                       "</auftraggeber><ausfueFirma>Bau AG|x|Altdorf|1</ausfueFirma></metadaten>\r\n") +
           satz(3, "<titel_liste />\r\n");
}

// Reads one column from top to bottom in the present row order, so a comparison with it checks the
// sorting as well as the texts.
std::vector<std::string> spalte(platform::ReportListControl* liste, int c)
{
    std::vector<std::string> texte;
    for (int r = 0; r < liste->getItemCount(); ++r)
        texte.push_back(liste->getItemText(r, c));
    return texte;
}

// Provides five measure files of which two can be listed: a.lor and b.lor. The other three are
// there to be passed over, each for a different reason.
class EinAusblendenTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        fs::create_directories(massnahmen());
        fs::create_directories(lock());
        // The order by name and the order by file name agree for the two listed files: "Brücke" is
        // in a.lor and "Damm" in b.lor.
        schreibe(massnahmen() / "b.lor", massnahme("Damm", "Stadt|Markt 1|Neustadt|12345", "4711"));
        schreibe(massnahmen() / "a.lor", massnahme(cp1252<"Brücke">, "Land|||", "0815"));
        schreibe(massnahmen() / "C.LOR", massnahme(cp1252<"Groß">, "|||", "1"));
        schreibe(massnahmen() / "b.lor{PC_meier}", massnahme("Kopie", "|||", "1"));
        // Without its last byte the file breaks its own length field: the final record announces
        // 17 bytes of text and 16 follow.
        const std::string kaputt = massnahme("Kaputt", "|||", "1");
        schreibe(massnahmen() / "d.lor", kaputt.substr(0, kaputt.size() - 1));
        // The sort direction is static and outlives the dialog. Without the reset, a click in an
        // earlier test of the same process would turn round the order expected here.
        CEinAusblendenDlg::s_nSortRichtung = 0; // as at the program's start
    }
    fs::path massnahmen() const { return root() / "massnahmen"; }
    fs::path lock() const { return root() / "lock"; }
    // The list of hidden measures, one file name in square brackets per line. A measure named here
    // has a clear box, one that is missing here a ticked box.
    fs::path liste() const { return db() / kAusgeblendeteDatei; }
    // The workstation is the one in the name of the working copy b.lor{PC_meier}, so that copy is
    // this user's own.
    CEinAusblendenDlg::Ordner ordner() const { return {massnahmen(), db(), lock(), {"PC", "meier"}}; }
};

TEST_F(EinAusblendenTest, ListsTheMeasureFilesWithTheirBoxesAndSortsByHeaderClicks)
{
    schreibe(liste(), "[b.lor]\r\n");
    CEinAusblendenDlg dlg(ordner(), {});
    zeige<CEinAusblendenDlg>(dlg, [](CEinAusblendenDlg& d) {
        auto* l = d.Liste();
        ASSERT_EQ(l->columnCount(), 5);
        EXPECT_EQ(l->getColumnCaption(0), cp1252<"Maßnahme">);
        EXPECT_EQ(l->getColumnAlign(0), 2);
        EXPECT_EQ(l->getColumnWidth(0), 200);
        // The last column has no width: it carries the file name with the row, unseen by the user,
        // and the tests identify rows by it.
        EXPECT_EQ(l->getColumnWidth(4), 0);
        // Neither the capital ".LOR", nor the working copy, nor the damaged file.
        EXPECT_EQ(spalte(l, 4), (std::vector<std::string>{"a.lor", "b.lor"}));
        // The first and third part of the client make up the text: "Stadt|Markt 1|Neustadt|12345"
        // becomes "Stadt, Neustadt". Where the third part is empty the comma goes too, as with
        // "Land|||".
        EXPECT_EQ(spalte(l, 1), (std::vector<std::string>{"Land", "Stadt, Neustadt"}));
        EXPECT_EQ(spalte(l, 2), (std::vector<std::string>{"Bau AG, Altdorf", "Bau AG, Altdorf"}));
        EXPECT_EQ(spalte(l, 3), (std::vector<std::string>{"0815", "4711"}));
        EXPECT_TRUE(l->getCheck(0));
        EXPECT_FALSE(l->getCheck(1));
        bild(d, "ein_ausblenden_194");

        struct Klick {
            int spalte;
            std::vector<std::string> namen;
        };
        // One dialog takes all three clicks, so each expected order builds on the one before. The
        // third click sorts descending by number, which puts 4711 (Damm) before 0815 (Brücke).
        const Klick klicks[] = {
            {0, {"Damm", cp1252<"Brücke">}}, // the first click sorts descending
            {0, {cp1252<"Brücke">, "Damm"}},
            {3, {"Damm", cp1252<"Brücke">}}, // each further click on any header reverses
        };
        for (const Klick& k : klicks) {
            // Sends the list's own header notification. The row is -1 because a header belongs to
            // no row, and the last argument is the column clicked.
            d.notifyFrom(
                platform::NotifyInfo(CEinAusblendenDlg::kListe, platform::Notification::ColumnClick, -1, k.spalte));
            EXPECT_EQ(spalte(l, 0), k.namen) << k.spalte;
        }
        EXPECT_EQ(l->getItemText(0, 4), "b.lor");
        EXPECT_FALSE(l->getCheck(0)) << "the box goes with its row";
        d.command(platform::IDCANCEL);
    });
    EXPECT_EQ(lies(liste()), "[b.lor]\r\n") << "cancel leaves the file";
}

// Covers how OK merges the boxes with the list file: a cleared box puts the measure in, a ticked
// one takes it out, and entries without a row are judged by whether their measure file exists.
TEST_F(EinAusblendenTest, OkWritesTheHiddenMeasuresOnTheFileAsItIsNow)
{
    struct Fall {
        const char* name;
        std::string vorher;
        std::function<void(platform::ReportListControl*)> tun;
        std::string nachher;
    };
    // In the last case no box is touched. d.lor has no row because it is damaged, but its file
    // exists and the entry stays; umbenannt.lor has no file and goes; b.lor keeps its clear box.
    // The order of the remaining lines is kept.
    const Fall faelle[] = {
        {"every box ticked gives an empty file", "[b.lor]\r\n",
         [](platform::ReportListControl* l) {
             for (int r = 0; r < l->getItemCount(); ++r)
                 l->setCheck(r, true);
         },
         ""},
        {"every box cleared lists every measure", "",
         [](platform::ReportListControl* l) {
             for (int r = 0; r < l->getItemCount(); ++r)
                 l->setCheck(r, false);
         },
         "[a.lor]\r\n[b.lor]\r\n"},
        {"a damaged file stays hidden, a file gone is dropped", "[d.lor]\r\n[umbenannt.lor]\r\n[b.lor]\r\n",
         [](platform::ReportListControl*) {}, "[d.lor]\r\n[b.lor]\r\n"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // The file is set before the dialog is made, since the OK of the previous round has left
        // its own result there.
        schreibe(liste(), f.vorher);
        CEinAusblendenDlg dlg(ordner(), {});
        EXPECT_EQ(zeige<CEinAusblendenDlg>(dlg,
                                           [&](CEinAusblendenDlg& d) {
                                               f.tun(d.Liste());
                                               d.command(platform::IDOK);
                                           }),
                  platform::IDOK);
        EXPECT_EQ(lies(liste()), f.nachher);
    }

    // Another workstation hides a measure while the dialog is open: both choices are kept.
    schreibe(liste(), "");
    CEinAusblendenDlg dlg(ordner(), {});
    zeige<CEinAusblendenDlg>(dlg, [&](CEinAusblendenDlg& d) {
        // Written after the boxes were filled, so the box of b.lor is still ticked when OK comes.
        // Its entry survives because the user did not change that box. The user's own choice,
        // a.lor, is added behind it.
        schreibe(liste(), "[b.lor]\r\n");
        d.Liste()->setCheck(0, false);
        d.command(platform::IDOK);
    });
    EXPECT_EQ(lies(liste()), "[b.lor]\r\n[a.lor]\r\n");
}

TEST_F(EinAusblendenTest, AnAtSignInANameOrAddressShiftsNoColumn)
{
    // An e-mail address typed as the client and an "@" in the name: the row shows them whole
    // and the hidden measure keeps its file name in the list.
    schreibe(massnahmen() / "e.lor", massnahme("Halle @ Nord", "info@bau.de||Altdorf|", "2222"));
    schreibe(liste(), "[e.lor]\r\n");
    CEinAusblendenDlg dlg(ordner(), {});
    zeige<CEinAusblendenDlg>(dlg, [&](CEinAusblendenDlg& d) {
        auto* l = d.Liste();
        // The row is found by its number, so the checks do not depend on where the new measure is
        // sorted in.
        int zeile = -1;
        for (int r = 0; r < l->getItemCount(); ++r)
            if (l->getItemText(r, 3) == "2222")
                zeile = r;
        ASSERT_GE(zeile, 0);
        EXPECT_EQ(l->getItemText(zeile, 0), "Halle @ Nord");
        EXPECT_EQ(l->getItemText(zeile, 1), "info@bau.de, Altdorf");
        EXPECT_EQ(l->getItemText(zeile, 2), "Bau AG, Altdorf");
        EXPECT_EQ(l->getItemText(zeile, 4), "e.lor");
        EXPECT_FALSE(l->getCheck(zeile));
        // Sorting by the client column compares the whole client.
        d.notifyFrom(platform::NotifyInfo(CEinAusblendenDlg::kListe, platform::Notification::ColumnClick, -1, 1));
        EXPECT_EQ(spalte(l, 1), (std::vector<std::string>{"Stadt, Neustadt", "Land", "info@bau.de, Altdorf"}));
        d.command(platform::IDOK);
    });
    EXPECT_EQ(lies(liste()), "[e.lor]\r\n");
}

// Lets saving fail twice in the same open dialog, first at the lock and then at the file itself,
// and expects a message of its own for each.
TEST_F(EinAusblendenTest, AListThatCannotBeWrittenIsReportedAndTheDialogStaysOpen)
{
    schreibe(liste(), "[b.lor]\r\n");
    // Stands for a second workstation that holds the lock of the list while this dialog tries to
    // save.
    CLock andere(lock(), {"PC2", "schulz"});
    std::string info;
    ASSERT_TRUE(andere.Lock(kAusgeblendeteSperre, info, "2024-02-01 08:00"));
    // The list file unreadable now: the boxes show the start's list.
    fs::remove(liste());
    // A directory in the file's place can be neither read nor written as a file. The file had to
    // be removed first, because a directory cannot be created over it.
    fs::create_directories(liste());
    // The second argument is the list known from the program's start. It names a.lor while the
    // file named b.lor, so a clear first box and a ticked second one prove which of the two was
    // used.
    CEinAusblendenDlg dlg(ordner(), {"a.lor"});
    zeige<CEinAusblendenDlg>(dlg, [&](CEinAusblendenDlg& d) {
        EXPECT_FALSE(d.Liste()->getCheck(0));
        EXPECT_TRUE(d.Liste()->getCheck(1));
        m_script.answerMessageBox(platform::IDOK);
        d.command(platform::IDOK);
        // A result of 0 means that the dialog has not ended; the refused OK must leave it open so
        // that the user can try again.
        EXPECT_EQ(d.result(), 0);
        // With the lock free, the next OK gets as far as the file and fails there.
        andere.Unlock();
        m_script.answerMessageBox(platform::IDOK);
        d.command(platform::IDOK);
        EXPECT_EQ(d.result(), 0);
        d.command(platform::IDCANCEL);
    });
    ASSERT_EQ(meldungen().size(), 2u);
    EXPECT_NE(meldungen()[0].text.find("Rechner:    PC2"), std::string::npos) << meldungen()[0].text;
    EXPECT_EQ(meldungen()[1].caption, "Dateifehler!");
    // rfind with position 0 tests for a beginning: the message has to start with the fixed text,
    // and what follows it is left open.
    EXPECT_EQ(meldungen()[1].text.rfind(kAusgeblendeteNichtGespeichert, 0), 0u);
    // The failed save must not have removed or replaced what stood at the path.
    EXPECT_TRUE(fs::is_directory(liste()));
}

TEST_F(DialogTest, DefaultsKeepEveryTabAndTellAChangeTextByText)
{
    // geaendert is the flag expected after the dialog has closed, and nachher the texts expected
    // after OK.
    struct Fall {
        const char* name;
        std::vector<std::string> werte;
        std::vector<std::pair<int, std::string>> getippt; // tab, text
        int ende;
        int geaendert;
        std::vector<std::string> nachher;
    };
    // White space at the end of a text is dropped at OK, at the start it is kept. A given "Planum
    // \r\n" therefore counts as changed although nobody typed. "Abschnitt1" and "Planum" turned
    // into "Abschnitt" and "1Planum" give the same string when joined, so the texts have to be
    // compared one by one.
    const Fall faelle[] = {
        {"nothing typed",
         {"Abschnitt 1", "Planum", "Huber"},
         {},
         platform::IDOK,
         0,
         {"Abschnitt 1", "Planum", "Huber"}},
        {"only trailing blanks and empty lines",
         {"Abschnitt 1", "Planum", "Huber"},
         {{0, "Abschnitt 1  \r\n\r\n"}, {2, "Huber\t"}},
         platform::IDOK,
         0,
         {"Abschnitt 1", "Planum", "Huber"}},
        {"a given text ending in white space",
         {"Abschnitt 1", "Planum \r\n", ""},
         {},
         platform::IDOK,
         1,
         {"Abschnitt 1", "Planum", ""}},
        {"characters moved to the next text",
         {"Abschnitt1", "Planum", "Huber"},
         {{0, "Abschnitt"}, {1, "1Planum"}},
         platform::IDOK,
         1,
         {"Abschnitt", "1Planum", "Huber"}},
        {"leading blanks stay", {"a", "b", "c"}, {{2, "  c"}}, platform::IDOK, 1, {"a", "b", "  c"}},
        {"cancel after typing", {"a", "b", "c"}, {{1, "neu"}}, platform::IDCANCEL, 0, {"a", "neu", "c"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        CMassnahmeMetadatenDlg dlg;
        dlg.m_strMassnahmeName = "B 27";
        dlg.m_arrTitel = {"Bereich/Bauabschnitt", cp1252<"Schicht/Höhe">, cp1252<"Prüfer">};
        dlg.m_arrWerte = f.werte;
        EXPECT_EQ(zeige<CMassnahmeMetadatenDlg>(
                      dlg,
                      [&](CMassnahmeMetadatenDlg& d) {
                          auto* tabs = d.Tabs();
                          ASSERT_EQ(tabs->getItemCount(), 3);
                          EXPECT_EQ(platform::fromQt(tabs->bar()->tabText(1)), cp1252<" Schicht/Höhe ">);
                          EXPECT_EQ(platform::fromQt(d.windowTitle()), cp1252<"Vorgaben für die Maßnahme \"B 27\"">);
                          EXPECT_EQ(d.itemText(CMassnahmeMetadatenDlg::kWert), f.werte[0]);
                          for (const auto& [tab, text] : f.getippt) {
                              // All tabs share the one edit field kWert, so the tab has to be
                              // selected before the text is set; otherwise the text would go to
                              // the tab shown before.
                              tabs->bar()->setCurrentIndex(tab); // as the user clicks it
                              d.setItemText(CMassnahmeMetadatenDlg::kWert, text);
                          }
                          // Away and back: each tab shows its own text again.
                          for (const auto& [tab, text] : f.getippt) {
                              // The remainder leads from the last tab back to the first: from tab
                              // 2 to (2 + 1) % 3 = 0. The change replaces the field's content, so
                              // the text read afterwards comes from what the dialog kept.
                              tabs->bar()->setCurrentIndex((tab + 1) % 3);
                              tabs->bar()->setCurrentIndex(tab);
                              EXPECT_EQ(d.itemText(CMassnahmeMetadatenDlg::kWert), text);
                          }
                          if (f.werte[0] == "Abschnitt 1")
                              bild(d, "vorgaben_183");
                          d.command(f.ende);
                      }),
                  f.ende);
        EXPECT_EQ(dlg.m_bGeaendert, f.geaendert);
        // For a cancelled dialog the flag alone is compared: it has to be 0 although a text was
        // typed.
        if (f.ende == platform::IDOK) {
            EXPECT_EQ(dlg.m_arrWerte, f.nachher);
        }
    }
}

TEST_F(DialogTest, SettingsShowTheirDefaultsAndWriteBothValuesOrSayWhyNot)
{
    const fs::path datei = root() / "registry";
    const char* key = "Software\\Dalvo Pemrit GmbH\\Lor2011.n";
    // Gives -1 for a value that is not in the store, which tells a value never written from a
    // stored 0.
    auto wert = [&](const char* name) {
        const auto v = platform::RegistryStore(datei).queryValue(key, name);
        return v ? int(common::CRegistryDword(std::string(key) + "\\" + name, 99, true, platform::RegistryStore(datei))
                           .Get())
                 : -1;
    };
    struct Fall {
        const char* name;
        int anteil, nummer; // the boxes as shown
        int neuAnteil, neuNummer;
    };
    // The cases depend on their order, as all use the same store: the first writes 0 and 1, the
    // second finds these and writes 1 and 0, the third finds those.
    const Fall faelle[] = {
        {"no values: first box clear, second set; OK writes both", 0, 1, 0, 1},
        {"changed boxes are written", 0, 1, 1, 0},
        {"OK without a change writes both again", 1, 0, 1, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        CAllgemeineEinstellungenDlg dlg{platform::RegistryStore(datei)};
        EXPECT_EQ(
            zeige<CAllgemeineEinstellungenDlg>(
                dlg,
                [&](CAllgemeineEinstellungenDlg& d) {
                    // Box 1053 belongs to anteilAlsProzent and box 1054 to protokollnrDrucken, as
                    // the checks after the dialog show.
                    EXPECT_EQ(d.isButtonChecked(1053), f.anteil);
                    EXPECT_EQ(d.isButtonChecked(1054), f.nummer);
                    bild(d, "einstellungen_154");
                    d.checkButton(1053, f.neuAnteil);
                    d.checkButton(1054, f.neuNummer);
                    // A value written from outside is written over.
                    ASSERT_TRUE(
                        platform::RegistryStore(datei).setValue(key, "protokollnrDrucken", platform::regDword(7)).ok());
                    d.command(platform::IDOK);
                }),
            platform::IDOK);
        EXPECT_EQ(wert("anteilAlsProzent"), f.neuAnteil);
        EXPECT_EQ(wert("protokollnrDrucken"), f.neuNummer);
    }

    // A store that cannot be written: reported, the dialog stays open, nothing is written.
    schreibe(datei, "kein Einstellungstext\n");
    // The file now holds something that is no settings text. The boxes fall back to their
    // defaults, clear and set, and OK has to refuse instead of replacing the content.
    CAllgemeineEinstellungenDlg dlg{platform::RegistryStore(datei)};
    EXPECT_EQ(zeige<CAllgemeineEinstellungenDlg>(dlg,
                                                 [&](CAllgemeineEinstellungenDlg& d) {
                                                     EXPECT_EQ(d.isButtonChecked(1053), 0);
                                                     EXPECT_EQ(d.isButtonChecked(1054), 1);
                                                     m_script.answerMessageBox(platform::IDOK);
                                                     d.command(platform::IDOK);
                                                     EXPECT_EQ(d.result(), 0);
                                                     d.command(platform::IDCANCEL);
                                                 }),
              platform::IDCANCEL);
    ASSERT_EQ(meldungen().size(), 1u);
    // The message has to begin with the fixed sentence, the reason "damaged" and a line break; the
    // rest of it is not compared.
    EXPECT_EQ(
        meldungen()[0].text.rfind(kEinstellungenNichtGespeichert + std::string(common::kGrundBeschaedigt) + "\n", 0),
        0u)
        << meldungen()[0].text;
    EXPECT_EQ(lies(datei), "kein Einstellungstext\n");
}

TEST_F(DialogTest, ColumnFileGivesAndTakesTheColumnsOfTheLastLoad)
{
    // The dialog is borrowed for its list control, to which CPersListCtrlM is attached; no dialog
    // logic takes part.
    platform::Dialog d(CEinAusblendenDlg::IDD);
    ASSERT_TRUE(d.create());
    CPersListCtrlM liste;
    liste.Attach(d.control<platform::ReportListControl>(CEinAusblendenDlg::kListe));
    EXPECT_FALSE(liste.LadeSpalten("fehlt.txt", root()));

    // Without a COLUMNDATA_START line no column is taken, yet the load succeeds. A true result
    // thus says that the file could be read, not that it gave columns.
    schreibe(root() / "ohne.txt", "Datum;2;80\r\nCOLUMNDATA_STOP\r\n");
    EXPECT_TRUE(liste.LadeSpalten("ohne.txt", root()));
    EXPECT_EQ(liste.GetList()->columnCount(), 0);

    // A column line holds caption, alignment and width. Lines before the start mark and after the
    // stop mark are ignored, and a width that is no number, here "x", counts as 0.
    schreibe(root() / "spalten.txt", "Vorspann\r\nCOLUMNDATA_START\r\nDatum;2;80\r\nWert;1;x\r\nText;0;120\r\n"
                                     "COLUMNDATA_STOP\r\nNachher;0;1\r\n");
    ASSERT_TRUE(liste.LadeSpalten("spalten.txt", root()));
    auto* l = liste.GetList();
    ASSERT_EQ(l->columnCount(), 3);
    EXPECT_EQ(l->getColumnCaption(0), "Datum");
    EXPECT_EQ(l->getColumnAlign(0), 2);
    EXPECT_EQ(l->getColumnWidth(0), 80);
    EXPECT_EQ(l->getColumnAlign(1), 1);
    EXPECT_EQ(l->getColumnWidth(1), 0);
    l->setColumnWidth(2, 140);
    l->insertColumn(3, "Neu", 50);
    // Takes no path: it writes to the file of the last load. The new width 140 is saved, while the
    // column "Neu", inserted after the load, is left out. The file is written afresh, so
    // "Vorspann" and "Nachher" disappear.
    liste.SpeichereSpalten();
    EXPECT_EQ(lies(root() / "spalten.txt"),
              "COLUMNDATA_START\r\nDatum;2;80\r\nWert;1;0\r\nText;0;140\r\nCOLUMNDATA_STOP\r\n");
}

// The overview's menu commands of this step, as the user reaches them.
class UebersichtDialogeTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        m_prog = root() / "prog";
        fs::create_directories(m_prog / "db");
        std::string fehler;
        ASSERT_TRUE(LegeDemoDatenAn(m_prog, fehler)) << fehler;
        m_app = std::make_unique<CMassnahmenApp>(m_prog, platform::RegistryStore(m_prog / "registry"));
        ASSERT_TRUE(m_app->InitInstance());
    }
    void TearDown() override
    {
        // The frame is asked before the app that owns it is destroyed. Both pointers are tested
        // because TearDown also runs when SetUp stopped early.
        if (m_app && m_app->frame())
            m_app->frame()->CheckProgrammeGeschlossen();
        m_app.reset();
    }
    // Finds a menu entry by its command number, depth first through the submenus. An entry that
    // opens a submenu is searched but is never the result itself; an unknown number gives nullptr.
    QAction* aktion(int id) const
    {
        // The search calls itself for submenus and so needs a named type; a lambda held by auto
        // could not refer to itself here.
        std::function<QAction*(const QList<QAction*>&)> suche = [&](const QList<QAction*>& liste) -> QAction* {
            for (QAction* a : liste) {
                if (a->menu()) {
                    if (QAction* b = suche(a->menu()->actions()))
                        return b;
                } else if (a->data().toInt() == id) {
                    return a;
                }
            }
            return nullptr;
        };
        return suche(m_app->frame()->menuBar()->actions());
    }

    fs::path m_prog;
    std::unique_ptr<CMassnahmenApp> m_app;
};

TEST_F(UebersichtDialogeTest, ShowAndHideAndSettingsAreServedFromTheMenu)
{
    QAction* einAus = aktion(32829);
    QAction* einstellungen = aktion(32807);
    ASSERT_NE(einAus, nullptr);
    ASSERT_NE(einstellungen, nullptr);
    EXPECT_TRUE(einAus->isEnabled());
    EXPECT_TRUE(einstellungen->isEnabled());

    // Lives outside the lambda because the file name is needed again after the restart further
    // down.
    std::string erste;
    // The reply is prepared before the menu entry is triggered, since the dialog opens and has to
    // be closed within that trigger.
    antworte<CEinAusblendenDlg>([&](CEinAusblendenDlg& d) {
        ASSERT_GT(d.Liste()->getItemCount(), 0);
        erste = d.Liste()->getItemText(0, 4);
        d.Liste()->setCheck(0, false);
        d.command(platform::IDOK);
    });
    m_script.answerMessageBox(platform::IDOK);
    einAus->trigger();
    ASSERT_FALSE(meldungen().empty());
    EXPECT_EQ(meldungen().back().text, kEinAusblendenNachNeustart);
    EXPECT_EQ(meldungen().back().caption, "Ein-/Ausblenden");
    EXPECT_EQ(lies(m_prog / "db" / kAusgeblendeteDatei), "[" + erste + "]\r\n");

    antworte<CAllgemeineEinstellungenDlg>([](CAllgemeineEinstellungenDlg& d) {
        d.checkButton(1053, 1);
        d.command(platform::IDOK);
    });
    einstellungen->trigger();
    EXPECT_EQ(common::CRegistryDword("Software\\Dalvo Pemrit GmbH\\Lor2011.n\\anteilAlsProzent", 0, true,
                                     platform::RegistryStore(m_prog / "registry"))
                  .Get(),
              1u);
    EXPECT_TRUE(m_script.allAnswered());

    // At the next start the measure is left out.
    m_app->frame()->CheckProgrammeGeschlossen();
    // The old app has to go first. The assignment below alone would build the second app while the
    // first still exists.
    m_app.reset();
    m_app = std::make_unique<CMassnahmenApp>(m_prog, platform::RegistryStore(m_prog / "registry"));
    ASSERT_TRUE(m_app->InitInstance());
    for (const auto& m : m_app->view()->liste().GetMassnahmen()) {
        EXPECT_NE(m->GetDateiname(), erste);
    }
}

// A running protocol editor takes a changed setting at its next printed page.
TEST_F(DialogTest, AChangedSettingReachesARunningEditorAtItsNextPage)
{
    testsupport::ProgrammUmgebung umgebung; // the editor and this test share its settings
    fs::copy_file(LOR2_PROGRAMM, umgebung.programm() / "lor2");
    // The text "0003-PV" in here is what the printed page shows as "P-0003-PV" when protocol
    // numbers are switched on.
    const std::string allgemein = "{00000000|Norm}{Damm|km 1|L1|links|SE|Grube|feucht||0003-PV|20240131|08:15|0930|"
                                  "Meier|Schulz||}{Notiz|Bemerkung}";
    const std::string name =
        umgebung.runtimeDatei("240131093015_1.pue2pp.xml",
                              testsupport::protokollUebergabeDatei(testsupport::protokollUebergabe(
                                  "1001", "AENDERN", testsupport::protokollXml("1001", "240101120000", allgemein))));
    ASSERT_TRUE(common::CRegistryDword("Software\\Dalvo Pemrit GmbH\\Lor2011.n\\protokollnrDrucken", 1, true)
                    .WriteStatus(1)
                    .ok());

    QProcess lor2;
    // A process receives its environment at the start, so the variable has to be in place before
    // start().
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LOR_TEST_DRIVER", "1");
    lor2.setProcessEnvironment(env);
    lor2.start(QString::fromStdString((umgebung.programm() / "lor2").string()), {QString::fromStdString(name)});
    ASSERT_TRUE(lor2.waitForStarted(10000));
    platform::WindowDirectory fenster;
    // Has the running editor print to a file and returns the text of the PDF. A failure comes back
    // as a short text in angle brackets, which contains none of the strings searched for below.
    auto drucke = [&](const fs::path& pdf) -> std::string {
        std::optional<platform::WindowEntry> treiber;
        const auto ende = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!treiber && std::chrono::steady_clock::now() < ende) {
            // Class and title alone would also fit another running lor2; the process number ties
            // the window to the one started here.
            for (const platform::WindowEntry& w : fenster.windows())
                if (w.record.className == "lor_test_driver" && w.record.title == "lor2" &&
                    w.record.processId == lor2.processId())
                    treiber = w;
            // Lets this process handle its own events during the wait of up to 20 seconds.
            QApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (!treiber)
            return "<kein lor2>";
        const auto seiten = platform::sendText(*treiber, "drucken " + pdf.string(), fenster);
        // The answer to "drucken" is taken as a number of pages, so less than one page counts as
        // not printed.
        if (!seiten || seiten.value() < 1)
            return "<nicht gedruckt>";
        QProcess text;
        // The "-" makes pdftotext write to its standard output, where the text is read from.
        text.start("pdftotext", {QString::fromStdString(pdf.string()), "-"});
        text.waitForFinished(20000);
        return text.readAllStandardOutput().toStdString();
    };

    const std::string mit = drucke(root() / "mit.pdf");
    EXPECT_NE(mit.find("P-0003-PV"), std::string::npos) << mit;

    // The setting is changed through the dialog while the editor keeps running; the second print
    // goes to the same process without a restart.
    CAllgemeineEinstellungenDlg dlg;
    zeige<CAllgemeineEinstellungenDlg>(dlg, [](CAllgemeineEinstellungenDlg& d) {
        EXPECT_EQ(d.isButtonChecked(1054), 1);
        d.checkButton(1054, 0);
        d.command(platform::IDOK);
    });
    const std::string ohne = drucke(root() / "ohne.pdf");
    EXPECT_EQ(ohne.find("P-0003-PV"), std::string::npos) << ohne;
    // Guards the check before it: a failed print has no protocol number either, but it would also
    // lack "Damm".
    EXPECT_NE(ohne.find("Damm"), std::string::npos) << ohne;

    lor2.kill();
    // Waits for the end of the process, so that it is gone before umgebung is cleared up at the
    // end of the test.
    lor2.waitForFinished(10000);
}

} // namespace
} // namespace measures::ui
