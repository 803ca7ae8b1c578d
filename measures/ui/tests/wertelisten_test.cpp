/*
 * Runs the commands of the value-list menu against a started application and checks which editor
 * opens, under which lock file, and what it shows or saves. The fixture lays demo data into a
 * temporary program folder and starts the application on it. A test first queues an answer in the
 * modal script and then sends the command to the view. The answer runs while the dialog is open,
 * which is the moment to look at the lock file; after the command returns, the lock must be gone.
 * The last two tests occupy a lock or the lock folder beforehand and expect a message box in place
 * of the editor.
 */
#include "common/list_lock.h"
#include "common/system_helpers.h"
#include "common/testsupport/dateien.h"
#include "common/ui/laststufen_dlg.h"
#include "common/ui/siebweiten_dlg.h"
#include "common/ui/unter_listensperre.h"
#include "masterdata/listen_arten.h"
#include "masterdata/ui/geraetedaten_dlg.h"
#include "masterdata/ui/grenzwert_dlg.h"
#include "masterdata/ui/listen_dlg.h"
#include "masterdata/ui/siebtuerme_dlg.h"
#include "masterdata/ui/vorschriften_dlg.h"
#include "measures/beispieldaten.h"
#include "measures/lock.h"
#include "measures/ui/main_frame.h"
#include "measures/ui/massnahmen_app.h"
#include "measures/ui/massnahmen_view.h"
#include "platform/core/cp1252_literal.h"
#include "platform/ui/modal_script.h"
#include "platform/ui/text.h"

#include <QMenu>
#include <QMenuBar>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>

namespace measures::ui {
namespace {

namespace fs = std::filesystem;

// The order of the members matters: m_prog is built from m_temp and so has to follow it, and m_app
// comes last because it works in that folder and raises the dialogs that m_script answers.
class WertelistenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Creates m_prog as well, since create_directories makes the missing parents too.
        fs::create_directories(m_prog / "db");
        std::string fehler;
        // A fatal failure here skips the test body, but TearDown still runs, so m_app can be null
        // there.
        ASSERT_TRUE(LegeDemoDatenAn(m_prog, fehler)) << fehler;
        // Set before the application starts, so that trouble the script reports during start-up
        // already fails the test.
        m_script.setFailureHandler([](const std::string& f) { ADD_FAILURE() << f; });
        m_app = std::make_unique<CMassnahmenApp>(m_prog, platform::RegistryStore(m_prog / "registry"));
        ASSERT_TRUE(m_app->InitInstance());
    }
    void TearDown() override
    {
        if (m_app && m_app->frame())
            m_app->frame()->CheckProgrammeGeschlossen();
        // Ends the application while the script and the temporary folder still exist.
        m_app.reset();
    }
    void schreibe(const std::string& name, const std::string& bytes) const
    {
        // Replaces a list of the demo data with known content; call it before the command that
        // opens the list.
        testsupport::writeBytes(m_prog / "db" / name, bytes);
    }
    fs::path sperre(const std::string& name) const { return m_prog / "data" / "lock" / name; }

    testsupport::TempFolder m_temp;
    fs::path m_prog{m_temp / "werte"};
    platform::ModalScript m_script;
    std::unique_ptr<CMassnahmenApp> m_app;
};

// Looks through one menu level only and compares the whole text, including the "&" of the shortcut
// letter. A submenu further down takes a second call on the actions of its parent; without a match
// the result is null.
QMenu* untermenue(const QList<QAction*>& aktionen, const QString& text)
{
    for (QAction* a : aktionen)
        if (a->menu() && a->text() == text)
            return a->menu();
    return nullptr;
}

TEST_F(WertelistenTest, MenuHoldsEveryEditorEnabled)
{
    QMenu* werte = untermenue(m_app->frame()->menuBar()->actions(), QStringLiteral("&Wertelisten"));
    ASSERT_NE(werte, nullptr);
    QMenu* geraete = untermenue(werte->actions(), QStringLiteral("&Ger\u00e4tedaten"));
    QMenu* adressen = untermenue(werte->actions(), QStringLiteral("&Adressen"));
    ASSERT_NE(geraete, nullptr);
    ASSERT_NE(adressen, nullptr);
    std::vector<int> ids;
    // Entries that merely open a submenu carry no command and are skipped; the commands inside the
    // two submenus are collected through their own turn of the loop.
    for (QMenu* m : {werte, geraete, adressen})
        for (QAction* a : m->actions())
            if (!a->isSeparator() && !a->menu()) {
                EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
                ids.push_back(a->data().toInt());
            }
    // The ids arrive menu by menu, so they are sorted before the comparison. It is exact: a
    // missing, an additional or a doubled command fails alike.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int>{146, 32810, 32811, 32812, 32813, 32814, 32815, 32816, 32817, 32818, 32821, 32822,
                                     32828, 32830, 32831, 32832, 32835, 32836, 32840}));
    // Unlike the id list, this number also counts separators and nested menus.
    EXPECT_EQ(geraete->actions().size(), 9);
    for (QAction* a : werte->actions()) {
        if (a->data().toInt() == 32821) {
            EXPECT_EQ(platform::fromQt(a->statusTip()), "Bearbeiten des Siebweitenkatalogs");
        }
    }
}

