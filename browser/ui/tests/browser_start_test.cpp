#include "browser/ui/main_frame.h"
#include "browser/ui/tests/browser_ui_test_support.h"
#include "browser/ui/versuche_app.h"
#include "browser/ui/versuche_view.h"
#include "common/control_texts.h"
#include "common/dib.h"
#include "common/lock_line.h"
#include "common/system_helpers.h"
#include "platform/core/cp1252_literal.h"
#include "platform/core/files.h"
#include "platform/ipc/message_sender.h"
#include "platform/ipc/message_window.h"
#include "platform/ipc/window_directory.h"
#include "platform/resources/win_constants.h"

#include <QCoreApplication>
#include <QStatusBar>
#include <QStatusTipEvent>

#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>

namespace browser::ui {

using platform::IDCANCEL;
using platform::IDOK;
using platform::MB_ICONERROR;
using platform::MB_OK;
namespace {

using browser::testing::BrowserUmgebung;

class BrowserStartTest : public ::testing::Test {
protected:
    std::unique_ptr<CVersucheApp> app() { return std::make_unique<CVersucheApp>(StartUmgebung{umgebung.programm()}); }
    std::vector<std::string> locks() const { return platform::findFiles(umgebung.lock(), "*.protokollliste_lock"); }

    BrowserUmgebung umgebung;
    platform::ModalScript script;
};

TEST_F(BrowserStartTest, RefusesWithoutExactlyOneArgument)
{
    for (const std::vector<std::string>& args : {std::vector<std::string>{}, std::vector<std::string>{"a", "b"}}) {
        script.answerMessageBox(IDOK);
        EXPECT_FALSE(app()->InitInstance(args));
        ASSERT_FALSE(script.records().empty());
        EXPECT_EQ(script.records().back().text, kStartFehler);
        EXPECT_EQ(script.records().back().caption, "Fehler");
        EXPECT_EQ(script.records().back().type, static_cast<unsigned>(MB_OK | MB_ICONERROR));
    }
    EXPECT_TRUE(locks().empty());
    EXPECT_TRUE(script.failures().empty());
}

TEST_F(BrowserStartTest, LogoIsCheckedBeforeTheHandOver)
{
    std::filesystem::remove(umgebung.programm() / "lor.sys");
    script.answerMessageBox(IDOK);
    EXPECT_FALSE(app()->InitInstance({umgebung.uebergabe()}));
    ASSERT_EQ(script.records().size(), 1u);
    EXPECT_EQ(script.records()[0].text, common::kLogoFehler);
    EXPECT_EQ(script.records()[0].caption, kAnwendungsTitel);
    EXPECT_EQ(script.records()[0].type & MB_ICONERROR, static_cast<unsigned>(MB_ICONERROR));
    EXPECT_TRUE(locks().empty());
}

TEST_F(BrowserStartTest, RefusesHandOverNamesOutsideTheRuntimeFolder)
{
    umgebung.uebergabe();
    for (const char* name : {"../runtime/240131093015.m2p.xml", "/etc/passwd", "sub/x.m2p.xml"}) {
        script.answerMessageBox(IDOK);
        EXPECT_FALSE(app()->InitInstance({name})) << name;
        EXPECT_NE(script.records().back().text.find(name), std::string::npos);
    }
    EXPECT_TRUE(locks().empty());
    EXPECT_TRUE(script.failures().empty());
}

TEST_F(BrowserStartTest, BrokenAndMissingHandOver)
{
    browser::testing::writeBytes(umgebung.daten() / "runtime" / "kaputt.m2p.xml", "<protokolle4uebersicht>");
    script.answerMessageBox(IDOK);
    EXPECT_FALSE(app()->InitInstance({"kaputt.m2p.xml"}));
    ASSERT_EQ(script.records().size(), 1u);
    EXPECT_EQ(script.records()[0].text, "m_xml.SetDoc() fehlgeschlagen");
    EXPECT_EQ(script.records()[0].type, static_cast<unsigned>(MB_OK));

    // A missing hand-over ends the start silently, with the reason on standard error.
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(app()->InitInstance({"fehlt.m2p.xml"}));
    const std::string fehler = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(fehler.find("fehlt.m2p.xml"), std::string::npos) << fehler;
    EXPECT_EQ(script.records().size(), 1u);
    EXPECT_TRUE(locks().empty());
    EXPECT_TRUE(script.failures().empty());
}

// A FIFO in place of the hand-over used to block the browser for ever; it, a link and a FIFO
// named as the measure's working copy now end the start at once, with the reason on standard
// error and nothing for the user.
TEST_F(BrowserStartTest, HandOverOrMeasureThatIsNoPlainFileEndsTheStartAtOnce)
{
    const auto runtime = umgebung.daten() / "runtime";
    ASSERT_EQ(::mkfifo((runtime / "fifo.m2p.xml").c_str(), 0600), 0);
    const std::string echt = umgebung.uebergabe();
    std::filesystem::create_symlink(runtime / echt, runtime / "verweis.m2p.xml");
    // A hand-over whose working copy is a FIFO.
    const std::string text = browser::testing::readBytes(runtime / echt);
    const std::string kopie = umgebung.fixture.pfad().string();
    std::string umgeleitet = text;
    umgeleitet.replace(umgeleitet.find(kopie), kopie.size(), (runtime / "kopie_fifo").string());
    ASSERT_EQ(::mkfifo((runtime / "kopie_fifo").c_str(), 0600), 0);
    browser::testing::writeBytes(runtime / "umgeleitet.m2p.xml", umgeleitet);

    const std::pair<const char*, const char*> faelle[] = {{"fifo.m2p.xml", "fifo.m2p.xml: not a regular file"},
                                                          {"verweis.m2p.xml", "verweis.m2p.xml: is a link"},
                                                          {"umgeleitet.m2p.xml", "kopie_fifo: not a regular file"}};
    for (const auto& [name, grund] : faelle) {
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(app()->InitInstance({name})) << name;
        const std::string fehler = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(fehler.find(grund), std::string::npos) << fehler;
    }
    EXPECT_TRUE(script.records().empty());
    EXPECT_TRUE(locks().empty());
    EXPECT_TRUE(script.failures().empty());
}

TEST_F(BrowserStartTest, UnsafeRuntimeFolderEndsTheStart)
{
    const auto lor = umgebung.root() / "xdg" / "lor";
    std::filesystem::create_directory(lor);
    std::filesystem::permissions(lor, std::filesystem::perms::owner_all | std::filesystem::perms::others_exec);
    script.answerMessageBox(IDOK);
    EXPECT_FALSE(app()->InitInstance({umgebung.uebergabe()}));
    ASSERT_EQ(script.records().size(), 1u);
    EXPECT_NE(script.records()[0].text.find("ist nicht sicher"), std::string::npos) << script.records()[0].text;
    EXPECT_EQ(script.records()[0].caption, "Fehler");
    EXPECT_TRUE(locks().empty());
    EXPECT_TRUE(script.failures().empty());
}

TEST_F(BrowserStartTest, StartWritesLockShowsProtocolsAndRemovesLockAtTheEnd)
{
    auto a = app();
    ASSERT_TRUE(a->InitInstance({umgebung.uebergabe()}));
    EXPECT_FALSE(a->Firmenlogo().IsEmpty());
    EXPECT_EQ(a->GetUebersichtID().size(), 12u);
    // Reserved among all workstations' browsers: a second start within the second gets another.
    // The start does not wait for the disk to flush the reservation; its line is there all the same.
    const auto reservierung = platform::readBinaryFile(umgebung.runtime() / (a->GetUebersichtID() + ".protueb"));
    ASSERT_TRUE(reservierung);
    EXPECT_EQ(reservierung.value(), common::GetRechnerBenutzerKennung() + "\r\n");

    ASSERT_EQ(locks().size(), 1u);
    auto zeile = platform::readFirstLine(umgebung.lock() / locks()[0]);
    ASSERT_TRUE(zeile);
    const auto werte = common::parseLockLine(zeile.value());
    EXPECT_EQ(werte.at("obersterTitelID"), "0");
    EXPECT_EQ(werte.at("massnahmeID"), "240131093015");
    EXPECT_EQ(werte.at("text1"), "B 27 Ortsumgehung");
    EXPECT_EQ(werte.at("m_nThreadID"), std::to_string(platform::currentThreadId()));
    EXPECT_EQ(werte.at("massnahmeDateiname"), "test.lor");
    EXPECT_TRUE(common::lockValueEquals(werte.at("computer"), common::GetRechnerName()));

    CMainFrame* frame = a->GetMainFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetTitel(), cp1252<"Lor Protokolle der Maßnahme: B 27 Ortsumgehung, Auftraggeber: Land, Stadt">);
    const auto fenster = platform::WindowDirectory().findByTitle(common::kBrowserTitleText);
    ASSERT_EQ(fenster.size(), 1u);
    EXPECT_EQ(fenster[0].record.title, frame->GetTitel());

