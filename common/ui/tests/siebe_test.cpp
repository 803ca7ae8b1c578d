/*
 * Tests the handling of sieve sizes at three levels: the functions that normalise and merge sizes,
 * the editor of the size catalogue, and the dialog that chooses the sizes of a tower. The fixture
 * gives each test a temporary folder for the catalogue with a lock folder inside it. Dialogs and
 * message boxes are answered by a script, so an answer must be queued before the command that
 * opens its dialog; for a nested dialog this happens inside the outer one's action. Afterwards the
 * tests compare the lists, the bytes in the catalogue file and the script's records of what was
 * shown.
 */
#include "common/list_lock.h"
#include "common/siebweiten_katalog.h"
#include "common/system_helpers.h"
#include "common/ui/siebturm_dlg.h"
#include "common/ui/siebweiten_dlg.h"
#include "platform/core/cp1252_literal.h"
#include "platform/resources/win_constants.h"
#include "platform/ui/modal_script.h"

#include <QTemporaryDir>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/stat.h>

namespace common::ui {
namespace {

namespace fs = std::filesystem;

// The twenty default sizes, ascending. Tests below address them by position: row 1 is 0.063, row 7
// is 1, row 8 is 2 and row 17 is 56.
const std::vector<std::string> kVorgabe = {"0.02", "0.063", "0.09", "0.125", "0.25", "0.5",  "0.71", "1",  "2",  "4",
                                           "5",    "8",     "11.2", "16",    "22.4", "31.5", "45",   "56", "63", "90"};

// Copies the rows as they stand, empty ones included. In the list of chosen sizes an unchosen size
// is an empty row, so it can be compared with the list of sizes position by position.
std::vector<std::string> zeilen(const platform::ListBoxControl* liste)
{
    std::vector<std::string> result;
    for (int i = 0; i < liste->getCount(); ++i)
        result.push_back(liste->getText(i));
    return result;
}

class SiebeTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_temp.isValid());
        fs::create_directories(m_lock);
        m_script.setFailureHandler([](const std::string& message) { ADD_FAILURE() << message; });
    }

    void schreibe(const std::string& name, const std::string& bytes) const
    {
        // The temporary stream is closed at the end of the statement, so a dialog that reads the
        // file next finds all of it. Binary mode keeps the CR LF endings that the tests compare.
        std::ofstream(m_db / name, std::ios::binary) << bytes;
    }
    std::string lies(const std::string& name) const
    {
        // A file that cannot be opened reads as an empty string, so a missing catalogue fails the
        // comparison in the test and needs no check here.
        std::ifstream in(m_db / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // Answers the size input with the typed text.
    void tippeSiebweite(const std::string& text)
    {
        // The text is captured by value because the answer runs later, when a command opens the
        // input, and by then this function has returned.
        m_script.answerDialog([text](platform::Dialog& d) {
            EXPECT_EQ(d.templateId(), CNeuesSiebDlg::IDD);
            d.setItemText(CNeuesSiebDlg::kEditSiebweite, text);
            d.command(platform::IDOK);
            return platform::IDCANCEL; // still open: the input was refused
        });
    }

    // Runs the catalogue editor; the action drives it.
    int katalog(const std::function<void(CSiebweitenVerwaltungDlg&)>& action)
    {
        CSiebweitenVerwaltungDlg dlg(nullptr, m_db);
        // References are enough here: the answer runs inside the DoModal below, while dlg and
        // action still exist. The returned IDCANCEL counts only if the action has not closed the
        // dialog itself.
        m_script.answerDialog([&](platform::Dialog&) {
            action(dlg);
            return platform::IDCANCEL;
        });
        return dlg.DoModal();
    }

    // Runs the tower choice with the given sizes in use.
    int turm(const std::string& siebe, const std::function<void(CSiebturmDlg&)>& action,
             std::string* ergebnis = nullptr)
    {
        CSiebturmDlg dlg(nullptr, m_db, m_lock);
        // The sizes go in as a '|' list in any order. They come back changed only if the choice is
        // entered: "4|0.063" returns ascending with the added size after kEintragen, but exactly
        // as given after kAbbrechen.
        dlg.m_strSiebe = siebe;
        dlg.m_strText = "Siebanalyse";
        m_script.answerDialog([&](platform::Dialog&) {
            action(dlg);
            return platform::IDCANCEL;
        });
        const int result = dlg.DoModal();
        if (ergebnis)
            *ergebnis = dlg.m_strSiebe;
        return result;
    }

    // Initialised in this order, since each path is built from the member before it. The lock
    // folder lies inside the catalogue's folder and is removed with it.
    QTemporaryDir m_temp;
    fs::path m_db{m_temp.path().toStdString()};
    fs::path m_lock{m_db / "lock"};
    platform::ModalScript m_script;
};

TEST(SiebweiteTest, NormalisesTypedSizes)
{
    // A null second value means that the input is refused. One comma or point is accepted as
    // decimal sign, and zeros go only where they carry no value: "010" becomes "10" and "1,50"
    // becomes "1.5", but "100" stays. Zero itself, a sign, letters and a second separator are
    // refused.
    const std::pair<const char*, const char*> cases[] = {
        {"1,50", "1.5"},    {"010", "10"},    {"2.0", "2"},    {".5", "0.5"},
        {"0.063", "0.063"}, {" 4 ", "4"},     {"100", "100"},  {"0,125", "0.125"},
        {"1.2.3", nullptr}, {"12a", nullptr}, {"0", nullptr},  {"0.0", nullptr},
        {".", nullptr},     {"", nullptr},    {"-1", nullptr}, {"1,2.3", nullptr},
    };
    for (const auto& [eingabe, erwartet] : cases) {
        SCOPED_TRACE(eingabe);
        const auto result = NormalisiereSiebweite(eingabe);
        if (erwartet)
            EXPECT_EQ(result, std::optional<std::string>(erwartet));
        else
            EXPECT_FALSE(result.has_value()) << *result;
    }
}

TEST(SiebweiteTest, MergeKeepsEqualValuesInMergeOrder)
{
    // The target need not be sorted beforehand; the result is ascending. Duplicates are judged by
    // their text: the second "1" is dropped, while "1.0" stays and follows the "1" of equal value
    // that was there before it.
    std::vector<std::string> ziel = {"2", "1", "0.5"};
    MergeSiebweiten(ziel, {"1.0", "1", "0.25"}, 0);
    EXPECT_EQ(ziel, (std::vector<std::string>{"0.25", "0.5", "1", "1.0", "2"}));
    // With 1 as the last argument the new size 7 does not lengthen the list, which keeps its five
    // entries.
    MergeSiebweiten(ziel, {"7"}, 1);
    EXPECT_EQ(ziel.size(), 5u);
}

TEST_F(SiebeTest, EditorOffersDefaultsWithoutCatalogueAndForEmptyBrackets)
{
    katalog([](CSiebweitenVerwaltungDlg& dlg) { EXPECT_EQ(dlg.Siebweiten(), kVorgabe); });

    // Empty brackets count as no list at all, so the defaults appear again, and OK then writes
    // them into the file.
    schreibe("siebweiten.db", "[]\r\n");
    EXPECT_EQ(katalog([](CSiebweitenVerwaltungDlg& dlg) {
                  EXPECT_EQ(dlg.Siebweiten(), kVorgabe);
                  dlg.command(platform::IDOK);
              }),
              platform::IDOK);
    EXPECT_EQ(lies("siebweiten.db"),
              "[0.02|0.063|0.09|0.125|0.25|0.5|0.71|1|2|4|5|8|11.2|16|22.4|31.5|45|56|63|90]\r\n");
}

TEST_F(SiebeTest, NewSizesGoInAscendingOrderOnce)
{
    // The unusual case of the name is deliberate input: the catalogue is found under it, and the
    // result is read back from the same name.
    schreibe("Siebweiten.DB", "[1|2|4]\r\n");
    katalog([this](CSiebweitenVerwaltungDlg& dlg) {
        // Six inputs are queued for the six commands in the loop. The 4 is already in the list,
        // "3,150" is stored as 3.15, and the last two are refused, so three sizes grow to six. 100
        // goes to the end because the order is by value; by text it would follow 1.
        tippeSiebweite("4");
        tippeSiebweite("3,150");
        tippeSiebweite("100");
        tippeSiebweite("0.5");
        tippeSiebweite("12a"); // refused: the input dialog stays open and is cancelled
        tippeSiebweite("1.2.3");
        for (int i = 0; i < 6; ++i)
            dlg.command(CSiebweitenVerwaltungDlg::kNeuesSieb);
        EXPECT_EQ(dlg.Siebweiten(), (std::vector<std::string>{"0.5", "1", "2", "3.15", "4", "100"}));
        dlg.command(platform::IDOK);
    });
    // No queued input is left over, which proves that the refused and the duplicate sizes had
    // their input dialog too.
    EXPECT_TRUE(m_script.allAnswered());
    EXPECT_EQ(lies("Siebweiten.DB"), "[0.5|1|2|3.15|4|100]\r\n");
}

TEST_F(SiebeTest, DeletingEverySizeWritesEmptyBrackets)
{
    schreibe("siebweiten.db", "[1|2|4]\r\n");
    katalog([](CSiebweitenVerwaltungDlg& dlg) {
        auto* liste = dlg.control<platform::ListBoxControl>(CSiebweitenVerwaltungDlg::kListe);
        QWidget* loeschen = dlg.item(CSiebweitenVerwaltungDlg::kSiebLoeschen);
        EXPECT_FALSE(loeschen->isEnabled()); // nothing selected: nothing to delete
        dlg.command(CSiebweitenVerwaltungDlg::kSiebLoeschen);
        EXPECT_EQ(liste->getCount(), 3);
        liste->setCurrentRow(1); // the user picks a size
        EXPECT_TRUE(loeschen->isEnabled());
        liste->setCurSel(2);
        // After a deletion the selection moves to a remaining row, so that the next size can be
        // deleted straight away. From 1, 2, 4 the last row goes and row 1 becomes the selected
        // end; then 1 goes from row 0, and the 2 that moves up is selected.
        dlg.command(CSiebweitenVerwaltungDlg::kSiebLoeschen);
        EXPECT_EQ(liste->getCurSel(), 1); // the new last one
        liste->setCurSel(0);
        dlg.command(CSiebweitenVerwaltungDlg::kSiebLoeschen);
        EXPECT_EQ(liste->getText(liste->getCurSel()), "2");
        dlg.command(CSiebweitenVerwaltungDlg::kSiebLoeschen);
        EXPECT_EQ(liste->getCount(), 0);
        EXPECT_FALSE(loeschen->isEnabled());
        dlg.command(platform::IDOK);
    });
    // An emptied list is written as it is. Since empty brackets stand for the defaults, the next
    // opening of the editor would offer the twenty sizes again.
    EXPECT_EQ(lies("siebweiten.db"), "[]\r\n");
}

TEST_F(SiebeTest, CancelLeavesTheCatalogueAlone)
{
    schreibe("siebweiten.db", "[1|2|4]\r\n");
    EXPECT_EQ(katalog([this](CSiebweitenVerwaltungDlg& dlg) {
                  tippeSiebweite("3");
                  dlg.command(CSiebweitenVerwaltungDlg::kNeuesSieb);
                  dlg.command(platform::IDCANCEL);
              }),
              platform::IDCANCEL);
    // The new 3 lived only in the dialog's list; nothing reaches the file before OK.
    EXPECT_EQ(lies("siebweiten.db"), "[1|2|4]\r\n");
}

// A catalogue that is there but cannot be read (a FIFO stands in for it) shows the default sizes;
// neither those nor a list typed while it is unreadable replace it: OK reports and stays open.
TEST_F(SiebeTest, AnUnreadableCatalogueIsNeverWrittenOver)
{
    const auto unlesbar = [this] {
        // mkfifo fails if the name is already taken, so the catalogue from the step before has to
        // go first.
        fs::remove(m_db / "siebweiten.db");
        ASSERT_EQ(::mkfifo((m_db / "siebweiten.db").c_str(), 0600), 0);
    };
    unlesbar();
    EXPECT_EQ(katalog([this](CSiebweitenVerwaltungDlg& dlg) {
                  EXPECT_EQ(dlg.Siebweiten().size(), 20u);
                  // The answer to the message box has to be queued before OK brings it up. The
                  // dialog survives that OK, so the Cancel after it is what ends it and gives the
                  // result.
                  m_script.answerMessageBox(platform::IDOK);
                  dlg.command(platform::IDOK);
                  dlg.command(platform::IDCANCEL);
              }),
              platform::IDCANCEL);
    EXPECT_TRUE(fs::is_fifo(m_db / "siebweiten.db"));

    fs::remove(m_db / "siebweiten.db");
    schreibe("siebweiten.db", "[1|2|4]\r\n");
    katalog([&](CSiebweitenVerwaltungDlg& dlg) {
        // Here the catalogue was readable on opening and stops being so just before OK. The save
        // must therefore look at the file again and cannot rely on how the opening went.
        unlesbar();
        m_script.answerMessageBox(platform::IDOK);
        dlg.command(platform::IDOK);
        dlg.command(platform::IDCANCEL);
    });
    EXPECT_TRUE(fs::is_fifo(m_db / "siebweiten.db"));
    std::vector<std::string> meldungen;
    for (const auto& r : m_script.records())
        if (r.kind == platform::ModalKind::MessageBox)
            meldungen.push_back(r.text);
    ASSERT_EQ(meldungen.size(), 2u); // each OK tells the user that nothing was saved
    EXPECT_EQ(meldungen[0], common::KatalogNichtGespeichert("Siebweitenkatalog", nullptr));
}

// A catalogue saved meanwhile by a program that takes no list lock (also one created where there
// was none) is not overwritten; the user is told and
// sees the new catalogue, and the next OK saves.
TEST_F(SiebeTest, ACatalogueSavedMeanwhileElsewhereIsNotOverwritten)
{
    const std::string geaendert = common::KatalogInzwischenGeaendert("Siebweitenkatalog");
    // The first pass starts with a catalogue, the second with none, so a file that appears while
    // the editor is open has to be noticed just like one that changes.
    for (const bool vorhanden : {true, false}) {
        SCOPED_TRACE(vorhanden);
        fs::remove(m_db / "siebweiten.db");
        if (vorhanden)
            schreibe("siebweiten.db", "[1|2|4]\r\n");
        EXPECT_EQ(katalog([&](CSiebweitenVerwaltungDlg& dlg) {
                      tippeSiebweite("3");
                      dlg.command(CSiebweitenVerwaltungDlg::kNeuesSieb);
                      // Writes the file behind the open dialog's back, after the user's 3 was
                      // added but before OK.
                      schreibe("siebweiten.db", "[1|2|4|8]\r\nKommentar\r\n");
                      m_script.answerMessageBox(platform::IDOK);
                      dlg.command(platform::IDOK);
                      // The refused OK leaves the other program's file alone and loads its sizes.
                      // The 3 typed before is gone from the list, which is why it is entered again
                      // below.
                      EXPECT_EQ(dlg.Siebweiten(), (std::vector<std::string>{"1", "2", "4", "8"}));
                      EXPECT_EQ(lies("siebweiten.db"), "[1|2|4|8]\r\nKommentar\r\n");
                      tippeSiebweite("3");
                      dlg.command(CSiebweitenVerwaltungDlg::kNeuesSieb);
                      dlg.command(platform::IDOK);
                  }),
                  platform::IDOK);
        // Only the bracketed list is replaced on saving; the line after it survives.
        EXPECT_EQ(lies("siebweiten.db"), "[1|2|3|4|8]\r\nKommentar\r\n");
    }
    std::vector<std::string> meldungen;
    for (const auto& r : m_script.records())
        if (r.kind == platform::ModalKind::MessageBox)
            meldungen.push_back(r.text);
    // Two passes give two messages: in each, the first OK is refused and the second, now based on
    // the newly loaded file, saves without a word.
    EXPECT_EQ(meldungen, (std::vector<std::string>{geaendert, geaendert}));
}

TEST_F(SiebeTest, TowerShowsCatalogueWithChosenSizesMergedIn)
{
    turm("0.063|2|100", [](CSiebturmDlg& dlg) {
        std::vector<std::string> weiten = kVorgabe;
        weiten.push_back("100");
        EXPECT_EQ(zeilen(dlg.control<platform::ListBoxControl>(CSiebturmDlg::kSiebweiten)), weiten);
        // The list of choices has as many rows as the list of sizes, and a chosen size stands in
        // the row of its own size. 100 is not among the twenty defaults, so it adds row 20 to both
        // lists.
        std::vector<std::string> auswahl(weiten.size());
        auswahl[1] = "0.063";
        auswahl[8] = "2";
        auswahl[20] = "100";
        EXPECT_EQ(zeilen(dlg.control<platform::ListBoxControl>(CSiebturmDlg::kAusgewaehlt)), auswahl);
        EXPECT_EQ(dlg.itemText(CSiebturmDlg::kText), "Siebanalyse");
    });
    EXPECT_FALSE(fs::exists(m_db / "siebweiten.db")); // sizes outside the catalogue are shown only
}

TEST_F(SiebeTest, ChoosingAndUnchoosingSizesAndTheLimitOfSixteen)
{
    // Chooses rows 0 to 15, from 0.02 to 31.5. The string ends with a '|', which does not count as
    // a further size.
    std::string sechzehn;
    for (int i = 0; i < 16; ++i)
        sechzehn += kVorgabe[std::size_t(i)] + "|";
    turm(sechzehn, [this](CSiebturmDlg& dlg) {
        m_script.answerMessageBox(platform::IDOK);
        auto* weiten = dlg.control<platform::ListBoxControl>(CSiebturmDlg::kSiebweiten);
        auto* auswahl = dlg.control<platform::ListBoxControl>(CSiebturmDlg::kAusgewaehlt);
        // Sixteen sizes are taken, so picking 56 in row 17 brings up the queued message and its
        // row stays empty. Once 0.125 is given up there are fifteen, and the same pick succeeds.
        weiten->setCurrentRow(17); // the 17th sieve
        EXPECT_EQ(auswahl->getText(17), "");
        auswahl->setCurrentRow(3); // unchoose 0.125
        EXPECT_EQ(auswahl->getText(3), "");
        // At most one of the two lists has a selection: a pick in one clears the other, whose
        // current row then reads -1.
        EXPECT_EQ(auswahl->getCurSel(), 3);
        EXPECT_EQ(weiten->getCurSel(), -1);
        weiten->setCurrentRow(17);
        EXPECT_EQ(auswahl->getText(17), "56");
        EXPECT_EQ(auswahl->getCurSel(), -1);
    });
    // The first record is the tower dialog itself and the second the message box. There being no
    // third shows that the later pick of 56 passed without a message.
    ASSERT_EQ(m_script.records().size(), 2u);
    EXPECT_EQ(m_script.records()[1].text, common::SiebeHoechstens(16));
    EXPECT_EQ(m_script.records()[1].caption, "Siebauswahl");
    EXPECT_EQ(m_script.records()[1].type, unsigned(platform::MB_OK | platform::MB_ICONEXCLAMATION));
}

TEST_F(SiebeTest, EnterNeedsThreeSievesAndReturnsThemAscending)
{
    std::string ergebnis;
    EXPECT_EQ(turm(
                  "4|0.063",
                  [this](CSiebturmDlg& dlg) {
                      // Two sizes are too few, so the first kEintragen brings up this message and
                      // leaves the dialog open. Row 7 adds the size 1 as the third, and the second
                      // kEintragen closes it.
                      m_script.answerMessageBox(platform::IDOK);
                      dlg.command(CSiebturmDlg::kEintragen);
                      dlg.control<platform::ListBoxControl>(CSiebturmDlg::kSiebweiten)->setCurrentRow(7); // 1
                      dlg.command(CSiebturmDlg::kEintragen);
                  },
                  &ergebnis),
              platform::IDOK);
    EXPECT_EQ(ergebnis, "0.063|1|4");
    ASSERT_EQ(m_script.records().size(), 2u);
    EXPECT_EQ(m_script.records()[1].text, common::kMindestensDreiSiebe);
    EXPECT_EQ(m_script.records()[1].caption, "Siebturmdefinition");
    EXPECT_EQ(m_script.records()[1].type, unsigned(platform::MB_OK | platform::MB_ICONERROR));

    EXPECT_EQ(turm(
                  "4|0.063", [](CSiebturmDlg& dlg) { dlg.command(CSiebturmDlg::kAbbrechen); }, &ergebnis),
              platform::IDCANCEL);
    // After kAbbrechen the string is the one passed in, not even sorted.
    EXPECT_EQ(ergebnis, "4|0.063");
}

TEST_F(SiebeTest, StoredTowersReplaceTheChoice)
{
    // The towers come from the test data folder named by LOR_TEST_DATA; the dialog looks for them
    // beside the catalogue, so they are copied there.
    fs::copy_file(fs::path(LOR_TEST_DATA) / "siebtuerme.db", m_db / "siebtuerme.db");
    std::string ergebnis;
    turm(
        "0.063|2|100",
        [](CSiebturmDlg& dlg) {
            auto* tuerme = dlg.control<platform::ListBoxControl>(CSiebturmDlg::kTuerme);
            EXPECT_EQ(zeilen(tuerme), (std::vector<std::string>{"Kies grob", "leer", "Sand fein", "unbenannt"}));
            // Picking a tower drops the previous choice completely. With it goes the extra row for
            // 100, which was in the list only because it was chosen, and the lists shrink from 21
            // rows to 20.
            tuerme->setCurrentRow(0);
            const auto auswahl = zeilen(dlg.control<platform::ListBoxControl>(CSiebturmDlg::kAusgewaehlt));
            EXPECT_EQ(dlg.Auswahl(), "2|4|8|16|31.5|63");
            EXPECT_EQ(auswahl.size(), kVorgabe.size()); // 100 was a choice, not a catalogue size
            // A tower without sizes clears the choice; it does not leave that of the tower picked
            // before.
            tuerme->setCurrentRow(1);
            EXPECT_EQ(dlg.Auswahl(), "");
            tuerme->setCurrentRow(2);
            dlg.command(CSiebturmDlg::kEintragen);
        },
        &ergebnis);
    EXPECT_EQ(ergebnis, "0.063|0.125|0.25|0.5");
}

TEST_F(SiebeTest, EditedCatalogueKeepsTheChoice)
{
    schreibe("siebweiten.db", "[1|2|4|8]\r\n");
    turm("2|8|16", [this](CSiebturmDlg& dlg) {
        // Answers the catalogue editor that kKatalog opens below. Its action queues the size input
        // in turn, before kNeuesSieb asks for it. OK has closed the editor by the time the answer
        // returns, so the edited list is saved in spite of the IDCANCEL.
        m_script.answerDialog([this](platform::Dialog& d) {
            EXPECT_EQ(d.templateId(), CSiebweitenVerwaltungDlg::IDD);
            tippeSiebweite("3");
            d.command(CSiebweitenVerwaltungDlg::kNeuesSieb);
            d.command(platform::IDOK);
            return platform::IDCANCEL;
        });
        dlg.command(CSiebturmDlg::kKatalog);
        EXPECT_EQ(zeilen(dlg.control<platform::ListBoxControl>(CSiebturmDlg::kSiebweiten)),
                  (std::vector<std::string>{"1", "2", "3", "4", "8", "16"}));
        // The tower dialog takes over the edited sizes and merges its own choice in again. 16 is
        // therefore still chosen and listed, although the file below does not contain it.
        EXPECT_EQ(dlg.Auswahl(), "2|8|16");
    });
    EXPECT_EQ(lies("siebweiten.db"), "[1|2|3|4|8]\r\n");
}

// The catalogue editor of the tower choice runs under the overview program's list lock of the
// catalogue: while it is open another workstation is refused; closed, the lock is gone.
TEST_F(SiebeTest, CatalogueEditorHoldsTheListLockWhileOpen)
{
    schreibe("siebweiten.db", "[1|2|4|8]\r\n");
    const fs::path sperre = m_lock / "siebweitenkatalog.lock";
    // Both ways of leaving the editor are tried, because the lock has to go after Cancel as well
    // as after OK.
    for (const int ende : {platform::IDOK, platform::IDCANCEL}) {
        SCOPED_TRACE(ende);
        turm("2|4|8", [&](CSiebturmDlg& dlg) {
            // These checks run while the editor is open, the only time the lock file exists.
            // Returning ende closes the editor with that result, without pressing a button.
            m_script.answerDialog([&](platform::Dialog&) {
                const Workstation ich = Workstation::current();
                std::map<std::string, std::string> zeile;
                ReadLockDatei(sperre, zeile);
                EXPECT_FALSE(zeile["timestamp"].empty());
                EXPECT_EQ(zeile["computer"], ich.computer);
                EXPECT_EQ(zeile["user"], ich.user);
                // A lock object for a different computer and user plays the second workstation.
                // Its attempt must fail and fill info with the name of the holder.
                CLock andere(m_lock, {"PC2", "schulz"});
                std::string info;
                EXPECT_FALSE(andere.Lock("siebweitenkatalog.lock", info));
                EXPECT_NE(info.find("Rechner:    " + ich.computer), std::string::npos);
                return ende;
            });
            dlg.command(CSiebturmDlg::kKatalog);
        });
        EXPECT_FALSE(fs::exists(sperre));
    }
    // The editor must have been opened once in each pass. Without this count the test would also
    // pass if it never came up, since the checks inside its answer would simply not run.
    EXPECT_EQ(std::count_if(m_script.records().begin(), m_script.records().end(),
                            [](const platform::ModalRecord& r) { return r.dialogId == CSiebweitenVerwaltungDlg::IDD; }),
              2);
}

// Another workstation edits the catalogue: the editor does not open, the user is told who holds
// it, and the catalogue and the lock stay as they are.
TEST_F(SiebeTest, CatalogueLockedElsewhereKeepsTheEditorClosed)
{
    schreibe("siebweiten.db", "[1|2|4|8]\r\n");
    // Stays in scope until the end of the test, so the other workstation holds the lock during the
    // whole tower dialog.
    CLock lor(m_lock, {"PC2", "schulz"});
    std::string info;
    // Passing the time explicitly makes the text of the refusal predictable, so it can be compared
    // in full below.
    ASSERT_TRUE(lor.Lock("siebweitenkatalog.lock", info, "2024-01-31 09:30"));
    const std::string gesperrt = std::string(common::kDatenGesperrtText) +
                                 "Infos zum Rechner, der gerade die Daten bearbeitet:\n"
                                 "Rechner:    PC2\nBenutzer:    schulz\nseit:    2024-01-31 09:30";
    turm("2|4|8", [&](CSiebturmDlg& dlg) {
        // Only a message box is queued. An editor opening here would leave an extra record, which
        // the count below rules out.
        m_script.answerMessageBox(platform::IDOK);
        dlg.command(CSiebturmDlg::kKatalog);
        EXPECT_EQ(dlg.Auswahl(), "2|4|8");
    });
    ASSERT_EQ(m_script.records().size(), 2u); // the tower choice and the refusal, no editor
    EXPECT_EQ(m_script.records()[1].kind, platform::ModalKind::MessageBox);
    EXPECT_EQ(m_script.records()[1].text, gesperrt);
    EXPECT_EQ(m_script.records()[1].type & platform::MB_ICONEXCLAMATION, unsigned(platform::MB_ICONEXCLAMATION));
    EXPECT_EQ(lies("siebweiten.db"), "[1|2|4|8]\r\n");
    // The refused attempt must not remove the lock, which belongs to the other workstation.
    EXPECT_TRUE(fs::exists(m_lock / "siebweitenkatalog.lock"));
}

} // namespace
} // namespace common::ui
