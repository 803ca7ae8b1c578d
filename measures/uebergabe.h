#pragma once

#include "platform/core/clock.h"
#include "platform/core/result.h"

#include <filesystem>
#include <string_view>

// The hand-over file by which the overview opens a measure in a protocol overview.
namespace measures {

// The program started with the hand-over file's name, in the overview's own program folder.
inline constexpr const char* kProtokollUebersichtProgramm = "lor1";
inline constexpr std::string_view kUebergabeEndung = ".m2p.xml";
// The declaration and the two line ends in front of the document (47 bytes).
inline constexpr std::string_view kUebergabeKopf = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n\r\n";

// Writes the declaration and the document as they are (no line-end conversion, no closing zero)
// into a new file "%y%m%d%H%M%S.m2p.xml" of the runtime folder. The name is the current time;
// when a file of that name exists (a second opening within the same second), the next second
// that is free, so no hand-over ever replaces another. The path of the file written.
platform::Result<std::filesystem::path> SchreibeUebergabeDatei(const std::filesystem::path& runtimeOrdner,
                                                               std::string_view dokument,
                                                               const platform::Clock& clock = platform::systemClock());

} // namespace measures
