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
    // Gives the file a second name, never over an existing one (EEXIST); EPERM, ENOTSUP or ENOSYS
    // where the file system knows no links (network shares).
    virtual Result<void> link(const std::filesystem::path& from, const std::filesystem::path& to);
};

FileOps& defaultFileOps();

// Every replace writes a new file and renames it over the target; no file that was ever the
// target is written again, so a reader that still holds an older version (a backup program, a
// file server, another workstation) reads it whole.

// Whether a rename or removal failed only because somebody holds the file open this moment: a
// network share whose clients cannot rename or delete an open file answers so (EBUSY, and EEXIST
// for a rename onto a target held open), also for the short while its own close is still on the
// way to the server.
bool isBusyError(int code);
// A rename tried again while the file is busy (isBusyError), with growing pauses, for up to wait.
Result<void> renameRetrying(const std::filesystem::path& from, const std::filesystem::path& to,
                            std::chrono::milliseconds wait, FileOps& ops = defaultFileOps());
// A removal of a file tried again while it is busy, for up to wait. A file that is not there
// counts as removed.
bool removeRetrying(const std::filesystem::path& path, std::chrono::milliseconds wait);
// How long a replace tries again to rename its new file over a target that a reader holds open on
// a share that refuses it meanwhile.
inline constexpr std::chrono::milliseconds kBusyWait{10000};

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
                                     const std::function<Result<void>()>& beforeRename);

// A replace whose writer cannot be sure until afterwards that it was still entitled to it (a
// holder of a lock that another workstation may take over while this program stands still):
// the version it replaces is kept under a name of its own until the caller has looked.
struct KeptReplace {
    // The new file is written under this name (in the target's folder; the caller's, so that
    // another workstation can find it; it must pass isTemporaryName).
    std::filesystem::path temporary;
    // The name the replaced version is moved to where the two cannot be swapped in one step.
    std::filesystem::path kept;
    // Lets go of everything the caller holds open of the target: called before the new file is
    // renamed over it where the file system refuses to rename a file that is open.
    std::function<void()> release;
};
// Writes the produced bytes into kept.temporary, flushed, then, after beforeRename, swaps it with
// the target in one step where the file system can (the replaced version then stands under the
// temporary name); elsewhere the target is moved to kept.kept and the new file takes its name
// (should that fail, the target is moved back). Where open files cannot be renamed (some network
// shares) the caller's release runs and the new file is renamed over the target; nothing is kept
// then, and nobody could have taken the caller's open lock over either. The folder is flushed.
// The path where the replaced version stands now (empty when none was kept); the caller removes
// it. A temporary file that has vanished before its rename (a workstation that took the
// caller's lock over removed it) is an Error ENOENT, and the target stays as it is.
Result<std::filesystem::path> writeFileKeepingReplaced(const std::filesystem::path& path,
                                                       const std::function<Result<void>(const ByteSink&)>& produce,
                                                       const KeptReplace& kept, FileOps& ops,
                                                       const std::function<Result<void>()>& beforeRename);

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
Result<bool> writeFileIfChanged(const std::filesystem::path& path, std::string_view bytes, const std::string* onDisk);

// Replaces path as writeFileIfChanged does, whatever it holds; beforeRename runs between the
// written file and its rename onto path (a rotating log moves the current file away there).
Result<void> writeFileUnflushed(const std::filesystem::path& path, std::string_view bytes,
                                const std::function<void()>& beforeRename);

} // namespace platform
