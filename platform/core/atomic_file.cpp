#include "platform/core/atomic_file.h"

#include "platform/core/cp1252.h"
#include "platform/core/files.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace platform {

namespace fs = std::filesystem;

namespace {

Error errnoError(int code, const std::string& what, const fs::path& path)
{
    return makeError(code, what + ": " + errnoText(code), path.string());
}

// Name of the temporary file beside the target; hidden, so a folder listing of the data
// folder does not show it, and unlikely to collide with a second writer.
constexpr std::size_t kTemporaryDigits = 12;
constexpr std::string_view kTemporaryEnd = ".tmp";

fs::path temporaryName(const fs::path& target)
{
    static thread_local std::mt19937_64 random{std::random_device{}() ^ static_cast<unsigned>(getpid())};
    char suffix[24];
    std::snprintf(suffix, sizeof suffix, ".%012llx.tmp", static_cast<unsigned long long>(random() & 0xFFFFFFFFFFFFULL));
    return target.parent_path() / ("." + target.filename().string() + suffix);
}

// How far a replace goes to the disk.
enum class Flush {
    None,         // neither file nor folder
    File,         // the file before the rename; its folder is flushed by the caller
    FileAndFolder // the file, and the folder after the rename
};

} // namespace

// Whether the name is one that temporaryName gives: "." + target + "." + 12 hex digits + ".tmp".
bool isTemporaryName(std::string_view name)
{
    const std::size_t tail = 1 + kTemporaryDigits + kTemporaryEnd.size();
    if (name.size() < 2 + tail || name.front() != '.' ||
        name.substr(name.size() - kTemporaryEnd.size()) != kTemporaryEnd)
        return false;
    const std::string_view digits =
        name.substr(name.size() - kTemporaryEnd.size() - kTemporaryDigits, kTemporaryDigits);
    return name[name.size() - tail] == '.' && std::all_of(digits.begin(), digits.end(), [](char c) {
               return std::isxdigit(static_cast<unsigned char>(c));
           });
}

int removeFilesWrittenBefore(const fs::path& folder, std::chrono::system_clock::time_point writtenBefore,
                             const std::function<bool(const std::string& name)>& named)
{
    const std::int64_t before =
        std::chrono::duration_cast<std::chrono::seconds>(writtenBefore.time_since_epoch()).count();
    int removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code entryError;
        if (!named(it->path().filename().string()) || it->is_symlink(entryError) || !it->is_regular_file(entryError))
            continue;
        const auto written = fileModifiedTime(it->path());
        if (!written || written.value() > before)
            continue;
        if (fs::remove(it->path(), entryError))
            ++removed;
    }
    return removed;
}

void flushFolder(const fs::path& folder)
{
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

Result<void> FileOps::write(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return makeError(errno, std::string("write: ") + errnoText(errno));
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return {};
}

Result<void> FileOps::fsync(int fd)
{
    if (::fsync(fd) != 0)
        return makeError(errno, std::string("fsync: ") + errnoText(errno));
    return {};
}

Result<void> FileOps::rename(const fs::path& from, const fs::path& to)
{
    if (::rename(from.c_str(), to.c_str()) != 0)
        return makeError(errno, std::string("rename: ") + errnoText(errno), to.string());
    return {};
}

Result<void> FileOps::exchange(const fs::path& a, const fs::path& b)
{
    if (::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) != 0)
        return makeError(errno, std::string("exchange: ") + errnoText(errno), b.string());
    return {};
}

Result<void> FileOps::link(const fs::path& from, const fs::path& to)
{
    if (::link(from.c_str(), to.c_str()) != 0)
        return makeError(errno, std::string("link: ") + errnoText(errno), to.string());
    return {};
}

FileOps& defaultFileOps()
{
    static FileOps ops;
    return ops;
}

bool isBusyError(int code)
{
    return code == EBUSY || code == ETXTBSY || code == EEXIST;
}

namespace {

// Runs attempt until it succeeds or fails for another reason than a busy file, with growing
// pauses, for up to wait; the last error code (0 on success).
int retryWhileBusy(const std::function<int()>& attempt, std::chrono::milliseconds wait)
{
    const auto end = std::chrono::steady_clock::now() + wait;
    auto pause = std::chrono::milliseconds(2);
    for (;;) {
        const int code = attempt();
        if (code == 0 || !isBusyError(code) || std::chrono::steady_clock::now() + pause > end)
            return code;
        std::this_thread::sleep_for(pause);
        pause = std::min<std::chrono::milliseconds>(pause * 2, std::chrono::milliseconds(100));
    }
}

} // namespace

