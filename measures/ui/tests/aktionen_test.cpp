#include "browser/protokolle.h"
#include "browser/uebersicht_lock.h"
#include "common/control_texts.h"
#include "common/protokoll.h"
#include "common/protokoll_aktion.h"
#include "common/sperrdatei.h"
#include "common/testsupport/dateien.h"
#include "common/testsupport/ui/warten.h"
#include "measures/aktionslog.h"
#include "measures/beispieldaten.h"
#include "measures/massnahme.h"
#include "measures/ui/main_frame.h"
#include "measures/ui/massnahmen_app.h"
#include "measures/ui/massnahmen_view.h"
#include "platform/core/cp1252_literal.h"
#include "platform/core/files.h"
#include "platform/ipc/message_sender.h"
#include "platform/ipc/message_window.h"
#include "platform/ui/modal_script.h"

#include <QCoreApplication>
#include <QProcess>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

namespace measures::ui {
namespace {

namespace fs = std::filesystem;

// The fixtures of the measure model's tests.
fs::path modellDaten(const std::string& name)
{
    // Going up three levels from LOR_TEST_DATA gives the common root: /a/b/c/d leads to /a, and
    // the fixture is then /a/tests/data/<name>. Moving the test data folder to another depth
    // breaks this path.
    return fs::path(LOR_TEST_DATA).parent_path().parent_path().parent_path() / "tests" / "data" / name;
}

// Waits, serving this thread's windows, until the condition holds or ten seconds passed.
bool warte(const std::function<bool()>& bedingung)
{
    return testsupport::warteBis(bedingung, std::chrono::seconds(10));
}

// A protocol overview as the overview program sees it: a registered window that notes what it gets.
struct TestUebersicht {
    // The handler keeps a pointer to this object, so a TestUebersicht must stay where it was built
    // and not be copied or moved. EXPECT is used because ASSERT returns from its function, which a
    // constructor does not allow.
    TestUebersicht() : fenster(std::string(common::kBrowserWindowClass), "Lor Protokolle - Test")
    {
        fenster.setTextHandler([this](const std::string& t) {
            empfangen.push_back(t);
            return 0;
        });
        EXPECT_TRUE(fenster.open());
    }
    platform::MessageWindow fenster;
    std::vector<std::string> empfangen;
};

// The parts are joined without escaping, so inhalt has to be well-formed XML already, and id and
// art must hold no markup characters.
std::string aktion(const std::string& id, const std::string& art, const std::string& inhalt)
{
    return "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<protokoll_aktion><massnahme_ID>" + id +
           "</massnahme_ID><aktion>" + art + "</aktion>" + inhalt + "</protokoll_aktion>";
}

// Builds the protocol with the real class and lets it write its own XML, so the message follows
// the format the program reads. The identifier is the caller's, which lets later steps name the
// same protocol again.
std::string neuesProtokoll(const std::string& id, const std::string& titel)
{
    common::CProtokoll p;
    (void)p.Init(id, titel, "1001");
    p.SetDaten("{neu}", "{}");
    return p.WriteXml();
}

// The measure file as another workstation reads it.
std::unique_ptr<CMassnahme> gespeichert(const std::string& pfad)
{
    // The reader has its own workstation name and its own object, so it sees what was written to
    // disk and not what the application holds in memory. A failed open is reported, but the object
    // is still returned.
    auto m = std::make_unique<CMassnahme>(Workstation{"ANDERER", "leser"});
    EXPECT_TRUE(m->Open(pfad));
    return m;
}

class AktionenTest : public ::testing::Test {
protected:
    // The demo data must exist before an application is built on the folder, so each test starts
    // with fresh measures. The failure handler turns whatever the modal script reports into a test
    // failure.
    void SetUp() override
    {
        fs::create_directories(m_prog);
        std::string fehler;
        ASSERT_TRUE(LegeDemoDatenAn(m_prog, fehler)) << fehler;
        m_script.setFailureHandler([](const std::string& f) { ADD_FAILURE() << f; });
    }
    // Each call gives a new store on the same folder, so two applications started one after the
    // other in a test share their settings.
    platform::RegistryStore store() const { return platform::RegistryStore(m_prog / "registry"); }
    fs::path daten(const std::string& name) const { return m_prog / "data" / name; }
    // Counts the hand-over files, one for each measure handed to an overview. Tests compare this
    // number to tell a new hand-over from a mere switch to an open window.
    std::size_t uebergaben() const { return platform::findFiles(daten("runtime"), "*.m2p.xml").size(); }
    // A stand-in for the protocol overview program: a shell script of the given line.
    void ersatzLor1(const std::string& zeile) const
    {
        const fs::path programm = m_prog / "lor1";
        ASSERT_TRUE(platform::writeBinaryFile(programm, "#!/bin/sh\n" + zeile + "\n"));
        // A newly written file has no execute permission, so without this the script could not be
        // started.
        fs::permissions(programm, fs::perms::owner_all);
    }

