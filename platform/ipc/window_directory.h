#pragma once

#include "platform/core/result.h"
#include "platform/ipc/wire.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A registered top-level window of one of our programs: its record and where its socket is.
struct WindowEntry {
    std::string id; // unique among the live windows of this user
    WindowRecord record;
    std::filesystem::path socketPath;
};

// The user's window registrations: one record file "<id>.window" and one socket "<id>.sock"
// per window in a folder of mode 0700. Readers drop the entries of processes that have ended,
// so a program that crashed leaves nothing behind that others would trust.
class WindowDirectory {
public:
    // The "windows" folder in the user runtime folder.
    WindowDirectory();
    explicit WindowDirectory(std::filesystem::path folder);

    const std::filesystem::path& folder() const { return m_folder; }
    std::filesystem::path recordPath(std::string_view id) const;
    std::filesystem::path socketPath(std::string_view id) const;

    // The live windows, most recently activated first (the stand-in for the desktop's window
    // order from the top down). Records of ended processes are removed on the way.
    std::vector<WindowEntry> windows() const;
    // The topmost window of the class, if any.
    std::optional<WindowEntry> findByClass(std::string_view className) const;
    // Every window whose title contains the text (case-sensitive), topmost first.
    std::vector<WindowEntry> findByTitle(std::string_view titlePart) const;

    Result<void> ensureFolder() const;
    Result<void> write(std::string_view id, const WindowRecord& record) const;
    // Removes the record and the socket file; missing files are fine.
    void remove(std::string_view id) const;

private:
    std::filesystem::path m_folder;
};

// True while a process of that id runs; one that has ended but is not yet reaped has not.
bool processAlive(std::int64_t processId);
// True while the process that registered the window runs: its id is alive and, where the
// record tells its start, was not handed out again to another process since.
bool windowProcessAlive(const WindowRecord& record);
std::int64_t currentProcessId();
std::int64_t currentThreadId();
// A stamp that grows with every call, across all processes of the machine.
std::uint64_t nextActivationStamp();

} // namespace platform
