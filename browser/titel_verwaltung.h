#pragma once

#include <map>
#include <string>

// Title paths of another measure's title list ("titel_liste" record), for the import list.
// Windows-1252 texts.
namespace browser {

class CTitelVerwaltung {
public:
    // False, map unchanged, when the text has no root "titel_liste".
    bool ParseTitelListe(const std::string& titelListe);
    // The names from the top-level title down joined by " -> "; "(Fehler)" for an unknown title.
    std::string GetTitelPfad(const std::string& titelID) const;

private:
    std::map<std::string, std::string> m_pfade;
};

} // namespace browser
