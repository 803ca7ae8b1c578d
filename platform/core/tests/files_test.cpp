/*
 * Runs the file functions against real files in a temporary folder made anew by each test that
 * needs one: name patterns, line ends, reading, listing, exclusive creation, copying and exclusive
 * opening. Failures are checked by their errno value, since EBUSY, ENOENT and EEXIST mean
 * different things to a caller. The locking tests hold a file through an ExclusiveFile and then
 * try to open or copy it from the same process, with a second thread or from a forked child. There
 * the order of opening, closing and waiting is part of what is tested.
 */
#include "common/testsupport/dateien.h"
#include "platform/core/atomic_file.h"
#include "platform/core/cp1252_literal.h"
#include "platform/core/files.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace platform {
namespace {

using TestFolder = testsupport::TempFolder;
using namespace std::chrono_literals;

TEST(PatternTest, WindowsRules)
{
    struct Case {
        const char* name;
        const char* pattern;
        bool matches;
    };
    const Case cases[] = {
        {"lor.sys", "lor????.sys", true}, // "?" may match nothing
        {"lorA.sys", "lor????.sys", true},
        {"lorABCD.sys", "lor????.sys", true},
        {"lorABCDE.sys", "lor????.sys", false},
        {"LORab.SYS", "lor????.sys", true}, // case-insensitive
        {"lor.sysx", "lor????.sys", false},
        {cp1252<"Änderung.db">, cp1252<"ä*.DB">, true}, // umlauts fold too
        {"messung", "*.", true},                        // "*." is a name without extension
        {"messung.dat", "*.", false},
        {"a.b.c", "*.c", true},
        {"abc", "*.*", true},
        {"abc.def", "*.*", true},
        {"", "*", true},
        {"abc", "", false},
        {"abc", "a*c", true},
        {"ac", "a?c", true},
        {"abbc", "a?c", false},
        {"gd_Proctor.db", "gd_*.db", true},
        {"gd_Proctor.dbx", "gd_*.db", false},
        {"vorschriftenbezeichnungen_1001.db", "vorschriftenbezeichnungen_*", true},
        {"x.lor", "*.lor", true},
        {"x.lor{PC1_anna}", "*.lor", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(matchesPattern(c.name, c.pattern), c.matches) << c.name << " ~ " << c.pattern;
}

TEST(PatternTest, ManyStarsStayFast)
{
    // Without memoisation this pattern takes exponential time.
    const std::string name(200, 'a');
    // The name holds no b, so the match can fail only after the ways to spread the letters over
    // the stars are ruled out. No time is measured; a slow matcher shows as a test that does not
    // end.
    EXPECT_FALSE(matchesPattern(name, "*a*a*a*a*a*a*a*a*a*a*a*a*b"));
}

TEST(TextModeTest, WritesCrLfAndReadsEitherLineEnd)
{
    EXPECT_EQ(toTextMode("a\nb\n"), "a\r\nb\r\n");
    EXPECT_EQ(toTextMode("no end"), "no end");
    EXPECT_EQ(fromTextMode("a\r\nb\nc\rd\r\n"), "a\nb\nc\rd\n"); // a lone CR stays
    // Only the CR directly before the LF goes. The result again holds a CR LF pair, which must not
    // be converted a second time.
    EXPECT_EQ(fromTextMode("\r\r\n"), "\r\n");

    TestFolder dir;
    ASSERT_TRUE(writeTextFile(dir / "t.txt", "eins\nzwei\n"));
    EXPECT_EQ(dir.get("t.txt"), "eins\r\nzwei\r\n");
    EXPECT_EQ(readTextFile(dir / "t.txt").value(), "eins\nzwei\n");
}

TEST(TextModeTest, Lines)
{
    struct Case {
        const char* bytes;
        std::vector<std::string> lines;
        std::string first;
    };
    // A line end closes a line and opens no new one, so "a\r\n" is one line and "\r\n\n" is two
    // empty ones. Blanks at either end of a line belong to it.
    const Case cases[] = {
        {"", {}, ""},
        {"a\r\nb\nc", {"a", "b", "c"}, "a"},
        {"a\r\n", {"a"}, "a"},
        {"\r\n\n", {"", ""}, ""},
        {" D:\\daten \r\nx", {" D:\\daten ", "x"}, " D:\\daten "},
    };
    TestFolder dir;
    for (const auto& c : cases) {
        dir.put("f.txt", c.bytes);
        EXPECT_EQ(readTextLines(dir / "f.txt").value(), c.lines) << c.bytes;
        // An empty file has no lines, yet its first line reads as an empty string and not as an
        // error; only the missing file below fails.
        EXPECT_EQ(readFirstLine(dir / "f.txt").value(), c.first) << c.bytes;
    }
    const auto missing = readFirstLine(dir / "missing.txt");
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().code, ENOENT);
    EXPECT_FALSE(readBinaryFile(dir.path())); // a folder is no file
}

// A FIFO or a link put where a file of the shared folders is expected: refused at once, never
// waited on; a link only where the caller refuses links.
TEST(FilesTest, OnlyRegularFilesAreReadAndLinksWhereRefused)
{
    TestFolder dir;
    dir.put("echt.txt", "Zeile\r\nzwei");
    // Opening a FIFO for reading normally blocks until a writer comes. None comes here, so a
    // reader that waited would hang the test.
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    std::filesystem::create_symlink(dir / "echt.txt", dir / "verweis");

    const auto fifo = readBinaryFile(dir / "fifo");
    ASSERT_FALSE(fifo);
    EXPECT_EQ(fifo.error().code, EINVAL);
    EXPECT_FALSE(readFirstLine(dir / "fifo", Links::Refuse));
    EXPECT_EQ(readBinaryFile("/dev/null").error().code, EINVAL);

    EXPECT_EQ(readFirstLine(dir / "verweis").value(), "Zeile");
    const auto verweis = readFirstLine(dir / "verweis", Links::Refuse);
    ASSERT_FALSE(verweis);
    // ELOOP is also what open(2) reports for a link under O_NOFOLLOW, so a caller can tell a
    // refused link from the EINVAL of a file of the wrong kind.
    EXPECT_EQ(verweis.error().code, ELOOP);
    EXPECT_EQ(readTextLines(dir / "echt.txt", Links::Refuse).value(), (std::vector<std::string>{"Zeile", "zwei"}));
}

TEST(FilesTest, BinaryFilesKeepEveryByte)
{
    TestFolder dir;
    std::string bytes;
    for (int i = 0; i < 256; ++i)
        bytes += static_cast<char>(i);
    // The CR LF pair and the lone CR and LF would show a conversion of line ends, and the zero
    // byte from the loop would show a string cut at its first NUL.
    bytes += "\r\n\n\r";
    ASSERT_TRUE(writeBinaryFile(dir / "b.bin", bytes));
    EXPECT_EQ(readBinaryFile(dir / "b.bin").value(), bytes);
}

TEST(FilesTest, FindFilesListsMatchingRegularFilesSorted)
{
    TestFolder dir;
    for (const char* name : {"lorABCD.sys", "lor.sys", "LOR1.SYS", "lorABCDE.sys", "other.txt"})
        dir.put(name, "x");
    // The folder's name fits the pattern, so only the check for a regular file keeps it out of the
    // list.
    std::filesystem::create_directory(dir / "lorX.sys");
    EXPECT_EQ(findFiles(dir.path(), "lor????.sys"), (std::vector<std::string>{"lor.sys", "LOR1.SYS", "lorABCD.sys"}));
    EXPECT_TRUE(findFiles(dir / "missing", "*").empty());

    for (const char* name : {"gd_b.db", "GD_A.db", "gdz.db", "gd.db"})
        dir.put(name, "x");
    // The order shows that names compare as capitals: Z (0x5A) comes before the underscore (0x5F),
    // so "gdz.db" precedes "GD_A.db". Compared as small letters, z (0x7A) would come after it.
    EXPECT_EQ(findFiles(dir.path(), "gd*.db"), (std::vector<std::string>{"gd.db", "gdz.db", "GD_A.db", "gd_b.db"}));
}

TEST(FilesTest, FindFileNoCase)
{
    TestFolder dir;
    dir.put("Messung.DAT", "1");
    dir.put("a.txt", "1");
    dir.put("A.txt", "2");
    // The result carries the name as it is on disk, not as it was asked for, so the path can be
    // opened on a case-sensitive file system.
    EXPECT_EQ(findFileNoCase(dir.path(), "messung.dat"), dir / "Messung.DAT");
    EXPECT_EQ(findFileNoCase(dir.path(), "A.txt"), dir / "A.txt"); // the exact name wins
    EXPECT_EQ(findFileNoCase(dir.path(), "a.txt"), dir / "a.txt");
    EXPECT_EQ(findFileNoCase(dir.path(), "b.txt"), std::nullopt);
    EXPECT_EQ(findFileNoCase(dir / "missing", "a.txt"), std::nullopt);
}

TEST(FilesTest, MakePathAndModifiedTime)
{
    TestFolder dir;
    EXPECT_TRUE(makePath(dir / "a/b/c"));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "a/b/c"));
    EXPECT_TRUE(makePath(dir / "a/b")); // existing is fine
    dir.put("file", "x");
    EXPECT_FALSE(makePath(dir / "file"));
    EXPECT_FALSE(makePath(dir / "file/sub"));

