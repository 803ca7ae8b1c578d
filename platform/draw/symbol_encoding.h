#pragma once

#include <string>
#include <string_view>

// Text of the "Symbol" face is in the Symbol encoding (a -> alpha, r -> rho, 0xB0 -> degree);
// everywhere else text is Windows-1252. These turn either into Unicode.
namespace platform {

// True for the face name "Symbol" in any case.
bool isSymbolFace(std::string_view face);

// Unicode code point of one Symbol-encoded byte. Bytes the encoding leaves undefined fall back to
// their Windows-1252 meaning, so nothing typed disappears.
char32_t symbolToUnicode(unsigned char byte);

// The text as code points: Symbol encoding when the face is "Symbol", Windows-1252 otherwise.
std::u32string textToUnicode(std::string_view face, std::string_view text);

std::string unicodeToUtf8(std::u32string_view text);

} // namespace platform
