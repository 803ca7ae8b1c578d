/*
 * Checks how CProtokollnummern reserves, frees and proposes numbers such as "0003-KV", kept as
 * bracketed lines of a text file. The tests compare what the object answers from memory with the
 * bytes on disk. Several of them change the file behind the object's back, by rewriting, removing
 * or replacing it, to see when it reads again and what it keeps if it can't. The last one adds the
 * lock file that a change has to take first.
 */
#include "common/protokollnummern.h"
#include "common/sperrdatei.h"
#include "common/tests/services_fixture.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace {

using namespace common;

class ProtokollnummernTest : public services_test::ServicesTest {
protected:
    std::filesystem::path datei() const { return dir() / "protNrn.240131093015"; }

    // Another program rewrites the file; its time stamp differs from ours.
    void rewriteFromOutside(const std::string& text)
    {
        const auto vorher = std::filesystem::last_write_time(datei());
        writeBytes(datei(), text);
        // Counted from the old stamp, not from now, so the two stamps differ however quickly the
        // rewrite follows.
        std::filesystem::last_write_time(datei(), vorher + std::chrono::seconds(2));
    }
};

TEST_F(ProtokollnummernTest, NextNumberCountsOnlyEntriesOfTheAbbreviation)
{
    // Five of the seven lines become entries: the one without brackets and the empty pair are
    // dropped.
    writeBytes(datei(), "[1000]\r\n[0003-KV]\r\n[0011-KV]\r\n[0005-PV]\r\nohne Klammern\r\n[]\r\n[9999-KV]\r\n");
    CProtokollnummern nummern;
    nummern.OpenDatei(datei());
    EXPECT_EQ(nummern.GetEintraege().size(), 5u);
    // 11 + 1 = 12: 9999-KV does not count towards the highest number, though GetNummern below
    // still lists it.
    EXPECT_EQ(nummern.GetNaechsteNummer("KV"), 12);
    EXPECT_EQ(nummern.GetNaechsteNummer("PV"), 6);
    EXPECT_EQ(nummern.GetNaechsteNummer("GP"), 1);
    std::vector<std::string> kv;
    nummern.GetNummern(kv, "KV");
    EXPECT_EQ(kv, (std::vector<std::string>{"0003-KV", "0011-KV", "9999-KV"}));

    // 9998 does count, so the next number is 9999. Load is called outright, as two writes this
    // close may carry the same time stamp.
    writeBytes(datei(), "[9998-KV]\r\n");
    nummern.Load();
    EXPECT_EQ(nummern.GetNaechsteNummer("KV"), 9999);
}

TEST_F(ProtokollnummernTest, AssignAndRemoveRewriteTheWholeFile)
{
    CProtokollnummern nummern;
    nummern.OpenDatei(datei());
    // Opening a missing file does not create it and leaves an empty set, so counting starts at 1.
    EXPECT_FALSE(std::filesystem::exists(datei()));
    EXPECT_EQ(nummern.GetNaechsteNummer("KV"), 1);

    ASSERT_TRUE(nummern.Assign(" 0001-KV ", ""));
    EXPECT_FALSE(nummern.Assign("0001-KV", "")) << "taken";
    EXPECT_FALSE(nummern.IsFrei("  0001-KV"));
    // The second argument is the number given up in exchange: 0001-KV leaves the file as 0002-KV
    // enters it.
    ASSERT_TRUE(nummern.Assign("0002-KV", "0001-KV"));
    ASSERT_TRUE(nummern.Assign("0001-PV", ""));
    EXPECT_EQ(readBytes(datei()), "[0001-PV]\r\n[0002-KV]\r\n");

    ASSERT_TRUE(nummern.Remove("0002-KV"));
    EXPECT_EQ(readBytes(datei()), "[0001-PV]\r\n");
    CProtokollnummern frisch;
    frisch.OpenDatei(datei());
    EXPECT_TRUE(frisch.IsFrei("0002-KV"));
    EXPECT_TRUE(frisch.IsFrei("0001-KV"));
}