    // An hour back, so that a function returning the current time could not pass.
    const auto when = std::filesystem::file_time_type::clock::now() - 3600s;
    std::filesystem::last_write_time(dir / "file", when);
    const auto seconds = fileModifiedTime(dir / "file");
    ASSERT_TRUE(seconds);
    // file_clock may count from another epoch than system_clock, hence to_sys before the seconds
    // are taken. The tolerance of one second absorbs fractions being cut or rounded.
    const auto expected =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::file_clock::to_sys(when).time_since_epoch())
            .count();
    EXPECT_NEAR(static_cast<double>(seconds.value()), static_cast<double>(expected), 1.0);
    EXPECT_EQ(fileModifiedTime(dir / "missing").error().code, ENOENT);

    // Touched: the time is now, the bytes stay; a missing file is not created.
    ASSERT_TRUE(touchFile(dir / "file"));
    const auto jetzt =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    EXPECT_NEAR(static_cast<double>(fileModifiedTime(dir / "file").value()), static_cast<double>(jetzt), 2.0);
    EXPECT_EQ(readBinaryFile(dir / "file").value(), "x");
    EXPECT_EQ(touchFile(dir / "missing").error().code, ENOENT);
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
}

TEST(FilesTest, CreateExclusiveTakesOnlyOnce)
{
    TestFolder dir;
    ASSERT_TRUE(createExclusive(dir / "x.lock", "[computer=PC1][user=anna]"));
    const auto second = createExclusive(dir / "x.lock", "[computer=PC2][user=bob]");
    ASSERT_FALSE(second);
    EXPECT_EQ(second.error().code, EEXIST);
    // The loser must not have touched the file: its content still names the first holder.
    EXPECT_EQ(dir.get("x.lock"), "[computer=PC1][user=anna]");
    EXPECT_EQ(createExclusive(dir / "missing/x.lock", "").error().code, ENOENT);
}