// Every table command opens its list under its lock with its caption and columns.
TEST_F(WertelistenTest, EveryTableCommandOpensItsListUnderItsLock)
{
    for (const masterdata::ListenBefehl& befehl : masterdata::ListenBefehle()) {
        SCOPED_TRACE(befehl.befehl);
        // One known record per list. The dialog must show "Eintrag" in column 0, so the leading
        // "1" of the record is not the first column.
        schreibe(befehl.datei, "\r\n[1|Eintrag]\r\n\r\n");
        // Capturing by reference holds because the command below runs the dialog within the same
        // turn of the loop.
        m_script.answerDialog([&](platform::Dialog& d) {
            auto* dlg = dynamic_cast<masterdata::ui::CGeraetedatenDlg*>(&d);
            EXPECT_NE(dlg, nullptr);
            // A plain check with its own return, as the ASSERT macros return without a value and
            // cannot stand in a lambda that returns one.
            if (!dlg)
                return platform::IDCANCEL;
            EXPECT_EQ(dlg->templateId(), befehl.adressen ? 163 : 159);
            EXPECT_EQ(fs::path(dlg->m_strDatei), m_prog / "db" / befehl.datei);
            EXPECT_TRUE(fs::exists(sperre(befehl.sperre)));
            const std::string titel = platform::fromQt(dlg->windowTitle());
            // Five commands have captions of their own; the others share " Gerätedaten", whose
            // leading blank is part of the expected text.
            const std::string erwartet = befehl.befehl == 32814   ? "Auftraggeber-Adressen"
                                         : befehl.befehl == 32815 ? "Baufirma-Adressen"
                                         : befehl.befehl == 32830 ? "Bindemittel"
                                         : befehl.befehl == 32832 ? cp1252<"Fußtext">
                                                                  : cp1252<" Gerätedaten">;
            EXPECT_EQ(titel, erwartet);
            const std::string titel_ = befehl.spalten;
            // The bars separate the columns, so there is one column more than bars: "a|b|c" has
            // two bars and gives 3.
            const int spalten = int(std::count(titel_.begin(), titel_.end(), '|')) + 1;
            EXPECT_EQ(dlg->ListCtrl()->columnCount(), spalten);
            EXPECT_EQ(dlg->ListCtrl()->getItemText(0, 0), "Eintrag");
            dlg->command(masterdata::ui::CGeraetedatenDlg::kSchliessen);
            return platform::IDCANCEL;
        });
        m_app->view()->command(befehl.befehl);
        EXPECT_FALSE(fs::exists(sperre(befehl.sperre)));
    }
    // A command that opened no dialog would leave its queued answer unused and fail here.
    EXPECT_TRUE(m_script.allAnswered());
}

// A list whose name differs in case (lor2 reads "gd_lfg15kg.db") is opened and written in place,
// not reported as missing nor doubled by a second file.
TEST_F(WertelistenTest, ATableListIsFoundWhateverTheCaseOfItsName)
{
    // Removes the usual spellings first; otherwise a case-sensitive file system would hold both
    // files and the lookup would not be tested. Removing a file that does not exist is no error.
    for (const char* name : {"gd_lfg15KG.db", "gd_Araeometer.db"})
        fs::remove(m_prog / "db" / name);
    schreibe("gd_lfg15kg.db", "\r\n[1|Eintrag]\r\n\r\n");
    schreibe("GD_ARAEOMETER.DB", "\r\n[1|Eintrag]\r\n\r\n");
    for (int befehl : {32835, 32840}) {
        SCOPED_TRACE(befehl);
        m_script.answerDialog([&](platform::Dialog& d) {
            auto* dlg = dynamic_cast<masterdata::ui::CGeraetedatenDlg*>(&d);
            EXPECT_NE(dlg, nullptr);
            if (!dlg)
                return platform::IDCANCEL;
            // One row shows that the differently spelled file was read, as an unread list would
            // have none.
            EXPECT_EQ(dlg->ListCtrl()->getItemCount(), 1);
            dlg->ListCtrl()->setSelectedItem(0);
            // Duplicating makes the dialog write: the single record must appear twice in the file
            // below, each time with the same leading "1".
            dlg->command(masterdata::ui::CGeraetedatenDlg::kDuplizieren);
            dlg->command(masterdata::ui::CGeraetedatenDlg::kSchliessen);
            return platform::IDCANCEL;
        });
        m_app->view()->command(befehl);
    }
    EXPECT_TRUE(m_script.allAnswered());
    EXPECT_EQ(testsupport::readBytes(m_prog / "db" / "gd_lfg15kg.db"), "\r\n[1|Eintrag]\r\n[1|Eintrag]\r\n\r\n");
    EXPECT_EQ(testsupport::readBytes(m_prog / "db" / "GD_ARAEOMETER.DB"), "\r\n[1|Eintrag]\r\n[1|Eintrag]\r\n\r\n");
    EXPECT_FALSE(fs::exists(m_prog / "db" / "gd_lfg15KG.db"));
    EXPECT_FALSE(fs::exists(m_prog / "db" / "gd_Araeometer.db"));
}

