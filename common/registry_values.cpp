/*
 * Keeps single registry values as cached variables, one class for numbers and one for texts. The
 * constructors split the full path with SplitRegistryPfad and read the store once. From then on
 * Get answers from the cache if a read or write has succeeded and force is off, and otherwise asks
 * the store again. A value that cannot be read gives the default.
 */
#include "common/registry_values.h"

#include <cstring>

namespace common {

void SplitRegistryPfad(std::string fullPath, std::string& keyPath, std::string& valueName)
{
    const auto first = fullPath.find_first_not_of('\\');
    // A path of nothing but "\" is erased whole, and both results end up empty.
    fullPath.erase(0, first == std::string::npos ? fullPath.size() : first);
    const auto last = fullPath.rfind('\\');
    if (last == std::string::npos) {
        keyPath.clear();
        valueName = fullPath;
        return;
    }
    keyPath = fullPath.substr(0, last);
    // Doubled separators leave "\" here: "A\\b" is cut into "A\" and "b", and the key path becomes
    // "A".
    while (!keyPath.empty() && keyPath.back() == '\\')
        keyPath.pop_back();
    valueName = fullPath.substr(last + 1);
    // Only a run of "\" at the end can remain after the last one; there is none in front.
    while (!valueName.empty() && valueName.back() == '\\')
        valueName.pop_back();
}

CRegistryDword::CRegistryDword(std::string fullPath, std::uint32_t defaultValue, bool force,
                               platform::RegistryStore root)
    : m_root(std::move(root)), m_default(defaultValue), m_force(force)
{
    // The split must come first, since Read uses both parts.
    SplitRegistryPfad(std::move(fullPath), m_keyPath, m_valueName);
    Read();
}

std::uint32_t CRegistryDword::Get()
{
    if (!m_read || m_force)
        return Read();
    return m_value;
}

std::uint32_t CRegistryDword::Read()
{
    const auto value = m_root.queryValue(m_keyPath, m_valueName);
    // The default is returned without being cached, so m_read stays as it was.
    if (!value || value->data.size() > 4)
        return m_default;
    // Bytes the value does not deliver keep what the cached number held.
    unsigned char bytes[4] = {std::uint8_t(m_value), std::uint8_t(m_value >> 8), std::uint8_t(m_value >> 16),
                              std::uint8_t(m_value >> 24)};
    // The size test above keeps the copy within the four bytes. With 256 cached, a stored single
    // byte 5 gives 261.
    std::memcpy(bytes, value->data.data(), value->data.size());
    m_value = std::uint32_t(bytes[0]) | (std::uint32_t(bytes[1]) << 8) | (std::uint32_t(bytes[2]) << 16) |
              (std::uint32_t(bytes[3]) << 24);
    m_read = true;
    return m_value;
}

CRegistryDword& CRegistryDword::Write(std::uint32_t value)
{
    if (value == m_value && !m_force)
        return *this;
    m_value = value;
    if (m_root.setValue(m_keyPath, m_valueName, platform::regDword(value)).ok())
        m_read = true;
    return *this;
}

platform::Result<void> CRegistryDword::WriteStatus(std::uint32_t value)
{
    // No comparison with the cached number here, so the store is written in any case.
    m_value = value;
    auto r = m_root.setValue(m_keyPath, m_valueName, platform::regDword(value));
    if (r.ok())
        m_read = true;
    return r;
}

CRegistryString::CRegistryString(std::string fullPath, std::string defaultValue, bool force,
                                 platform::RegistryStore root)
    : m_root(std::move(root)), m_default(std::move(defaultValue)), m_force(force)
{
    SplitRegistryPfad(std::move(fullPath), m_keyPath, m_valueName);
    Read();
}

std::string CRegistryString::Get()
{
    if (!m_read || m_force)
        return Read();
    return m_value;
}

std::string CRegistryString::Read()
{
    const auto value = m_root.queryValue(m_keyPath, m_valueName);
    if (!value)
        return m_default;
    // Without a zero byte find gives npos, and the whole text is taken.
    m_value = value->data.substr(0, value->data.find('\0'));
    m_read = true;
    return m_value;
}

CRegistryString& CRegistryString::Write(const std::string& value)
{
    if (value == m_value && !m_force)
        return *this;
    m_value = value;
    if (m_root.setValue(m_keyPath, m_valueName, platform::regString(value)).ok())
        m_read = true;
    return *this;
}

} // namespace common
