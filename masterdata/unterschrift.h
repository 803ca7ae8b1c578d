#pragma once

#include "platform/core/result.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The signature of a measure: the bitmap printed on its protocols and the printers it is printed
// on, kept per measure in "[" + measure file name + "].unterschrift" in the folder
// "unterschriften" of the "db" folder. The file holds one line: the bitmap's path, then for each
// printer "¿" (byte 0xBF) and its name, ended by CR LF. Texts are Windows-1252.
namespace masterdata {

inline constexpr char kUnterschriftTrenner = '\xbf';

// The signature file of the measure file named by key (its name, without folder).
std::filesystem::path UnterschriftDateiPfad(const std::filesystem::path& dbOrdner, const std::string& key);
// The first line, without white space at its end, into text; text stays as it was when the file
// cannot be read.
void ReadUnterschriftDatei(const std::filesystem::path& dbOrdner, const std::string& key, std::string& text);
// Creates the folder when missing and replaces the file atomically with the text and CR LF; an
// error when it cannot be written (the old file then stays as it was).
platform::Result<void> WriteUnterschriftDatei(const std::filesystem::path& dbOrdner, const std::string& key,
                                              const std::string& text);

// The bitmap's path: the text before the first "¿".
std::string UnterschriftBitmap(std::string_view text);
// Whether the text names the printer: "¿" + name + "¿" occurs after the first character of the
// text with one "¿" appended (case respected).
bool UnterschriftNenntDrucker(std::string_view text, std::string_view drucker);
// The signature text of a path and the ticked printers in their order.
std::string UnterschriftText(const std::string& bitmap, const std::vector<std::string>& drucker);
// The folder of a chosen file: its path up to and including the last separator.
std::string OrdnerVon(const std::string& pfad);

} // namespace masterdata
