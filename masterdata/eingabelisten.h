#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

// The input-help lists of "listen.db" as their editor keeps them: one line per list,
// "[" name "][" entries joined by "|" "]" (Windows-1252). The editor offers thirteen of them and
// writes every other list of the file back unchanged.
namespace masterdata {

struct EingabeListe {
    const char* anzeige; // the name in the editor's list box
    const char* name;    // the list's name in the file
};
const std::array<EingabeListe, 13>& EingabeListen();

class CEingabelisten {
public:
    // The thirteen lists empty, then every line of the file with a name in its first brackets; a
    // later line of a name replaces an earlier one. Lines without a name are not kept.
    void laden(const std::vector<std::string>& zeilen);

    // The line of a list ("[name][]" for a list the file lacks).
    std::string zeile(const std::string& name) const;
    // The list's line becomes "[" name "][" entries "]".
    void setzeEintraege(const std::string& name, const std::string& eintraege);
    // Every line with its line end: the lists of the file in their order, then the ones it
    // lacked in the editor's order.
    std::string text() const;

private:
    std::vector<std::string> m_reihenfolge;
    std::map<std::string, std::string> m_zeilen;
};

// The entries of a list's line one per line (CR LF between them), as the editor shows them.
std::string EintraegeAlsText(const std::string& zeile);
// What the text editor's OK makes of the typed text: "[", "]", "|" and "@" become blanks.
std::string BereinigeListentext(std::string text);
// The typed text as entries: white space (line ends included) trimmed at the end, then every
// line end made a "|" (an empty line inside is an empty entry).
std::string TextAlsEintraege(std::string text);

} // namespace masterdata
