#pragma once

#include "platform/core/result.h"

#include <filesystem>
#include <functional>
#include <string_view>

namespace platform {

// The steps of an atomic replace that can fail; tests put a failing implementation in.
class FileOps {
public:
    virtual ~FileOps() = default;
    virtual Result<void> write(int fd, std::string_view bytes);
    virtual Result<void> fsync(int fd);
    virtual Result<void> rename(const std::filesystem::path& from, const std::filesystem::path& to);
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

} // namespace platform
