#pragma once

#include "common/pfade.h"
#include "platform/core/result.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// The protocol numbers already taken in a measure ("0012-KV": four digits, "-", test-type
// abbreviation), mirrored in the side file "protNrn.<measure id>" of the runtime folder, one
// "[entry]" per line. Readers re-read it when its modification time changed; a change is made
// under the file's lock ("<file>.sperre"), on the file as re-read then, and written atomically,
// so that two workstations reserving at the same moment both keep their numbers.
namespace common {

// The entries of a side file's text: the text between the first "[" and the next "]" of
// each line, when not empty.
std::set<std::string> ParseProtokollnummern(std::string_view text);
// The entry a protocol number makes: the text without its outer blanks.
std::string NummernEintrag(const std::string& text);

// The lock every writer of a side file takes around its change: the file's path + ".sperre".
std::filesystem::path ProtokollnummernSperre(const std::filesystem::path& datei);

class CProtokollnummern {
public:
    void Open(const std::string& massnahmeId, const CPfade& pfade = g_pfade);
    void OpenDatei(const std::filesystem::path& datei);

    bool Load();
    bool IsChanged() const;
    int GetNaechsteNummer(const std::string& kuerzel);
    void GetNummern(std::vector<std::string>& nummern, const std::string& kuerzel);
    bool IsFrei(const std::string& eintrag);
    // False when the entry is taken or the file could not be written (then GetSchreibfehler
    // tells why).
    bool Assign(const std::string& neu, const std::string& alt);
    bool Remove(const std::string& eintrag);
    // Enters the numbers the measure file beside the working copy holds and this file lacks
    // (numbers given on another workstation); true when none was missing or the file was written
    // with them, false also when the measure file cannot be read.
    bool UebernimmGespeicherte(const std::filesystem::path& arbeitskopie);

    const std::set<std::string>& GetEintraege() const { return m_eintraege; }
    // Why the last change (Assign, Remove, UebernimmGespeicherte) could not be written: its lock
    // could not be had or the file not replaced; null when it was written or refused as taken.
    const platform::Error* GetSchreibfehler() const { return m_schreibfehler ? &*m_schreibfehler : nullptr; }
    std::filesystem::path GetSperrPfad() const;

private:
    void reloadIfChanged();
    bool write();
    // Applies the change to the entries re-read under the lock and writes them; false when the
    // change is refused, the lock cannot be had or the write fails.
    bool aendere(const std::function<bool(std::set<std::string>&)>& aenderung);

    std::filesystem::path m_datei;
    std::optional<std::filesystem::file_time_type> m_geaendert;
    std::set<std::string> m_eintraege;
    std::optional<platform::Error> m_schreibfehler;
};

} // namespace common
