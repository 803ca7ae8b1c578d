#include "browser/protokolle.h"
#include "browser/tests/browser_test_support.h"
#include "browser/uebersicht_lock.h"
#include "common/lock_line.h"
#include "common/sperrdatei.h"
#include "common/system_helpers.h"
#include "common/testsupport/prozesse.h"

#include <chrono>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace browser {
namespace {

using testing::MassnahmeFixture;
using testing::readBytes;
using testing::TempFolder;
using testing::writeBytes;

TEST(MassnahmeDateinameTest, CutsWorkingCopySuffix)
{
    const std::pair<const char*, const char*> faelle[] = {
        {"/daten/massnahmen/B27.lor{WS-A_meier}", "B27.lor"},
        {"C:\\daten\\massnahmen\\B27.lor{WS-A_meier}", "B27.lor"},
        {"/daten/a.lor{x}.lor{WS_u}", "a.lor"},
        {"B27.lor{WS-A_meier}", "B27.lor"},
        {"/daten/massnahmen/B27.lor", "B27.lor"},
    };
    for (const auto& [pfad, name] : faelle)
        EXPECT_EQ(GetMassnahmeDateiname(pfad), name) << pfad;
}

TEST(UebergabeNameTest, OnlyPlainNamesInTheRuntimeFolder)
{
    EXPECT_TRUE(common::IstEinfacherDateiname("240131093015.m2p.xml"));
    EXPECT_TRUE(common::IstEinfacherDateiname("Name mit Blank.m2p.xml"));
    for (const char* name :
         {"", ".", "..", "../x.m2p.xml", "a/b.m2p.xml", "/tmp/x.m2p.xml", "a\\b.m2p.xml", "x..m2p.xml", "a\nb"})
        EXPECT_FALSE(common::IstEinfacherDateiname(name)) << name;
}

class UebersichtLockTest : public ::testing::Test {
protected:
    void lade(const std::string& titelID, bool allein)
    {
        const auto datei = temp.path() / "u.m2p.xml";
        writeBytes(datei, fixture.uebergabe(titelID, allein));
        ASSERT_TRUE(liste.LoadUebersicht(datei));
    }

    TempFolder temp;
    MassnahmeFixture fixture{temp.path() / "massnahmen", "B27.lor"};
    CProtokolle liste;
    LockAngaben angaben{"WS-A", "meier", "4711", "2024-01-31 09:30"};
};

TEST_F(UebersichtLockTest, LineOfWholeMeasureAndOfATitle)
{
    lade("0", false);
    EXPECT_EQ(BuildUebersichtLockZeile(liste, angaben),
              "[obersterTitelID=0][massnahmeID=240131093015][text1=B 27 Ortsumgehung][computer=WS-A][user=meier]"
              "[m_nThreadID=4711][timestamp=2024-01-31 09:30][massnahmeDateiname=B27.lor]");

    CProtokolle titel;
    const auto datei = temp.path() / "t.m2p.xml";
    writeBytes(datei, fixture.uebergabe("B", false));
    ASSERT_TRUE(titel.LoadUebersicht(datei));
    const auto werte = common::parseLockLine(BuildUebersichtLockZeile(titel, angaben));
    EXPECT_EQ(werte.at("obersterTitelID"), "B");
    EXPECT_EQ(werte.at("text1"), "B 27 Ortsumgehung --> Achse --> Bauwerk");
}

TEST_F(UebersichtLockTest, ValuesCannotEndTheirRunOrAddOne)
{
    lade("D", true);
    liste.SetMassnahmeninfo("massnahme_bezeichnung", "Halle [Nord]][user=fremd]\r\nx");
    const std::string zeile = BuildUebersichtLockZeile(liste, angaben);
    const auto werte = common::parseLockLine(zeile);
    EXPECT_EQ(werte.size(), 8u);
    EXPECT_EQ(werte.at("user"), "meier");
    EXPECT_EQ(werte.at("text1"), "Halle (Nord))(user=fremd)  x --> Damm");
    EXPECT_EQ(werte.at("obersterTitelID"), ""); // one title alone: no chosen title
    EXPECT_EQ(zeile.find('\n'), std::string::npos);
}

// A clock that stands still for the first two readings.
class SchrittUhr : public platform::Clock {
public:
    std::chrono::system_clock::time_point now() const override
    {
        ++m_abfragen;
        // Every name is formed from one reading; the third reading is a second later.
        return m_start + std::chrono::seconds(m_abfragen >= 3 ? 1 : 0);
    }

private:
    std::chrono::system_clock::time_point m_start = std::chrono::system_clock::from_time_t(1706693415);
    mutable int m_abfragen = 0;
};

TEST_F(UebersichtLockTest, SecondBrowserInTheSameSecondWaitsForTheNext)
{
    const auto lockOrdner = temp.path() / "lock";
    std::filesystem::create_directories(lockOrdner);
    SchrittUhr uhr;
    UebersichtLock erste = WriteUebersichtLockDatei(lockOrdner, {{"a", "1"}}, uhr);
    UebersichtLock zweite = WriteUebersichtLockDatei(lockOrdner, {{"a", "2"}}, uhr);
    ASSERT_TRUE(erste.sperre.gehalten());
    ASSERT_TRUE(zweite.sperre.gehalten());
    EXPECT_NE(erste.pfad, zweite.pfad);
    EXPECT_EQ(std::filesystem::path(erste.pfad).extension(), ".protokollliste_lock");
    // The caller's runs first, then the holder's, by which a lock left behind is told.
    EXPECT_EQ(readBytes(erste.pfad).rfind("[a=1][computer=", 0), 0u) << readBytes(erste.pfad);
    EXPECT_NE(readBytes(zweite.pfad).find("[token="), std::string::npos);
    EXPECT_TRUE(common::programmSperreStehtNoch(erste.pfad));
    // Released: gone.
    erste.sperre.freigeben();
    EXPECT_FALSE(std::filesystem::exists(erste.pfad));
    EXPECT_FALSE(common::programmSperreStehtNoch(erste.pfad));

    EXPECT_EQ(WriteUebersichtLockDatei(temp.path() / "fehlt", {{"a", "3"}}).pfad, "");
}

class ProtokollLockScanTest : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::create_directories(temp.path() / "p"); }
    void lock(const std::string& name, const std::string& zeile) { writeBytes(temp.path() / "p" / name, zeile); }

    TempFolder temp;
};

