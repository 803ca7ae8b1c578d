#include "common/testsupport/dateien.h"
#include "platform/core/atomic_file.h"
#include "platform/core/files.h"

#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <locale.h>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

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
    Result<void> exchange(const std::filesystem::path& a, const std::filesystem::path& b) override
    {
        if (m_step == Step::Rename)
            return makeError(EACCES, "exchange failed");
        return FileOps::exchange(a, b);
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

ino_t inodeOf(const std::filesystem::path& file)
{
    struct stat st {};
    return ::lstat(file.c_str(), &st) == 0 ? st.st_ino : ino_t(0);
}

std::set<ino_t> inodesIn(const std::filesystem::path& folder)
{
    std::set<ino_t> inodes;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        inodes.insert(inodeOf(entry.path()));
    return inodes;
}

// Whether replaces in the folder keep spares: a disk of this machine whose file system swaps two
// names in one step (elsewhere the replace takes new files, which other tests cover).
bool keepsSpares(const TestFolder& dir)
{
    if (!isLocalFileSystem(dir.path()))
        return false;
    dir.put("probe.a", "a");
    dir.put("probe.b", "b");
    const bool swapped = FileOps().exchange(dir / "probe.a", dir / "probe.b").ok();
    std::filesystem::remove(dir / "probe.a");
    std::filesystem::remove(dir / "probe.b");
    return swapped;
}

Result<void> keepingSpare(const std::filesystem::path& path, std::string_view bytes, FileOps& ops = defaultFileOps())
{
    return writeFileAtomicStreamed(
        path, [&](const ByteSink& sink) { return sink(bytes); }, ops, {}, Replaced::KeptAsSpare);
}

// A file replaced on every save keeps its old version as the spare and writes the next one into
// it: after the first save no file is created or deleted, and a shorter version leaves nothing of
// a longer one behind.
TEST(AtomicFileTest, ASpareTakesTheNextVersionWithoutANewFile)
{
    TestFolder dir;
    if (!keepsSpares(dir))
        GTEST_SKIP() << "no spares on this file system";
    dir.put("m.lor", "version 1");
    ASSERT_EQ(::chmod((dir / "m.lor").c_str(), 0640), 0);
    ASSERT_TRUE(keepingSpare(dir / "m.lor", "version 2 (longer)"));
    EXPECT_EQ(dir.get("m.lor"), "version 2 (longer)");
    EXPECT_EQ(dir.get(".m.lor.ersatz"), "version 1");
    const std::set<ino_t> inodes = inodesIn(dir.path());
    for (const std::string v : {"v3", "version 4", "5"}) {
        ASSERT_TRUE(keepingSpare(dir / "m.lor", v));
        EXPECT_EQ(dir.get("m.lor"), v);
        EXPECT_EQ(inodesIn(dir.path()), inodes) << v;
    }
    EXPECT_EQ(dir.get(".m.lor.ersatz"), "version 4");
    EXPECT_EQ(namesIn(dir.path()).size(), 2u);
    struct stat st {};
    ASSERT_EQ(::stat((dir / "m.lor").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);

    // A file that is not there yet is made from the spare; profile values (no flush) too.
    ASSERT_TRUE(keepingSpare(dir / "neu", "erst"));
    EXPECT_EQ(dir.get("neu"), "erst");
    EXPECT_FALSE(std::filesystem::exists(dir / ".neu.ersatz"));
    ASSERT_TRUE(writeFileIfChanged(dir / "neu", "zweit", nullptr, Replaced::KeptAsSpare));
    EXPECT_EQ(dir.get("neu"), "zweit");
    EXPECT_EQ(dir.get(".neu.ersatz"), "erst");
}

// The spare is written only when it is a file of its own that nobody holds: never through a
// link to another file, and not while a reader holds the old version in it; the replace then
// takes a new file. Where names cannot be swapped the spare is renamed into place.
TEST(AtomicFileTest, ASpareThatIsNotFreeIsLeftAlone)
{
    struct Case {
        const char* name;
        std::function<void(const TestFolder&)> prepare;
    };
    const std::vector<Case> cases = {
        {"hard link",
         [](const TestFolder& d) { ASSERT_EQ(::link((d / "other").c_str(), (d / ".m.lor.ersatz").c_str()), 0); }},
        {"symbolic link",
         [](const TestFolder& d) { std::filesystem::create_symlink(d / "other", d / ".m.lor.ersatz"); }},
        {"folder", [](const TestFolder& d) { std::filesystem::create_directory(d / ".m.lor.ersatz"); }},
    };
    if (!keepsSpares(TestFolder()))
        GTEST_SKIP() << "no spares on this file system";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestFolder dir;
        dir.put("m.lor", "alt");
        dir.put("other", "fremd");
        c.prepare(dir);
        ASSERT_TRUE(keepingSpare(dir / "m.lor", "neu"));
        EXPECT_EQ(dir.get("m.lor"), "neu");
        EXPECT_EQ(dir.get("other"), "fremd");
        for (const std::string& name : namesIn(dir.path()))
            EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
    }

    TestFolder dir;
    dir.put("m.lor", "alt");
    dir.put(".m.lor.ersatz", "gelesen");
    const int reader = ::open((dir / ".m.lor.ersatz").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    ASSERT_EQ(::flock(reader, LOCK_EX), 0);
    ASSERT_TRUE(keepingSpare(dir / "m.lor", "neu"));
    EXPECT_EQ(dir.get("m.lor"), "neu");
    EXPECT_EQ(dir.get(".m.lor.ersatz"), "gelesen");
    ::close(reader);

    class NoSwap : public FileOps {
    public:
        Result<void> exchange(const std::filesystem::path&, const std::filesystem::path& b) override
        {
            return makeError(EINVAL, "no swap", b.string());
        }
    } noSwap;
    ASSERT_TRUE(keepingSpare(dir / "m.lor", "ohne Tausch", noSwap));
    EXPECT_EQ(dir.get("m.lor"), "ohne Tausch");
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"m.lor"});

    // A failed step leaves the file as it was, and no temporary file.
    dir.put(".m.lor.ersatz", "alt");
    FailingOps failing(FailingOps::Step::Rename);
    EXPECT_FALSE(keepingSpare(dir / "m.lor", "nie", failing));
    EXPECT_EQ(dir.get("m.lor"), "ohne Tausch");
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"m.lor"});
}

