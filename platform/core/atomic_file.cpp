#include "platform/core/atomic_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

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

// Flushes the folder so that the rename itself survives a power cut. Folders that cannot
// be flushed (some network file systems refuse fsync on a folder) are left as they are:
// the rename has already happened and there is nothing better to do.
void syncFolder(const fs::path& folder)
{
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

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

Result<void> writeFileAtomic(const fs::path& path, std::string_view bytes, FileOps& ops,
                             const std::function<Result<void>()>& beforeRename)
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

    if (auto r = ops.write(fd, bytes); !r)
        return fail(r.error());
    if (auto r = ops.fsync(fd); !r)
        return fail(r.error());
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
    syncFolder(path.parent_path());
    return {};
}

} // namespace platform
