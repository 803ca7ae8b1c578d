/*
 * Pins how Windows-1252 bytes, UTF-8 and code points convert into one another, and how text in
 * that encoding changes case and compares. The tests share no state. Bytes above ASCII are mostly
 * hex escapes, and a literal is split where a hex digit follows, because \xDF directly before an e
 * would be read as one longer escape.
 */
#include "platform/core/cp1252.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// The five undefined bytes take part too, so they must stay distinct in UTF-8. The way back from
// the code point is compared as a number: 0xE4 must return as 228, not as a negative char.
TEST(Cp1252Test, EveryByteRoundTripsThroughUtf8)
{
    for (int b = 0; b < 256; ++b) {
        const std::string byte(1, static_cast<char>(b));
        const std::string utf8 = cp1252ToUtf8(byte);
        EXPECT_EQ(utf8ToCp1252(utf8), byte) << "byte " << b;
        EXPECT_EQ(unicodeToCp1252(cp1252ToUnicode(static_cast<unsigned char>(b))), b) << "byte " << b;
    }
}

TEST(Cp1252Test, HighBytesAreNotLatin1)
{
    struct Case {
        unsigned char byte;
        const char* utf8;
    };
    const Case cases[] = {
        {0x80, "€"}, {0x84, "„"}, {0x93, "“"}, {0x96, "–"}, {0x9A, "š"}, {0x9F, "Ÿ"},
        {0xB0, "°"}, {0xB2, "²"}, {0xBF, "¿"}, {0xDF, "ß"}, {0xE4, "ä"}, {0x81, "\xC2\x81"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cp1252ToUtf8(std::string(1, static_cast<char>(c.byte))), c.utf8) << int(c.byte);
    EXPECT_EQ(cp1252ToUtf8("Ma\xDFnahme \x80 5"), "Maßnahme € 5");
}

// Each byte of a broken sequence is replaced on its own: two marks for C0 80, three for ED A0 80.
// A well-formed character without a byte gives one mark, however long its UTF-8 is.
TEST(Cp1252Test, UnmappableAndInvalidUtf8BecomeTheReplacement)
{
    EXPECT_EQ(utf8ToCp1252("Grad°C 日本"), "Grad\xB0"
                                           "C ??");
    EXPECT_EQ(utf8ToCp1252("\xC2\x80"), "?");       // U+0080 has no byte
    EXPECT_EQ(utf8ToCp1252("a\xFFz"), "a?z");       // not UTF-8
    EXPECT_EQ(utf8ToCp1252("\xC0\x80"), "??");      // overlong form
    EXPECT_EQ(utf8ToCp1252("\xED\xA0\x80"), "???"); // surrogate
    EXPECT_EQ(utf8ToCp1252("x\xE2\x82"), "x??");    // cut short
    EXPECT_EQ(utf8ToCp1252("\xF0\x9F\x98\x80", '_'), "_");
}

TEST(Cp1252Test, FileSystemNamesBecomeTextOnlyWhenTheyAreUtf8)
{
    struct Case {
        const char* name;
        const char* text;
    } cases[] = {
        {"/daten/labor", "/daten/labor"},
        {"/Labor Gr\xc3\xb6\xc3\x9f"
         "e/Pr\xc3\xbc"
         "fstelle",
         "/Labor Gr\xf6\xdf"
         "e/Pr\xfc"
         "fstelle"},
        // A name written in Windows-1252 is no UTF-8: it stays, and no letter is lost.
        {"/Labor Gr\xf6\xdf"
         "e",
         "/Labor Gr\xf6\xdf"
         "e"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(nativeToCp1252(c.name), c.text) << c.name;
    // Back: a Windows-1252 text becomes the UTF-8 name; a UTF-8 or ASCII text is one already.
    EXPECT_EQ(cp1252ToNative("/Labor Gr\xf6\xdf"
                             "e"),
              "/Labor Gr\xc3\xb6\xc3\x9f"
              "e");
    EXPECT_EQ(cp1252ToNative("/Labor Gr\xc3\xb6\xc3\x9f"
                             "e"),
              "/Labor Gr\xc3\xb6\xc3\x9f"
              "e");
    EXPECT_EQ(cp1252ToNative("/daten/labor"), "/daten/labor");
}

TEST(Cp1252Test, CaseMappingKnowsUmlautsAndTheHighLetters)
{
    // No single offset serves: E4 to C4 is 0x20, 9A to 8A is 0x10, and FF to 9F is 0x60.
    EXPECT_EQ(upper1252("\xE4\xF6\xFC\xE9 \x9A\x9C\x9E\xFF abc"), "\xC4\xD6\xDC\xC9 \x8A\x8C\x8E\x9F ABC");
    EXPECT_EQ(lower1252("\xC4\xD6\xDC\xC9 \x8A\x8C\x8E\x9F ABC"), "\xE4\xF6\xFC\xE9 \x9A\x9C\x9E\xFF abc");
    // ß has no single-byte capital; × and ÷ are no letters; µ stays.
    EXPECT_EQ(upper1252("\xDF\xF7\xB5"), "\xDF\xF7\xB5");
    EXPECT_EQ(lower1252("\xDF\xD7\xB5"), "\xDF\xD7\xB5");
}

TEST(Cp1252Test, CompareNoCase)
{
    EXPECT_EQ(compareNoCase1252("Stra\xDF"
                                "e",
                                "STRA\xDF"
                                "E"),
              0);
    EXPECT_TRUE(equalsNoCase1252("\xC4pfel", "\xE4PFEL"));
    EXPECT_FALSE(equalsNoCase1252("\xC4pfel", "Apfel"));
    EXPECT_FALSE(equalsNoCase1252("abc", "abcd"));
    EXPECT_LT(compareNoCase1252("a", "B"), 0);
    EXPECT_GT(compareNoCase1252("b", "A"), 0);
    EXPECT_LT(compareNoCase1252("abc", "ABCD"), 0);
    // Needs an unsigned comparison: as a signed char 0xE4 is -28 and would sort before z.
    EXPECT_GT(compareNoCase1252("\xE4", "z"), 0); // bytes above 0x7F sort after ASCII
}

} // namespace
} // namespace platform
