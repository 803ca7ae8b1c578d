#include "platform/core/cp1252_literal.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace platform {
namespace {

// Converted while compiling: a text literal is a constant expression like any other.
static_assert(std::string_view(cp1252<"Größe € 5">) == "Gr\xf6\xdf"
                                                       "e \x80 5");

// Every character of Windows-1252 above ASCII, written as it is seen (the no-break space and the
// soft hyphen, which cannot be seen, as universal character names), becomes its one byte; the
// five undefined bytes have no character.
TEST(Cp1252LiteralTest, EveryCharacterBecomesItsByte)
{
    const std::string geschrieben = cp1252<"€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ"
                                           "\u00a0¡¢£¤¥¦§¨©ª«¬\u00ad®¯°±²³´µ¶·¸¹º»¼½¾¿"
                                           "ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖ×ØÙÚÛÜÝÞß"
                                           "àáâãäåæçèéêëìíîïðñòóôõö÷øùúûüýþÿ">;
    std::string bytes;
    for (int b = 0x80; b <= 0xFF; ++b) {
        if (b != 0x81 && b != 0x8D && b != 0x8F && b != 0x90 && b != 0x9D)
            bytes += static_cast<char>(b);
    }
    EXPECT_EQ(geschrieben, bytes);
}

// ASCII and the escapes of ASCII characters stay; a letter after an umlaut needs no split of the
// literal; adjacent pieces join before the conversion.
TEST(Cp1252LiteralTest, AsciiAndEscapesStayAndPiecesJoin)
{
    EXPECT_EQ(std::string(cp1252<"Zeile 1\r\n\t\"Pfad\" C:\\db\x7f">), "Zeile 1\r\n\t\"Pfad\" C:\\db\x7f");
    EXPECT_EQ(std::string(cp1252<"">), "");
    EXPECT_EQ(std::string(cp1252<"Prüfdatum">), "Pr\xfc"
                                                "fdatum");
    EXPECT_EQ(std::string(cp1252<"Die Datei wurde "
                                 "nicht geöffnet.">),
              "Die Datei wurde nicht ge\xf6"
              "ffnet.");
}

} // namespace
} // namespace platform
