#pragma once

#include <array>
#include <filesystem>
#include <string>

// The suggestions for the sixteen header lines of a protocol, one "|"-separated list per line
// (Windows-1252): from the input-help lists of "listen.db", from every protocol of the measure
// and from the protocols of the edited protocol's test type.
namespace editor {

inline constexpr int kKopfzeilen = 16;

class CComboboxVerw1 {
public:
    // Reads "listen.db" of the "db" folder of the paths object and the measure file (a working
    // copy, read only). A missing measure file leaves the protocol lists empty and is true;
    // false when the file exists but cannot be read.
    bool LoadKopfdaten(const std::string& massnahmeDateipfad, const std::string& pruefartId);
    bool loadKopfdatenFrom(const std::filesystem::path& massnahmeDateipfad, const std::string& pruefartId,
                           const std::filesystem::path& dbOrdner);

    // The line's list, sorted without regard to case.
    std::string GetAllgemein(int zeile) const;
    std::string GetAlleVersuche(int zeile) const;
    std::string GetDiesePruefart(int zeile) const;

    // The items in ascending order of their upper-case forms, equal ones in their order, joined
    // by "|" with the separators at the end removed.
    static std::string SortListe(const std::string& liste);

    std::array<std::string, kKopfzeilen> m_strAlleVersuche;
    std::array<std::string, kKopfzeilen> m_strDiesePruefart;
    std::array<std::string, kKopfzeilen> m_strAllgemein;
};

} // namespace editor
