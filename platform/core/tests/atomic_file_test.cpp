#include "common/testsupport/dateien.h"
#include "platform/core/atomic_file.h"
#include "platform/core/cp1252_literal.h"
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

Result<void> streamed(const std::filesystem::path& path, std::string_view bytes, FileOps& ops = defaultFileOps())
{
    return writeFileAtomicStreamed(path, [&](const ByteSink& sink) { return sink(bytes); }, ops, {});
}

std::string readThrough(int fd)
{
    std::string text(4096, '\0');
    const ssize_t n = ::pread(fd, text.data(), text.size(), 0);
    text.resize(n > 0 ? std::size_t(n) : 0);
    return text;
}

// Every replace writes a new file: a reader that took no lock and still holds an earlier version
// (a backup program, a file server) reads that version whole, however many saves follow.
TEST(AtomicFileTest, EverySaveWritesANewFile)
{
    TestFolder dir;
    dir.put("m.lor", "version 0");
    std::vector<int> readers;
    std::vector<std::string> versions;
    const std::vector<std::function<Result<void>(const std::string&)>> writers = {
        [&](const std::string& v) { return writeFileAtomic(dir / "m.lor", v); },
        [&](const std::string& v) { return streamed(dir / "m.lor", v); },
        [&](const std::string& v) {
            return writeFileIfChanged(dir / "m.lor", v).ok() ? Result<void>{} : makeError(EIO, "x");
        },
        [&](const std::string& v) { return writeFileUnflushed(dir / "m.lor", v, {}); },
        [&](const std::string& v) { return writeFileAtomicFolderLater(dir / "m.lor", v); },
    };
    for (std::size_t i = 0; i < writers.size() * 2; ++i) {
        readers.push_back(::open((dir / "m.lor").c_str(), O_RDONLY | O_CLOEXEC));
        versions.push_back(dir.get("m.lor"));
        const std::string next = "version " + std::to_string(i + 1) + std::string(i % 3, '+');
        ASSERT_TRUE(writers[i % writers.size()](next)) << i;
        EXPECT_EQ(dir.get("m.lor"), next);
    }
    for (std::size_t i = 0; i < readers.size(); ++i) {
        EXPECT_EQ(readThrough(readers[i]), versions[i]) << i;
        ::close(readers[i]);
    }
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"m.lor"});
}

// A share whose clients cannot rename a file that is open (a reader holds the target) answers
// "busy" for a while: the rename is tried again, and fails only when it stays busy.
TEST(AtomicFileTest, ABusyTargetIsTriedAgain)
{
    class Busy : public FileOps {
    public:
        explicit Busy(int times) : m_times(times) {}
        Result<void> rename(const std::filesystem::path& from, const std::filesystem::path& to) override
        {
            if (m_times-- > 0)
                return makeError(m_times % 2 ? EBUSY : EEXIST, "busy", to.string());
            return FileOps::rename(from, to);
        }
        int m_times;
    };
    TestFolder dir;
    dir.put("m.lor", "alt");
    Busy fewTimes(3);
    ASSERT_TRUE(writeFileAtomic(dir / "m.lor", "neu", fewTimes));
    EXPECT_EQ(dir.get("m.lor"), "neu");
    Busy always(1 << 30);
    dir.put("neu", "x");
    const auto refused = renameRetrying(dir / "neu", dir / "m.lor", std::chrono::milliseconds(50), always);
    ASSERT_FALSE(refused);
    EXPECT_TRUE(isBusyError(refused.error().code));
    EXPECT_EQ(dir.get("m.lor"), "neu");
    // A removal that is refused for a while; a file that is gone counts as removed.
    EXPECT_TRUE(removeRetrying(dir / "neu", std::chrono::milliseconds(50)));
    EXPECT_TRUE(removeRetrying(dir / "neu", std::chrono::milliseconds(50)));
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"m.lor"});
}

