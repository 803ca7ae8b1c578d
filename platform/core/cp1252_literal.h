#pragma once

#include "platform/core/cp1252.h"

#include <cstddef>
#include <string_view>

// Text literals written as they are seen: cp1252<"Prüfdatum"> is the Windows-1252 text
// "Pr\xfc" "fdatum" (a const char*), converted while compiling. The source is UTF-8; a character
// that Windows-1252 lacks, an escape that makes the literal no valid UTF-8 and the C1 controls
// U+0080..U+009F stop the compilation, naming one of the two functions below. Adjacent pieces
// join as usual: cp1252<"Die Datei " "wurde nicht gefunden.">. Bytes that are no text (a record's
// separator byte, binary data) stay escapes in an ordinary literal.
//
// A variable template, not a literal operator ("Prüfdatum"_cp): clang 14 crashes when it prints
// an expression holding a literal operator template with a class-type parameter, which it does
// for the notes of any initializer it tries to evaluate while compiling, such as a table of
// structs in a std::vector.

namespace platform::detail {

// Declared, never defined: the conversion calls one of them for a literal it refuses, and the
// compiler's message names it.
void characterNotInWindows1252();
void literalIsNotUtf8();

// The literal's Windows-1252 bytes, padded with NULs to the length of its UTF-8 form, or why it
// is refused. The compiler builds it as the template argument of cp1252, once per distinct text in
// a program. A refusal is only noted here: a failure while the argument is built would only say
// that the argument is invalid, not why.
template <std::size_t N> struct Cp1252Literal {
    enum Refusal { kNone, kNotUtf8, kNotInWindows1252 };

    char bytes[N]{};
    Refusal refusal = kNone;

    consteval Cp1252Literal(const char (&utf8)[N])
    {
        std::size_t out = 0;
        for (std::size_t pos = 0; pos + 1 < N;) {
            // Most of a text is ASCII, copied without a call: the quickest form to compile.
            if (static_cast<unsigned char>(utf8[pos]) < 0x80) {
                bytes[out++] = utf8[pos++];
                continue;
            }
            char32_t codePoint = 0;
            const std::size_t length = decodeUtf8(std::string_view(utf8, N - 1), pos, codePoint);
            if (length == 0) {
                refusal = kNotUtf8;
                return;
            }
            // The C1 controls stand for the undefined bytes only when text is read; in the
            // source they are no character.
            const int byte = codePoint >= 0x80 && codePoint <= 0x9F ? -1 : unicodeToCp1252(codePoint);
            if (byte < 0) {
                refusal = kNotInWindows1252;
                return;
            }
            bytes[out++] = static_cast<char>(byte);
            pos += length;
        }
    }
};

template <Cp1252Literal text> consteval const char* cp1252Bytes()
{
    if (text.refusal == text.kNotUtf8)
        literalIsNotUtf8();
    if (text.refusal == text.kNotInWindows1252)
        characterNotInWindows1252();
    return text.bytes;
}

} // namespace platform::detail

// In the global namespace, so that every folder's namespace finds it without a using-directive.
template <platform::detail::Cp1252Literal text>
inline constexpr const char* cp1252 = platform::detail::cp1252Bytes<text>();