TEST_F(ProtokollLockScanTest, HereAndElsewhere)
{
    lock("P1", "[protuebID=1][ID=P1][computer=WS-A][user=meier]");
    lock("P2", "[protuebID=1][ID=P2][computer=WS-B][user=meier]");
    lock("P3", "[ID=P3][computer=ws-a][user=other]"); // case counts
    lock("P4", "");                                   // no computer: elsewhere
    lock("P5.txt", "[computer=WS-A]");                // files with an extension are no locks
    std::filesystem::create_directories(temp.path() / "p" / "ORDNER");

    const ProtokollLocks locks = ScanProtokollLocks(temp.path(), "WS-A");
    EXPECT_EQ(locks.offen, (std::vector<std::string>{"P1", "P2", "P3", "P4"}));
    EXPECT_EQ(locks.woanders, (std::vector<std::string>{"P2", "P3", "P4"}));

    // Without a computer name of our own every lock counts as here.
    const ProtokollLocks ohneName = ScanProtokollLocks(temp.path(), "");
    EXPECT_EQ(ohneName.offen.size(), 4u);
    EXPECT_TRUE(ohneName.woanders.empty());
}

TEST_F(ProtokollLockScanTest, ComparesWithTheLockLineCleaning)
{
    // A computer name with "]" is written cleaned; it still counts as this computer.
    lock("P1", common::buildLockLine({{"ID", "P1"}, {"computer", "WS[1]"}}));
    EXPECT_TRUE(ScanProtokollLocks(temp.path(), "WS[1]").woanders.empty());
}

TEST_F(ProtokollLockScanTest, MissingFolderMarksEverythingFree)
{
    const ProtokollLocks locks = ScanProtokollLocks(temp.path() / "fehlt", "WS-A");
    EXPECT_TRUE(locks.offen.empty());
    EXPECT_TRUE(locks.woanders.empty());
}

TEST_F(ProtokollLockScanTest, OwnEditorsAndTheirCloseText)
{
    lock("P1", "[protuebID=240131093015][ID=P1][protID=0001-PV]");
    lock("P2", "[protuebID=240131093016][ID=P2]");
    lock("P3", "[protuebID=240131093015][ID=][protID=0003-PV]");
    const auto zeilen = EigeneProtokollLocks(temp.path(), "240131093015");
    ASSERT_EQ(zeilen.size(), 2u);
    EXPECT_EQ(BracketedIDs(zeilen), "[P1][]");
    EXPECT_TRUE(EigeneProtokollLocks(temp.path(), "1").empty());

    // An editor of this machine that was killed: nothing to close, so nothing to ask about.
    const common::SperrKennung& ich = common::SperrKennung::dieserProzess();
    if (ich.maschine.empty())
        GTEST_SKIP() << "no machine id: no lock can be told to be this machine's";
    lock("P4", common::buildLockLine({{"protuebID", "240131093015"},
                                      {"ID", "P4"},
                                      {"computer", ich.computer},
                                      {"maschine", ich.maschine},
                                      {"boot", ich.boot},
                                      {"pidns", ich.pidNs},
                                      {"pid", std::to_string(testsupport::beendeterProzess())},
                                      {"start", "12345"},
                                      {"token", "t"}}));
    EXPECT_EQ(BracketedIDs(EigeneProtokollLocks(temp.path(), "240131093015")), "[P1][]");
    // Nor does the scan mark its protocol as in use; the others stay marked.
    EXPECT_EQ(ScanProtokollLocks(temp.path(), ich.computer).offen, (std::vector<std::string>{"P1", "P2", "P3"}));
}

