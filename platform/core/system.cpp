#include "platform/core/system.h"

#include "platform/core/cp1252.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <malloc.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace platform {

namespace fs = std::filesystem;

namespace {

// Written into program files by version_stamp.cpp.in. The scanner's own copy of the prefix
// is followed by a zero byte, not by a version, so it is passed over.
constexpr std::string_view kStampPrefix = "LOR-FILE-VERSION:";

// Parses "a.b.c.d" (each 0..65535) at the start of text, ended by a zero byte.
std::optional<FileVersionNumbers> parseVersion(std::string_view text)
{
    FileVersionNumbers version;
    std::size_t pos = 0;
    for (int part = 0; part < 4; ++part) {
        if (part > 0) {
            if (pos >= text.size() || text[pos] != '.')
                return std::nullopt;
            ++pos;
        }
        const std::size_t start = pos;
        unsigned long value = 0;
        while (pos < text.size() && pos - start < 6 && text[pos] >= '0' && text[pos] <= '9')
            value = value * 10 + static_cast<unsigned long>(text[pos++] - '0');
        if (pos == start || value > 0xFFFF)
            return std::nullopt;
        version.parts[static_cast<std::size_t>(part)] = static_cast<std::uint16_t>(value);
    }
    if (pos >= text.size() || text[pos] != '\0')
        return std::nullopt;
    return version;
}

} // namespace

std::string computerNameOf(std::string_view hostName)
{
    std::string name(hostName.substr(0, hostName.find('.')));
    if (name.empty())
        return "LOR-RECHNER";
    if (name.size() <= 15)
        return name;
    // Long names keep their start and get a short hash of the whole name, so that two such
    // machines do not share one working copy or one lock owner.
    std::uint32_t hash = 2166136261u; // FNV-1a
    for (const unsigned char c : name) {
        hash ^= c;
        hash *= 16777619u;
    }
    char suffix[8];
    std::snprintf(suffix, sizeof suffix, "-%04X", static_cast<unsigned>((hash ^ (hash >> 16)) & 0xFFFFu));
    return name.substr(0, 10) + suffix;
}

std::string computerName()
{
    // Tests play several workstations on one machine; the variable counts only in a test run.
    if (std::getenv("LOR_TEST_DRIVER") != nullptr) {
        if (const char* name = std::getenv("LOR_TEST_COMPUTERNAME"); name != nullptr && *name != '\0')
            return computerNameOf(name);
    }
    char host[256] = {};
    if (::gethostname(host, sizeof host - 1) != 0)
        return computerNameOf({});
    return computerNameOf(host);
}

std::string userName()
{
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_name != nullptr)
        return found->pw_name;
    // Containers often run with a user id that has no passwd entry.
    if (const char* user = std::getenv("USER"); user != nullptr)
        return user;
    return {};
}

std::uint64_t processStartTime(std::int64_t processId)
{
    if (processId <= 0)
        return 0;
    std::ifstream datei("/proc/" + std::to_string(processId) + "/stat");
    std::string text;
    if (!std::getline(datei, text))
        return 0;
    // Field 22; the name in field 2 may hold blanks and parentheses, so count behind its end.
    const std::size_t ende = text.rfind(')');
    if (ende == std::string::npos)
        return 0;
    // A zombie has ended: its id says nothing about a process any more.
    if (text.size() > ende + 2 && text[ende + 2] == 'Z')
        return 0;
    std::size_t pos = ende + 1;
    for (int feld = 3; feld < 22; ++feld) {
        pos = text.find(' ', pos + 1);
        if (pos == std::string::npos)
            return 0;
    }
    return std::strtoull(text.c_str() + pos + 1, nullptr, 10);
}

fs::path programFolder()
{
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec)
        return {};
    return exe.parent_path();
}