// A rotating log writes the new file into the one it drops.
TEST(AtomicFileTest, ADonorGivesItsFileToTheNewVersion)
{
    TestFolder dir;
    dir.put("last", "jetzt");
    dir.put("07", "alt und lang");
    const ino_t donor = inodeOf(dir / "07");
    const auto moveLast = [&] { std::filesystem::rename(dir / "last", dir / "07"); };
    ASSERT_TRUE(writeFileFromDonor(dir / "last", "neu", dir / "07", moveLast));
    EXPECT_EQ(dir.get("last"), "neu");
    EXPECT_EQ(dir.get("07"), "jetzt");
    EXPECT_EQ(inodeOf(dir / "last"), donor);
    EXPECT_EQ(namesIn(dir.path()).size(), 2u);

    // No donor, or one linked elsewhere: a new file, the other file untouched.
    ASSERT_TRUE(writeFileFromDonor(dir / "last", "ohne", dir / "08", {}));
    EXPECT_EQ(dir.get("last"), "ohne");
    ASSERT_EQ(::link((dir / "07").c_str(), (dir / "09").c_str()), 0);
    ASSERT_TRUE(writeFileFromDonor(dir / "last", "verlinkt", dir / "09", {}));
    EXPECT_EQ(dir.get("last"), "verlinkt");
    EXPECT_EQ(dir.get("07"), "jetzt");
    EXPECT_FALSE(std::filesystem::exists(dir / "09"));
    EXPECT_FALSE(writeFileFromDonor(dir / "fehlt" / "last", "x", dir / "07", {}));
    EXPECT_EQ(dir.get("07"), "jetzt");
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

// A file made read-only (a finished measure, a list the laboratory froze) is not replaced by any
// of the writers, whoever runs them: the rename through the folder would undo the protection.
TEST(AtomicFileTest, AReadOnlyFileIsNotReplaced)
{
    TestFolder dir;
    dir.put("m.lor", "alt");
    dir.put("07", "spender");
    ASSERT_EQ(chmod((dir / "m.lor").c_str(), 0444), 0);
    const auto code = [](const auto& r) { return r ? 0 : r.error().code; };
    const auto streamed = [&](Replaced replaced) {
        return writeFileAtomicStreamed(
            dir / "m.lor", [](const ByteSink& sink) { return sink("neu"); }, defaultFileOps(), {}, replaced);
    };
    const std::pair<const char*, int> versuche[] = {
        {"atomic", code(writeFileAtomic(dir / "m.lor", "neu"))},
        {"folder later", code(writeFileAtomicFolderLater(dir / "m.lor", "neu"))},
        {"streamed", code(streamed(Replaced::Freed))},
        {"streamed, spare", code(streamed(Replaced::KeptAsSpare))},
        {"if changed", code(writeFileIfChanged(dir / "m.lor", "neu"))},
        {"if changed, spare", code(writeFileIfChanged(dir / "m.lor", "neu", nullptr, Replaced::KeptAsSpare))},
        {"from donor", code(writeFileFromDonor(dir / "m.lor", "neu", dir / "07", {}))},
    };
    for (const auto& [name, fehler] : versuche)
        EXPECT_EQ(fehler, EACCES) << name;
    EXPECT_EQ(dir.get("m.lor"), "alt");
    EXPECT_EQ(dir.get("07"), "spender");
    EXPECT_EQ(namesIn(dir.path()).size(), 2u);

    // Writable again, it is replaced as any other file.
    ASSERT_EQ(chmod((dir / "m.lor").c_str(), 0644), 0);
    ASSERT_TRUE(writeFileAtomic(dir / "m.lor", "neu"));
    EXPECT_EQ(dir.get("m.lor"), "neu");
}

TEST(AtomicFileTest, MissingFolderIsAnError)
{
    TestFolder dir;
    const auto written = writeFileAtomic(dir / "missing/m.lor", "x");
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error().code, ENOENT);
}

// The messages put the system's reason behind their own Windows-1252 texts: under a German
// desktop it must come as Windows-1252 too, not as UTF-8 that shows as "GerÃ¤t".
TEST(AtomicFileTest, TheReasonOfAFullDiskIsWindows1252)
{
    const locale_t deutsch = newlocale(LC_ALL_MASK, "de_DE.UTF-8", static_cast<locale_t>(nullptr));
    if (!deutsch)
        GTEST_SKIP() << "no de_DE.UTF-8 locale";
    const locale_t vorher = uselocale(deutsch);
    const int fd = ::open("/dev/full", O_WRONLY);
    ASSERT_GE(fd, 0);
    const Result<void> geschrieben = defaultFileOps().write(fd, "x");
    ::close(fd);
    uselocale(vorher);
    freelocale(deutsch);
    ASSERT_FALSE(geschrieben);
    EXPECT_EQ(geschrieben.error().code, ENOSPC);
    if (geschrieben.error().message.find("Speicherplatz") == std::string::npos)
        GTEST_SKIP() << "the C library has no German texts";
    EXPECT_EQ(geschrieben.error().message, "write: Auf dem Ger\xe4t ist kein Speicherplatz mehr verf\xfcgbar");
}

} // namespace
} // namespace platform
