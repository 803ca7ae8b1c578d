#include "common/sperrdatei.h"
#include "common/testsupport/prozesse.h"
#include "measures/lock.h"
#include "measures/tests/test_support.h"

#include <gtest/gtest.h>

namespace measures {
namespace {

using namespace measures::testing;

class LockTest : public TempFolderTest {};

TEST_F(LockTest, TwoWorkstationsOnOneFolderSeeEachOthersLock)
{
    CLock a(dir(), kRechnerA);
    CLock b(dir(), kRechnerB);
    std::string info;
    ASSERT_TRUE(a.Lock("fusstext.lock", info, "2024-01-31 09:30"));
    // The holder's own runs follow the three of the line.
    EXPECT_EQ(readBytes(path("fusstext.lock")).rfind("[computer=WS-A][user=meier][timestamp=2024-01-31 09:30][", 0),
              0u);

    EXPECT_FALSE(b.Lock("fusstext.lock", info, "2024-01-31 09:31"));
    EXPECT_EQ(info, "Infos zum Rechner, der gerade die Daten bearbeitet:\nRechner:    WS-A\nBenutzer:    meier\n"
                    "seit:    2024-01-31 09:30");

    a.Unlock();
    a.Unlock(); // already gone: nothing happens
    info.clear();
    EXPECT_TRUE(b.Lock("fusstext.lock", info, "2024-01-31 09:32"));
    EXPECT_TRUE(info.empty());
}

TEST_F(LockTest, OwnLeftBehindLockIsTakenOverButNotAnotherUsersOnThisComputer)
{
    writeBytes(path("GD_Troxler.lock"), "[computer=WS-A][user=meier][timestamp=2020-01-01 00:00]");
    CLock own(dir(), kRechnerA);
    std::string info;
    ASSERT_TRUE(own.Lock("GD_Troxler.lock", info, "2024-02-01 08:00"));
    EXPECT_EQ(readBytes(path("GD_Troxler.lock")).rfind("[computer=WS-A][user=meier][timestamp=2024-02-01 08:00][", 0),
              0u);

    CLock sameComputer(dir(), Workstation{"WS-A", "schulz"});
    EXPECT_FALSE(sameComputer.Lock("GD_Troxler.lock", info, "2024-02-01 08:01"));
    EXPECT_NE(info.find("Benutzer:    meier"), std::string::npos);
}

TEST_F(LockTest, UnreadableOrForeignLockRefusesWithEmptyFields)
{
    writeBytes(path("x.lock"), "");
    CLock lock(dir(), kRechnerA);
    std::string info;
    EXPECT_FALSE(lock.Lock("x.lock", info, "t"));
    EXPECT_EQ(info, "Infos zum Rechner, der gerade die Daten bearbeitet:\nRechner:    \nBenutzer:    \nseit:    ");

    std::string untouched = "vorher";
    CLock nowhere(dir() / "fehlt", kRechnerA);
    EXPECT_FALSE(nowhere.Lock("x.lock", untouched, "t"));
    EXPECT_EQ(untouched, "vorher");
}

TEST_F(LockTest, NamesWithBracketsCannotForgeRunsAndStillMatch)
{
    // A user name that tries to close its run and pose as another computer.
    const Workstation sly{"WS-C", "x][computer=WS-A"};
    CLock lock(dir(), sly);
    std::string info;
    ASSERT_TRUE(lock.Lock("listenverwaltung.lock", info, "t"));
    std::map<std::string, std::string> map;
    ReadLockDatei(path("listenverwaltung.lock"), map);
    EXPECT_EQ(map.at("computer"), "WS-C");
    EXPECT_EQ(map.at("user"), "x)(computer=WS-A");
    // The same workstation recognises its own cleaned name and takes the lock over.
    CLock again(dir(), sly);
    EXPECT_TRUE(again.Lock("listenverwaltung.lock", info, "t2"));
}

// A list lock whose holder has gone would keep the list from every other workstation until
// someone deleted the file by hand: it is taken over. One that a running program of this
// workstation holds stays that program's.
TEST_F(LockTest, LockOfAHolderThatHasGoneIsTakenOver)
{
    std::string info;
    // Another machine's lock, untouched for longer than the stale bound; beside it the lock of an
    // older program, which never touches its lock: that one stands however old.
    const auto alt = fs::file_time_type::clock::now() - common::sperrZeiten().verfall - std::chrono::seconds(5);
    writeBytes(path("fusstext.lock"),
               "[computer=WS-B][user=schulz][timestamp=2024-01-31 09:30][maschine=m2][pid=7][start=9][token=abc]");
    writeBytes(path("adressen_auftraggeber.lock"), "[computer=WS-B][user=schulz][timestamp=2024-01-31 09:30]");
    CLock a(dir(), kRechnerA);
    EXPECT_FALSE(a.Lock("fusstext.lock", info, "t"));
    fs::last_write_time(path("fusstext.lock"), alt);
    fs::last_write_time(path("adressen_auftraggeber.lock"), alt);
    ASSERT_TRUE(a.Lock("fusstext.lock", info, "t"));
    EXPECT_EQ(readBytes(path("fusstext.lock")).rfind("[computer=WS-A][user=meier][timestamp=t][", 0), 0u);
    CLock aelter(dir(), kRechnerA);
    EXPECT_FALSE(aelter.Lock("adressen_auftraggeber.lock", info, "t"));
    EXPECT_NE(info.find("Benutzer:    schulz"), std::string::npos);

    // A lock of this machine whose process has ended.
    writeBytes(path("GD_Proctor.lock"), testsupport::toteSperrzeile({{"timestamp", "t0"}}));
    const Workstation hier = Workstation::current();
    CLock b(dir(), Workstation{hier.computer, hier.user + "-b"});
    ASSERT_TRUE(b.Lock("GD_Proctor.lock", info, "t1"));
    EXPECT_NE(readBytes(path("GD_Proctor.lock")).find("[timestamp=t1]"), std::string::npos);

    // Held by a running program of this workstation (this process): a second taker of this
    // workstation works under it and leaves it alone; another workstation is refused.
    CLock haelt(dir(), hier);
    ASSERT_TRUE(haelt.Lock("GD_LFG.lock", info, "t2"));
    const std::string zeile = readBytes(path("GD_LFG.lock"));
    {
        CLock zweiter(dir(), hier);
        EXPECT_TRUE(zweiter.Lock("GD_LFG.lock", info, "t3"));
        zweiter.Unlock();
    }
    EXPECT_EQ(readBytes(path("GD_LFG.lock")), zeile);
    EXPECT_FALSE(CLock(dir(), kRechnerB).Lock("GD_LFG.lock", info, "t4"));
    haelt.Unlock();
    EXPECT_FALSE(fs::exists(path("GD_LFG.lock")));
}

TEST_F(LockTest, ReadLockDateiAddsNothingForMissingFile)
{
    std::map<std::string, std::string> map{{"alt", "1"}};
    ReadLockDatei(path("fehlt.lock"), map);
    EXPECT_EQ(map.size(), 1u);
    writeBytes(path("l.lock"), "[a=b=c]\r\n[zweite=zeile]");
    ReadLockDatei(path("l.lock"), map);
    EXPECT_EQ(map.at("a"), "b=c");
    EXPECT_EQ(map.count("zweite"), 0u);
}

} // namespace
} // namespace measures
