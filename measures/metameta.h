#pragma once

#include <map>
#include <string>
#include <string_view>

namespace measures {

// Free key/value pairs of a measure (Windows-1252), read from "info" elements and written as
// one element per key under "metameta".
class CMetameta {
public:
    CMetameta() = default;
    virtual ~CMetameta() = default;

    // Adds the pairs of the "info" elements (attributes "key" and "value") of the text; a text
    // that is not well-formed adds nothing. Always true.
    bool ParseXml(std::string_view text);
    std::string GetWert(const std::string& key) const;
    void SetWert(const std::string& key, const std::string& value);
    // Document "metameta" with one child per key, named after the key, holding the value.
    std::string GetXml() const;

private:
    std::map<std::string, std::string> m_werte;
};

} // namespace measures
