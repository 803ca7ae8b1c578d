#include "platform/ipc/window_directory.h"

#include "platform/core/atomic_file.h"
#include "platform/core/cp1252.h"
#include "platform/core/files.h"
#include "platform/core/system.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <ctime>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr std::string_view kRecordExtension = ".window";
constexpr std::string_view kSocketExtension = ".sock";

} // namespace

WindowDirectory::WindowDirectory() : m_folder(userRuntimeFolder() / "windows") {}

WindowDirectory::WindowDirectory(std::filesystem::path folder) : m_folder(std::move(folder)) {}

std::filesystem::path WindowDirectory::recordPath(std::string_view id) const
{
    return m_folder / (std::string(id) + std::string(kRecordExtension));
}

std::filesystem::path WindowDirectory::socketPath(std::string_view id) const
{
    return m_folder / (std::string(id) + std::string(kSocketExtension));
}

Result<void> WindowDirectory::ensureFolder() const
{
    std::error_code ec;
    std::filesystem::create_directories(m_folder, ec);
    if (ec)
        return makeError(ec.value(), "cannot create the window folder: " + errnoText(ec.value()), m_folder.string());
    // Other users must not see our windows nor reach their sockets.
    if (::chmod(m_folder.c_str(), 0700) != 0)
        return makeError(errno, "cannot restrict the window folder", m_folder.string());
    return {};
}

Result<void> WindowDirectory::write(std::string_view id, const WindowRecord& record) const
{
    if (auto made = ensureFolder(); !made)
        return made;
    // A record only describes a running window: replaced atomically for its readers, but not
    // flushed, since after a power cut no window it names runs any more.
    auto written = writeFileIfChanged(recordPath(id), formatWindowRecord(record));
    if (!written)
        return written.error();
    return {};
}

void WindowDirectory::remove(std::string_view id) const
{
    std::error_code ec;
    std::filesystem::remove(recordPath(id), ec);
    std::filesystem::remove(socketPath(id), ec);
}

std::vector<WindowEntry> WindowDirectory::windows() const
{
    std::vector<WindowEntry> result;
    std::error_code ec;
    std::filesystem::directory_iterator it(m_folder, ec);
    if (ec)
        return result;
    for (const auto& file : it) {
        const std::filesystem::path& path = file.path();
        if (path.extension() != kRecordExtension || !file.is_regular_file(ec))
            continue;
        std::string id = path.stem().string();
        auto bytes = readBinaryFile(path, Links::Refuse);
        if (!bytes)
            continue; // removed meanwhile
        auto record = parseWindowRecord(bytes.value());
        if (!record)
            continue; // not ours, or written by a newer program: leave it alone
        if (!windowProcessAlive(*record)) {
            remove(id);
            continue;
        }
        result.push_back(WindowEntry{id, std::move(*record), socketPath(id)});
    }
    std::sort(result.begin(), result.end(), [](const WindowEntry& a, const WindowEntry& b) {
        if (a.record.activation != b.record.activation)
            return a.record.activation > b.record.activation;
        return a.id < b.id;
    });
    return result;
}

std::optional<WindowEntry> WindowDirectory::findByClass(std::string_view className) const
{
    for (auto& entry : windows()) {
        if (entry.record.className == className)
            return std::move(entry);
    }
    return std::nullopt;
}

std::vector<WindowEntry> WindowDirectory::findByTitle(std::string_view titlePart) const
{
    std::vector<WindowEntry> all = windows();
    std::erase_if(all,
                  [&](const WindowEntry& entry) { return entry.record.title.find(titlePart) == std::string::npos; });
    return all;
}

bool processAlive(std::int64_t processId)
{
    if (processId <= 0)
        return false;
    // EPERM means the id now belongs to another user's process: our window's process is gone.
    if (::kill(static_cast<pid_t>(processId), 0) != 0)
        return false;
    // A process that has ended but is not yet reaped answers nothing any more.
    auto stat = readBinaryFile("/proc/" + std::to_string(processId) + "/stat");
    if (!stat)
        return true;
    const std::size_t nameEnd = stat.value().rfind(')');
    return nameEnd == std::string::npos || nameEnd + 2 >= stat.value().size() || stat.value()[nameEnd + 2] != 'Z';
}

bool windowProcessAlive(const WindowRecord& record)
{
    if (!processAlive(record.processId))
        return false;
    if (record.processStart == 0)
        return true; // written by a program that did not tell
    const std::uint64_t now = processStartTime(record.processId);
    return now == 0 || now == record.processStart;
}

std::int64_t currentProcessId()
{
    return ::getpid();
}

std::int64_t currentThreadId()
{
    return ::gettid();
}

std::uint64_t nextActivationStamp()
{
    // The monotonic clock is shared by all processes of the machine; within one process the
    // stamp still grows when two activations fall into the same nanosecond.
    static std::uint64_t last = 0;
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    std::uint64_t stamp =
        static_cast<std::uint64_t>(now.tv_sec) * 1000000000u + static_cast<std::uint64_t>(now.tv_nsec);
    last = std::max(stamp, last + 1);
    return last;
}

} // namespace platform