TEST_F(ProtokollLockScanTest, LockStillHeldAtTheMomentOfOpening)
{
    const common::SperrKennung& ich = common::SperrKennung::dieserProzess();
    if (ich.maschine.empty())
        GTEST_SKIP() << "no machine id: no lock can be told to be this machine's";
    const auto zeile = [&](const std::string& maschine, std::uint64_t start) {
        return common::buildLockLine({{"ID", "P"},
                                      {"computer", ich.computer},
                                      {"user", ich.user},
                                      {"maschine", maschine},
                                      {"boot", ich.boot},
                                      {"pidns", ich.pidNs},
                                      {"pid", std::to_string(ich.pid)},
                                      {"start", std::to_string(start)},
                                      {"token", "abc"}});
    };
    const std::pair<std::optional<std::string>, bool> faelle[] = {
        {std::nullopt, false},                           // gone since the last scan
        {"[ID=P][computer=" + ich.computer + "]", true}, // names no process
        {zeile(ich.maschine, ich.start), true},          // its editor runs
        {zeile(ich.maschine, ich.start + 1), false},     // its editor was killed
        {zeile("andere-maschine", ich.start + 1), true}, // another machine's
    };
    for (const auto& [inhalt, gesperrt] : faelle) {
        std::filesystem::remove(temp.path() / "p" / "P");
        if (inhalt)
            lock("P", *inhalt);
        EXPECT_EQ(ProtokollNochGesperrt(temp.path(), "P"), gesperrt) << inhalt.value_or("(none)");
    }
    // An older program's lock names no process and is never touched, but its line is written whole
    // at once: it stands for the stale bound like another machine's, not only for the moment a
    // line of this system's takers may stay incomplete.
    std::filesystem::remove(temp.path() / "p" / "P");
    lock("P", "[protuebID=240131093015][ID=P][protID=0003-PV][text1=Proctor][computer=PC7][user=anna]"
              "[massnahmeID=240131093000_11]");
    std::filesystem::last_write_time(temp.path() / "p" / "P",
                                     std::filesystem::file_time_type::clock::now() - std::chrono::seconds(10));
    EXPECT_TRUE(ProtokollNochGesperrt(temp.path(), "P"));
    // Another machine's editor that ended abnormally: its lock is no longer touched and ages out,
    // so that an editor can be started here and take it over.
    for (const auto& [inhalt, gesperrt] : {std::pair{zeile("andere-maschine", ich.start + 1), false},
                                           std::pair{"[ID=P][computer=" + ich.computer + "]", false}}) {
        std::filesystem::remove(temp.path() / "p" / "P");
        lock("P", inhalt);
        std::filesystem::last_write_time(temp.path() / "p" / "P", std::filesystem::file_time_type::clock::now() -
                                                                      common::sperrZeiten().verfall -
                                                                      std::chrono::seconds(5));
        EXPECT_EQ(ProtokollNochGesperrt(temp.path(), "P"), gesperrt) << inhalt;
    }
    // No probe of the folder's clock is left behind among the locks.
    EXPECT_EQ(ScanProtokollLocks(temp.path(), ich.computer).offen, std::vector<std::string>{"P"});
    // A running editor's lock it gave up (its time set back to the epoch) stands for nobody, in
    // the list's marks as when opening.
    std::filesystem::remove(temp.path() / "p" / "P");
    lock("P", zeile(ich.maschine, ich.start));
    EXPECT_EQ(ScanProtokollLocks(temp.path(), ich.computer).offen, std::vector<std::string>{"P"});
    std::filesystem::last_write_time(temp.path() / "p" / "P", std::filesystem::file_time_type::clock::from_sys(
                                                                  std::chrono::system_clock::time_point{}));
    EXPECT_FALSE(ProtokollNochGesperrt(temp.path(), "P"));
    EXPECT_TRUE(ScanProtokollLocks(temp.path(), ich.computer).offen.empty());
    // An identifier that is no plain name is never looked up outside the folder.
    EXPECT_TRUE(ProtokollNochGesperrt(temp.path(), "../P"));
}

} // namespace
} // namespace browser