Result<void> ensurePrivateFolder(const fs::path& folder)
{
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return makeError(errno, std::string("cannot create: ") + errnoText(errno), folder.string());
    struct stat st {};
    if (::lstat(folder.c_str(), &st) != 0)
        return makeError(errno, std::string("cannot look at: ") + errnoText(errno), folder.string());
    if (S_ISLNK(st.st_mode))
        return makeError(ELOOP, "is a link", folder.string());
    if (!S_ISDIR(st.st_mode))
        return makeError(ENOTDIR, "is no folder", folder.string());
    if (st.st_uid != ::geteuid())
        return makeError(EPERM, "belongs to another user", folder.string());
    if ((st.st_mode & 077) != 0)
        return makeError(EACCES, "is open to other users", folder.string());
    return {};
}

namespace {

fs::path runtimeFolderName()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && runtime[0] == '/')
        return fs::path(runtime) / "lor";
    return "/tmp/lor-" + std::to_string(::getuid());
}

} // namespace

Result<fs::path> privateRuntimeFolder()
{
    fs::path folder = runtimeFolderName();
    if (auto checked = ensurePrivateFolder(folder); !checked)
        return checked.error();
    return folder;
}

fs::path userRuntimeFolder()
{
    auto folder = privateRuntimeFolder();
    if (folder)
        return std::move(folder).value();
    const Error& error = folder.error();
    std::fprintf(stderr, "lor: runtime folder %s: %s\n", error.path.c_str(), error.message.c_str());
    return runtimeFolderName();
}

FileVersionNumbers programVersion()
{
    FileVersionNumbers version;
    version.parts = {LOR_VERSION_MAJOR, LOR_VERSION_MINOR, LOR_VERSION_BUILD, LOR_VERSION_REVISION};
    return version;
}

std::optional<FileVersionNumbers> readFileVersion(const fs::path& programFile)
{
    const int fd = ::open(programFile.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    // Scan in blocks; the tail of each block is kept so that a stamp across a block border
    // is still found. A stamp is at most the prefix and "65535.65535.65535.65535\0".
    constexpr std::size_t kTail = 64;
    std::string window;
    std::vector<char> buffer(1 << 20);
    std::optional<FileVersionNumbers> result;
    bool atEnd = false;
    while (!result && !atEnd) {
        const ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR)
            continue;
        atEnd = n <= 0;
        if (n > 0)
            window.append(buffer.data(), static_cast<std::size_t>(n));
        std::size_t scanned = 0;
        for (std::size_t at = window.find(kStampPrefix); at != std::string::npos && !result;
             at = window.find(kStampPrefix, at + 1)) {
            const std::string_view rest = std::string_view(window).substr(at + kStampPrefix.size());
            if (rest.size() < 24 && !atEnd)
                break; // may go on in the next block
            result = parseVersion(rest);
            scanned = at + 1;
        }
        const std::size_t keepFrom = window.size() > kTail ? window.size() - kTail : 0;
        window.erase(0, std::max(keepFrom, scanned));
    }
    ::close(fd);
    return result;
}

std::string withHugePageHeap(std::string_view tunables)
{
    constexpr std::string_view kSetting = "glibc.malloc.hugetlb";
    std::size_t begin = 0;
    while (begin <= tunables.size()) {
        const std::size_t end = std::min(tunables.find(':', begin), tunables.size());
        const std::string_view entry = tunables.substr(begin, end - begin);
        if (entry.substr(0, entry.find('=')) == kSetting)
            return std::string(tunables);
        begin = end + 1;
    }
    std::string result(tunables);
    if (!result.empty())
        result += ':';
    result += kSetting;
    result += "=1";
    return result;
}

void reportFileSizeLimitAsError()
{
    ::signal(SIGXFSZ, SIG_IGN);
}

std::vector<std::string> startedProgramEnvironment()
{
    constexpr std::string_view kName = "GLIBC_TUNABLES=";
    std::vector<std::string> environment;
    bool found = false;
    for (char** e = environ; e && *e; ++e) {
        std::string entry(*e);
        if (entry.rfind(kName, 0) == 0) {
            entry = std::string(kName) + withHugePageHeap(std::string_view(entry).substr(kName.size()));
            found = true;
        }
        environment.push_back(std::move(entry));
    }
    if (!found)
        environment.push_back(std::string(kName) + withHugePageHeap({}));
    return environment;
}

