#include "platform/core/files.h"

#include "platform/core/atomic_file.h"
#include "platform/core/cp1252.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <thread>
#include <unistd.h>

namespace platform {

namespace {

Error errnoError(int code, const std::string& what, const fs::path& path)
{
    return makeError(code, what + ": " + errnoText(code), path.string());
}

// Pattern matching on Windows rules. m_memo holds 0 unknown, 1 no, 2 yes per (name, pattern)
// position, so runs of "*" cost n*m, not exponential time.
class PatternMatcher {
public:
    PatternMatcher(std::string_view name, std::string_view pattern)
        : m_name(name), m_pattern(pattern), m_memo((name.size() + 1) * (pattern.size() + 1), 0),
          m_nameHasDot(name.find('.') != std::string_view::npos)
    {
    }

    bool match(std::size_t n, std::size_t p)
    {
        char& memo = m_memo[n * (m_pattern.size() + 1) + p];
        if (memo == 0)
            memo = compute(n, p) ? 2 : 1;
        return memo == 2;
    }

private:
    bool compute(std::size_t n, std::size_t p)
    {
        if (p == m_pattern.size())
            return n == m_name.size();
        const char c = m_pattern[p];
        const bool atEnd = n == m_name.size();
        if (c == '*')
            return match(n, p + 1) || (!atEnd && match(n + 1, p));
        if (c == '?')
            return match(n, p + 1) || (!atEnd && match(n + 1, p + 1));
        if (c == '.' && atEnd) {
            // A final "." matches the end of a name without extension ("*."); a final ".*"
            // matches the end of any name ("*.*" takes every file).
            if (p + 1 == m_pattern.size())
                return !m_nameHasDot;
            if (p + 2 == m_pattern.size() && m_pattern[p + 1] == '*')
                return true;
            return false;
        }
        return !atEnd && toUpper1252(m_name[n]) == toUpper1252(c) && match(n + 1, p + 1);
    }

    std::string_view m_name;
    std::string_view m_pattern;
    std::vector<char> m_memo;
    bool m_nameHasDot;
};

// The order in which a Windows file system lists a folder: by the upper-case names, so "_"
// comes after the letters.
bool lessNoCase(const std::string& a, const std::string& b)
{
    const std::string upperA = upper1252(a);
    const std::string upperB = upper1252(b);
    return upperA != upperB ? upperA < upperB : a < b;
}

} // namespace

std::vector<std::string> splitLines(std::string_view text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            break;
        }
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

std::string toTextMode(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

std::string fromTextMode(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            continue;
        out += bytes[i];
    }
    return out;
}

void refreshFileAttributes(const fs::path& path)
{
    struct statx sx {};
    // A missing file or a file system without statx is simply opened as it is.
    (void)::statx(AT_FDCWD, path.c_str(), AT_STATX_FORCE_SYNC, STATX_SIZE | STATX_MTIME, &sx);
}

Result<int> openRegularFile(const fs::path& path, Links links)
{
    refreshFileAttributes(path);
    // Non-blocking, so that a FIFO put in place of the file cannot hold the reader; the
    // descriptor is only handed out once it has shown itself a regular file.
    int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
    if (links == Links::Refuse)
        flags |= O_NOFOLLOW;
    const int fd = ::open(path.c_str(), flags);
    if (fd < 0)
        return errnoError(errno, errno == ELOOP && links == Links::Refuse ? "is a link" : "cannot open", path);
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int code = errno;
        ::close(fd);
        return errnoError(code, "cannot stat", path);
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        if (S_ISDIR(st.st_mode))
            return errnoError(EISDIR, "cannot read", path);
        return makeError(EINVAL, "not a regular file", path.string());
    }
    return fd;
}

Result<std::string> readBinaryFile(const fs::path& path, Links links)
{
    const auto offen = openRegularFile(path, links);
    if (!offen)
        return offen.error();
    const int fd = offen.value();
    std::string data;
    if (struct stat st{}; ::fstat(fd, &st) == 0 && st.st_size > 0)
        data.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int code = errno;
            ::close(fd);
            return errnoError(code, "cannot read", path);
        }
        if (n == 0)
            break;
        data.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return data;
}

Result<std::string> readTextFile(const fs::path& path, Links links)
{
    auto bytes = readBinaryFile(path, links);
    if (!bytes)
        return bytes.error();
    return fromTextMode(bytes.value());
}

Result<std::vector<std::string>> readTextLines(const fs::path& path, Links links)
{
    auto text = readTextFile(path, links);
    if (!text)
        return text.error();
    return splitLines(text.value());
}

Result<std::string> readFirstLine(const fs::path& path, Links links)
{
    auto text = readTextFile(path, links);
    if (!text)
        return text.error();
    const std::string& all = text.value();
    return all.substr(0, all.find('\n'));
}

