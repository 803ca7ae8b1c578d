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
    EXPECT_EQ(readBytes(path("fusstext.lock")), "[computer=WS-A][user=meier][timestamp=2024-01-31 09:30]");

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
    EXPECT_EQ(readBytes(path("GD_Troxler.lock")), "[computer=WS-A][user=meier][timestamp=2024-02-01 08:00]");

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
    EXPECT_EQ(map.size(), 3u);
    // The same workstation recognises its own cleaned name and takes the lock over.
    CLock again(dir(), sly);
    EXPECT_TRUE(again.Lock("listenverwaltung.lock", info, "t2"));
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
