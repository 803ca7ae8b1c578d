#pragma once

#include "common/uebergabe_datei.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The hand-over by which the overview opens a measure in a protocol browser: a file
// "%y%m%d%H%M%S.m2p.xml" of the runtime folder, root "protokolle4uebersicht" with the measure's
// values, its title list, the chosen titles and the record offsets of the protocols to list in
// the measure's working copy. This is the one writer (used by lor) and the one reader (used by
// lor1) of the format. Windows-1252.
namespace common {

inline constexpr std::string_view kMassnahmenUebergabeEndung = ".m2p.xml";

struct MassnahmenUebergabe {
    Massnahmeninfos infos;
    // The entries of "titelbaum" in list order ("ID|name|level|note").
    std::vector<std::string> titel;
    // The children of "gewaehlteTitel"; none when one title alone is handed over.
    std::vector<std::string> gewaehlteTitel;
    // Offsets of the protocol records in the working copy ("protokoll_pos"), in list order. The
    // reader keeps only offsets a record can have (0 to 2^31 - 1).
    std::vector<std::int32_t> protokollPositionen;
    // Read only: the element "titelbaum" as it stands in the file. The browser hands it on to
    // the editor, whose title dialog reads it.
    std::string titelbaum;
};

// The document without declaration, byte for byte as the browser expects it (element order,
// line ends, escaping).
std::string BuildMassnahmenUebergabe(const MassnahmenUebergabe& uebergabe);

// Writes declaration and document into a new file of the runtime folder (see
// WriteUebergabeDatei); the path of the file written.
platform::Result<std::filesystem::path>
WriteMassnahmenUebergabe(const std::filesystem::path& runtimeOrdner, const MassnahmenUebergabe& uebergabe,
                         const platform::Clock& clock = platform::systemClock());

// Reads the file's text. kUebergabeKeinXml when it is no XML; kUebergabeOhneElement when the
// root, "titelbaum", "gewaehlteTitel" or "protokolle" is missing. The values are searched
// forward only, as they are written: one out of order reads as empty.
platform::Result<MassnahmenUebergabe> ParseMassnahmenUebergabe(std::string_view text);
// The file (see ReadUebergabeDatei), then ParseMassnahmenUebergabe.
platform::Result<MassnahmenUebergabe> ReadMassnahmenUebergabe(const std::filesystem::path& pfad);

} // namespace common