Result<void> renameRetrying(const fs::path& from, const fs::path& to, std::chrono::milliseconds wait, FileOps& ops)
{
    Result<void> last;
    // The outcome is kept in last, with the path and the step that failed.
    (void)retryWhileBusy(
        [&] {
            last = ops.rename(from, to);
            return last ? 0 : last.error().code;
        },
        wait);
    return last;
}

bool removeRetrying(const fs::path& path, std::chrono::milliseconds wait)
{
    const int code = retryWhileBusy([&] { return ::unlink(path.c_str()) == 0 ? 0 : errno; }, wait);
    return code == 0 || code == ENOENT;
}

Result<void> writeFileAtomic(const fs::path& path, std::string_view bytes, FileOps& ops)
{
    return writeFileAtomic(path, bytes, ops, {});
}

namespace {

// Whether the file holds exactly these bytes; anything that is not a readable regular file
// holding them does not.
bool holdsBytes(const fs::path& path, std::string_view bytes)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    bool same = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && std::uint64_t(st.st_size) == bytes.size();
    char buffer[16384];
    std::size_t done = 0;
    while (same) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            same = n == 0 && done == bytes.size();
            break;
        }
        same = done + std::size_t(n) <= bytes.size() && std::memcmp(buffer, bytes.data() + done, std::size_t(n)) == 0;
        done += std::size_t(n);
    }
    ::close(fd);
    return same;
}

constexpr std::size_t kStreamBuffer = std::size_t(1) << 20;

// The buffers kept for the thread's next use; larger ones are given back.
constexpr std::size_t kKeptBuffers = 4;
constexpr std::size_t kKeptBufferSize = std::size_t(4) << 20;
thread_local std::vector<std::string> t_keptBuffers;

// The file the new version is written into before it takes the target's name.
struct Temporary {
    fs::path path;
    int fd = -1;
};

// A new file under a free temporary name.
Result<Temporary> createTemporary(const fs::path& target)
{
    Temporary temp;
    for (int attempt = 0; attempt < 100 && temp.fd < 0; ++attempt) {
        temp.path = temporaryName(target);
        temp.fd = ::open(temp.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (temp.fd < 0 && errno != EEXIST)
            return errnoError(errno, "cannot create temporary file", temp.path);
    }
    if (temp.fd < 0)
        return makeError(EEXIST, "no free temporary name", target.string());
    return temp;
}

// A file marked read-only (no write permission for anybody, which binds the superuser too) is not
// replaced: the rename through its folder would undo the mark. A file that only another user may
// write is replaced as before: the data folder is shared between users, and whoever saved last
// owns the file.
Result<void> mayReplace(const fs::path& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0222) == 0)
        return makeError(EACCES, "the file is write-protected", path.string());
    return {};
}

// Whether a failed swap means only that it cannot be done here, so renames do the work.
bool cannotExchange(int code)
{
    return code == EINVAL || code == ENOSYS || code == EOPNOTSUPP || code == EXDEV;
}

// Writes the new version into the temporary file (created by the caller) and flushes and closes
// it; the temporary file is removed on any failure.
Result<void> writeTemporary(const fs::path& path, const std::function<Result<void>(int fd)>& writeAll, FileOps& ops,
                            Flush flush, Temporary& temp)
{
    // A replaced file keeps its permissions; the data folder is shared between users.
    struct stat old {};
    if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode))
        ::fchmod(temp.fd, old.st_mode & 07777);
    Result<void> result = writeAll(temp.fd);
    if (result && flush != Flush::None)
        result = ops.fsync(temp.fd);
    if (::close(temp.fd) != 0 && result)
        result = errnoError(errno, "close", temp.path);
    temp.fd = -1;
    if (!result) {
        removeRetrying(temp.path, std::chrono::seconds(1));
        Error error = result.error();
        if (error.path.empty())
            error.path = path.string();
        return error;
    }
    return {};
}

