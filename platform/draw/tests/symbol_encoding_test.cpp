#include "platform/draw/symbol_encoding.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(SymbolEncodingTest, MapsTheLettersAndSignsThePagesUse)
{
    const struct {
        unsigned char byte;
        char32_t expected;
    } cases[] = {
        {'a', U'α'},  {'b', U'β'},  {'g', U'γ'}, {'r', U'ρ'}, {'f', U'φ'}, {'j', U'ϕ'},  {'w', U'ω'},  {'m', U'μ'},
        {'s', U'σ'},  {'t', U'τ'},  {'D', U'Δ'}, {'W', U'Ω'}, {'S', U'Σ'}, {0xB0, U'°'}, {0xB1, U'±'}, {0xA3, U'≤'},
        {0xB3, U'≥'}, {0xD6, U'√'}, {'1', U'1'}, {'=', U'='}, {' ', U' '}, {'-', U'−'},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(symbolToUnicode(c.byte), c.expected) << "byte " << int(c.byte);
    }
}

TEST(SymbolEncodingTest, UndefinedBytesFallBackToWindows1252)
{
    EXPECT_EQ(symbolToUnicode(0x80), U'€');
    EXPECT_EQ(symbolToUnicode(0xF0), U'ð');
}

TEST(SymbolEncodingTest, OnlyTheSymbolFaceChangesTheEncoding)
{
    EXPECT_TRUE(isSymbolFace("symbol"));
    EXPECT_FALSE(isSymbolFace("Symbol Neu"));
    EXPECT_EQ(unicodeToUtf8(textToUnicode("SYMBOL", "rd")), "ρδ");
    EXPECT_EQ(unicodeToUtf8(textToUnicode("Tahoma", "rd \xB5\xB3\x80")), "rd µ³€");
}

} // namespace
} // namespace platform