// A lock is flushed before its take counts; a file that only reserves its name is not, and is
// taken and written all the same.
TEST(FilesTest, CreateExclusiveFlushesUnlessTheFileOnlyReservesItsName)
{
    // Counts the flushes and passes each on to the real fsync, so createExclusive behaves as usual
    // while the test sees whether it flushed.
    class CountingOps : public FileOps {
    public:
        Result<void> fsync(int fd) override
        {
            ++fsyncs;
            return FileOps::fsync(fd);
        }
        int fsyncs = 0;
    };
    TestFolder dir;
    CountingOps lock;
    ASSERT_TRUE(createExclusive(dir / "x.lock", "[computer=PC1]", FlushBytes::Yes, lock));
    EXPECT_EQ(lock.fsyncs, 1);
    CountingOps reservation;
    ASSERT_TRUE(createExclusive(dir / "1.protueb", "{PC1_anna}\r\n", FlushBytes::No, reservation));
    EXPECT_EQ(reservation.fsyncs, 0);
    EXPECT_EQ(dir.get("1.protueb"), "{PC1_anna}\r\n");
    // Leaving out the flush does not weaken the exclusive creation: the second taker still gets
    // EEXIST and the first line stays.
    EXPECT_EQ(createExclusive(dir / "1.protueb", "{PC2_bob}\r\n", FlushBytes::No, reservation).error().code, EEXIST);
    EXPECT_EQ(dir.get("1.protueb"), "{PC1_anna}\r\n");
}

// A lock line is flushed only where another workstation could otherwise miss it: anything not
// known as a disk of this machine counts as a share.
TEST(FilesTest, OnlyKnownLocalFileSystemsCountAsLocal)
{
    TestFolder dir;
    // Without this guard a function that answered false for everything would pass the checks
    // below.
    if (!isLocalFileSystem(dir.path()))
        GTEST_SKIP() << "the test folder lies on a file system not counted as local";
    EXPECT_FALSE(isLocalFileSystem(dir / "missing"));
    EXPECT_FALSE(isLocalFileSystem("/proc"));
    EXPECT_FALSE(isLocalFileSystem("/sys"));
}

