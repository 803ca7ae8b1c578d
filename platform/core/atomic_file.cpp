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

FileOps& defaultFileOps()
{
    static FileOps ops;
    return ops;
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
    bool writtenOver = false; // a file that was there (openToWriteOver), not one just made
};

fs::path spareName(const fs::path& target)
{
    return target.parent_path() / ("." + target.filename().string() + ".ersatz");
}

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

// An existing file opened to be written over: only a plain file with no other name (a link
// elsewhere is never written through), that nobody holds locked (a reader of the version in it,
// a second writer), and that is still the file under its name once locked by us. It is written
// over from its start and cut to the new length afterwards, not emptied first: blocks freed and
// taken again on every save cost a discard each on a disk mounted with it.
// -1 for anything else; missing tells a file that is not there. The lock lasts as long as the
// descriptor (or a duplicate of it).
int openToWriteOver(const fs::path& file, bool* missing = nullptr)
{
    const int fd = ::open(file.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (missing)
        *missing = fd < 0 && errno == ENOENT;
    if (fd < 0)
        return -1;
    struct stat held {};
    struct stat named {};
    const bool ours = ::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && held.st_nlink == 1 &&
                      ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::stat(file.c_str(), &named) == 0 &&
                      named.st_dev == held.st_dev && named.st_ino == held.st_ino;
    if (!ours) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// The target's spare when it is there and ours to write (made when there is none yet), else a
// new temporary file. Only on a disk of this machine: a share may not lock files between its
// clients (a writer thought gone, still writing, and the one that took over must never write
// into one file), nor swap names.
Result<Temporary> spareOrTemporary(const fs::path& target)
{
    if (!isLocalFileSystem(target.parent_path()))
        return createTemporary(target);
    Temporary temp;
    temp.path = spareName(target);
    bool missing = false;
    temp.fd = openToWriteOver(temp.path, &missing);
    temp.writtenOver = temp.fd >= 0;
    if (missing) {
        temp.fd = ::open(temp.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        // Another writer that opened it by its name in between and locked it first has it.
        if (temp.fd >= 0 && ::flock(temp.fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(temp.fd);
            temp.fd = -1;
        }
    }
    if (temp.fd >= 0)
        return temp;
    return createTemporary(target);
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

// Whether a failed swap means only that it cannot be done here, so a rename does the work.
bool cannotExchange(int code)
{
    return code == EINVAL || code == ENOSYS || code == EOPNOTSUPP || code == ENOENT || code == EXDEV;
}

// The replace itself; writeAll writes the whole content into the temporary file. A reused spare
// is swapped in with the target, so the replaced version becomes the spare.
Result<void> replaceFile(const fs::path& path, const std::function<Result<void>(int fd)>& writeAll, FileOps& ops,
                         const std::function<Result<void>()>& beforeRename, Flush flush, Temporary temp)
{
    const bool swap = temp.path == spareName(path);
    // A spare stays locked until it holds the target's name: a second writer must not empty it
    // in between. A duplicate holds the lock while the descriptor's close is checked.
    int lock = swap ? ::dup(temp.fd) : -1;
    int fd = temp.fd;

    // A replaced file keeps its permissions; the data folder is shared between users.
    struct stat old {};
    if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode))
        ::fchmod(fd, old.st_mode & 07777);

    const auto fail = [&](Error error) -> Result<void> {
        if (fd >= 0)
            ::close(fd);
        ::unlink(temp.path.c_str());
        if (lock >= 0)
            ::close(lock);
        if (error.path.empty())
            error.path = path.string();
        return error;
    };

    if (swap && lock < 0)
        return fail(errnoError(errno, "dup", temp.path));
    if (auto r = writeAll(fd); !r)
        return fail(r.error());
    // A file written over keeps nothing of what it held beyond the new end.
    if (temp.writtenOver) {
        if (const off_t end = ::lseek(fd, 0, SEEK_CUR); end < 0 || ::ftruncate(fd, end) != 0)
            return fail(errnoError(errno, "cannot cut to length", temp.path));
    }
    if (flush != Flush::None) {
        if (auto r = ops.fsync(fd); !r)
            return fail(r.error());
    }
    const int closed = ::close(fd);
    fd = -1;
    if (closed != 0)
        return fail(errnoError(errno, "close", temp.path));
    if (beforeRename) {
        if (auto r = beforeRename(); !r)
            return fail(r.error());
    }
    Result<void> moved = swap ? ops.exchange(temp.path, path) : ops.rename(temp.path, path);
    if (swap && !moved && cannotExchange(moved.error().code))
        moved = ops.rename(temp.path, path);
    if (!moved)
        return fail(moved.error());
    if (lock >= 0)
        ::close(lock);
    if (flush == Flush::FileAndFolder)
        flushFolder(path.parent_path());
    return {};
}

Result<void> replaceFile(const fs::path& path, const std::function<Result<void>(int fd)>& writeAll, FileOps& ops,
                         const std::function<Result<void>()>& beforeRename, Flush flush, Replaced replaced)
{
    if (path.filename().empty())
        return makeError(EINVAL, "no file name", path.string());
    if (auto r = mayReplace(path); !r)
        return r;
    auto temp = replaced == Replaced::KeptAsSpare ? spareOrTemporary(path) : createTemporary(path);
    if (!temp)
        return temp.error();
    return replaceFile(path, writeAll, ops, beforeRename, flush, temp.value());
}

Result<void> replaceFile(const fs::path& path, std::string_view bytes, FileOps& ops,
                         const std::function<Result<void>()>& beforeRename, Flush flush,
                         Replaced replaced = Replaced::Freed)
{
    return replaceFile(
        path, [&](int fd) { return ops.write(fd, bytes); }, ops, beforeRename, flush, replaced);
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
                                     FileOps& ops, const std::function<Result<void>()>& beforeRename, Replaced replaced)
{
    const auto writeAll = [&](int fd) -> Result<void> {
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
    return replaceFile(path, writeAll, ops, beforeRename, Flush::FileAndFolder, replaced);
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

Result<bool> writeFileIfChanged(const fs::path& path, std::string_view bytes, const std::string* onDisk,
                                Replaced replaced)
{
    if (onDisk && *onDisk == bytes)
        return false;
    if (auto r = replaceFile(path, bytes, defaultFileOps(), {}, Flush::None, replaced); !r)
        return r.error();
    return true;
}

Result<void> writeFileFromDonor(const fs::path& path, std::string_view bytes, const fs::path& donor,
                                const std::function<void()>& beforeRename)
{
    if (path.filename().empty())
        return makeError(EINVAL, "no file name", path.string());
    if (auto r = mayReplace(path); !r)
        return r;
    // Moved to a temporary name of its own first: nobody else writes it under that name.
    Temporary temp;
    temp.path = temporaryName(path);
    if (::rename(donor.c_str(), temp.path.c_str()) == 0) {
        temp.fd = openToWriteOver(temp.path);
        temp.writtenOver = temp.fd >= 0;
        if (temp.fd < 0)
            ::unlink(temp.path.c_str());
    }
    if (temp.fd < 0) {
        auto created = createTemporary(path);
        if (!created)
            return created.error();
        temp = created.value();
    }
    const auto before = [&]() -> Result<void> {
        if (beforeRename)
            beforeRename();
        return {};
    };
    return replaceFile(
        path, [&](int fd) { return defaultFileOps().write(fd, bytes); }, defaultFileOps(), before, Flush::None, temp);
}

} // namespace platform