// The replace itself; writeAll writes the whole content into the temporary file.
Result<void> replaceFile(const fs::path& path, const std::function<Result<void>(int fd)>& writeAll, FileOps& ops,
                         const std::function<Result<void>()>& beforeRename, Flush flush)
{
    if (path.filename().empty())
        return makeError(EINVAL, "no file name", path.string());
    if (auto r = mayReplace(path); !r)
        return r;
    auto created = createTemporary(path);
    if (!created)
        return created.error();
    Temporary temp = created.value();
    if (auto r = writeTemporary(path, writeAll, ops, flush, temp); !r)
        return r;
    Result<void> moved = beforeRename ? beforeRename() : Result<void>{};
    if (moved)
        moved = renameRetrying(temp.path, path, kBusyWait, ops);
    if (!moved) {
        removeRetrying(temp.path, std::chrono::seconds(1));
        Error error = moved.error();
        if (error.path.empty())
            error.path = path.string();
        return error;
    }
    if (flush == Flush::FileAndFolder)
        flushFolder(path.parent_path());
    return {};
}

Result<void> replaceFile(const fs::path& path, std::string_view bytes, FileOps& ops,
                         const std::function<Result<void>()>& beforeRename, Flush flush)
{
    return replaceFile(
        path, [&](int fd) { return ops.write(fd, bytes); }, ops, beforeRename, flush);
}

// The bounded-buffer writer of a streamed replace.
std::function<Result<void>(int fd)> streamedWriter(const std::function<Result<void>(const ByteSink&)>& produce,
                                                   FileOps& ops)
{
    return [&produce, &ops](int fd) -> Result<void> {
        // Small pieces are gathered; a piece as large as the buffer goes out in one write.
        ThreadBuffer held(kStreamBuffer);
        std::string& buffer = held.bytes();
        const ByteSink sink = [&](std::string_view piece) -> Result<void> {
            if (buffer.size() + piece.size() > kStreamBuffer && !buffer.empty()) {
                if (auto r = ops.write(fd, buffer); !r)
                    return r;
                buffer.clear();
            }
            if (piece.size() >= kStreamBuffer)
                return ops.write(fd, piece);
            buffer.append(piece);
            return {};
        };
        if (auto r = produce(sink); !r)
            return r;
        return buffer.empty() ? Result<void>{} : ops.write(fd, buffer);
    };
}

} // namespace

Result<fs::path> createTemporaryFile(const fs::path& target)
{
    if (target.filename().empty())
        return makeError(EINVAL, "no file name", target.string());
    auto temp = createTemporary(target);
    if (!temp)
        return temp.error();
    ::close(temp.value().fd);
    return temp.value().path;
}

Result<void> writeFileAtomic(const fs::path& path, std::string_view bytes, FileOps& ops,
                             const std::function<Result<void>()>& beforeRename)
{
    return replaceFile(path, bytes, ops, beforeRename, Flush::FileAndFolder);
}

Result<void> writeFileAtomicFolderLater(const fs::path& path, std::string_view bytes)
{
    return replaceFile(path, bytes, defaultFileOps(), {}, Flush::File);
}

Result<void> writeFileAtomicStreamed(const fs::path& path, const std::function<Result<void>(const ByteSink&)>& produce,
                                     FileOps& ops, const std::function<Result<void>()>& beforeRename)
{
    return replaceFile(path, streamedWriter(produce, ops), ops, beforeRename, Flush::FileAndFolder);
}

KeptReplace keptReplaceNames(const fs::path& target, const std::string& mark)
{
    std::string zeichen = mark;
    if (zeichen.empty()) {
        const std::string name = temporaryName(target).filename().string();
        zeichen = name.substr(name.size() - kTemporaryEnd.size() - kTemporaryDigits, kTemporaryDigits);
    }
    const std::string vorne = "." + target.filename().string() + "." + zeichen;
    return KeptReplace{
        target.parent_path() / (vorne + std::string(kTemporaryEnd)), target.parent_path() / (vorne + ".alt"), {}};
}

