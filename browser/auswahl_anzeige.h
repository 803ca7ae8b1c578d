#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace common {
class CProtokoll;
}

// What the browser shows of the one selected protocol above its lists: the values of the
// caption table, the internal note and the key data; plus the window title. Windows-1252.
namespace browser {

struct AuswahlAnzeige {
    std::array<std::string, 8> zeile1; // header items 0 to 7
    std::array<std::string, 8> zeile3; // prefix "-" number, test date, items 10 to 15
    std::string notiz;
    std::vector<std::pair<std::string, std::string>> eckdaten; // name, value
};

// The display of a protocol; a missing protocol (null) gives empty values, but the number
// cell still carries the prefix and "-".
AuswahlAnzeige MakeAuswahlAnzeige(const common::CProtokoll* protokoll, const std::string& praefix);

// "Lor" alone without a measure name, else "Lor Protokolle der Maßnahme: <name>, Auftraggeber:
// <client>"; the other programs find the browser by "Lor Protokolle".
std::string MakeFensterTitel(const std::string& bezeichnung, const std::string& auftraggeber);

// Among the first n items of the text split at the separator, the index at which the last run
// of empty items begins; 0 when none of them is empty.
int GetLetzteLeereStelle(std::string_view text, char trenner, int n);

} // namespace browser
