#pragma once

#include "platform/core/result.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The per-user settings that Windows keeps under HKEY_CURRENT_USER, kept in one file under
// the user's config folder. Values are typed as in the registry; the data are raw bytes.
namespace platform {

enum class RegType { Dword, String, Qword, Binary };

struct RegValue {
    RegType type = RegType::String;
    std::string data; // raw bytes: 4 little-endian for Dword, 8 for Qword, text + '\0' for String
};

RegValue regDword(std::uint32_t value);
RegValue regString(std::string_view text); // stores the text and its terminating zero

// The whole content of a store file. The file is text, one line per entry, so that it
// survives any bytes and can be read by eye:
//   "lor-registry 1"                                   first line
//   "K" TAB key path                                   a key without values of its own
//   "V" TAB key path TAB value name TAB type TAB data  a value ("dword", "sz", "qword", "binary")
// Key paths and names escape "%", control bytes and bytes from 0x7F as "%XX"; data is hex.
struct RegistryContent {
    struct Value {
        std::string keyPath;
        std::string name;
        RegValue value;
    };
    std::vector<std::string> keys;
    std::vector<Value> values;
};

// Reads the text of a store file; anything not of the form above is an Error (damaged).
// An empty text is an empty store.
Result<RegistryContent> parseRegistryText(std::string_view text);
std::string formatRegistryText(const RegistryContent& content);

class RegistryStore {
public:
    // The store of the current user: $XDG_CONFIG_HOME (else ~/.config) / "lor" / "registry".
    static RegistryStore currentUser();
    explicit RegistryStore(std::filesystem::path file);

    const std::filesystem::path& file() const { return m_file; }

    // Key paths use "\" between components and compare case-insensitively, as the registry
    // does; value names too. An empty value name is the key's default value.
    // Every call reads the file anew (other programs of the user write it too). A damaged
    // file reads as empty (the damage is noted on standard error once per process).
    std::optional<RegValue> queryValue(std::string_view keyPath, std::string_view valueName) const;
    bool keyExists(std::string_view keyPath) const;
    // Creates missing keys along the path. Written atomically; refuses to write over a
    // damaged file, which stays as it is.
    Result<void> setValue(std::string_view keyPath, std::string_view valueName, const RegValue& value);
    Result<void> deleteValue(std::string_view keyPath, std::string_view valueName);

    // The framework's profile of one program: "Software\Dalvo Pemrit GmbH\<app>\<section>",
    // entry = value name; numbers as Dword, texts as String.
    std::string profileString(std::string_view app, std::string_view section, std::string_view entry,
                              std::string_view fallback = {}) const;
    int profileInt(std::string_view app, std::string_view section, std::string_view entry, int fallback) const;
    Result<void> writeProfileString(std::string_view app, std::string_view section, std::string_view entry,
                                    std::string_view value);
    Result<void> writeProfileInt(std::string_view app, std::string_view section, std::string_view entry, int value);
    // Reads a number as profileInt does and stores what next makes of it, in one pass over the
    // file under the writers' lock (a counter that two programs of the user advance). next is
    // not called when the file cannot be read, and must not use the store itself: its readers
    // wait for that lock.
    Result<void> updateProfileInt(std::string_view app, std::string_view section, std::string_view entry, int fallback,
                                  const std::function<int(int)>& next);

private:
    std::filesystem::path m_file;
};

} // namespace platform
