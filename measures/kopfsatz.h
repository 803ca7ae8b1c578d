#pragma once

#include <filesystem>
#include <string>

// The first record of every new measure file: "[1]", a fixed block and CR LF. The block is our
// own constant: 67 lines of the base64 alphabet joined by LF, 12,892 characters, the same in
// every file. No program reads it back.
namespace measures {

inline constexpr std::size_t kKopfblockLaenge = 12892;
inline constexpr int kKopfblockZeilen = 67;

const std::string& Kopfblock();
// "[1]" + Kopfblock() + CR LF.
std::string KopfsatzText();
// Creates a new measure file holding only the header record. False when it cannot be created
// or already exists.
bool SchreibeNeueMassnahmenDatei(const std::filesystem::path& pfad);

} // namespace measures
