#pragma once

#include "platform/core/result.h"

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

// The steps of an atomic replace that can fail; tests put a failing implementation in.
class FileOps {
public:
    virtual ~FileOps() = default;
    virtual Result<void> write(int fd, std::string_view bytes);
    virtual Result<void> fsync(int fd);
    virtual Result<void> rename(const std::filesystem::path& from, const std::filesystem::path& to);
    // Swaps the two files under their names in one step; an Error with code EINVAL, ENOSYS or
    // EOPNOTSUPP where the file system cannot (network file systems), ENOENT when one is missing.
    virtual Result<void> exchange(const std::filesystem::path& a, const std::filesystem::path& b);
};

// What becomes of the version a replace replaces.
enum class Replaced {
    Freed,
    // Kept as the file's spare, a hidden file beside it ("." + name + ".ersatz"), which the next
    // replace writes and then swaps in with the file in one step: a file replaced on every save
    // is neither created nor deleted then, which on a busy disk costs more than its bytes. The
    // spare is only written when it is a plain file of its own that nobody holds (a reader of
    // the old version holds it locked, see ExclusiveFile), and only on a disk of this machine
    // (isLocalFileSystem); otherwise the replace takes a new file as with Freed. Without a flush
    // (profile values) a power cut soon after may leave the file a version or two back.
    KeptAsSpare
};

FileOps& defaultFileOps();

// Replaces (or creates) a file atomically: a temporary file in the same folder, written,
// flushed to disk, renamed over the target, then the folder flushed. On any failure the
// temporary file is removed and the old file stays byte for byte as it was.
Result<void> writeFileAtomic(const std::filesystem::path& path, std::string_view bytes,
                             FileOps& ops = defaultFileOps());
// The same with a last check between the flushed temporary file and the rename: when it fails,
// nothing is renamed, the temporary file is removed and its error returned (a writer under a
// lock checks there that it still holds the lock).
Result<void> writeFileAtomic(const std::filesystem::path& path, std::string_view bytes, FileOps& ops,
                             const std::function<Result<void>()>& beforeRename);

// The same, but the folder is left to the caller, who flushes it once (flushFolder) after
// replacing many files in it, as a start that brings many working copies up to date does. Until
// then a power cut may leave the old file under the name, never a half-written one.
Result<void> writeFileAtomicFolderLater(const std::filesystem::path& path, std::string_view bytes);
// Flushes a folder's entries (the renames and new names in it) to disk; a folder that cannot be
// flushed (some network file systems refuse fsync on a folder) is left as it is.
void flushFolder(const std::filesystem::path& folder);

// A new, empty file beside the target under the name a replace gives its temporary file, for a
// writer that can only be given a file name (a PDF printer); the caller moves its content over the
// target or removes it. A start's clean-up takes it away when a killed program left it behind.
Result<std::filesystem::path> createTemporaryFile(const std::filesystem::path& target);

// Whether the name is one a replace gives its temporary file ("." + target + "." + 12 hex
// digits + ".tmp"). Such a file outlives its replace only when the program was killed or the
// machine went down before the rename; it is as large as the file it was to become and never
// used again.
bool isTemporaryName(std::string_view name);

// Removes the plain files of the folder (no links, no folders) whose names pass named and that
// were last written before the given time. The number removed.
int removeFilesWrittenBefore(const std::filesystem::path& folder, std::chrono::system_clock::time_point writtenBefore,
                             const std::function<bool(const std::string& name)>& named);

// The same with the bytes handed over piece by piece: produce passes each piece, in order, to the
// sink it is given. The pieces go through a buffer of bounded size to the file, so a large file is
// never held a second time in memory. An error of produce (or of the sink, which produce passes
// on) stops the write as any other failure does.
using ByteSink = std::function<Result<void>(std::string_view)>;
Result<void> writeFileAtomicStreamed(const std::filesystem::path& path,
                                     const std::function<Result<void>(const ByteSink&)>& produce, FileOps& ops,
                                     const std::function<Result<void>()>& beforeRename,
                                     Replaced replaced = Replaced::Freed);

// A buffer of the calling thread that keeps its memory from one use to the next: a save that took
// fresh memory for its buffers each time would page it in and give it back on every save. Held
// while the object lives; a nested holder gets a buffer of its own.
class ThreadBuffer {
public:
    explicit ThreadBuffer(std::size_t capacity);
    ~ThreadBuffer();
    ThreadBuffer(const ThreadBuffer&) = delete;
    ThreadBuffer& operator=(const ThreadBuffer&) = delete;

    std::string& bytes() { return m_bytes; }

private:
    std::string m_bytes;
};

// A file that the programs can rebuild from what they hold (side files for the other programs,
// the action log, profile counters): replaced atomically as above, but not flushed, and only when
// its bytes differ from the file on disk (a missing or unreadable file differs). A power cut may
// lose the newest state of such a file, never leave a half-written one. The value tells whether
// the file was written.
Result<bool> writeFileIfChanged(const std::filesystem::path& path, std::string_view bytes);
// The same when the caller has just read the file under its own writers' lock: compared with
// those bytes (nullptr for a missing file) instead of reading the file again.
Result<bool> writeFileIfChanged(const std::filesystem::path& path, std::string_view bytes, const std::string* onDisk,
                                Replaced replaced = Replaced::Freed);

// Replaces path as writeFileIfChanged does (whatever it holds), writing into the file donor
// where that is a plain file of its own: donor is given up by the caller and gone afterwards.
// beforeRename runs between the written file and its rename onto path (a log moves the current
// file away there). A rotating log thus reuses the file it drops instead of creating one.
Result<void> writeFileFromDonor(const std::filesystem::path& path, std::string_view bytes,
                                const std::filesystem::path& donor, const std::function<void()>& beforeRename);

} // namespace platform