Result<fs::path> writeFileKeepingReplaced(const fs::path& path,
                                          const std::function<Result<void>(const ByteSink&)>& produce,
                                          const KeptReplace& kept, FileOps& ops,
                                          const std::function<Result<void>()>& beforeRename)
{
    if (path.filename().empty() || kept.temporary.parent_path() != path.parent_path() ||
        kept.kept.parent_path() != path.parent_path())
        return makeError(EINVAL, "no file name in the target's folder", path.string());
    if (auto r = mayReplace(path); !r)
        return r.error();
    // A swap would put a folder under the temporary name; a rename refuses it.
    if (struct stat target{}; ::lstat(path.c_str(), &target) == 0 && S_ISDIR(target.st_mode))
        return makeError(EISDIR, "the target is a folder", path.string());
    Temporary temp;
    temp.path = kept.temporary;
    temp.fd = ::open(temp.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (temp.fd < 0)
        return errnoError(errno, "cannot create temporary file", temp.path);
    if (auto r = writeTemporary(path, streamedWriter(produce, ops), ops, Flush::File, temp); !r)
        return r.error();
    const auto fail = [&](Error error) -> Result<fs::path> {
        removeRetrying(temp.path, std::chrono::seconds(1));
        if (error.path.empty())
            error.path = path.string();
        return error;
    };
    if (beforeRename) {
        if (auto r = beforeRename(); !r)
            return fail(r.error());
    }
    // Removed meanwhile by a workstation that took the caller's lock over: the target is not
    // touched.
    struct stat st {};
    if (::lstat(temp.path.c_str(), &st) != 0)
        return makeError(ENOENT, "the new file was removed before its rename", path.string());

    fs::path replaced;
    Result<void> swapped = ops.exchange(temp.path, path);
    if (swapped) {
        replaced = temp.path;
    } else if (swapped.error().code == ENOENT && ::lstat(temp.path.c_str(), &st) != 0) {
        return makeError(ENOENT, "the new file was removed before its rename", path.string());
    } else if (swapped.error().code != ENOENT && !cannotExchange(swapped.error().code)) {
        return fail(swapped.error());
    } else if (::lstat(path.c_str(), &st) != 0) {
        // Nothing to keep: the target does not exist (yet).
        if (auto r = renameRetrying(temp.path, path, kBusyWait, ops); !r)
            return fail(r.error());
    } else if (auto away = ops.rename(path, kept.kept); away) {
        if (auto r = ops.rename(temp.path, path); !r) {
            // Back under its name, so that the target is never missing for longer than this.
            // Best effort; the failure of the rename below is what the caller gets.
            (void)renameRetrying(kept.kept, path, kBusyWait, ops);
            if (r.error().code == ENOENT)
                return makeError(ENOENT, "the new file was removed before its rename", path.string());
            return fail(r.error());
        }
        replaced = kept.kept;
    } else if (isBusyError(away.error().code)) {
        // A share that renames no open file: the caller lets go of the target, and the new file
        // replaces it (a reader that still holds it is waited for).
        if (kept.release)
            kept.release();
        if (auto r = renameRetrying(temp.path, path, kBusyWait, ops); !r)
            return fail(r.error());
    } else {
        return fail(away.error());
    }
    flushFolder(path.parent_path());
    return replaced;
}

ThreadBuffer::ThreadBuffer(std::size_t capacity)
{
    if (!t_keptBuffers.empty()) {
        m_bytes = std::move(t_keptBuffers.back());
        t_keptBuffers.pop_back();
    }
    m_bytes.clear();
    m_bytes.reserve(capacity);
}

ThreadBuffer::~ThreadBuffer()
{
    if (m_bytes.capacity() <= kKeptBufferSize && t_keptBuffers.size() < kKeptBuffers)
        t_keptBuffers.push_back(std::move(m_bytes));
}

Result<bool> writeFileIfChanged(const fs::path& path, std::string_view bytes)
{
    if (holdsBytes(path, bytes))
        return false;
    if (auto r = replaceFile(path, bytes, defaultFileOps(), {}, Flush::None); !r)
        return r.error();
    return true;
}

Result<bool> writeFileIfChanged(const fs::path& path, std::string_view bytes, const std::string* onDisk)
{
    if (onDisk && *onDisk == bytes)
        return false;
    if (auto r = replaceFile(path, bytes, defaultFileOps(), {}, Flush::None); !r)
        return r.error();
    return true;
}

Result<void> writeFileUnflushed(const fs::path& path, std::string_view bytes, const std::function<void()>& beforeRename)
{
    const auto before = [&]() -> Result<void> {
        if (beforeRename)
            beforeRename();
        return {};
    };
    return replaceFile(path, bytes, defaultFileOps(), before, Flush::None);
}

} // namespace platform
