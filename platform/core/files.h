#pragma once

#include "platform/core/result.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Files as the programs use them: Windows text mode, Windows name patterns, case-insensitive
// lookup, retried copies, files opened without sharing, atomic replace.
namespace platform {

namespace fs = std::filesystem;

// Text mode as on Windows: LF written as CR LF; CR LF (or a lone LF) read as LF.
std::string toTextMode(std::string_view text);
std::string fromTextMode(std::string_view bytes);

// Whether the last component of a path may be a link. Files of the runtime and lock folders are
// read with Links::Refuse: whoever can write such a folder could otherwise point the reader at
// any file of the reading user.
enum class Links { Follow, Refuse };

// A descriptor for reading a regular file, which the caller closes. The open never waits (a FIFO
// or a device answers at once) and anything else is refused (EINVAL, EISDIR for a folder); with
// Links::Refuse a link is refused too (ELOOP). Missing or unreadable: an Error.
Result<int> openRegularFile(const fs::path& path, Links links = Links::Follow);
// Whole file as bytes / as text (text mode), opened as openRegularFile opens it.
Result<std::string> readBinaryFile(const fs::path& path, Links links = Links::Follow);
Result<std::string> readTextFile(const fs::path& path, Links links = Links::Follow);
// The lines of a text without their LF ends; a last line without one counts, an empty text has none.
std::vector<std::string> splitLines(std::string_view text);
// Lines of a text file without their line ends (CR LF or LF).
Result<std::vector<std::string>> readTextLines(const fs::path& path, Links links = Links::Follow);
// First line of a text file without its line end; an empty file gives an empty line.
Result<std::string> readFirstLine(const fs::path& path, Links links = Links::Follow);

// Write a whole file atomically (see atomic_file.h); text mode converts LF to CR LF.
Result<void> writeBinaryFile(const fs::path& path, std::string_view bytes);
Result<void> writeTextFile(const fs::path& path, std::string_view text);
// The same for a file the programs can rebuild: not flushed, and written only when its bytes
// differ from the file on disk (see writeFileIfChanged); true when it was written.
Result<bool> writeBinaryFileIfChanged(const fs::path& path, std::string_view bytes);
Result<bool> writeTextFileIfChanged(const fs::path& path, std::string_view text);

// Windows-style name pattern, case-insensitive as Windows-1252: "*" any run, "?" at most one
// character (so "lor????.sys" matches "lor.sys"), "*." a name without extension.
bool matchesPattern(std::string_view name, std::string_view pattern);
// Names (not paths) of the regular files in a folder matching the pattern, sorted
// case-insensitively. A missing folder gives an empty list.
std::vector<std::string> findFiles(const fs::path& folder, std::string_view pattern);
// The entry of the folder whose name equals the name case-insensitively (an exact match wins).
std::optional<fs::path> findFileNoCase(const fs::path& folder, std::string_view name);

// Copy over the target atomically, trying again while it fails (5 tries 200 ms apart).
Result<void> copyFileWithRetries(const fs::path& from, const fs::path& to, int tries = 5,
                                 std::chrono::milliseconds pause = std::chrono::milliseconds(200));

// Create the folder and every missing parent. An existing folder is success.
Result<void> makePath(const fs::path& folder);

// Last write time as seconds since the epoch; missing file: Error.
Result<std::int64_t> fileModifiedTime(const fs::path& path);
// Sets the file's last write time to now without writing it (a link itself, not its target);
// missing file: Error, nothing created.
Result<void> touchFile(const fs::path& path);

// Whether the folder lies on a disk of this machine (a few well-known local file systems), so
// that every process reading a file there sees at once what another wrote, flushed or not. A
// network share (or anything unknown, or a folder that cannot be asked) is not: there a file's
// bytes reach the other workstations only once flushed.
bool isLocalFileSystem(const fs::path& folder);

// Makes the file system ask for the file's size and times anew before it is opened: a network
// client (a FUSE mount of a share, say) may answer them for a second from what it saw before, and
// then read a file that another workstation has just replaced only up to the old file's length,
// which looks like an older version, whole. Every reader of a shared file calls it first.
void refreshFileAttributes(const fs::path& path);

class FileOps;

// Whether a new file's bytes reach the disk before its creation returns.
enum class FlushBytes { Yes, No };

// Create a file that must not exist yet (O_EXCL): the atomic "take" of a lock file. The bytes
// are written and flushed; an existing file gives an Error with code EEXIST. FlushBytes::No leaves
// the flush to the system, for a file that only reserves its name while its program runs: the
// exclusive create is the reservation, here and on every workstation, and nobody reads its
// bytes after a power cut.
Result<void> createExclusive(const fs::path& path, std::string_view bytes, FlushBytes flush = FlushBytes::Yes);
Result<void> createExclusive(const fs::path& path, std::string_view bytes, FlushBytes flush, FileOps& ops);

// A file opened without sharing, as Windows does when no share mode is given: while one
// program on any workstation holds it open, other opens fail. The lock is an advisory
// whole-file lock taken on open and released on close (see platform/README.md for which
// network shares carry it across machines).
class ExclusiveFile {
public:
    enum class Mode {
        Read,        // must exist
        ReadWrite,   // must exist
        OpenAlways,  // read and write, created when missing, never truncated
        CreateAlways // read and write, created or truncated
    };

    ExclusiveFile() = default;
    ~ExclusiveFile();
    ExclusiveFile(ExclusiveFile&& other) noexcept;
    ExclusiveFile& operator=(ExclusiveFile&& other) noexcept;
    ExclusiveFile(const ExclusiveFile&) = delete;
    ExclusiveFile& operator=(const ExclusiveFile&) = delete;

    // Fails (code EBUSY) when another holder has the file open.
    static Result<ExclusiveFile> open(const fs::path& path, Mode mode);

    bool isOpen() const { return m_fd >= 0; }
    Result<std::int64_t> size() const;
    Result<void> seek(std::int64_t offset); // from the start
    Result<std::int64_t> seekToEnd();       // returns the new position
    Result<std::int64_t> position() const;
    // Reads up to n bytes; fewer only at the end of the file.
    Result<std::size_t> read(char* buffer, std::size_t n);
    Result<void> write(std::string_view bytes); // all bytes or an Error; EBADF in Read mode
    Result<void> flush();                       // to the disk (fsync)
    void close();

private:
    int m_fd = -1;
    bool m_writable = false;
    std::string m_path;
};

} // namespace platform