TEST(CopyTest, CopiesOverTheTarget)
{
    TestFolder dir;
    // The length is given because a string built from the literal alone would end at the NUL. The
    // old target is longer, 15 bytes against 8, so a copy that did not shorten it would leave a
    // tail.
    dir.put("from", std::string("new\0data", 8));
    dir.put("to", "old old old old");
    ASSERT_TRUE(copyFileWithRetries(dir / "from", dir / "to", 1, 1ms));
    EXPECT_EQ(dir.get("to"), std::string("new\0data", 8));
    EXPECT_EQ(copyFileWithRetries(dir / "missing", dir / "to", 2, 1ms).error().code, ENOENT);
    EXPECT_EQ(dir.get("to"), std::string("new\0data", 8));
}

TEST(CopyTest, RetriesWhileTheSourceIsHeld)
{
    TestFolder dir;
    dir.put("from", "data");
    auto held = ExclusiveFile::open(dir / "from", ExclusiveFile::Mode::Read);
    ASSERT_TRUE(held);
    // The source is refused before the target is created, so a failed copy leaves no empty file
    // behind.
    EXPECT_EQ(copyFileWithRetries(dir / "from", dir / "to", 2, 1ms).error().code, EBUSY);
    EXPECT_FALSE(std::filesystem::exists(dir / "to"));

    // Lets go of the source after 30 ms, while the copy below is still trying. The 50 tries with
    // 10 ms pauses span far more than that, which leaves room for a slow machine.
    std::thread release([&] {
        std::this_thread::sleep_for(30ms);
        held.value().close();
    });
    const auto copied = copyFileWithRetries(dir / "from", dir / "to", 50, 10ms);
    // The join stands before the ASSERT because a failed ASSERT returns from the test, and
    // destroying a thread that is still joinable calls std::terminate.
    release.join();
    ASSERT_TRUE(copied);
    EXPECT_EQ(dir.get("to"), "data");
}

TEST(CopyTest, FailsWhileTheTargetIsHeld)
{
    TestFolder dir;
    dir.put("from", "new");
    dir.put("to", "old");
    auto held = ExclusiveFile::open(dir / "to", ExclusiveFile::Mode::ReadWrite);
    ASSERT_TRUE(held);
    EXPECT_EQ(copyFileWithRetries(dir / "from", dir / "to", 2, 1ms).error().code, EBUSY);
    // The target must be locked before it is truncated; the other way round, the refused copy
    // would already have emptied it.
    EXPECT_EQ(dir.get("to"), "old");
}

TEST(ExclusiveFileTest, ModesAndAccess)
{
    TestFolder dir;
    using Mode = ExclusiveFile::Mode;
    EXPECT_EQ(ExclusiveFile::open(dir / "f", Mode::Read).error().code, ENOENT);
    EXPECT_EQ(ExclusiveFile::open(dir / "f", Mode::ReadWrite).error().code, ENOENT);
    {
        // Each block closes its handle at the closing brace. One left open would make the next
        // open of the same file fail with EBUSY, even within this process.
        auto f = ExclusiveFile::open(dir / "f", Mode::OpenAlways);
        ASSERT_TRUE(f);
        ASSERT_TRUE(f.value().write("abcdef"));
        ASSERT_TRUE(f.value().flush());
    }
    {
        auto f = ExclusiveFile::open(dir / "f", Mode::OpenAlways); // never truncates
        ASSERT_TRUE(f);
        EXPECT_EQ(f.value().size().value(), 6);
        // Appending at 6 gives "abcdefgh"; the write at 5 then replaces only the f, which leaves
        // "abcdeXgh". Reading 16 bytes from 0 returns those 8 and moves the position to 8.
        EXPECT_EQ(f.value().seekToEnd().value(), 6);
        ASSERT_TRUE(f.value().write("gh"));
        ASSERT_TRUE(f.value().seek(5));
        ASSERT_TRUE(f.value().write("X")); // one byte in place, as a deleted flag is set
        ASSERT_TRUE(f.value().seek(0));
        char buffer[16];
        EXPECT_EQ(f.value().read(buffer, sizeof buffer).value(), 8u); // short only at the end
        EXPECT_EQ(std::string(buffer, 8), "abcdeXgh");
        EXPECT_EQ(f.value().position().value(), 8);
    }
    {
        auto f = ExclusiveFile::open(dir / "f", Mode::CreateAlways);
        ASSERT_TRUE(f);
        EXPECT_EQ(f.value().size().value(), 0);
    }
    {
        auto f = ExclusiveFile::open(dir / "f", Mode::Read);
        ASSERT_TRUE(f);
        EXPECT_EQ(f.value().write("x").error().code, EBADF);
        f.value().close();
        EXPECT_FALSE(f.value().isOpen());
        EXPECT_EQ(f.value().size().error().code, EBADF);
    }
    // A plain read-only open(2) of a folder succeeds on Linux; here the folder is refused at the
    // open already.
    EXPECT_EQ(ExclusiveFile::open(dir.path(), Mode::Read).error().code, EISDIR);
}

