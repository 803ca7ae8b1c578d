#include "common/sperrdatei.h"
#include "measures/sperren_pruefung.h"
#include "measures/startup.h"
#include "measures/tests/test_support.h"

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
        ASSERT_TRUE(WriteHauptsperre(HauptsperrePfad(dir().string(), kRechnerA.computer, kRechnerA.user),
                                     kRechnerA.computer, kRechnerA.user, "2024-03-01 07:00"));
    }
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
    EXPECT_EQ(meldung, "F\xfcr diese Aktion darf netzwerkweit kein weiteres Lor-Programm laufen.\nVersuchen Sie es "
                       "sp\xe4ter nochmal!\n\n\nAuf folgenden Rechnern l\xe4uft Lor zur Zeit:\n"
                       "Computer: WS-B, User: schulz, seit: 2024-03-01 08:15\n"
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
            EXPECT_EQ(meldung, "Die Ma\xdfnahme wird zur Zeit von einem anderen Rechner aus bearbeitet.\n\nVersuchen "
                               "Sie es sp\xe4ter nochmal!\n\n\n\nInfos zum Rechner, der gerade die Ma\xdfnahme "
                               "bearbeitet:\nRechner:    WS-B\nBenutzer:    meier\nseit:    2024-03-01 08:20");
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
    const auto alt = fs::file_time_type::clock::now() - common::sperrZeiten().verfall - std::chrono::seconds(5);
    fs::last_write_time(uebersicht, alt);
    fs::last_write_time(dir() / "p" / "P7", alt);

    std::string meldung, thread;
    EXPECT_TRUE(CheckMassnahmeGesperrt(dir(), "bau.lor", kRechnerA, meldung)) << meldung;
    EXPECT_FALSE(FindeProtokollUebersicht(dir(), "240301081500_12", "T1", thread));
    EXPECT_FALSE(IsMassnahmeInBearbeitung(dir(), "240301081500_12"));
    EXPECT_EQ(SchliessenVerweigertText(dir()), "");

    // Touched again by its running program: it holds again.
    fs::last_write_time(uebersicht, fs::file_time_type::clock::now());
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

} // namespace
} // namespace measures
