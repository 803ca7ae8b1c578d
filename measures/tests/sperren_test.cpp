#include "common/lock_line.h"
#include "common/sperrdatei.h"
#include "common/testsupport/prozesse.h"
#include "measures/sperren_pruefung.h"
#include "measures/startup.h"
#include "measures/tests/test_support.h"
#include "platform/core/cp1252_literal.h"

#include <algorithm>

namespace measures {
namespace {

using namespace measures::testing;

class SperrenTest : public TempFolderTest {
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        fs::create_directories(dir() / "p");
    }
    void eigeneHauptsperre()
    {
        auto sperre = NimmHauptsperre(HauptsperrePfad(dir().string(), kRechnerA.computer, kRechnerA.user),
                                      kRechnerA.computer, kRechnerA.user, "2024-03-01 07:00");
        ASSERT_TRUE(sperre);
        m_eigene = std::move(sperre.value());
    }
    common::Sperrdatei m_eigene;
};

TEST_F(SperrenTest, OwnMainLockAloneAllowsStructuralChanges)
{
    eigeneHauptsperre();
    std::string meldung;
    EXPECT_TRUE(CheckMainLocks(dir(), kRechnerA, meldung));
    EXPECT_TRUE(meldung.empty());
}

TEST_F(SperrenTest, OtherMainLocksAreListedOneLineEach)
{
    eigeneHauptsperre();
    fs::copy_file(testData("fremd.main_lock"), dir() / "fremd.main_lock");
    writeBytes(dir() / "leer.main_lock", ""); // unreadable values count as empty
    std::string meldung;
    EXPECT_FALSE(CheckMainLocks(dir(), kRechnerA, meldung));
    EXPECT_EQ(meldung, std::string(kAndereLorProgramme) + "Computer: WS-B, User: schulz, seit: 2024-03-01 08:15\n"
                                                          "Computer: , User: , seit: \n");
    // The same user on another computer is another overview program.
    std::string andere;
    EXPECT_FALSE(CheckMainLocks(dir(), Workstation{"WS-C", "meier"}, andere));
}

TEST_F(SperrenTest, MeasureShownByAnotherComputerOrUserIsRefused)
{
    fs::copy_file(testData("fremd.protokollliste_lock"), dir() / "240301082000.protokollliste_lock");
    struct Fall {
        Workstation hier;
        std::string datei;
        bool frei;
    };
    const Fall faelle[] = {
        {kRechnerA, "bau.lor", false},                     // same user, other computer
        {Workstation{"WS-B", "schulz"}, "bau.lor", false}, // same computer, other user
        {Workstation{"WS-B", "meier"}, "bau.lor", true},   // our own protocol overview
        {kRechnerA, "damm.lor", true},                     // another measure
    };
    for (const Fall& f : faelle) {
        std::string meldung;
        EXPECT_EQ(CheckMassnahmeGesperrt(dir(), f.datei, f.hier, meldung), f.frei) << f.hier.marker() << f.datei;
        if (!f.frei) {
            EXPECT_EQ(meldung,
                      std::string(kMassnahmeAnderswoInArbeit) + "WS-B\nBenutzer:    meier\nseit:    2024-03-01 08:20");
        }
    }
}

TEST_F(SperrenTest, RunningOverviewIsFoundByMeasureAndTopTitle)
{
    fs::copy_file(testData("fremd.protokollliste_lock"), dir() / "240301082000.protokollliste_lock");
    std::string thread;
    EXPECT_TRUE(FindeProtokollUebersicht(dir(), "240301081500_12", "T1", thread));
    EXPECT_EQ(thread, "4711");
    EXPECT_FALSE(FindeProtokollUebersicht(dir(), "240301081500_12", "0", thread));
    EXPECT_FALSE(FindeProtokollUebersicht(dir(), "240301081500_1", "T1", thread));
}

TEST_F(SperrenTest, LocksOfProgramsThatEndedAbnormallyHoldNothing)
{
    // Another machine's overview and editor whose locks nobody has touched for the stale bound.
    const fs::path uebersicht = dir() / "240301082000.protokollliste_lock";
    fs::copy_file(testData("fremd.protokollliste_lock"), uebersicht);
    writeBytes(dir() / "p" / "P7", "[massnahmeID=240301081500_12][protuebID=1][computer=WS-B]");
    // Another machine's overview program, and one of this machine whose process has gone; an
    // older program's main lock, which it never touches, stands however old.
    const fs::path hauptsperre = dir() / "fremd.main_lock";
    writeBytes(hauptsperre, "[user=schulz][computer=WS-B][timestamp=2024-03-01 08:15][maschine=m2][pid=7][start=9]"
                            "[token=abc]");
    writeBytes(dir() / "tot.main_lock", testsupport::toteSperrzeile({{"user", "x"}, {"timestamp", "t"}}));
    const fs::path aeltere = dir() / "aelter.main_lock";
    fs::copy_file(testData("fremd.main_lock"), aeltere);
    const auto alt = fs::file_time_type::clock::now() - common::sperrZeiten().verfall - std::chrono::seconds(5);
    for (const fs::path& p : {uebersicht, dir() / "p" / "P7", hauptsperre, aeltere})
        fs::last_write_time(p, alt);

    std::string meldung, thread;
    EXPECT_FALSE(CheckMainLocks(dir(), kRechnerA, meldung));
    EXPECT_EQ(std::count(meldung.begin(), meldung.end(), '\n'), 6) << meldung; // the older program's alone
    fs::remove(aeltere);
    meldung.clear();
    EXPECT_TRUE(CheckMainLocks(dir(), kRechnerA, meldung)) << meldung;
    EXPECT_TRUE(CheckMassnahmeGesperrt(dir(), "bau.lor", kRechnerA, meldung)) << meldung;
    EXPECT_FALSE(FindeProtokollUebersicht(dir(), "240301081500_12", "T1", thread));
    EXPECT_FALSE(IsMassnahmeInBearbeitung(dir(), "240301081500_12"));
    EXPECT_EQ(SchliessenVerweigertText(dir()), "");

    // Touched again by its running program: it holds again.
    fs::last_write_time(uebersicht, fs::file_time_type::clock::now());
    fs::last_write_time(hauptsperre, fs::file_time_type::clock::now());
    EXPECT_FALSE(CheckMainLocks(dir(), kRechnerA, meldung));
    EXPECT_NE(meldung.find("Computer: WS-B, User: schulz"), std::string::npos) << meldung;
    EXPECT_EQ(meldung.find("User: x,"), std::string::npos) << meldung;
    EXPECT_FALSE(CheckMassnahmeGesperrt(dir(), "bau.lor", kRechnerA, meldung));
    EXPECT_TRUE(FindeProtokollUebersicht(dir(), "240301081500_12", "T1", thread));
    EXPECT_TRUE(IsMassnahmeInBearbeitung(dir(), "240301081500_12"));
}

TEST_F(SperrenTest, MeasureIsInWorkWhileAnOverviewOrEditorNamesIt)
{
    EXPECT_FALSE(IsMassnahmeInBearbeitung(dir(), "240301081500_12"));
    writeBytes(dir() / "p" / "P7", "[massnahmeID=240301081500_12][protuebID=1]");
    writeBytes(dir() / "p" / "P8.bak", "[massnahmeID=240301081500_13]"); // not a protocol lock
    EXPECT_TRUE(IsMassnahmeInBearbeitung(dir(), "240301081500_12"));
    EXPECT_FALSE(IsMassnahmeInBearbeitung(dir(), "240301081500_13"));
    fs::copy_file(testData("fremd.protokollliste_lock"), dir() / "x.protokollliste_lock");
    fs::remove(dir() / "p" / "P7");
    EXPECT_TRUE(IsMassnahmeInBearbeitung(dir(), "240301081500_12"));
    // A link among the lock files is not followed: it could lead to any file of the user.
    writeBytes(dir() / "woanders", "[massnahmeID=240301081500_14]");
    fs::create_symlink(dir() / "woanders", dir() / "p" / "P9");
    EXPECT_FALSE(IsMassnahmeInBearbeitung(dir(), "240301081500_14"));
}

// After an abnormal end of the overview program its protocol overviews and editors run on; the
// next start must give their measures the identifiers they know, or no save of theirs arrives.
TEST_F(SperrenTest, IdentifiersOfRunningWindowsOfThisWorkstationAreFoundByMeasureFile)
{
    const Workstation hier = Workstation::current();
    const common::SperrKennung& ich = common::SperrKennung::dieserProzess();
    const auto sperre = [&](const fs::path& pfad, const std::string& id, const std::string& datei,
                            const std::string& user, const std::string& maschine, std::int64_t pid) {
        writeBytes(pfad, common::buildLockLine({{"massnahmeID", id},
                                                {"massnahmeDateiname", datei},
                                                {"computer", hier.computer},
                                                {"user", user},
                                                {"maschine", maschine},
                                                {"boot", ich.boot},
                                                {"pidns", ich.pidNs},
                                                {"pid", std::to_string(pid)},
                                                {"start", pid == ich.pid ? std::to_string(ich.start) : "12345"},
                                                {"token", "t"}}));
    };
    const std::int64_t beendet = testsupport::beendeterProzess();
    // Running here: an overview and an editor of a.lor, an editor of b.lor (its overview closed).
    sperre(dir() / "240301081500.protokollliste_lock", "240301081500_11", "a.lor", hier.user, ich.maschine, ich.pid);
    sperre(dir() / "p" / "P1", "240301081500_11", "a.lor", hier.user, ich.maschine, ich.pid);
    sperre(dir() / "p" / "P2", "240301081500_12", "b.lor", hier.user, ich.maschine, ich.pid);
    // c.lor was opened again after a second abnormal end: the later run's identifier counts.
    sperre(dir() / "p" / "P3", "240301081500_13", "c.lor", hier.user, ich.maschine, ich.pid);
    sperre(dir() / "p" / "P4", "240302090000_11", "c.lor", hier.user, ich.maschine, ich.pid);
    // Not of this workstation's running windows: an ended editor, another user's, another
    // machine's (touched just now, so standing), and an editor of a release without file names.
    sperre(dir() / "p" / "P5", "240301081500_14", "d.lor", hier.user, ich.maschine, beendet);
    sperre(dir() / "p" / "P6", "240301081500_15", "e.lor", "jemand anderes", ich.maschine, ich.pid);
    sperre(dir() / "p" / "P7", "240301081500_16", "f.lor", hier.user, "andere-maschine", ich.pid);
    writeBytes(dir() / "p" / "P8", "[massnahmeID=240301081500_17][computer=" + hier.computer + "]");
    // One identifier named for two files says nothing about either.
    sperre(dir() / "p" / "P9", "240301081500_18", "g.lor", hier.user, ich.maschine, ich.pid);
    sperre(dir() / "p" / "P10", "240301081500_18", "h.lor", hier.user, ich.maschine, ich.pid);

    EXPECT_EQ(LaufIDsLaufenderFenster(dir(), hier), (std::map<std::string, std::string>{
                                                        {"a.lor", "240301081500_11"},
                                                        {"b.lor", "240301081500_12"},
                                                        {"c.lor", "240302090000_11"},
                                                    }));
    // Another user of this computer starts an overview program of his own.
    EXPECT_TRUE(LaufIDsLaufenderFenster(dir(), Workstation{hier.computer, "jemand anderes"}).count("e.lor"));
    EXPECT_FALSE(LaufIDsLaufenderFenster(dir(), Workstation{hier.computer, "jemand anderes"}).count("a.lor"));
}

} // namespace
} // namespace measures