Result<void> writeBinaryFile(const fs::path& path, std::string_view bytes)
{
    return writeFileAtomic(path, bytes);
}

Result<void> writeTextFile(const fs::path& path, std::string_view text)
{
    return writeFileAtomic(path, toTextMode(text));
}

Result<bool> writeBinaryFileIfChanged(const fs::path& path, std::string_view bytes)
{
    return writeFileIfChanged(path, bytes);
}

Result<bool> writeTextFileIfChanged(const fs::path& path, std::string_view text)
{
    return writeFileIfChanged(path, toTextMode(text));
}

bool matchesPattern(std::string_view name, std::string_view pattern)
{
    return PatternMatcher(name, pattern).match(0, 0);
}

std::vector<std::string> findFiles(const fs::path& folder, std::string_view pattern)
{
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (!it->is_regular_file(typeError))
            continue;
        std::string name = it->path().filename().string();
        if (matchesPattern(name, pattern))
            names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end(), lessNoCase);
    return names;
}

std::optional<fs::path> findFileNoCase(const fs::path& folder, std::string_view name)
{
    std::error_code ec;
    std::optional<std::string> best;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string entry = it->path().filename().string();
        if (entry == name)
            return folder / entry;
        // Several names that differ only in case: take the same one every time.
        if (equalsNoCase1252(entry, name) && (!best || entry < *best))
            best = std::move(entry);
    }
    if (best)
        return folder / *best;
    return std::nullopt;
}

Result<void> copyFileWithRetries(const fs::path& from, const fs::path& to, int tries, std::chrono::milliseconds pause)
{
    Error last = makeError(EINVAL, "no tries", to.string());
    for (int attempt = 0; attempt < tries; ++attempt) {
        if (attempt > 0)
            std::this_thread::sleep_for(pause);
        // Both ends are taken as files opened without sharing, so a copy fails (and is
        // tried again) while another program holds the source or the target.
        auto source = ExclusiveFile::open(from, ExclusiveFile::Mode::Read);
        if (!source) {
            last = source.error();
            continue;
        }
        std::optional<ExclusiveFile> target;
        if (fs::exists(to)) {
            auto held = ExclusiveFile::open(to, ExclusiveFile::Mode::Read);
            if (!held && held.error().code == EBUSY) {
                last = held.error();
                continue;
            }
            if (held)
                target = std::move(held.value());
        }
        auto size = source.value().size();
        if (!size) {
            last = size.error();
            continue;
        }
        std::string bytes(static_cast<std::size_t>(size.value()), '\0');
        auto got = source.value().read(bytes.data(), bytes.size());
        if (!got) {
            last = got.error();
            continue;
        }
        bytes.resize(got.value());
        // Both let go before the new file takes the target's name: a share whose clients cannot
        // rename an open file would refuse it while the target is held, even by this program.
        source.value().close();
        target.reset();
        auto written = writeFileAtomic(to, bytes);
        if (written)
            return {};
        last = written.error();
    }
    return last;
}

Result<void> makePath(const fs::path& folder)
{
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec)
        return makeError(ec.value(), "cannot create folder: " + errnoText(ec.value()), folder.string());
    if (!fs::is_directory(folder, ec))
        return makeError(ENOTDIR, "not a folder", folder.string());
    return {};
}

Result<std::int64_t> fileModifiedTime(const fs::path& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return errnoError(errno, "cannot stat", path);
    return static_cast<std::int64_t>(st.st_mtime);
}

Result<void> touchFile(const fs::path& path)
{
    if (::utimensat(AT_FDCWD, path.c_str(), nullptr, AT_SYMLINK_NOFOLLOW) != 0)
        return errnoError(errno, "cannot touch", path);
    return {};
}

bool isLocalFileSystem(const fs::path& folder)
{
    struct statfs fs {};
    if (::statfs(folder.empty() ? "." : folder.c_str(), &fs) != 0)
        return false;
    // ext2/3/4, XFS, Btrfs, tmpfs, overlay (containers), ZFS, F2FS.
    constexpr unsigned long kLocal[] = {0xEF53, 0x58465342, 0x9123683E, 0x01021994, 0x794C7630, 0x2FC12FC1, 0xF2F52010};
    const auto type = static_cast<unsigned long>(fs.f_type);
    return std::find(std::begin(kLocal), std::end(kLocal), type) != std::end(kLocal);
}

Result<void> createExclusive(const fs::path& path, std::string_view bytes, FlushBytes flush)
{
    return createExclusive(path, bytes, flush, defaultFileOps());
}

