#pragma once

#include "common/pfade.h"

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// The protocol numbers already taken in a measure ("0012-KV": four digits, "-", test-type
// abbreviation), mirrored in the side file "protNrn.<measure id>" of the runtime folder, one
// "[entry]" per line. Several editors share the file without a lock; each re-reads it when
// its modification time changed.
namespace common {

// The entries of a side file's text: the text between the first "[" and the next "]" of
// each line, when not empty.
std::set<std::string> ParseProtokollnummern(std::string_view text);

class CProtokollnummern {
public:
    void Open(const std::string& massnahmeId, const CPfade& pfade = g_pfade);
    void OpenDatei(const std::filesystem::path& datei);

    bool Load();
    bool IsChanged() const;
    int GetNaechsteNummer(const std::string& kuerzel);
    void GetNummern(std::vector<std::string>& nummern, const std::string& kuerzel);
    bool IsFrei(const std::string& eintrag);
    // False when the entry is taken or the file could not be written.
    bool Assign(const std::string& neu, const std::string& alt);
    bool Remove(const std::string& eintrag);

    const std::set<std::string>& GetEintraege() const { return m_eintraege; }

private:
    void reloadIfChanged();
    bool write();

    std::filesystem::path m_datei;
    std::optional<std::filesystem::file_time_type> m_geaendert;
    std::set<std::string> m_eintraege;
};

} // namespace common
