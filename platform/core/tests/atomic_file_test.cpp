#include "common/testsupport/dateien.h"
#include "platform/core/atomic_file.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace platform {
namespace {

using TestFolder = testsupport::TempFolder;

// Fails one step of the replace: the write after a number of bytes, the fsync or the rename.
class FailingOps : public FileOps {
public:
    enum class Step { Write, Fsync, Rename };
    FailingOps(Step step, std::size_t bytesBeforeFailure = 0) : m_step(step), m_bytes(bytesBeforeFailure) {}

    Result<void> write(int fd, std::string_view bytes) override
    {
        if (m_step != Step::Write)
            return FileOps::write(fd, bytes);
        (void)FileOps::write(fd, bytes.substr(0, m_bytes));
        return makeError(ENOSPC, "disk full");
    }
    Result<void> fsync(int fd) override
    {
        if (m_step == Step::Fsync)
            return makeError(EIO, "fsync failed");
        return FileOps::fsync(fd);
    }
    Result<void> rename(const std::filesystem::path& from, const std::filesystem::path& to) override
    {
        if (m_step == Step::Rename)
            return makeError(EXDEV, "rename failed");
        return FileOps::rename(from, to);
    }

private:
    Step m_step;
    std::size_t m_bytes;
};

std::vector<std::string> namesIn(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

TEST(AtomicFileTest, CreatesAndReplaces)
{
    TestFolder dir;
    ASSERT_TRUE(writeFileAtomic(dir / "m.lor", "first"));
    EXPECT_EQ(dir.get("m.lor"), "first");
    ASSERT_TRUE(writeFileAtomic(dir / "m.lor", ""));
    EXPECT_EQ(dir.get("m.lor"), "");
    // The same with the folder flushed later by the caller (many copies at a start).
    ASSERT_TRUE(writeFileAtomicFolderLater(dir / "m.lor{WS_user}", "copy"));
    ASSERT_TRUE(writeFileAtomicFolderLater(dir / "m.lor{WS_user}", "copy 2"));
    flushFolder(dir.path());
    flushFolder(dir / "missing"); // nothing to flush: nothing happens
    EXPECT_EQ(dir.get("m.lor{WS_user}"), "copy 2");
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"m.lor", "m.lor{WS_user}"}));
    EXPECT_FALSE(writeFileAtomicFolderLater(dir / "missing/m.lor", "x"));
}

// Side files are rewritten after every action and at every start: only a file whose bytes
// differ is replaced (a new file, so readers holding the old one keep it whole).
TEST(AtomicFileTest, AFileThatSaysThisAlreadyIsNotWrittenAgain)
{
    TestFolder dir;
    const auto inode = [&] {
        struct stat st {};
        return ::stat((dir / "s").c_str(), &st) == 0 ? st.st_ino : ino_t(0);
    };
    auto r = writeFileIfChanged(dir / "s", "eins");
    ASSERT_TRUE(r);
    EXPECT_TRUE(r.value()) << "a missing file differs";
    const ino_t erst = inode();
    r = writeFileIfChanged(dir / "s", "eins");
    ASSERT_TRUE(r);
    EXPECT_FALSE(r.value());
    EXPECT_EQ(inode(), erst);
    for (const char* anders : {"einS", "eins!", "ein", ""}) {
        r = writeFileIfChanged(dir / "s", anders);
        ASSERT_TRUE(r);
        EXPECT_TRUE(r.value()) << anders;
        EXPECT_EQ(dir.get("s"), anders);
    }
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"s"});
    EXPECT_FALSE(writeFileIfChanged(dir / "fehlt" / "s", "x")) << "a folder that is missing";
}

// The streamed write gives the same file as the whole bytes, whatever the pieces' sizes.
TEST(AtomicFileTest, StreamedPiecesMakeTheSameFile)
{
    TestFolder dir;
    std::string erwartet;
    const std::vector<std::size_t> groessen = {0, 1, 100, (1u << 20) - 1, 5, 1u << 20, 3, (1u << 20) + 7, 11};
    for (std::size_t i = 0; i < groessen.size(); ++i)
        erwartet += std::string(groessen[i], char('a' + i));
    ASSERT_TRUE(writeFileAtomicStreamed(dir / "m.lor",
                                        [&](const ByteSink& sink) -> Result<void> {
                                            std::size_t pos = 0;
                                            for (std::size_t n : groessen) {
                                                if (auto r = sink(std::string_view(erwartet).substr(pos, n)); !r)
                                                    return r;
                                                pos += n;
                                            }
                                            return {};
                                        },
                                        defaultFileOps(), {}));
    EXPECT_EQ(dir.get("m.lor"), erwartet);
    // A failure of the producer leaves the old file.
    EXPECT_FALSE(writeFileAtomicStreamed(dir / "m.lor",
                                         [](const ByteSink& sink) -> Result<void> {
                                             (void)sink("x");
                                             return makeError(EIO, "kaputt");
                                         },
                                         defaultFileOps(), {}));
    EXPECT_EQ(dir.get("m.lor"), erwartet);
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"m.lor"});
}

TEST(AtomicFileTest, AFailedStepLeavesTheOldFileWhole)
{
    struct Case {
        FailingOps::Step step;
        std::size_t bytes;
        int code;
    };
    const Case cases[] = {
        {FailingOps::Step::Write, 0, ENOSPC},
        {FailingOps::Step::Write, 5000, ENOSPC}, // midway
        {FailingOps::Step::Fsync, 0, EIO},
        {FailingOps::Step::Rename, 0, EXDEV},
    };
    const std::string oldBytes = std::string("old content\0\r\n", 15);
    const std::string newBytes(10000, 'n');
    for (const auto& c : cases) {
        TestFolder dir;
        dir.put("m.lor", oldBytes);
        FailingOps ops(c.step, c.bytes);
        const auto written = writeFileAtomic(dir / "m.lor", newBytes, ops);
        ASSERT_FALSE(written);
        EXPECT_EQ(written.error().code, c.code);
        EXPECT_EQ(written.error().path, (dir / "m.lor").string());
        EXPECT_EQ(dir.get("m.lor"), oldBytes);
        EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"m.lor"}) << "temporary file left behind";
    }
}

TEST(AtomicFileTest, KeepsPermissionsOfTheReplacedFile)
{
    TestFolder dir;
    dir.put("shared.db", "x");
    ASSERT_EQ(chmod((dir / "shared.db").c_str(), 0640), 0);
    ASSERT_TRUE(writeFileAtomic(dir / "shared.db", "y"));
    struct stat st {};
    ASSERT_EQ(stat((dir / "shared.db").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST(AtomicFileTest, MissingFolderIsAnError)
{
    TestFolder dir;
    const auto written = writeFileAtomic(dir / "missing/m.lor", "x");
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error().code, ENOENT);
}

} // namespace
} // namespace platform
