/*
 * Builds uncompressed BMP images in memory: the ramp supplies padded pixel rows, and bmpBild puts
 * headers and colour table in front.
 */
#include "common/testsupport/bilder.h"

namespace testsupport {

void putLe32(std::string& s, std::size_t at, std::uint32_t v)
{
    // Lowest byte first: 0x0102 becomes 02 01 00 00. The text must already hold the four bytes, as
    // nothing is enlarged.
    for (std::size_t i = 0; i < 4; ++i)
        s[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

std::string bmpBild(std::int32_t breite, std::int32_t hoehe, int bits, const std::vector<std::uint32_t>& farben,
                    std::string_view pixel)
{
    std::string info(40, '\0');
    putLe32(info, 0, 40);
    putLe32(info, 4, static_cast<std::uint32_t>(breite));
    putLe32(info, 8, static_cast<std::uint32_t>(hoehe));
    // Planes and bits are two-byte fields whose upper bytes stay 0.
    info[12] = 1;
    info[14] = static_cast<char>(bits);
    std::string tabelle(4 * farben.size(), '\0');
    for (std::size_t i = 0; i < farben.size(); ++i)
        putLe32(tabelle, 4 * i, farben[i]);
    std::string datei = "BM" + std::string(12, '\0');
    putLe32(datei, 2, static_cast<std::uint32_t>(14 + 40 + tabelle.size() + pixel.size()));
    // Without a colour table the pixels start at 14 + 40 = 54.
    putLe32(datei, 10, static_cast<std::uint32_t>(14 + 40 + tabelle.size()));
    return datei + info + tabelle + std::string(pixel);
}

std::string logoVerlauf(int breite, int hoehe)
{
    // Rounds up to four bytes: width 5 gives 15, then 16.
    const int zeile = (breite * 3 + 3) / 4 * 4;
    std::string pixel;
    for (int y = 0; y < hoehe; ++y) {
        for (int x = 0; x < zeile; ++x) {
            const int px = x / 3;
            pixel.push_back(static_cast<char>(x % 3 == 0 ? 200 : x % 3 == 1 ? 120 + 100 * px / breite : 40));
        }
    }
    return bmpBild(breite, hoehe, 24, {}, pixel);
}

} // namespace testsupport
