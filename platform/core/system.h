#pragma once

#include "platform/core/result.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

// The machine, the user, the running program and its siblings.
namespace platform {

// The computer name of this machine, never empty: computerNameOf the host name. In a test run
// (LOR_TEST_DRIVER set) LOR_TEST_COMPUTERNAME stands in for the host name.
std::string computerName();
// The computer name for a host name: the host name up to its first "."; a name longer than 15
// characters (the Windows computer name's limit) becomes its first 10 characters, "-" and four
// hex digits of a hash of the whole name; an empty one becomes "LOR-RECHNER".
std::string computerNameOf(std::string_view hostName);
// Login name of the user; empty when it cannot be read.
std::string userName();

// When the process started, in clock ticks since boot (with its id, it names one process); 0
// when it cannot be read or the process has ended (a zombie).
std::uint64_t processStartTime(std::int64_t processId);

// Folder of the running executable (without trailing separator).
std::filesystem::path programFolder();

// Creates the folder with mode 0700 when it is missing, then checks it without following links:
// it must be a folder, not a link, owned by this user and closed to everybody else. Errors:
// ELOOP a link, ENOTDIR no folder, EPERM another user's, EACCES open to others, or the errno of
// a failed create or look-up.
Result<void> ensurePrivateFolder(const std::filesystem::path& folder);

// Per-user runtime folder for sockets, window registrations and mutexes:
// $XDG_RUNTIME_DIR/lor, else /tmp/lor-<uid>; created and checked by ensurePrivateFolder. The
// programs refuse to start when the check fails: another user who can read or plant files there
// would read the texts the programs send each other.
Result<std::filesystem::path> privateRuntimeFolder();
// The same folder for the parts that only need its name; a failed check is reported on standard
// error (the start has already refused to go on).
std::filesystem::path userRuntimeFolder();

// Four-part file version (major, minor, build, revision).
struct FileVersionNumbers {
    std::array<std::uint16_t, 4> parts{};
};
// The version this build was made with (set once in the top CMakeLists).
FileVersionNumbers programVersion();
// The version stamped into a program file of ours; nothing for other files.
std::optional<FileVersionNumbers> readFileVersion(const std::filesystem::path& programFile);

// Starts a program by absolute path with one argument, without a shell, and does not wait
// for it, in startedProgramEnvironment(). Fails when the file is not an executable or the
// start fails.
Result<void> startProgram(const std::filesystem::path& executable, std::string_view argument);

// From now on a write beyond the process's file size limit fails with EFBIG, which every writer
// reports and cleans up after, instead of ending the program in the middle of the write (the
// default of SIGXFSZ). Each program calls it first thing.
void reportFileSizeLimitAsError();

// The environment a started program gets: ours, with the C library's heap on transparent huge
// pages. A browser of a large measure touches a hundred megabytes of fresh heap while it
// starts; on a virtual machine each 4 KiB page fault costs tens of microseconds, a huge page
// takes one fault per 2 MiB. Where the system gives no huge pages the setting does nothing.
std::vector<std::string> startedProgramEnvironment();
// The value of GLIBC_TUNABLES with the huge-page heap added; a huge-page setting already there
// is kept as it is.
std::string withHugePageHeap(std::string_view tunables);

// Heap for a large load, extended at once and faulted in beside it. On a virtual machine every
// first touch of a fresh page is costly, and a heap that grows in small steps and gives its top
// back to the system between them touches fresh pages again and again: a fresh process then
// loads a large measure in about twice the time a warm one takes. While the reserve lasts the
// heap grows and keeps its top in steps of the reserve's size, and a thread faults the reserved
// pages in (Linux 5.14's populate request) while the load fills them. Its end gives the heap's
// growth step back to the C library's default but keeps the top: the reserved pages the load did
// not fill serve what comes after it (a window, the rows of its lists) instead of being given
// back and faulted in again. Less than a MiB reserves nothing.
class HeapReserve {
public:
    explicit HeapReserve(std::size_t bytes);
    ~HeapReserve();
    HeapReserve(const HeapReserve&) = delete;
    HeapReserve& operator=(const HeapReserve&) = delete;

    // The bytes the heap was extended by for the reserve (0 when nothing was reserved).
    std::size_t reserved() const { return m_reserved; }

private:
    std::size_t m_reserved = 0;
    bool m_tuned = false; // the C library's thresholds were set for the reserve
    std::atomic<bool> m_done{false};
    std::thread m_faulter;
};

// A named mutex that vanishes with its process: an advisory lock on a file in the user
// runtime folder. alreadyExists() tells that another live process holds the name.
class NamedMutex {
public:
    explicit NamedMutex(std::string_view name);
    ~NamedMutex();
    NamedMutex(const NamedMutex&) = delete;
    NamedMutex& operator=(const NamedMutex&) = delete;

    bool alreadyExists() const { return m_alreadyExists; }
    bool held() const { return m_fd >= 0; }

private:
    int m_fd = -1;
    bool m_alreadyExists = false;
};

} // namespace platform
