#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Windows-1252 text. Domain text is std::string holding Windows-1252 bytes; it becomes
// Unicode (UTF-8 here) only where it reaches the screen or a Qt API.
namespace platform {

namespace detail {

// 0x80..0x9F; the undefined bytes map to the C1 control of the same value.
inline constexpr char32_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace detail

// The conversions below are constexpr: the text literals of the source are converted with them
// while compiling (platform/core/cp1252_literal.h).

// Unicode code point of one Windows-1252 byte. The five undefined bytes 0x81, 0x8D, 0x8F,
// 0x90 and 0x9D map to the C1 controls of the same value, so that every byte round-trips.
constexpr char32_t cp1252ToUnicode(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return detail::kHighControls[byte - 0x80];
    return byte;
}

// Windows-1252 byte of a code point, or -1 when it has none.
constexpr int unicodeToCp1252(char32_t codePoint)
{
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF))
        return static_cast<int>(codePoint);
    for (int i = 0; i < 32; ++i) {
        if (detail::kHighControls[i] == codePoint)
            return 0x80 + i;
    }
    return -1;
}

// Decodes one strict UTF-8 sequence at text[pos] into cp; returns its length, 0 when invalid
// (overlong forms, surrogates and values above U+10FFFF are invalid).
constexpr std::size_t decodeUtf8(std::string_view text, std::size_t pos, char32_t& cp)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    std::size_t length = 0;
    char32_t min = 0;
    if (lead < 0x80) {
        cp = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, cp = lead & 0x1F, min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, cp = lead & 0x0F, min = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, cp = lead & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    if (pos + length > text.size())
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(pos + i) & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (byte(pos + i) & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return length;
}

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
