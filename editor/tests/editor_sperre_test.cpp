#include "common/control_texts.h"
#include "common/lock_line.h"
#include "common/massnahmen_datei.h"
#include "common/protokoll_aktion.h"
#include "common/sperrdatei.h"
#include "common/system_helpers.h"
#include "common/testsupport/prozesse.h"
#include "common/ui/massnahmen_baum_dlg.h"
#include "editor/main_frame.h"
#include "editor/prufex_app.h"
#include "editor/prufex_view.h"
#include "editor/tests/editor_test_support.h"
#include "platform/core/cp1252_literal.h"
#include "platform/core/system.h"
#include "platform/ipc/message_window.h"
#include "platform/resources/win_constants.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTimer>

#include <chrono>
#include <deque>
#include <gtest/gtest.h>
#include <memory>
#include <thread>
#include <unistd.h>

// The protocol lock of the editor: one editor per protocol on every workstation, identifiers
// reserved by their lock, and a new protocol whose answer was lost or whose identifier was
// taken meanwhile.
namespace editor {
namespace {

using namespace editor::testing;
using platform::IDCANCEL;
using platform::IDOK;
using testsupport::beendeterProzess;

const std::string kIDSperre = "240101120000";
const std::string kAllgemeinSperre = "{0|Norm}{Damm||||||||0003-PV|20240131|||||}{}";

std::string aktionVon(const std::string& text)
{
    platform::XmlDocument xml;
    EXPECT_TRUE(xml.setDoc(text));
    xml.findElem("protokoll_aktion");
    return xml.findChildElem("aktion") ? xml.getChildData() : std::string();
}

std::string idVon(const std::string& text)
{
    const std::size_t pos = text.find(" ID=\"");
    return pos == std::string::npos ? std::string() : text.substr(pos + 5, 12);
}

class EditorSperreTest : public ::testing::Test {
protected:
    std::string uebergabe(const std::string& aktion)
    {
        writeBytes(umgebung.daten() / "runtime" / "protNrn.M1", "[0003-PV]\r\n");
        return umgebung.uebergabe(uebergabeXml("1001", aktion, protokollXml("1001", kIDSperre, kAllgemeinSperre)));
    }
    std::unique_ptr<CPrufexApp> editor() { return std::make_unique<CPrufexApp>(StartUmgebung{umgebung.programm()}); }
    // A lock line as another holder writes it, and the file it is in.
    fs::path fremdeSperre(const std::string& id, const std::string& computer, const std::string& user,
                          const std::string& maschine, std::int64_t pid)
    {
        const common::SperrKennung& ich = common::SperrKennung::dieserProzess();
        const std::string start = pid == ich.pid ? std::to_string(ich.start) : "12345";
        writeBytes(umgebung.lockP() / id, common::buildLockLine({{"ID", id},
                                                                 {"computer", computer},
                                                                 {"user", user},
                                                                 {"maschine", maschine},
                                                                 {"boot", ich.boot},
                                                                 {"pidns", ich.pidNs},
                                                                 {"pid", std::to_string(pid)},
                                                                 {"start", start},
                                                                 {"token", "fremd"},
                                                                 {"zeit", "2024-03-01 08:15"}}));
        return umgebung.lockP() / id;
    }
    void speichernNeuanlage()
    {
        script.answerDialog([](platform::Dialog& d) {
            EXPECT_EQ(d.templateId(), 5111);
            EXPECT_TRUE(static_cast<common::ui::CMassnahmenBaumDlg&>(d).SelectTitel("3"));
            d.command(IDOK);
            return 0;
        });
    }

