#pragma once

#include "platform/core/registry_store.h"

#include <cstdint>
#include <string>

// Per-user settings as typed variables: one value of the user's registry store named by its
// full path ("Software\Dalvo Pemrit GmbH\Lor2011.n\anteilAlsProzent"), whose last component
// is the value name. Every access reads or writes the store anew; nothing is kept open.
namespace common {

// Splits a full path into key path and value name: leading "\" dropped, the key path is the
// text before the last "\" (trailing "\" removed), the value name the rest (without "\").
void SplitRegistryPfad(std::string fullPath, std::string& keyPath, std::string& valueName);

// A number or on/off value (non-zero meaning on). Any stored value of at most 4 bytes reads
// as a number whatever its type (a text "1" is the bytes "1\0", the number 49); a longer one
// reads as missing.
class CRegistryDword {
public:
    // Force: every Get reads the store, every assignment writes even an unchanged value.
    CRegistryDword(std::string fullPath, std::uint32_t defaultValue, bool force,
                   platform::RegistryStore root = platform::RegistryStore::currentUser());

    std::uint32_t Get();
    std::uint32_t Read();
    CRegistryDword& Write(std::uint32_t value);
    CRegistryDword& operator=(std::uint32_t value) { return Write(value); }
    // The explicit write: the value becomes the cached one and is written whatever it was
    // (missing keys created); the store's status, which the assignment keeps to itself.
    [[nodiscard]] platform::Result<void> WriteStatus(std::uint32_t value);
    operator std::uint32_t() { return Get(); }

private:
    platform::RegistryStore m_root;
    std::string m_valueName;
    std::string m_keyPath;
    std::uint32_t m_value = 0;
    std::uint32_t m_default = 0;
    bool m_read = false;
    bool m_force = false;
};

// A text value: the stored bytes up to the first zero byte, whatever the type.
class CRegistryString {
public:
    CRegistryString(std::string fullPath, std::string defaultValue, bool force,
                    platform::RegistryStore root = platform::RegistryStore::currentUser());

    std::string Get();
    std::string Read();
    CRegistryString& Write(const std::string& value);
    CRegistryString& operator=(const std::string& value) { return Write(value); }

private:
    platform::RegistryStore m_root;
    std::string m_valueName;
    std::string m_keyPath;
    std::string m_value;
    std::string m_default;
    bool m_read = false;
    bool m_force = false;
};

} // namespace common
