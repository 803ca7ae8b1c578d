#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace common::services_test {

// One temporary folder for the whole fuzzing process, memory-backed where there is one (every
// run writes and flushes files), removed when the process ends normally.
inline const std::filesystem::path& fuzzFolder()
{
    struct Folder {
        Folder()
        {
            const std::filesystem::path base =
                std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
            std::string pattern = (base / "lor_fuzz_XXXXXX").string();
            if (!::mkdtemp(pattern.data()))
                std::abort();
            path = pattern;
        }
        ~Folder()
        {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
        std::filesystem::path path;
    };
    static const Folder folder;
    return folder.path;
}

} // namespace common::services_test
