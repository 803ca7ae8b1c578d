#pragma once

#include "measures/massnahme.h"

#include <filesystem>
#include <string>
#include <string_view>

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

// Rewrites "protNrn." + the measure's ID in the runtime folder: one line "[number]" per used
// protocol number in protocol order, or the single line "[1000]" when there is none.
bool WriteProtNrnDatei(const CMassnahme& massnahme, const std::filesystem::path& runtimeFolder);

} // namespace measures
