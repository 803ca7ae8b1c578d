#pragma once

#include "platform/core/cp1252_literal.h"
#include "platform/core/result.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The catalogue of sieve sizes (mesh widths in mm, "." as decimal point, ascending): the
// first line of "siebweiten.db", "[" sizes joined by "|" "]". Further lines are kept as
// they are when the catalogue is written.
namespace common {

// The refusals of a sieve tower's choice of sieves.
inline constexpr const char* kMindestensDreiSiebe = cp1252<"Mindestens 3 Siebe müssen ausgewählt sein!">;
inline std::string SiebeHoechstens(int maxSiebe)
{
    return cp1252<"Es können nur max. "> + std::to_string(maxSiebe) + cp1252<" Siebe ausgewählt werden!">;
}

// The built-in catalogue of 20 sizes used when the file cannot be read.
inline constexpr std::string_view kSiebweitenVorgabe =
    "0.02|0.063|0.09|0.125|0.25|0.5|0.71|1|2|4|5|8|11.2|16|22.4|31.5|45|56|63|90";

class CSiebweitenKatalog {
public:
    // Reads the catalogue of the "db" folder of the paths object, or of the given folder.
    // A missing file gives the built-in catalogue; a first line without a bracket field or
    // with empty brackets an empty one. Always true.
    bool Load();
    bool loadFrom(const std::filesystem::path& dbOrdner);
    // Appends the sizes in order up to the first empty one.
    void GetSiebweiten(std::vector<std::string>& siebweiten) const;

    const std::string& GetText() const { return m_text; }

private:
    std::string m_text;
};

// The sizes the catalogue editor starts with: those of the file, the built-in ones when the
// file is missing or its catalogue empty.
std::vector<std::string> LoadSiebweitenListe(const std::filesystem::path& dbOrdner);
// The same from the file's first line as read (empty when the file is missing or empty).
std::vector<std::string> SiebweitenListeAus(std::string_view ersteZeile);
// Writes the sizes (empty ones left out) as the catalogue line in front of the file's other
// lines, through "siebweiten.db~"; a failure leaves the old file whole.
platform::Result<void> SaveSiebweitenListe(const std::filesystem::path& dbOrdner,
                                           const std::vector<std::string>& siebweiten);

} // namespace common
