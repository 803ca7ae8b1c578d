#pragma once

#include <string>
#include <string_view>

// Windows-1252 text. Domain text is std::string holding Windows-1252 bytes; it becomes
// Unicode (UTF-8 here) only where it reaches the screen or a Qt API.
namespace platform {

// Unicode code point of one Windows-1252 byte. The five undefined bytes 0x81, 0x8D, 0x8F,
// 0x90 and 0x9D map to the C1 controls of the same value, so that every byte round-trips.
char32_t cp1252ToUnicode(unsigned char byte);
// Windows-1252 byte of a code point, or -1 when it has none.
int unicodeToCp1252(char32_t codePoint);

// Appends one code point as UTF-8.
void appendUtf8(std::string& out, char32_t codePoint);

std::string cp1252ToUtf8(std::string_view text);
// Code points without a Windows-1252 byte become the replacement; invalid UTF-8 too.
std::string utf8ToCp1252(std::string_view utf8, char replacement = '?');

// A file-system name as Windows-1252 text, to join to the programs' texts. The names of this
// system's files are UTF-8 (a data folder named in "datapfad.dat" or chosen in a file dialog keeps
// its umlauts so); a name that is no valid UTF-8 is taken as Windows-1252 as it stands.
std::string nativeToCp1252(std::string_view name);
// The reverse, for a name read from a Windows-1252 text file ("datapfad.dat"): a text that is
// valid UTF-8 (plain ASCII too) is a file-system name already; any other is Windows-1252 and
// becomes UTF-8.
std::string cp1252ToNative(std::string_view text);

// Upper and lower case as Windows-1252 text (umlauts, accented letters, š/Š, œ/Œ, ž/Ž, ÿ/Ÿ).
// ß has no single-byte upper case and stays.
char toUpper1252(char c);
char toLower1252(char c);
std::string upper1252(std::string_view text);
std::string lower1252(std::string_view text);

// Case-insensitive comparison as Windows-1252 text: <0, 0, >0 like _stricmp.
int compareNoCase1252(std::string_view a, std::string_view b);
bool equalsNoCase1252(std::string_view a, std::string_view b);

// The C library's description of an errno value as Windows-1252 text. It comes in the
// encoding of the user's locale (UTF-8 on a German desktop: "Auf dem Gerät ist kein
// Speicherplatz ...") and is joined to the programs' own texts, which the messages show as
// Windows-1252.
std::string errnoText(int code);

} // namespace platform
