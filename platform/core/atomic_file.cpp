#include "platform/core/atomic_file.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace fs = std::filesystem;

namespace {

Error errnoError(int code, const std::string& what, const fs::path& path)
{
    return makeError(code, what + ": " + std::strerror(code), path.string());
}

// Name of the temporary file beside the target; hidden, so a folder listing of the data
// folder does not show it, and unlikely to collide with a second writer.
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
            return makeError(errno, std::string("write: ") + std::strerror(errno));
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return {};
}

Result<void> FileOps::fsync(int fd)
{
    if (::fsync(fd) != 0)
        return makeError(errno, std::string("fsync: ") + std::strerror(errno));
    return {};
}

Result<void> FileOps::rename(const fs::path& from, const fs::path& to)
{
    if (::rename(from.c_str(), to.c_str()) != 0)
        return makeError(errno, std::string("rename: ") + std::strerror(errno), to.string());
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

// The replace itself; writeAll writes the whole content into the temporary file.
Result<void> replaceFile(const fs::path& path, const std::function<Result<void>(int fd)>& writeAll, FileOps& ops,
                         const std::function<Result<void>()>& beforeRename, Flush flush)
{
    if (path.filename().empty())
        return makeError(EINVAL, "no file name", path.string());

    fs::path temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = temporaryName(path);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return errnoError(errno, "cannot create temporary file", temp);
    }
    if (fd < 0)
        return makeError(EEXIST, "no free temporary name", path.string());

    // A replaced file keeps its permissions; the data folder is shared between users.
    struct stat old {};
    if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode))
        ::fchmod(fd, old.st_mode & 07777);

    const auto fail = [&](Error error) -> Result<void> {
        if (fd >= 0)
            ::close(fd);
        ::unlink(temp.c_str());
        if (error.path.empty())
            error.path = path.string();
        return error;
    };

    if (auto r = writeAll(fd); !r)
        return fail(r.error());
    if (flush != Flush::None) {
        if (auto r = ops.fsync(fd); !r)
            return fail(r.error());
    }
    const int closed = ::close(fd);
    fd = -1;
    if (closed != 0)
        return fail(errnoError(errno, "close", temp));
    if (beforeRename) {
        if (auto r = beforeRename(); !r)
            return fail(r.error());
    }
    if (auto r = ops.rename(temp, path); !r)
        return fail(r.error());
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

} // namespace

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
    return replaceFile(path, writeAll, ops, beforeRename, Flush::FileAndFolder);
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

} // namespace platform
