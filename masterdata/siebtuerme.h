#pragma once

#include <string>
#include <vector>

// The user-defined sieve towers of "siebtuerme.db": one line per tower, "[" ID "|" name "]["
// sieve sizes joined by "|" "]", the sizes in mm as catalogue texts (Windows-1252).
namespace masterdata {

inline constexpr const char* kSiebturmNeu = "[999|unbenannt][]";
inline constexpr int kSiebturmMaxSiebe = 16;
inline constexpr int kSiebturmMinSiebe = 3;

// The tower lines of the file's lines: every non-empty line that begins with "[".
std::vector<std::string> LeseSiebturmZeilen(const std::vector<std::string>& zeilen);
// The file: an empty line, the tower lines, a closing empty line (LF).
std::string SiebtuermeText(const std::vector<std::string>& zeilen);

std::string SiebturmName(const std::string& zeile);
// The sizes of field 1 up to the first empty one.
std::vector<std::string> SiebturmSiebe(const std::string& zeile);
// "[999|" name "][" sizes "]" with the name cleaned of the list delimiters.
std::string BaueSiebturmZeile(const std::string& name, const std::vector<std::string>& siebe);

} // namespace masterdata