Result<void> createExclusive(const fs::path& path, std::string_view bytes, FlushBytes flush, FileOps& ops)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        return errnoError(errno, "cannot create", path);
    auto written = ops.write(fd, bytes);
    if (written && flush == FlushBytes::Yes)
        written = ops.fsync(fd);
    if (::close(fd) != 0 && written)
        written = errnoError(errno, "close", path);
    if (!written) {
        // A half-written lock file would block everybody; the take failed, so give it back.
        ::unlink(path.c_str());
        Error error = written.error();
        error.path = path.string();
        return error;
    }
    return {};
}

// ---- ExclusiveFile ----

ExclusiveFile::~ExclusiveFile()
{
    close();
}

ExclusiveFile::ExclusiveFile(ExclusiveFile&& other) noexcept
    : m_fd(other.m_fd), m_writable(other.m_writable), m_path(std::move(other.m_path))
{
    other.m_fd = -1;
}

ExclusiveFile& ExclusiveFile::operator=(ExclusiveFile&& other) noexcept
{
    if (this != &other) {
        close();
        m_fd = other.m_fd;
        m_writable = other.m_writable;
        m_path = std::move(other.m_path);
        other.m_fd = -1;
    }
    return *this;
}

Result<ExclusiveFile> ExclusiveFile::open(const fs::path& path, Mode mode)
{
    refreshFileAttributes(path);
    int flags = O_RDWR | O_CLOEXEC;
    if (mode == Mode::OpenAlways || mode == Mode::CreateAlways)
        flags |= O_CREAT;
    int fd = ::open(path.c_str(), flags, 0666);
    // Read mode opens for writing where it may, because NFS and SMB carry an exclusive lock
    // to the server only for a file opened for writing; a read-only file is still readable.
    if (fd < 0 && mode == Mode::Read && (errno == EACCES || errno == EROFS || errno == EPERM))
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errnoError(errno, "cannot open", path);
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        return errnoError(EISDIR, "cannot open", path);
    }

    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR)
            continue;
        const int code = errno == EWOULDBLOCK ? EBUSY : errno;
        ::close(fd);
        return errnoError(code, code == EBUSY ? "file is in use" : "cannot lock", path);
    }
    // Truncate only once the lock is ours: the holder's data must not vanish under it.
    if (mode == Mode::CreateAlways && ::ftruncate(fd, 0) != 0) {
        const int code = errno;
        ::close(fd);
        return errnoError(code, "cannot truncate", path);
    }
    ExclusiveFile file;
    file.m_fd = fd;
    file.m_writable = mode != Mode::Read;
    file.m_path = path.string();
    return file;
}

Result<std::int64_t> ExclusiveFile::size() const
{
    struct stat st {};
    if (m_fd < 0)
        return makeError(EBADF, "file not open", m_path);
    if (::fstat(m_fd, &st) != 0)
        return errnoError(errno, "cannot stat", m_path);
    return static_cast<std::int64_t>(st.st_size);
}

Result<void> ExclusiveFile::seek(std::int64_t offset)
{
    if (::lseek(m_fd, static_cast<off_t>(offset), SEEK_SET) < 0)
        return errnoError(errno, "cannot seek", m_path);
    return {};
}

Result<std::int64_t> ExclusiveFile::seekToEnd()
{
    const off_t position = ::lseek(m_fd, 0, SEEK_END);
    if (position < 0)
        return errnoError(errno, "cannot seek", m_path);
    return static_cast<std::int64_t>(position);
}

Result<std::int64_t> ExclusiveFile::position() const
{
    const off_t position = ::lseek(m_fd, 0, SEEK_CUR);
    if (position < 0)
        return errnoError(errno, "cannot tell position", m_path);
    return static_cast<std::int64_t>(position);
}

Result<std::size_t> ExclusiveFile::read(char* buffer, std::size_t n)
{
    std::size_t total = 0;
    while (total < n) {
        const ssize_t got = ::read(m_fd, buffer + total, n - total);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return errnoError(errno, "cannot read", m_path);
        }
        if (got == 0)
            break;
        total += static_cast<std::size_t>(got);
    }
    return total;
}

Result<void> ExclusiveFile::write(std::string_view bytes)
{
    if (m_fd < 0 || !m_writable)
        return makeError(EBADF, m_fd < 0 ? "file not open" : "file opened for reading", m_path);
    auto written = defaultFileOps().write(m_fd, bytes);
    if (!written) {
        Error error = written.error();
        error.path = m_path;
        return error;
    }
    return {};
}

Result<void> ExclusiveFile::flush()
{
    if (m_fd < 0)
        return makeError(EBADF, "file not open", m_path);
    if (::fsync(m_fd) != 0)
        return errnoError(errno, "fsync", m_path);
    return {};
}

void ExclusiveFile::close()
{
    if (m_fd >= 0) {
        // Closing the last descriptor of the open file releases the lock.
        ::close(m_fd);
        m_fd = -1;
    }
}

} // namespace platform
