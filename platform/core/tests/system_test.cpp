/*
 * Checks the layer over the operating system: machine and user names, private folders, atomic
 * writes, version stamps, program starts, the heap reserve and named mutexes. The tests work on
 * real files, environment variables and processes, with temporary folders standing in for the
 * user's own where the code allows it. What would harm the test process itself, such as a low file
 * size limit, happens in a forked child that answers through its exit status. The checks for
 * leftover children ask about the whole process, so each test has to reap what it forks.
 */
#include "common/testsupport/dateien.h"
#include "platform/core/atomic_file.h"
#include "platform/core/clock.h"
#include "platform/core/system.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace platform {
namespace {

using testsupport::ScopedEnv;
using TestFolder = testsupport::TempFolder;
using namespace std::chrono_literals;

std::string versionText(const FileVersionNumbers& v)
{
    // Comparing versions as text makes a failed expectation print both of them readably.
    return std::to_string(v.parts[0]) + "." + std::to_string(v.parts[1]) + "." + std::to_string(v.parts[2]) + "." +
           std::to_string(v.parts[3]);
}

TEST(SystemTest, NamesAndFolders)
{
    const std::string computer = computerName();
    EXPECT_LE(computer.size(), 15u);
    EXPECT_EQ(computer.find('.'), std::string::npos);
    EXPECT_FALSE(userName().empty());

    const auto folder = programFolder();
    EXPECT_TRUE(folder.is_absolute());
    // The test program looks for itself by name, so renaming its build target breaks this line.
    EXPECT_TRUE(std::filesystem::exists(folder / "platform_core_tests"));
}

TEST(SystemTest, ComputerNameIsNeverEmptyAndLongNamesStayApart)
{
    // The name is cut at its first dot. Exactly 15 characters still pass unchanged, and a name
    // with nothing before the dot gets the fixed fallback, as an empty one does.
    EXPECT_EQ(computerNameOf("pc7"), "pc7");
    EXPECT_EQ(computerNameOf("pc7.labor.example"), "pc7");
    EXPECT_EQ(computerNameOf("fifteen-chars-1"), "fifteen-chars-1");
    EXPECT_EQ(computerNameOf(""), "LOR-RECHNER");
    EXPECT_EQ(computerNameOf(".local"), "LOR-RECHNER");
    // Longer names: ten characters, "-", four hex digits of a hash of the whole name; two such
    // machines with the same start still get two names.
    const std::string a = computerNameOf("workstation-labor-01.example");
    const std::string b = computerNameOf("workstation-labor-02");
    EXPECT_EQ(a.size(), 15u);
    EXPECT_EQ(a.substr(0, 11), "workstatio-");
    EXPECT_EQ(a.find_first_not_of("0123456789ABCDEF", 11), std::string::npos) << a;
    EXPECT_EQ(b.substr(0, 11), "workstatio-");
    EXPECT_NE(a, b);
    // The domain is cut off before the hash is made, so the same machine has one name whether or
    // not its domain is given.
    EXPECT_EQ(a, computerNameOf("workstation-labor-01"));
}

TEST(SystemTest, TestComputerNameCountsOnlyInATestRun)
{
    ScopedEnv name("LOR_TEST_COMPUTERNAME", "PLATZ-B");
    ScopedEnv treiber("LOR_TEST_DRIVER", "1");
    EXPECT_EQ(computerName(), "PLATZ-B");
    ::unsetenv("LOR_TEST_DRIVER");
    // LOR_TEST_COMPUTERNAME is still set here. Only the missing LOR_TEST_DRIVER makes it count for
    // nothing.
    EXPECT_NE(computerName(), "PLATZ-B");
    EXPECT_FALSE(computerName().empty());
}

TEST(SystemTest, RuntimeFolderIsPrivateToTheUser)
{
    TestFolder dir;
    ScopedEnv runtime("XDG_RUNTIME_DIR", dir.path().string());
    const auto folder = userRuntimeFolder();
    // Nothing in this test creates the "lor" folder; asking for it must do so, with the right
    // mode.
    EXPECT_EQ(folder, dir / "lor");
    struct stat st {};
    ASSERT_EQ(stat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

// The runtime folder carries the texts the programs send each other: it must be ours alone.
TEST(SystemTest, PrivateFolderIsRefusedWhenItIsALinkAnotherUsersOrOpenToOthers)
{
    TestFolder dir;
    ASSERT_TRUE(ensurePrivateFolder(dir / "neu"));
    struct stat st {};
    // lstat looks at the entry itself, where stat would follow a link and describe its target.
    ASSERT_EQ(lstat((dir / "neu").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_TRUE(ensurePrivateFolder(dir / "neu")); // an existing one of ours is fine

    // The link leads to a folder that passes on its own, so the refusal can only be due to the
    // link.
    std::filesystem::create_directory_symlink(dir / "neu", dir / "verweis");
    std::filesystem::create_directory(dir / "offen");
    // The mode from create_directory depends on the umask; chmod makes it exact.
    ASSERT_EQ(chmod((dir / "offen").c_str(), 0755), 0);
    dir.put("datei", "x");
    // Another user's folder: as root one is made, otherwise the root folder is one.
    std::filesystem::path fremd = "/";
    if (geteuid() == 0) {
        fremd = dir / "fremd";
        std::filesystem::create_directory(fremd);
        // The mode is made right on purpose, so that the foreign owner is the only thing left to
        // refuse.
        ASSERT_EQ(chmod(fremd.c_str(), 0700), 0);
        ASSERT_EQ(chown(fremd.c_str(), 65534, 65534), 0);
    }
    // Each case has its own error code, so a refusal for the wrong reason shows. The last one
    // demands that missing parent folders are not created.
    const struct {
        std::filesystem::path folder;
        int code;
    } faelle[] = {{dir / "verweis", ELOOP},
                  {dir / "offen", EACCES},
                  {dir / "datei", ENOTDIR},
                  {fremd, EPERM},
                  {dir / "fehlt" / "tief", ENOENT}};
    for (const auto& f : faelle) {
        const auto r = ensurePrivateFolder(f.folder);
        ASSERT_FALSE(r) << f.folder;
        EXPECT_EQ(r.error().code, f.code) << f.folder;
    }
    // Nothing was loosened or followed on the way.
    ASSERT_EQ(lstat((dir / "offen").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0755u);
}

TEST(SystemTest, RuntimeFolderFallsBackToAPrivateFolderInTmp)
{
    TestFolder dir;
    {
        ScopedEnv runtime("XDG_RUNTIME_DIR", dir.path().string());
        ASSERT_EQ(::mkdir((dir / "lor").c_str(), 0755), 0);
        ASSERT_EQ(::chmod((dir / "lor").c_str(), 0755), 0);
        // A folder under XDG_RUNTIME_DIR that is open to others is an error. It does not lead to
        // the fallback in /tmp, which is meant for a missing variable only.
        const auto offen = privateRuntimeFolder();
        ASSERT_FALSE(offen);
        EXPECT_EQ(offen.error().code, EACCES);
    }
    ScopedEnv runtime("XDG_RUNTIME_DIR", nullptr);
    const auto folder = privateRuntimeFolder();
    ASSERT_TRUE(folder) << folder.error().message;
    // /tmp is shared by all users, so the user id in the name keeps their folders apart.
    EXPECT_EQ(folder.value(), "/tmp/lor-" + std::to_string(getuid()));
    struct stat st {};
    ASSERT_EQ(lstat(folder.value().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(st.st_uid, geteuid());
}

// A file size limit (a quota, ulimit -f) makes a write fail, with the old file whole and no
// temporary file left, instead of ending the program in the middle of the write.
TEST(SystemTest, AWriteBeyondTheFileSizeLimitFailsInsteadOfEndingTheProgram)
{
    TestFolder ordner;
    ordner.put("mass.lor", "alt");
    // The limit is set in a child because it would hit every later write of the test program, and
    // a lowered hard limit cannot be raised again without privileges.
    const pid_t kind = ::fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) {
        struct rlimit grenze {
            4096, 4096
        };
        ::setrlimit(RLIMIT_FSIZE, &grenze);
        // By default a write beyond the limit raises SIGXFSZ, which ends the process. This call
        // has to come before the write for it to fail with EFBIG instead.
        reportFileSizeLimitAsError();
        // 64 KiB against a limit of 4096 bytes: the write has to break off part of the way
        // through.
        const auto geschrieben = writeFileAtomic(ordner / "mass.lor", std::string(64 * 1024, 'x'));
        ::_exit(!geschrieben && geschrieben.error().code == EFBIG ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(kind, &status, 0), kind);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(ordner.get("mass.lor"), "alt");
    // The listing must hold the old file alone; a temporary file left by the failed write would
    // appear beside it.
    std::vector<std::string> namen;
    for (const auto& e : std::filesystem::directory_iterator(ordner.path()))
        namen.push_back(e.path().filename().string());
    EXPECT_EQ(namen, std::vector<std::string>{"mass.lor"});
}

TEST(SystemTest, LocalTimeFormats)
{
    // 2011-03-04 05:06:07 in local time, whatever the zone of the machine.
    std::tm local{};
    // tm_year counts from 1900 and tm_mon from 0, so 111 and 2 mean March 2011.
    local.tm_year = 111, local.tm_mon = 2, local.tm_mday = 4, local.tm_hour = 5, local.tm_min = 6, local.tm_sec = 7;
    // With -1 mktime finds out by itself whether summer time applies. A fixed value could shift
    // the hour in some zones.
    local.tm_isdst = -1;
    const auto t = std::chrono::system_clock::from_time_t(std::mktime(&local));
    EXPECT_EQ(formatLocalTime(t, "%y%m%d%H%M%S"), "110304050607");
    EXPECT_EQ(formatLocalTime(t, "%Y-%m-%d %H:%M"), "2011-03-04 05:06");
}

TEST(FileVersionTest, ThisProgramCarriesTheBuildVersion)
{
    // The link leads to the running program's own file, so the stamp found by reading it must
    // agree with the version the program reports about itself.
    const auto stamped = readFileVersion("/proc/self/exe");
    ASSERT_TRUE(stamped);
    EXPECT_EQ(versionText(*stamped), versionText(programVersion()));
}

// A stamp as it stands in a program file. Made at run time, so that this test program does
// not carry the fake stamps in its own data, in front of its real one.
std::string stamp(std::string_view version)
{
    std::string text = "lor-file-version:";
    // toupper is undefined for negative values, which a plain char can have, hence the step
    // through unsigned char.
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text + std::string(version);
}

TEST(FileVersionTest, ReadsTheStampOfAFile)
{
    TestFolder dir;
    // Built with a length, because appending the literal "\0" would add nothing.
    const std::string zero(1, '\0');
    struct Case {
        std::string bytes;
        std::optional<std::string> version;
    };
    // In the second case 1048556 filler bytes and the 17 characters of the marker leave three
    // bytes before the 1 MiB border, so it falls right after "4.1". In the third, stamps with no
    // number or only two are passed over and the search goes on. 65536 is one more than 16 bits
    // hold, and a version followed by an "x" is no version.
    const Case cases[] = {
        {"ELF..." + stamp("4.1.5.0") + zero + "...", "4.1.5.0"},
        {std::string((1 << 20) - 20, 'x') + stamp("4.1.5.0") + zero, "4.1.5.0"}, // across a block border
        {stamp("") + zero + stamp("1.2") + zero + stamp("4.1.5.0") + zero, "4.1.5.0"},
        {stamp("65536.1.1.1") + zero, std::nullopt},
        {stamp("1.2.3.4x"), std::nullopt},
        {"no stamp at all", std::nullopt},
    };
    for (const auto& c : cases) {
        dir.put("prog", c.bytes);
        const auto version = readFileVersion(dir / "prog");
        EXPECT_EQ(version ? std::optional(versionText(*version)) : std::nullopt, c.version);
    }
    EXPECT_FALSE(readFileVersion(dir / "missing"));
}

// True once the path exists, waiting at most a few seconds.
bool appears(const std::filesystem::path& path)
{
    // 500 steps of 10 ms make about five seconds. A started program is no child to wait for, so
    // its file is the only sign that it ran.
    for (int i = 0; i < 500; ++i) {
        if (std::filesystem::exists(path))
            return true;
        std::this_thread::sleep_for(10ms);
    }
    return false;
}

TEST(StartProgramTest, StartsWithOneArgumentAndLeavesNoChild)
{
    TestFolder dir;
    // Blanks and quotes stay inside the one argument: no shell splits it.
    const auto target = dir / "a b 'c' \"d\"";
    ASSERT_TRUE(startProgram("/usr/bin/touch", target.string()));
    EXPECT_TRUE(appears(target));
    errno = 0;
    // ECHILD means that this process has no children at all, running or ended, so the started
    // program cannot stay behind as a zombie. errno is cleared first so that the code surely comes
    // from this call.
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

// A started program gets our environment with the huge-page heap added to the C library's
// settings; a setting of its own is kept.
TEST(StartProgramTest, StartedProgramGetsTheHugePageHeap)
{
    // The whole name of a setting is compared: "hugetlbx" does not count as "hugetlb", so the
    // addition is still made. An existing "hugetlb" stays whatever its value and place in the
    // list, even when it is 0.
    const std::pair<const char*, const char*> cases[] = {
        {"", "glibc.malloc.hugetlb=1"},
        {"glibc.malloc.check=3", "glibc.malloc.check=3:glibc.malloc.hugetlb=1"},
        {"glibc.malloc.hugetlb=0", "glibc.malloc.hugetlb=0"},
        {"a=1:glibc.malloc.hugetlb=2:b", "a=1:glibc.malloc.hugetlb=2:b"},
        {"glibc.malloc.hugetlbx=1", "glibc.malloc.hugetlbx=1:glibc.malloc.hugetlb=1"},
    };
    for (const auto& [before, after] : cases)
        EXPECT_EQ(withHugePageHeap(before), after) << before;

    TestFolder dir;
    // The script writes to a second name and then renames it, so that the file appears() waits for
    // is complete as soon as it exists.
    dir.put("zeige",
            "#!/bin/sh\nprintf '%s|%s' \"$GLIBC_TUNABLES\" \"$LOR_PROBE\" > \"$1.tmp\" && mv \"$1.tmp\" \"$1\"\n");
    ASSERT_EQ(chmod((dir / "zeige").c_str(), 0755), 0);
    ScopedEnv probe("LOR_PROBE", "da");
    ScopedEnv tunables("GLIBC_TUNABLES", "glibc.malloc.check=3");
    ASSERT_TRUE(startProgram(dir / "zeige", (dir / "aus").string()));
    ASSERT_TRUE(appears(dir / "aus"));
    std::ifstream in(dir / "aus");
    std::string gesehen;
    std::getline(in, gesehen);
    EXPECT_EQ(gesehen, "glibc.malloc.check=3:glibc.malloc.hugetlb=1|da");
}

TEST(StartProgramTest, RefusesWhatCannotBeStarted)
{
    TestFolder dir;
    dir.put("data.txt", "x");
    // The literal is split because a hex escape takes in every hex digit that follows: the E of
    // ELF would become part of it.
    dir.put("broken", "\x7f"
                      "ELF garbage");
    ASSERT_EQ(chmod((dir / "broken").c_str(), 0755), 0);
    struct Case {
        std::filesystem::path program;
        int code;
    };
    // The last case passes every check made beforehand, being an executable file, and fails only
    // in the exec. That error has to find its way back to the caller.
    const Case cases[] = {
        {"usr/bin/touch", EINVAL}, // not absolute
        {dir / "missing", ENOENT}, {dir / "data.txt", EACCES},
        {dir.path(), EACCES},      {dir / "broken", ENOEXEC}, // the start itself fails
    };
    for (const auto& c : cases) {
        const auto started = startProgram(c.program, "x");
        ASSERT_FALSE(started) << c.program;
        EXPECT_EQ(started.error().code, c.code) << c.program;
    }
    // A failed start must not leave a child behind either.
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
}

TEST(HeapReserveTest, WhatIsWrittenWhileThePagesAreFaultedInStaysAsWritten)
{
    // A request as small as 512 KiB reserves nothing.
    EXPECT_EQ(HeapReserve(512 << 10).reserved(), 0u);

    // The load writes into the reserved heap while the pages are faulted in beside it.
    constexpr std::size_t kReserve = std::size_t(32) << 20;
    // Declared outside the block, so that the data outlives the reserve and can be checked after
    // its end.
    std::vector<std::unique_ptr<std::vector<std::uint32_t>>> blocks;
    {
        const HeapReserve reserve(kReserve);
        EXPECT_GE(reserve.reserved(), kReserve);
        // 1500 blocks of 16 KiB take about 24 MB and so fit into the 32 MiB reserved. The odd
        // factor gives each block a different number, so a page that was cleared or mixed up shows
        // in the count below.
        for (std::uint32_t i = 0; i < 1500; ++i)
            blocks.push_back(std::make_unique<std::vector<std::uint32_t>>(4096, i * 2654435761u));
    }
    // Afterwards the heap serves and frees as usual.
    blocks.resize(blocks.size() / 2);
    for (std::uint32_t i = 0; i < 500; ++i)
        blocks.push_back(std::make_unique<std::vector<std::uint32_t>>(4096, ~i));
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        // The first 750 blocks survived the resize and keep their pattern. Those after them hold
        // the inverted index counted from 0 again, so block 750 holds ~0 and block 1249 holds
        // ~499.
        const std::uint32_t expected = i < 750 ? std::uint32_t(i) * 2654435761u : ~std::uint32_t(i - 750);
        ASSERT_EQ(std::count(blocks[i]->begin(), blocks[i]->end(), expected), 4096) << i;
    }
}

// Its end keeps the top it reserved: a free at the top does not give the pages back.
TEST(HeapReserveTest, TheReservedTopStaysAfterItsEnd)
{
    char* ende = nullptr;
    {
        const HeapReserve reserve(std::size_t(32) << 20);
        if (reserve.reserved() == 0)
            GTEST_SKIP() << "the heap does not grow by moving its end here";
        // sbrk(0) tells the present end of the heap without moving it. It is read while the
        // reserve still lives, to compare with the end after its destructor.
        ende = static_cast<char*>(::sbrk(0));
    }
    // Freeing a large block at the top is what can make malloc hand memory back to the system and
    // so lower the end of the heap.
    void* block = std::malloc(std::size_t(1) << 20);
    ASSERT_NE(block, nullptr);
    std::free(block);
    EXPECT_GE(static_cast<char*>(::sbrk(0)), ende);
}

TEST(NamedMutexTest, HeldByOneProcessAtATime)
{
    TestFolder dir;
    ScopedEnv runtime("XDG_RUNTIME_DIR", dir.path().string());
    {
        // This block ends before the fork below, so that the child finds the mutex free. Inside it
        // a second object of the same process is refused like one of another process.
        NamedMutex first("lor_massnahmenuebersicht_class");
        EXPECT_TRUE(first.held());
        EXPECT_FALSE(first.alreadyExists());
        NamedMutex second("lor_massnahmenuebersicht_class");
        EXPECT_FALSE(second.held());
        EXPECT_TRUE(second.alreadyExists());
        // Slashes and dots in a name must not keep the mutex from being taken.
        NamedMutex other("x/../y");
        EXPECT_TRUE(other.held());
    }

    // The first pipe tells the parent that the child has tried to take the mutex, the second tells
    // the child that it may end. Without them the checks would race with the child.
    int ready[2], done[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(done), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        NamedMutex mutex("lor_massnahmenuebersicht_class");
        char c = mutex.held() ? '1' : '0';
        (void)!write(ready[1], &c, 1);
        (void)!read(done[0], &c, 1);
        _exit(0); // no destructor runs: the lock must go with the process
    }
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, '1');
    EXPECT_TRUE(NamedMutex("lor_massnahmenuebersicht_class").alreadyExists());
    (void)!write(done[1], &c, 1);
    // The lock goes only when the child has ended, so the wait must come before the next attempt.
    waitpid(pid, nullptr, 0);
    NamedMutex after("lor_massnahmenuebersicht_class");
    EXPECT_TRUE(after.held());
    EXPECT_FALSE(after.alreadyExists());
    for (int fd : {ready[0], ready[1], done[0], done[1]})
        close(fd);
}

TEST(NamedMutexTest, APlantedLinkIsNotFollowed)
{
    TestFolder dir;
    ScopedEnv runtime("XDG_RUNTIME_DIR", dir.path().string());
    // This creates the "lor" folder in which the link is then placed.
    ASSERT_TRUE(privateRuntimeFolder());
    // The link bears the name of the mutex's own file and leads to a target that does not exist.
    // Opening it for creation and following it would make that target, which the last check looks
    // for.
    std::filesystem::create_symlink(dir / "ziel", dir / "lor" / "lor_massnahmenuebersicht_class.mutex");
    NamedMutex mutex("lor_massnahmenuebersicht_class");
    EXPECT_FALSE(mutex.held());
    EXPECT_FALSE(std::filesystem::exists(dir / "ziel"));
}

} // namespace
} // namespace platform
