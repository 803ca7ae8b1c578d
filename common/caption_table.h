#pragma once

#include <map>
#include <string>
#include <string_view>

// The built-in captions of printed pages and charts by key (Windows-1252): quantity rows hold
// caption, symbol, unit and printf format; "DIA_ACHS_BESCHR_" rows the axis captions; the
// "KOPFBLOCK" rows the captions of the header blocks. Items are separated by "|".
namespace common {

class CCaptionTable {
public:
    bool Load();
    // Item n of the key's value; "FEHLER" when the key is unknown (keys are case-sensitive).
    std::string GetItem(std::string_view key, int n) const;

private:
    std::map<std::string, std::string, std::less<>> m_werte;
};

} // namespace common