TEST_F(WertelistenTest, TheOtherEditorsOpenUnderTheirLocks)
{
    schreibe("kornsummenanford.db", "[0|(keine Grenzwerte)]\r\n");
    // Empty files are valid input here: the editors have to open on a list without records.
    schreibe("laststufen.db", "");
    schreibe("siebtuerme.db", "");
    // Each case names the command, the lock file it must hold and the template id of the expected
    // dialog. The template id tells the editors apart, so no cast to the dialog class is needed.
    const struct {
        int befehl;
        const char* sperre;
        int vorlage;
    } faelle[] = {
        {32836, "GD_Bindemittel.lock", masterdata::ui::CVorschriften4BezDlg::IDD},
        {32810, "grenzw_korngr_verteilung.lock", masterdata::ui::CGrenzwertVerwaltungDlg::IDD},
        {32828, "laststufen_katalog.lock", common::ui::CLaststufenKatalogDlg::kIddVerwaltung},
        {146, "listenverwaltung.lock", masterdata::ui::CListenverwaltungDlg::IDD},
        {32818, "siebturm_definition.lock", masterdata::ui::CSiebtuermeDlg::IDD},
        {32821, "siebweitenkatalog.lock", common::ui::CSiebweitenVerwaltungDlg::IDD},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.befehl);
        m_script.answerDialog([&](platform::Dialog& d) {
            EXPECT_EQ(d.templateId(), fall.vorlage);
            EXPECT_TRUE(fs::exists(sperre(fall.sperre)));
            d.command(platform::IDCANCEL);
            return platform::IDCANCEL;
        });
        m_app->view()->command(fall.befehl);
        EXPECT_FALSE(fs::exists(sperre(fall.sperre)));
    }
    EXPECT_TRUE(m_script.allAnswered());
}

TEST_F(WertelistenTest, ALockOfAnotherComputerIsRefusedWithItsHolder)
{
    // The temporary stream is closed at the end of this statement, so the lock is complete on disk
    // before the first command looks for it.
    std::ofstream(sperre("GD_Bindemittel.lock"), std::ios::binary)
        << "[computer=WS-FREMD][user=bob][timestamp=2024-03-01 08:15]";
    for (int befehl : {32830, 32836}) { // the binders and the regulation names share the lock
        m_script.answerMessageBox(platform::IDOK);
        m_app->view()->command(befehl);
    }
    // Two records for two commands: one message box each and no editor after it.
    ASSERT_EQ(m_script.records().size(), 2u);
    for (const auto& r : m_script.records()) {
        EXPECT_EQ(r.kind, platform::ModalKind::MessageBox);
        // The three bracketed fields of the lock file come back in the message: computer as
        // "Rechner", user as "Benutzer" and timestamp as "seit".
        EXPECT_EQ(r.text, std::string(kDatenGesperrtText) +
                              "Infos zum Rechner, der gerade die Daten bearbeitet:\nRechner:    WS-FREMD\nBenutzer:    "
                              "bob\nseit:    2024-03-01 08:15");
        EXPECT_EQ(r.type, platform::MB_ICONEXCLAMATION);
    }
    EXPECT_TRUE(fs::exists(sperre("GD_Bindemittel.lock"))) << "the holder's lock stays";
}

// A lock file that cannot be written is no lock of another workstation: the message says what
// went wrong, and no editor opens without the lock.
TEST_F(WertelistenTest, ALockThatCannotBeWrittenIsReportedAsSuch)
{
    // The folder has to go first, because a file cannot be created under the name of an existing
    // directory.
    fs::remove_all(m_prog / "data" / "lock");
    std::ofstream(m_prog / "data" / "lock") << "kein Ordner";
    m_script.answerMessageBox(platform::IDOK);
    m_app->view()->command(32830);
    ASSERT_EQ(m_script.records().size(), 1u) << "no editor without the lock";
    const auto& r = m_script.records()[0];
    // The expected text comes from the program's own functions, so this pins the lock name and the
    // error reason, not the exact wording.
    EXPECT_EQ(r.kind, platform::ModalKind::MessageBox);
    // The reason: "lock" is a file, so the lock file's folder is none.
    EXPECT_EQ(r.text, common::ui::SperrdateiNichtAngelegt(common::kSperreBindemittel,
                                                          common::FehlerGrund(platform::Error{ENOTDIR, {}, {}})));
    EXPECT_EQ(r.type, platform::MB_ICONEXCLAMATION);
}

} // namespace
} // namespace measures::ui
