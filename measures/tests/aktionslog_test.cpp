/*
 * Checks an action log that keeps the newest text in last.xml and earlier texts in numbered files.
 * A successful LogProtokollAktion call moves the previous last.xml to the number held in the
 * profile, writes the new text and advances that number, which wraps from 99 to 0. The tests
 * follow the rotation through the files in tmp and the stored counter, both made fresh by SetUp.
 */
#include "measures/aktionslog.h"
#include "measures/tests/test_support.h"
#include "platform/core/registry_store.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <set>
#include <sys/stat.h>

namespace measures {
namespace {

using namespace measures::testing;

class AktionslogTest : public TempFolderTest {
protected:
    // The default -1 marks a missing entry, which a 0 could not, because 0 is a valid number after
    // the wrap.
    int counter() const { return m_profil.profileInt(kProfilProgramm, kLogSektion, kLogEintrag, -1); }
    platform::RegistryStore m_profil{fs::temp_directory_path() / "unused"};
    void SetUp() override
    {
        TempFolderTest::SetUp();
        m_profil = platform::RegistryStore(dir() / "registry");
        // LogProtokollAktion returns false when its folder is missing, so tmp has to exist before
        // the first action.
        fs::create_directory(dir() / "tmp");
    }
};

TEST_F(AktionslogTest, KeepsTheLatestActionsAndRotates)
{
    const fs::path tmp = dir() / "tmp";
    ASSERT_TRUE(LogProtokollAktion("<a>1</a>", tmp, m_profil));
    EXPECT_EQ(readBytes(tmp / "last.xml"), "<a>1</a>");
    // With no earlier last.xml there is nothing to move, yet number 0 counts as used: the next
    // text goes to 01.xml, and 00.xml appears only after the wrap.
    EXPECT_FALSE(fs::exists(tmp / "00.xml"));
    EXPECT_EQ(counter(), 1);

    ASSERT_TRUE(LogProtokollAktion("<a>2</a>\n", tmp, m_profil));
    EXPECT_EQ(readBytes(tmp / "01.xml"), "<a>1</a>");
    EXPECT_EQ(readBytes(tmp / "last.xml"), "<a>2</a>\r\n"); // text mode
    EXPECT_EQ(counter(), 2);

    // Once every number is used, older files are still replaced: the log keeps rotating.
    ASSERT_TRUE(m_profil.writeProfileInt(kProfilProgramm, kLogSektion, kLogEintrag, 99).ok());
    writeBytes(tmp / "99.xml", "uralt");
    ASSERT_TRUE(LogProtokollAktion("<a>3</a>", tmp, m_profil));
    EXPECT_EQ(readBytes(tmp / "99.xml"), "<a>2</a>\r\n");
    EXPECT_EQ(counter(), 0);
    ASSERT_TRUE(LogProtokollAktion("<a>4</a>", tmp, m_profil));
    EXPECT_EQ(readBytes(tmp / "00.xml"), "<a>3</a>");
    EXPECT_EQ(readBytes(tmp / "last.xml"), "<a>4</a>");
}

// Once all hundred are there the log keeps rotating through new files: a reader that still holds
// the file an action drops reads it whole.
TEST_F(AktionslogTest, AFullLogRotatesThroughNewFiles)
{
    const fs::path tmp = dir() / "tmp";
    // Action i moves text i-1 to number i % 100: action 2 puts <a>1</a> into 02.xml, action 100
    // puts <a>99</a> into 00.xml and leaves the counter at 1.
    for (int i = 0; i < kLogDateien + 1; ++i)
        ASSERT_TRUE(LogProtokollAktion("<a>" + std::to_string(i) + "</a>", tmp, m_profil));
    const std::string gehalten = readBytes(tmp / "02.xml");
    const int leser = ::open((tmp / "02.xml").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(leser, 0);
    // These three take the numbers 1, 2 and 3, so the second one replaces 02.xml while leser still
    // has the old file open.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(LogProtokollAktion("<b>" + std::to_string(i) + "</b>", tmp, m_profil));
    std::string gelesen(64, '\0');
    // pread gives -1 on failure; raised to 0 it makes an empty text instead of a huge size.
    gelesen.resize(std::size_t(std::max<ssize_t>(0, ::pread(leser, gelesen.data(), gelesen.size(), 0))));
    ::close(leser);
    EXPECT_EQ(gelesen, gehalten);
    EXPECT_EQ(std::distance(fs::directory_iterator(tmp), fs::directory_iterator()), kLogDateien + 1);
    EXPECT_EQ(readBytes(tmp / "last.xml"), "<b>2</b>");
    EXPECT_EQ(readBytes(tmp / "03.xml"), "<b>1</b>");
    EXPECT_EQ(readBytes(tmp / "02.xml"), "<b>0</b>");
    EXPECT_EQ(readBytes(tmp / "01.xml"), "<a>100</a>");
    EXPECT_EQ(readBytes(tmp / "00.xml"), "<a>99</a>");
}

TEST_F(AktionslogTest, CounterOutOfRangeOrDamagedProfileCountsFromZero)
{
    const fs::path tmp = dir() / "tmp";
    writeBytes(tmp / "last.xml", "<a>0</a>");
    ASSERT_TRUE(m_profil.writeProfileInt(kProfilProgramm, kLogSektion, kLogEintrag, 150).ok());
    ASSERT_TRUE(LogProtokollAktion("<a>1</a>", tmp, m_profil));
    EXPECT_EQ(readBytes(tmp / "00.xml"), "<a>0</a>");
    EXPECT_EQ(counter(), 1);

    // A damaged profile is neither used nor written over; the log goes on.
    writeBytes(dir() / "registry", "kaputt");
    // The counter had reached 1, so landing in 00.xml again shows that the number came from the
    // fallback and not from the profile.
    ASSERT_TRUE(LogProtokollAktion("<a>2</a>", tmp, m_profil));
    EXPECT_EQ(readBytes(tmp / "00.xml"), "<a>1</a>");
    EXPECT_EQ(readBytes(dir() / "registry"), "kaputt");
}

TEST_F(AktionslogTest, MissingTmpFolderIsReportedNotFatal)
{
    EXPECT_FALSE(LogProtokollAktion("<a/>", dir() / "fehlt", m_profil));
}

} // namespace
} // namespace measures
