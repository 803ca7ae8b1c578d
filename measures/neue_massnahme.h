#pragma once

#include "measures/massnahme.h"
#include "platform/core/cp1252_literal.h"
#include "platform/core/result.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// A new measure file: the file name proposed for a measure's name and kept unique in the
// measures folder, the records a new file starts with, and its creation as this workstation's
// working copy and as the measure file itself. Texts are Windows-1252.
namespace measures {

// The messages of the two dialogs that take a new measure's name and prefix.
inline constexpr const char* kBezeichnungFehlt = cp1252<"Bitte eine Bezeichnung für die Maßnahme eingeben!">;
inline constexpr const char* kPraefixLaenge = cp1252<"Das Präfix darf minimal 3 und maximal 8 Ziffern umfassen!">;

// The tries of the name search: at most this many names are tested.
inline constexpr int kNamensVersuche = 100;

// The proposal for a name: its letters "a" to "z", "A" to "Z" and digits, in order.
std::string DateinamenBasis(std::string_view name);
// A base the user may give: not empty, only the characters of a proposal and "_".
bool IstGueltigeBasis(std::string_view basis);
// Whether base + ".lor" is taken in the folder: the measure file or a working copy of it
// (the file name followed by "{") exists.
bool DateinameBelegt(const std::filesystem::path& ordner, const std::string& basis);
// The base, or while it is taken the base with "_" appended; nothing when none of the
// kNamensVersuche names tested is free.
std::optional<std::string> EindeutigeBasis(const std::filesystem::path& ordner, std::string basis);

// The records of a new measure file: the header, the metadata (identifier, name and prefix),
// the empty title list and the empty defaults. Empty when the name or prefix make the metadata
// longer than a record may be.
std::string NeueMassnahmeBytes(const std::string& id, const std::string& name, const std::string& praefix);

// Creates the measure file of that name in the folder and this workstation's working copy of
// it, both holding the bytes, both created exclusively: nothing existing is ever written to.
// The measure file appears whole or not at all. An error (EEXIST when the name was taken in the
// meantime) leaves neither file behind.
platform::Result<void> LegeMassnahmenDateiAn(const std::filesystem::path& ordner, const std::string& dateiname,
                                             const Workstation& workstation, const std::string& bytes);

} // namespace measures