    testsupport::TempFolder m_temp;
    // Initialised from m_temp, which therefore has to be declared first.
    fs::path m_prog{m_temp / "prog"};
    platform::ModalScript m_script;
};

TEST_F(AktionenTest, EachActionChangesTheMeasureFileIsLoggedAndForwardedWhenApplied)
{
    CMassnahmenApp app(m_prog, store());
    ASSERT_TRUE(app.InitInstance());
    CMassnahmenView& v = *app.view();
    CMassnahme* m = v.liste().GetInfo(0).massnahme;
    const std::string id = m->GetMetadatum("ID");
    const std::string datei = m->GetZielPfad();
    const int anzahl = m->GetProtokollCount();
    // The steps below need two different protocols: p0 is changed and kept, p1 is moved and then
    // deleted.
    ASSERT_GE(anzahl, 2);
    const std::string p0 = m->GetProtokoll(0).GetID();
    const std::string p1 = m->GetProtokoll(1).GetID();
    TestUebersicht lor1;

    struct Schritt {
        std::string text;
        std::function<void(const CMassnahme&)> pruefe;
    };
    // The steps build on each other, so their order matters. With two protocols at first, the new
    // one makes three, the change keeps three, the move puts NEU1, p0 and p1 under title 0, and
    // deleting NEU1 and p1 leaves one, which is anzahl - 1. All messages are built before the
    // first is sent.
    const Schritt schritte[] = {
        {aktion(id, "NEUANLAGE", neuesProtokoll("NEU1", "0")),
         [&](const CMassnahme& g) { EXPECT_EQ(g.GetProtokollCount(), anzahl + 1); }},
        {aktion(id, "AENDERN",
                [&] {
                    // Works on a copy, so the measure in the application changes only through the
                    // message and not through this test.
                    common::CProtokoll p = m->GetProtokoll(0);
                    p.SetDaten(cp1252<"{geändert}">, "{}");
                    return p.WriteXml();
                }()),
         [&](const CMassnahme& g) {
             for (int i = 0; i < g.GetProtokollCount(); ++i) {
                 if (g.GetProtokoll(i).GetID() == p0) {
                     EXPECT_EQ(g.GetProtokoll(i).GetDatenAllgemein(), cp1252<"{geändert}">);
                 }
             }
         }},
        {aktion(id, "VERSCHIEBEN", "<titel_ID>0</titel_ID><protokoll_IDs>[" + p0 + "][" + p1 + "]</protokoll_IDs>"),
         [&](const CMassnahme& g) { EXPECT_GE(g.CountProtokolle("0"), 3); }},
        {aktion(id, "LOESCHEN", "<protokoll_IDs>[NEU1][" + p1 + "]</protokoll_IDs>"),
         [&](const CMassnahme& g) { EXPECT_EQ(g.GetProtokollCount(), anzahl - 1); }},
    };
    for (const Schritt& s : schritte) {
        lor1.empfangen.clear();
        // Calls the message handler directly, without a sender. Its return value is the answer a
        // sending program would get.
        EXPECT_EQ(app.frame()->OnCopyData(s.text), common::kAktionAngewendet) << s.text;
        s.pruefe(*gespeichert(datei));
        EXPECT_EQ(platform::readBinaryFile(daten("tmp") / "last.xml").value(), platform::toTextMode(s.text));
        // Comparing the whole list shows that the message was forwarded exactly once and
        // unchanged.
        EXPECT_EQ(lor1.empfangen, std::vector<std::string>{s.text});
    }
    // The list shows the new count.
    EXPECT_EQ(v.liste().GetZeile(0).texte[1], std::to_string(v.liste().GetInfo(0).massnahme->CountProtokolle("0")));

    // What could not be applied is answered so and reaches no protocol overview.
    lor1.empfangen.clear();
    EXPECT_EQ(app.frame()->OnCopyData(
                  aktion(id, "VERSCHIEBEN", "<titel_ID>0</titel_ID><protokoll_IDs>[GIBTESNICHT]</protokoll_IDs>")),
              common::kAktionNichtAngewendet);
    EXPECT_EQ(app.frame()->OnCopyData("kein XML"), common::kAktionNichtAngewendet);
    EXPECT_TRUE(lor1.empfangen.empty());
    app.frame()->CheckProgrammeGeschlossen();
}

// A default another workstation saved reaches this workstation's editors with the next saved
// protocol of the measure, not only with the next start.
TEST_F(AktionenTest, AnAppliedActionBringsTheDefaultsAnotherWorkstationSaved)
{
    CMassnahmenApp app(m_prog, store());
    ASSERT_TRUE(app.InitInstance());
    CMassnahme* m = app.view()->liste().GetInfo(0).massnahme;
    const std::string datei = m->GetZielPfad();
    {
        const Workstation andere{"ANDERER-PC", "schulz"};
        const std::string kopie = datei + andere.marker();
        // The other workstation edits its own working copy, named after the measure file with its
        // marker appended, and the commit below brings the change into the shared file. The block
        // ends its object before the application acts.
        fs::copy_file(datei, kopie, fs::copy_options::overwrite_existing);
        CMassnahme b(andere);
        b.SetWriteBackSettings({nullptr, daten("lock"), common::sperrZeiten()});
        ASSERT_TRUE(b.Open(kopie));
        b.SetVorgabe("PRUEFER", "Huber");
        ASSERT_TRUE(b.CommitWorkingCopyResult());
    }
    const fs::path vorgaben = VorgabedatenPfad(*m, daten("runtime"));
    // Shows that the default is not there yet, so finding it after the action proves that the
    // action brought it.
    EXPECT_EQ(testsupport::readBytes(vorgaben).find("[PRUEFER|Huber]"), std::string::npos);
    EXPECT_EQ(app.frame()->OnCopyData(aktion(m->GetMetadatum("ID"), "NEUANLAGE", neuesProtokoll("NEU1", "0"))),
              common::kAktionAngewendet);
    EXPECT_NE(testsupport::readBytes(vorgaben).find("[PRUEFER|Huber]"), std::string::npos)
        << testsupport::readBytes(vorgaben);
    app.frame()->CheckProgrammeGeschlossen();
}

TEST_F(AktionenTest, OpeningAMeasureHandsItToTheProtocolOverviewOrBringsItToTheFront)
{
    // The stand-in notes its argument.
    ersatzLor1("printf '%s' \"$1\" > \"$0.argument\"");

    CMassnahmenApp app(m_prog, store());
    ASSERT_TRUE(app.InitInstance());
    CMassnahmenView& v = *app.view();
    v.listCtrl().list()->setSelectedItem(0);
    v.OpenProtokollUebersicht(0);
    ASSERT_TRUE(warte([&] { return fs::exists(m_prog / "lor1.argument"); }));
    std::string argument;
    // The shell creates the output file before printf writes to it, so its existence alone is not
    // enough; the content has to arrive too.
    ASSERT_TRUE(warte([&] {
        argument = platform::readBinaryFile(m_prog / "lor1.argument").valueOr("");
        return !argument.empty();
    }));
    // The argument is a bare file name of 20 characters, 12 digits and the ending .m2p.xml,
    // without a folder. The reader has to join it to the runtime folder, as is done below.
    EXPECT_EQ(argument.size(), std::string("240301081500.m2p.xml").size());
    EXPECT_EQ(argument.find('/'), std::string::npos);

    // The protocol overview reads what it was handed.
    CMassnahme* m = v.liste().GetInfo(0).massnahme;
    browser::CProtokolle protokolle;
    ASSERT_TRUE(protokolle.LoadUebersicht(daten("runtime") / argument));
    EXPECT_EQ(protokolle.GetMassnahmeninfo("massnahme_ID"), m->GetMetadatum("ID"));
    EXPECT_EQ(protokolle.GetProtokollAnzahl(), m->GetProtokollCount());
    EXPECT_TRUE(protokolle.IsTitelGewaehlt("0"));

    // That overview runs now: a second opening brings it to the front and writes nothing.
    const common::SperrRuns runs = browser::UebersichtLockRuns(
        protokolle, {m->GetWorkstation().computer, m->GetWorkstation().user, "4711", "2024-03-01 08:15"});
    // Holding this lock makes the overview count as running. The 4711 given in its run data is the
    // number expected back in the message to the front, and the lock must stay held until that
    // check is done.
    browser::UebersichtLock lock = browser::WriteUebersichtLockDatei(daten("lock"), runs);
    ASSERT_TRUE(lock.sperre.gehalten());
    {
        TestUebersicht lor1;
        v.OpenProtokollUebersicht(0);
        EXPECT_EQ(lor1.empfangen, std::vector<std::string>{"IN_DEN_VORDERGRUND[4711]"});
    }
    EXPECT_EQ(uebergaben(), 1u);
    EXPECT_TRUE(m_script.records().empty());

    // The lock of an overview of this machine that ended abnormally stands for no window: the
    // measure is handed to a new overview instead of to nobody.
    const std::string zeile = platform::readBinaryFile(lock.pfad).valueOr("");
    lock.sperre.freigeben();
    const common::SperrKennung& ich = common::SperrKennung::dieserProzess();
    if (!ich.maschine.empty()) {
        const std::string start = "[start=" + std::to_string(ich.start) + "]";
        ASSERT_NE(zeile.find(start), std::string::npos) << zeile;
        std::string tot = zeile;
        // Only the start value changes, for example from [start=500] to [start=501]. The entry
        // then names this machine but a process start that does not match, as a lock left by an
        // ended program would.
        tot.replace(tot.find(start), start.size(), "[start=" + std::to_string(ich.start + 1) + "]");
        ASSERT_TRUE(platform::writeBinaryFile(lock.pfad, tot));
        // The file from the first start has to go, or the wait below would succeed without a
        // second start.
        fs::remove(m_prog / "lor1.argument");
        TestUebersicht lor1;
        v.OpenProtokollUebersicht(0);
        EXPECT_TRUE(lor1.empfangen.empty());
        EXPECT_TRUE(warte([&] { return fs::exists(m_prog / "lor1.argument"); }));
        EXPECT_EQ(uebergaben(), 2u);
        fs::remove(lock.pfad);
    }
    app.frame()->CheckProgrammeGeschlossen();
}

// A data folder where the hand-over cannot be written (full or write-protected): no overview
// starts, and the user is told why.
TEST_F(AktionenTest, AHandOverThatCannotBeWrittenStartsNoOverviewAndSaysWhy)
{
    ersatzLor1("touch \"$0.gestartet\"");
    CMassnahmenApp app(m_prog, store());
    ASSERT_TRUE(app.InitInstance());
    fs::remove_all(daten("runtime"));
    // A plain file in place of the folder makes writing into it fail for every user, including
    // root, whom missing write permission would not stop.
    ASSERT_TRUE(platform::writeBinaryFile(daten("runtime"), ""));
    m_script.answerMessageBox(platform::IDOK);
    app.view()->listCtrl().list()->setSelectedItem(0);
    app.view()->OpenProtokollUebersicht(0);
    ASSERT_EQ(m_script.records().size(), 1u);
    EXPECT_EQ(m_script.records()[0].text.rfind(kUebersichtNichtGeoeffnet, 0), 0u) << m_script.records()[0].text;
    // The fixed text must be followed by more than one further character, so a reason has to come
    // after it and not just a separator.
    EXPECT_GT(m_script.records()[0].text.size(), std::string(kUebersichtNichtGeoeffnet).size() + 1);
    // A script that must not run gives nothing to wait for, so the test allows it a short time in
    // which its marker file could appear.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(fs::exists(m_prog / "lor1.gestartet"));
    fs::remove(daten("runtime"));
    fs::create_directories(daten("runtime"));
    app.frame()->CheckProgrammeGeschlossen();
}

TEST_F(AktionenTest, AnOverviewProgramThatCannotStartIsReportedUnderTheProgramsTitle)
{
    CMassnahmenApp app(m_prog, store());
    ASSERT_TRUE(app.InitInstance());
    CMassnahmenView& v = *app.view();
    const fs::path lor1Programm = m_prog / "lor1";
    struct Fall {
        const char* name;
        std::function<void()> vorbereiten;
    };
    // The missing program comes first because the second case leaves a file in its place.
    const Fall faelle[] = {
        {"missing", [] {}},
        {"not executable",
         [&] {
             ASSERT_TRUE(platform::writeBinaryFile(lor1Programm, "#!/bin/sh\n"));
             fs::permissions(lor1Programm, fs::perms::owner_read | fs::perms::owner_write);
         }},
    };
    std::size_t erwarteteUebergaben = 0;
    for (const Fall& f : faelle) {
        f.vorbereiten();
        m_script.answerMessageBox(platform::IDOK);
        v.listCtrl().list()->setSelectedItem(0);
        v.OpenProtokollUebersicht(0);
        // Each case adds one message and one hand-over file, so one counter serves both. In the
        // first case it is 0 and one record is expected; it then rises to 1, and the second case
        // expects two.
        ASSERT_EQ(m_script.records().size(), erwarteteUebergaben + 1) << f.name;
        const platform::ModalRecord& meldung = m_script.records().back();
        EXPECT_EQ(meldung.text, kUebersichtNichtGestartet);
        EXPECT_EQ(meldung.caption, "Lor 2011.n") << f.name;
        EXPECT_EQ(meldung.type & platform::MB_ICONMASK, unsigned(platform::MB_ICONERROR));
        // The hand-over file stays in the runtime folder.
        EXPECT_EQ(uebergaben(), ++erwarteteUebergaben) << f.name;
    }
    app.frame()->CheckProgrammeGeschlossen();
}

TEST_F(AktionenTest, OtherWorkstationsBlockOpeningAndStructuralChanges)
{
    CMassnahmenApp app(m_prog, store());
    ASSERT_TRUE(app.InitInstance());
    CMassnahmenView& v = *app.view();
    const std::string dateiname = v.liste().GetInfo(0).massnahme->GetDateiname();
    fs::copy_file(modellDaten("fremd.main_lock"), daten("lock") / "fremd.main_lock");
    // This lock names the measure by its file name and blocks opening it, while the main lock
    // copied above blocks structural changes. The two refusals are checked separately.
    ASSERT_TRUE(platform::writeBinaryFile(daten("lock") / "240301082000.protokollliste_lock",
                                          "[obersterTitelID=0][massnahmeID=x][computer=WS-B][user=meier][m_nThreadID=1]"
                                          "[timestamp=2024-03-01 08:20][massnahmeDateiname=" +
                                              dateiname + "]"));

    // The answers are used in order, the first by the refused opening and the second by the check
    // of the main locks.
    m_script.answerMessageBox(platform::IDOK).answerMessageBox(platform::IDOK);
    v.listCtrl().list()->setSelectedItem(0);
    v.OpenProtokollUebersicht(0);
    EXPECT_FALSE(v.CheckMainLocks());
    ASSERT_EQ(m_script.records().size(), 2u);
    EXPECT_NE(m_script.records()[0].text.find("Rechner:    WS-B\nBenutzer:    meier\nseit:    2024-03-01 08:20"),
              std::string::npos);
    EXPECT_NE(m_script.records()[1].text.find("Computer: WS-B, User: schulz, seit: 2024-03-01 08:15\n"),
              std::string::npos);
    EXPECT_EQ(uebergaben(), 0u);

    fs::remove(daten("lock") / "fremd.main_lock");
    // The protocol list lock is still in place here, so this also shows that it does not hold up
    // the main lock check.
    EXPECT_TRUE(v.CheckMainLocks());
    app.frame()->CheckProgrammeGeschlossen();
}

TEST_F(AktionenTest, OldMeasureFilesAreConvertedOnceAtStart)
{
    // The old file must be in place before the application starts, because InitInstance does the
    // conversion.
    fs::copy_file(modellDaten("alt_bau.m.xml"), daten("massnahmen") / "Alt.m.xml");
    int vorher = 0;
    {
        CMassnahmenApp app(m_prog, store());
        ASSERT_TRUE(app.InitInstance());
        vorher = app.view()->liste().GetMassnahmenCount();
        app.frame()->CheckProgrammeGeschlossen();
    }
    EXPECT_FALSE(fs::exists(daten("massnahmen") / "Alt.m.xml"));
    EXPECT_TRUE(fs::exists(daten("massnahmen") / "Alt.lor"));
    // The old file is kept under a new name that the next start does not take for a measure to
    // convert.
    EXPECT_EQ(platform::findFiles(daten("massnahmen"), "Alt.m.xml_ALT_*").size(), 1u);
    CMassnahmenApp wieder(m_prog, store());
    ASSERT_TRUE(wieder.InitInstance());
    EXPECT_EQ(wieder.view()->liste().GetMassnahmenCount(), vorher);
    // A second conversion would leave another file matching this pattern, so one match shows that
    // the restart converted nothing.
    EXPECT_EQ(platform::findFiles(daten("massnahmen"), "Alt*.lor").size(), 1u);
    wieder.frame()->CheckProgrammeGeschlossen();
}

// The program itself, started on a fixture data folder: an action sent to it is applied, logged
// and forwarded, and the sender gets the result.
TEST_F(AktionenTest, RunningProgramAppliesLogsAndForwardsAnAction)
{
    fs::copy_file(LOR_PROGRAMM, m_prog / "lor");
    QProcess lor;
    lor.setProgram(QString::fromStdString((m_prog / "lor").string()));
    lor.start();
    ASSERT_TRUE(lor.waitForStarted(10000));
    // Ends the program on every way out of the test, also when an ASSERT returns early. It is
    // declared after the process and so destroyed before it.
    struct Beenden {
        QProcess& p;
        ~Beenden()
        {
            p.kill();
            p.waitForFinished(10000);
        }
    } beenden{lor};
    const platform::WindowDirectory fenster;
    ASSERT_TRUE(warte([&] { return fenster.findByClass(common::kMainWindowClass).has_value(); }));

    // The measure loaded first carries the run identifier ending in "_11"; its side file tells
    // that the list is loaded.
    ASSERT_TRUE(warte([&] { return !platform::findFiles(daten("runtime"), "protNrn.*_11").empty(); }));
    // The prefix "protNrn." has 8 characters, so protNrn.X_11 gives the run identifier X_11, which
    // the action has to name as its measure.
    const std::string id = platform::findFiles(daten("runtime"), "protNrn.*_11").front().substr(8);
    fs::path datei;
    for (const std::string& name : platform::findFiles(daten("massnahmen"), "*.lor"))
        if (datei.empty() && name.size() > 4 && name.compare(name.size() - 4, 4, ".lor") == 0)
            datei = daten("massnahmen") / name;
    const int anzahl = gespeichert(datei.string())->GetProtokollCount();

    // The window has to be registered before the action is sent, or the program would find no
    // overview to forward it to.
    TestUebersicht lor1;
    const std::string text = aktion(id, "NEUANLAGE", neuesProtokoll("NEU1", "0"));
    // Here the message really passes between two processes. The answer comes after the work is
    // done, so the checks below read the files without waiting.
    const auto ergebnis = platform::sendText(*fenster.findByClass(common::kMainWindowClass), text, fenster);
    ASSERT_TRUE(ergebnis);
    EXPECT_EQ(ergebnis.value(), common::kAktionAngewendet);
    EXPECT_EQ(gespeichert(datei.string())->GetProtokollCount(), anzahl + 1);
    EXPECT_EQ(platform::readBinaryFile(daten("tmp") / "last.xml").value(), platform::toTextMode(text));
    EXPECT_EQ(lor1.empfangen, std::vector<std::string>{text});
}

} // namespace
} // namespace measures::ui
