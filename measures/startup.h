#pragma once

#include "common/sperrdatei.h"
#include "platform/core/result.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

// The checks and preparations of the overview program's start that touch only files: the
// version gate, the folders, the default firm logo, the runtime clean-up, the hidden measures,
// the main lock and the close guard's counts. Texts are Windows-1252.
namespace measures {

namespace fs = std::filesystem;

// CRC-32 of a logo file that the start replaces by the current default logo. No earlier release
// of ours shipped another logo, so this is the checksum of an empty file: an empty "lor.sys"
// (left by an interrupted copy) is replaced.
inline constexpr std::uint32_t kVeraltetesLogoCrc = 0x00000000;
// Files of the runtime folder at least this old are removed at start.
inline constexpr std::int64_t kRuntimeHoechstalter = 86400;

// "%02i_%02i_%02i_%03i" of the four version parts.
std::string VersionGespeichert(const std::array<std::uint16_t, 4>& version);
// "%i.%i.%i.%i".
std::string VersionAnzeige(const std::array<std::uint16_t, 4>& version);
// The main window's title: "Lor2011.n Version " and the first three parts ("4.1.5").
std::string HauptfensterTitel(const std::array<std::uint16_t, 4>& version);
// The stored form ("04_01_05_012") as the outdated-version dialog shows it ("4.1.5.12").
std::string VersionAusGespeichert(std::string gespeichert);

// The version gate against "aktuelle_version" of the data folder. True when the start may go
// on without asking (the file is then brought up to the own version); false when the file names
// a newer version: eigene gets "%i.%i.%i.%i" of the own version, neuere the stored text.
bool CheckAktuelleVersion(const fs::path& datenOrdner, const std::array<std::uint16_t, 4>& version, std::string& eigene,
                          std::string& neuere);

// The five folders under the data folder (measures, runtime, lock, lock/p, tmp); failures are
// ignored, as the folders' users report them.
void CreateDatenOrdner(const fs::path& massnahmen, const fs::path& runtime, const fs::path& lock, const fs::path& tmp);

// Removes every file (not folder) of the runtime folder last written at least
// kRuntimeHoechstalter seconds before now; files that cannot be removed stay. The number removed.
int CleanupRuntimeDateien(const fs::path& runtimeOrdner, std::chrono::system_clock::time_point jetzt);

// Removes from the shared folders given the temporary files of saves that were cut off (a
// program killed, a machine gone down) before their file took its name, and the files a new
// measure or a conversion was written into before it was named, once they are
// kRuntimeHoechstalter seconds old: no save of any workstation still writes into them then; and
// the short-lived files of the lock folders (clock probes, lock files moved away to be looked at)
// once they are kSperrRestAlter old. The number removed.
inline constexpr std::chrono::seconds kSperrRestAlter{60};
int CleanupAbgebrocheneSpeicherungen(const std::vector<fs::path>& ordner, std::chrono::system_clock::time_point jetzt);

// Reads "ausgeblMassn.db": of each line the first text in "[" "]", when not empty. True also
// when the file does not exist; false only when it exists and cannot be read, with the reason in
// fehler when one is given.
bool LoadAusgeblendeteMassnahmen(const fs::path& datei, std::set<std::string>& ausgeblendet,
                                 platform::Error* fehler = nullptr);

// Deletes "lor.sys" of the program folder when it is the outdated default logo, then writes
// the default logo when there is none. False when the folder stays without a logo.
bool PruefeStandardLogo(const fs::path& programmOrdner, std::string_view standardLogo);

// The main lock of a running overview program: lock folder, "//", FormatHex of
// "computer;user", ".main_lock".
std::string HauptsperrePfad(const std::string& lockOrdner, const std::string& computer, const std::string& user);
// Takes the main lock: "[user=..][computer=..][timestamp=..]" and the holder's own runs, without
// line end, touched while held, so that other workstations can tell when this program has gone.
// One left behind under this name is taken over; one that a running overview program of this
// computer and user holds stays its (the result holds nothing then). A failure is reported,
// never fatal.
platform::Result<common::Sperrdatei> NimmHauptsperre(const std::string& pfad, const std::string& computer,
                                                     const std::string& user, const std::string& zeitstempel);

// The refusal of the close guard while a protocol overview or protocol editor of this desktop
// is open: counts the overview locks, then the protocol locks of the lock folder. Empty when
// neither exists and the program may close.
std::string SchliessenVerweigertText(const fs::path& lockOrdner);

} // namespace measures
