#pragma once

#include "common/versuchsarten.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The "protokoll_aktion" texts the overview forwards to every browser, the move request the
// browser sends, and the test types a new protocol may have. Windows-1252.
namespace browser {

// What a forwarded action carries; elements are searched forward in the fixed order
// "massnahme_ID", "aktion", then "protokoll" (NEUANLAGE, AENDERN), "protokoll_IDs" (LOESCHEN) or
// "titel_ID" and "protokoll_IDs" (VERSCHIEBEN).
struct EmpfangeneAktion {
    std::string massnahmeID;
    std::string aktion;
    std::string protokoll; // the "protokoll" element as text
    std::string titelID;
    std::vector<std::string> ids;
};

// Nothing when the text is no XML, has no root "protokoll_aktion" or lacks "massnahme_ID" or
// "aktion"; an element that an action needs but lacks is left empty.
std::optional<EmpfangeneAktion> ParseProtokollAktion(std::string_view text);

// The identifiers of a run "[a][b]...", up to the first empty pair of brackets.
std::vector<std::string> GetKlammerIDs(std::string_view run);

// The VERSCHIEBEN request, declaration included.
std::string BuildVerschiebenAktion(const std::string& massnahmeID, const std::string& titelID,
                                   const std::vector<std::string>& ids);

// A test-type row of seven "|"-separated items (identifier, abbreviation, name, title, variant,
// variant name, print title) counts only with an identifier of the system's test types (1000 to
// 1018, 1020, 9001 to 9010) and a variant of digits.
bool IstGueltigeVersuchsartZeile(std::string_view zeile);
// The rows of the additional type file: of each line the text between its first "[" and the next
// "]", when that is a valid row; a missing file gives none.
std::vector<std::string> LeseZusatzVersuchsarten(const std::filesystem::path& datei);
// The rows the new-protocol dialog lists: the catalogue's, then those of the additional file.
std::vector<std::string> NeuesProtokollZeilen(const common::CVersuchsarten& katalog,
                                              const std::filesystem::path& zusatzDatei);

} // namespace browser