TEST(ExclusiveFileTest, SecondOpenFailsUntilTheFirstCloses)
{
    TestFolder dir;
    dir.put("m.lor", "content");
    using Mode = ExclusiveFile::Mode;
    auto first = ExclusiveFile::open(dir / "m.lor", Mode::Read);
    ASSERT_TRUE(first);
    // The second open comes from the same process, so the lock must belong to the open file and
    // not to the process: classic fcntl record locks would let it through.
    for (Mode mode : {Mode::Read, Mode::ReadWrite, Mode::OpenAlways, Mode::CreateAlways}) {
        const auto second = ExclusiveFile::open(dir / "m.lor", mode);
        ASSERT_FALSE(second);
        EXPECT_EQ(second.error().code, EBUSY);
    }
    EXPECT_EQ(dir.get("m.lor"), "content"); // a refused CreateAlways truncates nothing

    // Moving hands over the lock without a gap: the source counts as closed, the file stays
    // refused, and only closing the new owner frees it.
    ExclusiveFile moved = std::move(first.value());
    EXPECT_FALSE(first.value().isOpen());
    EXPECT_FALSE(ExclusiveFile::open(dir / "m.lor", Mode::Read));
    moved.close();
    EXPECT_TRUE(ExclusiveFile::open(dir / "m.lor", Mode::Read));
}

// Runs fn in a child process and returns its exit code.
template <typename Fn> int inChild(Fn fn)
{
    const pid_t pid = fork();
    // _exit skips the exit handlers and the stdio buffers copied from the parent, which would
    // otherwise run or be written twice.
    if (pid == 0)
        _exit(fn());
    int status = 0;
    waitpid(pid, &status, 0);
    // A child killed by a signal gives -1, which no caller can mistake for the 0 of success.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ExclusiveFileTest, HeldAgainstAnotherProcess)
{
    TestFolder dir;
    dir.put("m.lor", "content");
    const auto path = dir / "m.lor";
    {
        auto held = ExclusiveFile::open(path, ExclusiveFile::Mode::ReadWrite);
        ASSERT_TRUE(held);
        // An EXPECT failing in the child would not reach the parent's test result, so the outcome
        // travels as the exit code: 0 only if the open was refused with EBUSY.
        EXPECT_EQ(inChild([&] {
                      auto r = ExclusiveFile::open(path, ExclusiveFile::Mode::Read);
                      return !r && r.error().code == EBUSY ? 0 : 1;
                  }),
                  0);
    }

    // The other way round: a child holds the file until told to end.
    int ready[2], done[2];
    // The child reports over ready once it has tried to open the file, and blocks on done until
    // the parent has made its check.
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(done), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        auto r = ExclusiveFile::open(path, ExclusiveFile::Mode::ReadWrite);
        char c = r ? '1' : '0';
        (void)!write(ready[1], &c, 1);
        (void)!read(done[0], &c, 1);
        // The file is still open here. The lock ends with the process and not with a call to
        // close, as it would for a program that dies.
        _exit(0);
    }
    char c = 0;
    // Blocks until the child has reported; without this the open below could run before the child
    // holds the file.
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, '1');
    EXPECT_EQ(ExclusiveFile::open(path, ExclusiveFile::Mode::Read).error().code, EBUSY);
    (void)!write(done[1], &c, 1);
    // The child must be gone before the next open, since its lock lasts until it exits.
    waitpid(pid, nullptr, 0);
    EXPECT_TRUE(ExclusiveFile::open(path, ExclusiveFile::Mode::Read));
    for (int fd : {ready[0], ready[1], done[0], done[1]})
        close(fd);
}

} // namespace
} // namespace platform
