#pragma once

#include "measures/massnahme.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class RegistryStore;
}

namespace measures {

// Profile of the overview program and the entry that holds the number of the next move.
inline constexpr const char* kProfilProgramm = "Lor 2011.n";
inline constexpr const char* kLogSektion = "DEBUG_logdateierstellen";
inline constexpr const char* kLogEintrag = "lfdNr";
inline constexpr int kLogDateien = 100;

// Keeps a received protocol action as "last.xml" of the tmp folder; the previous one moves to
// "NN.xml" under the profile's counter, replacing the file of that number, so the log keeps
// the latest hundred actions for good. False when "last.xml" could not be written.
bool LogProtokollAktion(std::string_view text, const std::filesystem::path& tmpFolder, platform::RegistryStore& profil);

// The measure's side files in the runtime folder named by its "ID" (its run identifier), and the
// ending of the file that reserves a run's time stamp ("<stamp>.lauf", ReserviereLaufZeitstempel).
std::filesystem::path ProtNrnPfad(const CMassnahme& massnahme, const std::filesystem::path& runtimeFolder);
std::filesystem::path VorgabedatenPfad(const CMassnahme& massnahme, const std::filesystem::path& runtimeFolder);
inline constexpr std::string_view kLaufEndung = ".lauf";

// The entries of the measure's "protNrn." file: every protocol number in protocol order, or the
// single entry "1000" when there is none.
std::vector<std::string> ProtNrnEintraege(const CMassnahme& massnahme);

// Rewrites "protNrn." + the measure's ID in the runtime folder: one line "[entry]" per entry
// above. `vorher`: the entries the measure had when the file was last written for it, for a
// measure whose editors may be running (a deletion sent by its protocol overview). Then the file
// is changed under its lock, as the editors change it, and re-read first: an entry it holds
// beyond `vorher` is a number an editor has reserved for a protocol not saved yet and stays
// (after the measure's own entries); only numbers the measure had and no longer has are taken
// out. Without `vorher` (a run identifier just given, no program of the measure running) the
// file is written as it is.
bool WriteProtNrnDatei(const CMassnahme& massnahme, const std::filesystem::path& runtimeFolder,
                       const std::vector<std::string>* vorher = nullptr);

} // namespace measures