// A writer that learns only afterwards whether it was entitled to its replace keeps the version
// replaced: swapped in one step where the file system can, moved aside where it cannot, and not
// at all where open files cannot be renamed (the caller lets go of the target first).
TEST(AtomicFileTest, AReplaceCanKeepTheVersionItReplaced)
{
    class Ops : public FileOps {
    public:
        bool swaps = true;
        int renameTargetAway = 0; // the error of moving the target aside, 0: it works
        Result<void> exchange(const std::filesystem::path& a, const std::filesystem::path& b) override
        {
            if (!swaps)
                return makeError(EINVAL, "no swap", b.string());
            return FileOps::exchange(a, b);
        }
        Result<void> rename(const std::filesystem::path& from, const std::filesystem::path& to) override
        {
            if (renameTargetAway && from.filename() == "m.lor")
                return makeError(renameTargetAway, "open", from.string());
            return FileOps::rename(from, to);
        }
    };
    struct Case {
        const char* name;
        bool swaps;
        int renameTargetAway;
        const char* keptAs; // nullptr: nothing kept
        bool released;
    };
    const Case cases[] = {
        {"swapped", true, 0, ".m.lor.0123456789ab.tmp", false},
        {"moved aside", false, 0, ".m.lor.0123456789ab.alt", false},
        {"open files stay", false, EBUSY, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestFolder dir;
        dir.put("m.lor", "alt");
        Ops ops;
        ops.swaps = c.swaps;
        ops.renameTargetAway = c.renameTargetAway;
        bool released = false;
        const KeptReplace kept{dir / ".m.lor.0123456789ab.tmp", dir / ".m.lor.0123456789ab.alt",
                               [&] { released = true; }};
        auto r =
            writeFileKeepingReplaced(dir / "m.lor", [](const ByteSink& sink) { return sink("neu"); }, kept, ops, {});
        ASSERT_TRUE(r);
        EXPECT_EQ(dir.get("m.lor"), "neu");
        EXPECT_EQ(released, c.released);
        if (c.keptAs) {
            EXPECT_EQ(r.value(), dir / c.keptAs);
            EXPECT_EQ(dir.get(c.keptAs), "alt");
            EXPECT_EQ(namesIn(dir.path()).size(), 2u);
        } else {
            EXPECT_TRUE(r.value().empty());
            EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"m.lor"});
        }
    }

    // A target that is not there yet is made; nothing is kept.
    TestFolder dir;
    const KeptReplace kept{dir / ".m.lor.0123456789ab.tmp", dir / ".m.lor.0123456789ab.alt", {}};
    const auto produce = [](std::string_view bytes) { return [bytes](const ByteSink& sink) { return sink(bytes); }; };
    auto r = writeFileKeepingReplaced(dir / "m.lor", produce("erst"), kept, defaultFileOps(), {});
    ASSERT_TRUE(r);
    EXPECT_TRUE(r.value().empty());
    EXPECT_EQ(dir.get("m.lor"), "erst");

    // The new file removed before its rename (by a workstation that took the writer's lock
    // over): the target stays as it is.
    const auto removeNew = [&]() -> Result<void> {
        std::filesystem::remove(kept.temporary);
        return {};
    };
    r = writeFileKeepingReplaced(dir / "m.lor", produce("spaet"), kept, defaultFileOps(), removeNew);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().code, ENOENT);
    EXPECT_EQ(dir.get("m.lor"), "erst");

    // A folder under the target's name is never swapped away.
    std::filesystem::create_directory(dir / "ordner");
    const KeptReplace keptFolder = keptReplaceNames(dir / "ordner", "0123456789ab");
    r = writeFileKeepingReplaced(dir / "ordner", produce("nie"), keptFolder, defaultFileOps(), {});
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().code, EISDIR);
    EXPECT_TRUE(std::filesystem::is_directory(dir / "ordner"));
    std::filesystem::remove(dir / "ordner");

    // The new file cannot take the name once the target is aside: the target goes back.
    class NoSwapNoRename : public FileOps {
    public:
        Result<void> exchange(const std::filesystem::path&, const std::filesystem::path& b) override
        {
            return makeError(EINVAL, "no swap", b.string());
        }
        Result<void> rename(const std::filesystem::path& from, const std::filesystem::path& to) override
        {
            if (from.extension() == ".tmp")
                return makeError(EIO, "lost", to.string());
            return FileOps::rename(from, to);
        }
    } failing;
    r = writeFileKeepingReplaced(dir / "m.lor", produce("nie"), kept, failing, {});
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().code, EIO);
    EXPECT_EQ(dir.get("m.lor"), "erst");
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"m.lor"});
}

// A rotating log moves the current file away between the written new one and its rename.
TEST(AtomicFileTest, ARotatingLogWritesANewFile)
{
    TestFolder dir;
    dir.put("last", "jetzt");
    dir.put("07", "alt und lang");
    const int reader = ::open((dir / "07").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_TRUE(writeFileUnflushed(dir / "last", "neu", [&] { std::filesystem::rename(dir / "last", dir / "07"); }));
    EXPECT_EQ(dir.get("last"), "neu");
    EXPECT_EQ(dir.get("07"), "jetzt");
    EXPECT_EQ(readThrough(reader), "alt und lang");
    ::close(reader);
    EXPECT_EQ(namesIn(dir.path()).size(), 2u);
    EXPECT_FALSE(writeFileUnflushed(dir / "fehlt" / "last", "x", {}));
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
    ASSERT_EQ(chmod((dir / "m.lor").c_str(), 0444), 0);
    const auto code = [](const auto& r) { return r ? 0 : r.error().code; };
    const KeptReplace kept{dir / ".m.lor.0123456789ab.tmp", dir / ".m.lor.0123456789ab.alt", {}};
    const std::pair<const char*, int> versuche[] = {
        {"atomic", code(writeFileAtomic(dir / "m.lor", "neu"))},
        {"folder later", code(writeFileAtomicFolderLater(dir / "m.lor", "neu"))},
        {"streamed", code(streamed(dir / "m.lor", "neu"))},
        {"if changed", code(writeFileIfChanged(dir / "m.lor", "neu"))},
        {"unflushed", code(writeFileUnflushed(dir / "m.lor", "neu", {}))},
        {"keeping the replaced",
         code(writeFileKeepingReplaced(dir / "m.lor", [](const ByteSink& sink) { return sink("neu"); }, kept,
                                       defaultFileOps(), {}))},
    };
    for (const auto& [name, fehler] : versuche)
        EXPECT_EQ(fehler, EACCES) << name;
    EXPECT_EQ(dir.get("m.lor"), "alt");
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"m.lor"});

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
    EXPECT_EQ(geschrieben.error().message, cp1252<"write: Auf dem Gerät ist kein Speicherplatz mehr verfügbar">);
}

} // namespace
} // namespace platform