    EditorUmgebung umgebung;
    platform::ModalScript script;
};

TEST_F(EditorSperreTest, SecondEditorOfAProtocolHereBringsTheFirstToTheFront)
{
    // The first editor is a live process of this workstation: this one.
    const fs::path sperre =
        fremdeSperre(kIDSperre, common::GetRechnerName(), common::GetBenutzerName(),
                     common::SperrKennung::dieserProzess().maschine, common::SperrKennung::dieserProzess().pid);
    const std::string vorher = readBytes(sperre);
    std::vector<std::string> empfangen;
    platform::MessageWindow erster("QWidget", "Titel:  Erster Editor");
    erster.setTextHandler([&](const std::string& t) {
        empfangen.push_back(t);
        return 0;
    });
    ASSERT_TRUE(erster.open());

    auto zweiter = editor();
    EXPECT_FALSE(zweiter->InitInstance(uebergabe(kAendern)));
    zweiter->ExitInstance();
    EXPECT_EQ(empfangen, std::vector<std::string>{common::inDenVordergrund(kIDSperre)});
    EXPECT_TRUE(script.records().empty());
    EXPECT_EQ(readBytes(sperre), vorher); // the first editor's lock stays
}

// A fast second double click: the first editor of this workstation holds the lock but shows its
// window only later. The second waits for it, brings it to the front and ends without a word.
TEST_F(EditorSperreTest, SecondEditorWaitsForTheWindowOfTheFirstStillLoading)
{
    const fs::path sperre =
        fremdeSperre(kIDSperre, common::GetRechnerName(), common::GetBenutzerName(),
                     common::SperrKennung::dieserProzess().maschine, common::SperrKennung::dieserProzess().pid);
    std::vector<std::string> empfangen;
    platform::MessageWindow erster("lor_protokoll_class", "Titel:  Erster Editor");
    erster.setTextHandler([&](const std::string& t) {
        empfangen.push_back(t);
        return 0;
    });
    QTimer::singleShot(300, [&] { ASSERT_TRUE(erster.open()); });
    auto zweiter = editor();
    EXPECT_FALSE(zweiter->InitInstance(uebergabe(kAendern)));
    zweiter->ExitInstance();
    EXPECT_EQ(empfangen, std::vector<std::string>{common::inDenVordergrund(kIDSperre)});
    EXPECT_TRUE(script.records().empty());
    EXPECT_TRUE(fs::exists(sperre));
}

// The first editor of this workstation ends before it ever shows a window (its start ended with
// a message of its own): the second ends too, silently, once that editor is gone.
TEST_F(EditorSperreTest, SecondEditorEndsSilentlyWhenTheFirstEndsWithoutAWindow)
{
    QProcess erster;
    erster.start("sleep", {"1"});
    ASSERT_TRUE(erster.waitForStarted(5000));
    const auto pid = static_cast<std::int64_t>(erster.processId());
    const fs::path sperre = umgebung.lockP() / kIDSperre;
    const common::SperrKennung& ich = common::SperrKennung::dieserProzess();
    writeBytes(sperre, common::buildLockLine({{"ID", kIDSperre},
                                              {"computer", common::GetRechnerName()},
                                              {"user", common::GetBenutzerName()},
                                              {"maschine", ich.maschine},
                                              {"boot", ich.boot},
                                              {"pidns", ich.pidNs},
                                              {"pid", std::to_string(pid)},
                                              {"start", std::to_string(platform::processStartTime(pid))},
                                              {"token", "fremd"},
                                              {"zeit", "2024-03-01 08:15"}}));
    auto zweiter = editor();
    EXPECT_FALSE(zweiter->InitInstance(uebergabe(kAendern)));
    zweiter->ExitInstance();
    EXPECT_EQ(platform::processStartTime(pid), 0u); // it waited for the first editor's end
    EXPECT_TRUE(script.records().empty());
    erster.waitForFinished(5000);
}

TEST_F(EditorSperreTest, ProtocolOpenOnAnotherWorkstationIsRefusedNamingTheHolder)
{
    const fs::path sperre = fremdeSperre(kIDSperre, "PC7", "anna", "andere-maschine", 4711);
    const std::string vorher = readBytes(sperre);
    script.answerMessageBox(IDOK);
    auto zweiter = editor();
    EXPECT_FALSE(zweiter->InitInstance(uebergabe(kAendern)));
    zweiter->ExitInstance();
    ASSERT_EQ(script.records().size(), 1u);
    EXPECT_NE(script.records()[0].text.find(kProtokollInBearbeitung), std::string::npos);
    EXPECT_NE(script.records()[0].text.find("Rechner:    PC7\nBenutzer:    anna\nseit:    2024-03-01 08:15"),
              std::string::npos)
        << script.records()[0].text;
    EXPECT_EQ(readBytes(sperre), vorher);
    EXPECT_TRUE(script.failures().empty());
}

TEST_F(EditorSperreTest, ProtocolOpenInAnOlderEditorElsewhereIsRefused)
{
    // An older program writes its line whole at once and never touches it: seconds after it was
    // written it still holds the protocol.
    const fs::path sperre = umgebung.lockP() / kIDSperre;
    const std::string zeile = "[protuebID=240101110000][ID=" + kIDSperre +
                              "][protID=0003-PV][text1=Proctor][computer=PC7][user=anna][massnahmeID=M7]";
    writeBytes(sperre, zeile);
    fs::last_write_time(sperre, fs::file_time_type::clock::now() - std::chrono::seconds(10));
    script.answerMessageBox(IDOK);
    auto zweiter = editor();
    EXPECT_FALSE(zweiter->InitInstance(uebergabe(kAendern)));
    zweiter->ExitInstance();
    ASSERT_EQ(script.records().size(), 1u);
    EXPECT_NE(script.records()[0].text.find("Rechner:    PC7\nBenutzer:    anna"), std::string::npos)
        << script.records()[0].text;
    EXPECT_EQ(readBytes(sperre), zeile);
}

TEST_F(EditorSperreTest, OpenedProtocolStartsFromWhatTheMeasureFileHoldsNow)
{
    // The browser read the protocol before another workstation saved it under "Damm Nord"; a
    // protocol the measure file does not hold (deleted meanwhile) opens as handed over.
    const std::string gespeichert = "{0|Norm}{Damm Nord||||||||0004-PV|20240131|||||}{}";
    const fs::path datei = umgebung.massnahmen() / "Strasse.lor";
    std::string bytes;
    ASSERT_TRUE(
        common::appendSatzBytes(bytes, common::kSatzProtokoll, protokollXml("1001", "240101115959", kAllgemeinSperre)));
    ASSERT_TRUE(common::appendSatzBytes(bytes, common::kSatzProtokoll, protokollXml("1001", kIDSperre, gespeichert)));
    fs::create_directories(datei.parent_path());
    writeBytes(datei, bytes);
    writeBytes(umgebung.daten() / "runtime" / "protNrn.M1", "[0003-PV]\r\n");
    struct Fall {
        std::string id;
        std::string dateipfad;
        std::string bereich;
        std::string protID;
    };
    for (const Fall& fall : {
             Fall{kIDSperre, datei.string() + common::GetRechnerBenutzerKennung(), "Damm Nord", "0004-PV"},
             Fall{kIDSperre, datei.string(), "Damm Nord", "0004-PV"},
             Fall{"240101120005", datei.string() + common::GetRechnerBenutzerKennung(), "Damm", "0003-PV"},
         }) {
        SCOPED_TRACE(fall.id + " " + fall.dateipfad);
        auto e = editor();
        ASSERT_TRUE(e->InitInstance(umgebung.uebergabe(
            uebergabeXml("1001", kAendern, protokollXml("1001", fall.id, kAllgemeinSperre), fall.dateipfad))));
        EXPECT_EQ(e->Versuch()->GetID(), fall.id);
        EXPECT_EQ(e->Versuch()->GetAllgemeinWert(1, 0), fall.bereich);
        EXPECT_EQ(e->m_strProtokollNr, fall.protID);
        EXPECT_EQ(common::leseSperre(umgebung.lockP() / fall.id).wert("protID"), fall.protID);
        e->ExitInstance();
    }
    EXPECT_TRUE(script.records().empty());
}

TEST_F(EditorSperreTest, LockOfAnEditorThatEndedIsTakenOver)
{
    fremdeSperre(kIDSperre, common::GetRechnerName(), common::GetBenutzerName(),
                 common::SperrKennung::dieserProzess().maschine, beendeterProzess());
    auto e = editor();
    ASSERT_TRUE(e->InitInstance(uebergabe(kAendern)));
    const common::SperrInhaber jetzt = common::leseSperre(umgebung.lockP() / kIDSperre);
    EXPECT_NE(jetzt.token(), "fremd");
    EXPECT_EQ(jetzt.wert("pid"), std::to_string(::getpid()));
    e->ExitInstance();
    EXPECT_FALSE(fs::exists(umgebung.lockP() / kIDSperre));
}

TEST_F(EditorSperreTest, EditorRemovesOnlyItsOwnLock)
{
    auto e = editor();
    ASSERT_TRUE(e->InitInstance(uebergabe(kAendern)));
    // Taken over meanwhile by a workstation that thought this editor gone.
    const fs::path ersatz = umgebung.lockP() / "ersatz";
    writeBytes(ersatz, "[ID=" + kIDSperre + "][computer=PC7][token=neu]");
    fs::rename(ersatz, umgebung.lockP() / kIDSperre);
    e->ExitInstance();
    EXPECT_EQ(readBytes(umgebung.lockP() / kIDSperre), "[ID=" + kIDSperre + "][computer=PC7][token=neu]");
}

// A lock folder in which no lock file can be made (here a file stands in its place, as a full or
// write-protected data folder would refuse it) ends the start silently, with the reason on
// standard error, for an opened protocol and for a new one alike.
TEST_F(EditorSperreTest, LockFileThatCannotBeMadeEndsTheStartSilently)
{
    fs::remove_all(umgebung.lockP());
    writeBytes(umgebung.lockP(), "kein Ordner");
    for (const auto& [aktion, grund] : {std::pair{kAendern, "Protokoll-Sperre nicht angelegt"},
                                        std::pair{kNeuanlage, "Protokoll-ID nicht reserviert"}}) {
        SCOPED_TRACE(aktion);
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(editor()->InitInstance(uebergabe(aktion)));
        const std::string fehler = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(fehler.find(grund), std::string::npos) << fehler;
    }
    EXPECT_TRUE(script.records().empty());
    EXPECT_EQ(readBytes(umgebung.lockP()), "kein Ordner");
    EXPECT_TRUE(script.failures().empty());
}

TEST_F(EditorSperreTest, NewProtocolReservesTheNextFreeSecond)
{
    // Another editor has reserved the identifier the browser chose (whether it still runs or not).
    fremdeSperre(kIDSperre, "PC7", "anna", "andere-maschine", 4711);
    fremdeSperre("240101120001", common::GetRechnerName(), common::GetBenutzerName(),
                 common::SperrKennung::dieserProzess().maschine, beendeterProzess());
    auto e = editor();
    ASSERT_TRUE(e->InitInstance(uebergabe(kNeuanlage)));
    EXPECT_EQ(e->Versuch()->GetID(), "240101120002");
    EXPECT_EQ(common::leseSperre(umgebung.lockP() / "240101120002").wert("pid"), std::to_string(::getpid()));
    EXPECT_EQ(common::leseSperre(umgebung.lockP() / kIDSperre).token(), "fremd");
    EXPECT_EQ(common::leseSperre(umgebung.lockP() / "240101120001").token(), "fremd");
}

TEST_F(EditorSperreTest, NewProtocolWhoseIdentifierIsTakenIsSentAgainUnderANewOne)
{
    LorAttrappe lor;
    lor.antworten = {common::kAktionIDVergeben, common::kAktionAngewendet};
    auto e = editor();
    ASSERT_TRUE(e->InitInstance(uebergabe(kNeuanlage)));
    speichernNeuanlage();
    script.answerMessageBox(IDOK);
    ASSERT_TRUE(e->GetMainFrame()->GetView()->Speichern());
    ASSERT_EQ(lor.texte.size(), 2u);
    EXPECT_EQ(aktionVon(lor.texte[1]), kNeuanlage);
    EXPECT_EQ(idVon(lor.texte[0]), kIDSperre);
    const std::string neu = e->Versuch()->GetID();
    EXPECT_NE(neu, kIDSperre);
    EXPECT_EQ(idVon(lor.texte[1]), neu);
    // The lock moved with the identifier.
    EXPECT_FALSE(fs::exists(umgebung.lockP() / kIDSperre));
    EXPECT_TRUE(fs::exists(umgebung.lockP() / neu));
    EXPECT_EQ(e->aktion, kAendern);
    EXPECT_EQ(script.records().back().text, kGespeichert);
    EXPECT_TRUE(script.failures().empty());
}

TEST_F(EditorSperreTest, NewProtocolWithoutAnswerIsSentAgainExactlyBeforeTheNextSave)
{
    // The main program stores the protocol and ends before it answers.
    const fs::path empfangen = umgebung.root() / "empfangen";
    QProcess lor;
    lor.start(LOR_IPC_PEER, {QString::fromStdString(platform::WindowDirectory().folder().string()), "answer",
                             QString::fromStdString(std::string(common::kMainWindowClass)), "Lor2011", "-9", "0",
                             QString::fromStdString(empfangen.string())});
    ASSERT_TRUE(lor.waitForStarted(10000));
    ASSERT_TRUE(lor.waitForReadyRead(10000));

    auto e = editor();
    ASSERT_TRUE(e->InitInstance(uebergabe(kNeuanlage)));
    CPrufexView& view = *e->GetMainFrame()->GetView();
    speichernNeuanlage();
    script.answerMessageBox(IDOK); // the main program cannot be reached
    EXPECT_FALSE(view.Speichern());
    ASSERT_TRUE(lor.state() == QProcess::NotRunning || lor.waitForFinished(10000));
    const std::string erster = readBytes(empfangen);
    ASSERT_EQ(aktionVon(erster), kNeuanlage);
    EXPECT_EQ(e->aktion, kNeuanlage);

    // It runs again; the next save sends that text once more, then the data as they are now.
    LorAttrappe wieder;
    view.AllgemeineDaten().setItemText(40302, cp1252<"Brücke">);
    speichernNeuanlage();
    script.answerMessageBox(IDOK);
    ASSERT_TRUE(view.Speichern());
    ASSERT_EQ(wieder.texte.size(), 2u);
    EXPECT_EQ(wieder.texte[0], erster);
    EXPECT_EQ(aktionVon(wieder.texte[1]), kAendern);
    EXPECT_EQ(idVon(wieder.texte[1]), kIDSperre);
    EXPECT_EQ(e->aktion, kAendern);
    EXPECT_TRUE(script.failures().empty());
}

} // namespace
} // namespace editor