TEST_F(ProtokollnummernTest, SeesNumbersThatAnotherProgramReserved)
{
    writeBytes(datei(), "[0001-KV]\r\n");
    CProtokollnummern nummern;
    nummern.OpenDatei(datei());
    EXPECT_FALSE(nummern.IsChanged());
    rewriteFromOutside("[0001-KV]\r\n[0007-KV]\r\n");
    EXPECT_TRUE(nummern.IsChanged());
    // No Load is needed here: the changed file is read again first, and 7 + 1 gives 8.
    EXPECT_EQ(nummern.GetNaechsteNummer("KV"), 8);
    rewriteFromOutside("[0001-KV]\r\n[0007-KV]\r\n[0008-KV]\r\n");
    // Assign also looks at the file before it decides; the set in memory ended at 0007-KV.
    EXPECT_FALSE(nummern.Assign("0008-KV", ""));

    std::filesystem::remove(datei());
    EXPECT_TRUE(nummern.IsChanged());
    EXPECT_EQ(nummern.GetNaechsteNummer("KV"), 9) << "a failed load keeps the last set";
}

TEST_F(ProtokollnummernTest, OpenUsesTheRuntimeFolder)
{
    CPfade pfade;
    pfade.m_datenpfad = dir().string();
    std::filesystem::create_directory(dir() / "runtime");
    writeBytes(dir() / "runtime" / "protNrn.42", "[0004-WG]\r\n");
    CProtokollnummern nummern;
    nummern.Open("42", pfade);
    EXPECT_EQ(nummern.GetNaechsteNummer("WG"), 5);
}

TEST_F(ProtokollnummernTest, FailedWriteKeepsTheChangeInMemoryOnly)
{
    writeBytes(datei(), "[0001-KV]\r\n");
    CProtokollnummern nummern;
    nummern.OpenDatei(datei());
    // A folder in the file's place: neither read nor replaced.
    std::filesystem::remove(datei());
    std::filesystem::create_directory(datei());
    // With something in it, the folder can't be replaced by a rename or a plain remove.
    writeBytes(datei() / "x", "");
    EXPECT_FALSE(nummern.Assign("0002-KV", ""));
    EXPECT_FALSE(nummern.IsFrei("0002-KV"));
    EXPECT_FALSE(nummern.IsFrei("0001-KV"));
    EXPECT_TRUE(std::filesystem::is_directory(datei()));
}

// A reservation waits for another workstation's change of the file and keeps what it wrote.
TEST_F(ProtokollnummernTest, ChangesWaitForTheLockAndKeepTheOtherWorkstationsNumbers)
{
    writeBytes(datei(), "[0001-KV]\n");
    CProtokollnummern nummern;
    nummern.OpenDatei(datei());
    auto andere = Sperrdatei::nehmen(nummern.GetSperrPfad(), {});
    ASSERT_TRUE(andere);
    std::atomic<bool> fertig = false;
    bool vergeben = false;
    // vergeben needs no atomic because it is read only after the join; fertig is read while the
    // thread still runs.
    std::thread reservieren([&] {
        vergeben = nummern.Assign("0002-KV", "");
        fertig = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(fertig);
    // The other workstation writes within the same second, so the file's time alone may not tell.
    const auto zeit = std::filesystem::last_write_time(datei());
    writeBytes(datei(), "[0001-KV]\n[0003-KV]\n");
    // With the old time put back, Assign must read the file again under the lock, or its rewrite
    // would lose 0003-KV.
    std::filesystem::last_write_time(datei(), zeit);
    andere.value().freigeben();
    reservieren.join();
    EXPECT_TRUE(vergeben);
    EXPECT_EQ(readBytes(datei()), "[0001-KV]\r\n[0002-KV]\r\n[0003-KV]\r\n");
    EXPECT_FALSE(std::filesystem::exists(nummern.GetSperrPfad()));
    EXPECT_TRUE(nummern.Remove("0003-KV"));
    EXPECT_EQ(readBytes(datei()), "[0001-KV]\r\n[0002-KV]\r\n");
}

} // namespace