Result<void> startProgram(const fs::path& executable, std::string_view argument)
{
    if (!executable.is_absolute())
        return makeError(EINVAL, "program path is not absolute", executable.string());
    struct stat st {};
    if (::stat(executable.c_str(), &st) != 0)
        return makeError(errno, std::string("cannot start: ") + errnoText(errno), executable.string());
    if (!S_ISREG(st.st_mode) || ::access(executable.c_str(), X_OK) != 0)
        return makeError(EACCES, "not an executable file", executable.string());

    // Everything the children need is prepared here: after fork only async-signal-safe calls.
    const std::string path = executable.string();
    std::string arg(argument);
    char* argv[] = {const_cast<char*>(path.c_str()), arg.data(), nullptr};
    std::vector<std::string> environment = startedProgramEnvironment();
    std::vector<char*> envp;
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    sigset_t noSignalsBlocked;
    sigemptyset(&noSignalsBlocked);

    // The grandchild reports a failed exec through this pipe; a successful exec closes it.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0)
        return makeError(errno, std::string("pipe: ") + errnoText(errno), path);

    // Double fork: the started program is adopted by init, so it never becomes a zombie of
    // ours and no SIGCHLD handler (Qt installs its own) needs to know about it.
    const pid_t child = ::fork();
    if (child < 0) {
        const int code = errno;
        ::close(report[0]);
        ::close(report[1]);
        return makeError(code, std::string("fork: ") + errnoText(code), path);
    }
    if (child == 0) {
        ::close(report[0]);
        // A started program lives on its own, as on Windows: a Ctrl+C or hang-up meant for
        // our process group does not reach it.
        ::setsid();
        const pid_t grandchild = ::fork();
        if (grandchild < 0) {
            const int code = errno;
            [[maybe_unused]] ssize_t ignored = ::write(report[1], &code, sizeof code);
            ::_exit(1);
        }
        if (grandchild == 0) {
            ::sigprocmask(SIG_SETMASK, &noSignalsBlocked, nullptr);
            ::execve(argv[0], argv, envp.data());
            const int code = errno;
            [[maybe_unused]] ssize_t ignored = ::write(report[1], &code, sizeof code);
            ::_exit(127);
        }
        ::_exit(0);
    }
    ::close(report[1]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int code = 0;
    ssize_t got;
    while ((got = ::read(report[0], &code, sizeof code)) < 0 && errno == EINTR) {
    }
    ::close(report[0]);
    if (got == static_cast<ssize_t>(sizeof code))
        return makeError(code, std::string("cannot start: ") + errnoText(code), path);
    return {};
}

NamedMutex::NamedMutex(std::string_view name)
{
    // The name becomes a file name; "/" would leave the folder.
    std::string fileName(name);
    for (char& c : fileName) {
        if (c == '/' || c == '\0')
            c = '_';
    }
    const fs::path file = userRuntimeFolder() / (fileName + ".mutex");
    // Never through a link, and only a regular file: a planted link must not make us create or
    // lock a file elsewhere.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd < 0) {
        std::fprintf(stderr, "lor: cannot open mutex file %s: %s\n", file.c_str(), std::strerror(errno));
        return;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        std::fprintf(stderr, "lor: mutex file %s is not a regular file\n", file.c_str());
        ::close(fd);
        return;
    }
    int locked;
    while ((locked = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (locked != 0) {
        m_alreadyExists = errno == EWOULDBLOCK;
        ::close(fd);
        return;
    }
    m_fd = fd;
}

NamedMutex::~NamedMutex()
{
    // The file stays: removing it would let a third process lock a fresh file while a
    // second one still waits on the old one.
    if (m_fd >= 0)
        ::close(m_fd);
}

namespace {

// glibc's mmap threshold as its adaptive one stands after a freed block of 4 MiB.
constexpr int kMmapThreshold = 4 << 20;
constexpr int kTopPad = 128 << 10; // glibc's default

} // namespace

HeapReserve::HeapReserve(std::size_t bytes)
{
    // Blocks below the threshold for separate mappings come from the heap, one after another.
    constexpr std::size_t kBlock = std::size_t(kMmapThreshold) / 2;
    constexpr std::size_t kMaximum = std::size_t(256) << 20;
    if (bytes < (std::size_t(1) << 20))
        return;
    bytes = std::min(bytes, kMaximum);
    m_tuned = true;
    ::mallopt(M_MMAP_THRESHOLD, kMmapThreshold);
    ::mallopt(M_TOP_PAD, static_cast<int>(bytes));
    // The top holds the blocks and the pad: it is not trimmed before it is twice as large.
    ::mallopt(M_TRIM_THRESHOLD, static_cast<int>(4 * bytes));
    // The blocks are taken until the heap grows: it then grows by the pad at once, and only the
    // edges of what it grew by are written here. Writing the edge of every block would fault in
    // the whole reserve on the loading thread (a huge page for each block), before the thread
    // could take that work.
    char* const altesEnde = static_cast<char*>(::sbrk(0));
    char* ende = altesEnde;
    std::vector<char*> blocks;
    for (std::size_t taken = 0; taken < bytes && ende == altesEnde; taken += kBlock) {
        auto* block = static_cast<char*>(std::malloc(kBlock));
        if (!block)
            break;
        blocks.push_back(block);
        ende = static_cast<char*>(::sbrk(0));
    }
    // The pieces faulted in: from the lowest block to the heap's new end when it grew in one
    // step, else (a heap that does not grow by moving its end) the blocks themselves.
    std::vector<std::pair<char*, char*>> pieces;
    char* const lowest = blocks.empty() ? nullptr : *std::min_element(blocks.begin(), blocks.end());
    if (lowest && ende != altesEnde && lowest < ende) {
        for (char* piece = lowest; piece < ende;) {
            char* const weiter = piece + std::min<std::size_t>(kBlock, std::size_t(ende - piece));
            pieces.emplace_back(piece, weiter);
            piece = weiter;
        }
        m_reserved = std::size_t(ende - lowest);
    } else {
        for (char* block : blocks)
            pieces.emplace_back(block, block + kBlock);
        m_reserved = blocks.size() * kBlock;
    }
    // Freed, the blocks join the heap's top, which keeps them.
    for (char* block : blocks)
        std::free(block);
#ifdef MADV_POPULATE_WRITE
    if (pieces.empty())
        return;
    // From the highest piece down, one at a time: the load fills the heap from its start, and
    // the two meet in the middle (pages the load touched first are left as they are).
    std::sort(pieces.begin(), pieces.end(), std::greater<>());
    // Without a thread the load faults its pages in itself.
    try {
        m_faulter = std::thread([this, pieces = std::move(pieces)] {
            const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
            for (const auto& [begin, end] : pieces) {
                if (m_done.load(std::memory_order_relaxed))
                    break;
                const std::uintptr_t first = (reinterpret_cast<std::uintptr_t>(begin) + page - 1) & ~(page - 1);
                const std::uintptr_t last = reinterpret_cast<std::uintptr_t>(end) & ~(page - 1);
                // Only a hint: without it the pages are faulted in as they are touched.
                if (last > first)
                    (void)::madvise(reinterpret_cast<void*>(first), last - first, MADV_POPULATE_WRITE);
            }
        });
    } catch (const std::system_error&) {
    }
#endif
}

HeapReserve::~HeapReserve()
{
    // A load done before the thread stops the rest.
    m_done.store(true, std::memory_order_relaxed);
    if (m_faulter.joinable())
        m_faulter.join();
    if (m_tuned)
        ::mallopt(M_TOP_PAD, kTopPad);
}

} // namespace platform