    ASSERT_NE(a->GetView(), nullptr);
    EXPECT_EQ(a->GetView()->ProtokollListe().GetList()->getItemCount(), 6);

    a.reset();
    EXPECT_TRUE(locks().empty());
    EXPECT_TRUE(platform::WindowDirectory().findByTitle(common::kBrowserTitleText).empty());
}

// The message pane reads "Bereit" whenever nothing else is shown: a menu shows its prompt there
// and clears the pane when it closes (an empty status tip), after which "Bereit" is back.
TEST_F(BrowserStartTest, StatusBarShowsBereitAgainAfterAMenu)
{
    auto a = app();
    ASSERT_TRUE(a->InitInstance({umgebung.uebergabe()}));
    CMainFrame* frame = a->GetMainFrame();
    ASSERT_NE(frame, nullptr);
    QStatusBar* status = frame->statusBar();
    EXPECT_EQ(status->currentMessage(), QStringLiteral("Bereit"));
    for (const QString& tip : {QStringLiteral("Druckt die Protokolle"), QString()}) {
        QStatusTipEvent ereignis(tip);
        QCoreApplication::sendEvent(frame, &ereignis);
        EXPECT_EQ(status->currentMessage(), tip.isEmpty() ? QStringLiteral("Bereit") : tip);
    }
}

TEST_F(BrowserStartTest, MessagesToTheOverviewAndFromIt)
{
    auto a = app();
    ASSERT_TRUE(a->InitInstance({umgebung.uebergabe()}));
    CMainFrame* frame = a->GetMainFrame();

    // Without the overview the action is lost with a message.
    script.answerMessageBox(IDOK);
    frame->SendProtokollAktion("<protokoll_aktion/>");
    ASSERT_EQ(script.records().size(), 1u);
    EXPECT_EQ(script.records()[0].text, kLorNichtGefunden);

    // So it is when the overview's window is registered but nobody answers (it was killed).
    const platform::WindowDirectory verzeichnis;
    ASSERT_TRUE(verzeichnis.write("wgone", platform::WindowRecord{std::string(common::kMainWindowClass), "Lor2011",
                                                                  platform::currentProcessId(), 1, 1}));
    script.answerMessageBox(IDOK);
    EXPECT_FALSE(frame->SendProtokollAktion("<protokoll_aktion/>"));
    ASSERT_EQ(script.records().size(), 2u);
    EXPECT_EQ(script.records()[1].text, kLorNichtGefunden);
    EXPECT_FALSE(verzeichnis.findByClass(common::kMainWindowClass));

    // The overview gets the bytes exactly and forwards them to every browser, this one included,
    // while the browser still waits in its send.
    std::vector<std::string> empfangen;
    int weitergeleitet = -1;
    platform::MessageWindow lor(std::string(common::kMainWindowClass), "Lor2011");
    lor.setTextHandler([&](const std::string& text) {
        empfangen.push_back(text);
        weitergeleitet = platform::sendTextToTitled(common::kBrowserTitleText, text);
        return 0;
    });
    ASSERT_TRUE(lor.open());
    const std::string aktion(cp1252<"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n\r\n<protokoll_aktion/>ä">, 67);
    frame->SendProtokollAktion(aktion);
    EXPECT_EQ(empfangen, std::vector<std::string>{aktion});
    EXPECT_EQ(weitergeleitet, 1);

    // Bringing to the front: only the own thread number in brackets at the start counts.
    const std::string tid = std::to_string(platform::currentThreadId());
    for (const std::string& text : {"IN_DEN_VORDERGRUND[" + tid + "]", std::string("IN_DEN_VORDERGRUND"),
                                    std::string("IN_DEN_VORDERGRUND[1]"), "x IN_DEN_VORDERGRUND[" + tid + "]"})
        EXPECT_EQ(frame->OnCopyData(text), 0);
    EXPECT_TRUE(script.failures().empty());
}

TEST_F(BrowserStartTest, ClosesOnlyTheEditorsOpenedFromThisBrowser)
{
    auto a = app();
    ASSERT_TRUE(a->InitInstance({umgebung.uebergabe()}));
    CMainFrame* frame = a->GetMainFrame();
    EXPECT_TRUE(frame->CloseProtokolle()); // none open: no dialog

    const std::string eigene = "[protuebID=" + a->GetUebersichtID() + "]";
    browser::testing::writeBytes(umgebung.lock() / "p" / "P1", eigene + "[ID=P1][protID=0001-PV][text1=Proctor]");
    browser::testing::writeBytes(umgebung.lock() / "p" / "P2", eigene + "[ID=P2][protID=0002-PV][text1=Proctor]");
    browser::testing::writeBytes(umgebung.lock() / "p" / "P3", "[protuebID=1][ID=P3]");

    std::vector<std::string> anEditoren;
    platform::MessageWindow editor("lor_protokoll_class", "Proctor   Titel:  x");
    editor.setTextHandler([&](const std::string& text) {
        anEditoren.push_back(text);
        return 0;
    });
    ASSERT_TRUE(editor.open());

    script.answerDialog([](platform::Dialog& dlg) {
        auto* liste = dlg.control<platform::ReportListControl>(11300);
        EXPECT_EQ(liste->getItemCount(), 2);
        EXPECT_EQ(liste->getItemText(0, 0), "0001-PV");
        EXPECT_EQ(liste->getItemText(0, 1), "Proctor");
        liste->topLevelItem(1)->setCheckState(0, Qt::Checked);
        dlg.command(IDOK);
        return IDOK;
    });
    EXPECT_TRUE(frame->CloseProtokolle());
    EXPECT_EQ(anEditoren, std::vector<std::string>{"UNBEDINGTES_SCHLIESSEN[P2]"});

    script.answerDialog([](platform::Dialog&) { return IDCANCEL; });
    EXPECT_FALSE(frame->CloseProtokolle());
    EXPECT_EQ(anEditoren.size(), 1u);
    EXPECT_TRUE(script.failures().empty());
}

} // namespace
} // namespace browser::ui
