#include "common/dib.h"
#include "common/tests/services_fixture.h"
#include "common/testsupport/bilder.h"
#include "platform/draw/recording_dc.h"

#include <gtest/gtest.h>

namespace {

using namespace common;

using testsupport::bmpBild;
using testsupport::putLe32;

class DibTest : public services_test::ServicesTest {};

TEST_F(DibTest, PalettedBitmapReadsPixelsAndWritesItselfBack)
{
    // 9 x 2 at 4 bits: rows of 8 bytes; bottom row first.
    std::string pixels =
        std::string("\x01\x00\x00\x00\x20\x00\x00\x00", 8) + std::string("\x10\x00\x00\x00\x00\x00\x00\x00", 8);
    const std::string image = bmpBild(9, 2, 4, {0x000000, 0xFF0000, 0x00FF00}, pixels);
    writeBytes(dir() / "a.bmp", image);

    CDib dib;
    ASSERT_EQ(dib.Read(dir() / "a.bmp"), image.size());
    EXPECT_EQ(dib.GetWidth(), 9);
    EXPECT_EQ(dib.GetHeight(), 2);
    EXPECT_EQ(dib.GetRowSize(), 8u);
    EXPECT_EQ(dib.GetNumColors(), 16u);
    EXPECT_EQ(dib.GetPaletteSize(), 64u);
    ASSERT_EQ(dib.GetPalette().size(), 16u);
    EXPECT_EQ(dib.GetPixel(0, 0), 0xFF0000u) << "top row is the last stored";
    EXPECT_EQ(dib.GetPixel(1, 1), 0xFF0000u);
    EXPECT_EQ(dib.GetPixel(8, 1), 0x00FF00u);
    EXPECT_EQ(dib.GetPixel(9, 0), std::nullopt);

    // The written image holds the full colour table of 16 entries and the size of the pixels.
    std::string geschrieben;
    ASSERT_EQ(dib.Write(geschrieben), 14u + 40 + 64 + 16);
    CDib wieder;
    ASSERT_EQ(wieder.ReadFromGlobal(geschrieben), geschrieben.size());
    EXPECT_EQ(wieder.GetPixel(8, 1), 0x00FF00u);
    EXPECT_EQ(wieder.CopyToGlobal(), geschrieben);
}

TEST_F(DibTest, TrueColourBitmapHasNoPaletteAndPaddedRows)
{
    const std::string image = bmpBild(1, 2, 24, {}, std::string("\x01\x02\x03\x00\x0A\x0B\x0C\x00", 8));
    CDib dib;
    ASSERT_NE(dib.ReadFromGlobal(image), 0u);
    EXPECT_TRUE(dib.CreatePalette());
    EXPECT_TRUE(dib.GetPalette().empty());
    EXPECT_EQ(dib.GetNumColors(), 0u);
    EXPECT_EQ(dib.GetRowSize(), 4u);
    std::vector<std::uint32_t> rgb;
    ASSERT_TRUE(dib.ToRgb32(rgb));
    EXPECT_EQ(rgb, (std::vector<std::uint32_t>{0xFF0C0B0Au, 0xFF030201u}));

    // Written back as it was, with the size of the pixels filled in.
    std::string expected = image;
    putLe32(expected, 14 + 20, 8);
    ASSERT_EQ(dib.Write(dir() / "b.bmp"), image.size());
    EXPECT_EQ(readBytes(dir() / "b.bmp"), expected);
}

TEST_F(DibTest, PixelsWithColourMasksAreReadByTheirMasks)
{
    // 16 and 32 bits may name their channels by masks (compression 3), as many drawing programs
    // write a signature: three masks behind the 40-byte header, or inside a longer header.
    struct Fall {
        const char* name;
        int bits;
        std::uint32_t kopf;
        std::vector<std::uint32_t> masken;
        std::string zeile;
        std::vector<std::uint32_t> farben;
    };
    const Fall faelle[] = {
        {"32 bits, red in the lowest byte",
         32,
         40,
         {0x000000FF, 0x0000FF00, 0x00FF0000},
         std::string("\x11\x22\x33\x44\xFF\x00\x00\x00", 8),
         {0xFF112233u, 0xFFFF0000u}},
        {"16 bits 5-6-5",
         16,
         40,
         {0xF800, 0x07E0, 0x001F},
         std::string("\x00\xF8\xE0\x07", 4),
         {0xFFFF0000u, 0xFF00FF00u}},
        {"masks inside a 56-byte header",
         32,
         56,
         {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000},
         std::string("\x30\x20\x10\x00\x01\x02\x03\xFF", 8),
         {0xFF102030u, 0xFF030201u}},
    };
    for (const Fall& fall : faelle) {
        std::string image = bmpBild(2, 1, fall.bits, fall.masken, fall.zeile);
        putLe32(image, 14 + 16, 3);
        if (fall.kopf != 40) {
            putLe32(image, 14, fall.kopf);
            putLe32(image, 10, 14 + fall.kopf);
        }
        CDib dib;
        ASSERT_NE(dib.ReadFromGlobal(image), 0u) << fall.name;
        std::vector<std::uint32_t> rgb;
        ASSERT_TRUE(dib.ToRgb32(rgb)) << fall.name;
        EXPECT_EQ(rgb, fall.farben) << fall.name;
        EXPECT_EQ(dib.GetPixel(0, 0), fall.farben[0] & 0xFFFFFFu) << fall.name;
    }

    // Masks at other bit depths are not a format: nothing is drawn.
    std::string image = bmpBild(1, 1, 24, {0xFF, 0xFF00, 0xFF0000}, std::string(4, '\0'));
    putLe32(image, 14 + 16, 3);
    CDib dib;
    ASSERT_NE(dib.ReadFromGlobal(image), 0u);
    std::vector<std::uint32_t> rgb;
    EXPECT_FALSE(dib.ToRgb32(rgb));
}

TEST_F(DibTest, BrokenFilesLeaveTheBitmapEmpty)
{
    const std::string gut = bmpBild(1, 1, 24, {}, std::string(4, '\0'));
    std::string offsetHinterDemEnde = gut;
    putLe32(offsetHinterDemEnde, 10, std::uint32_t(gut.size() + 1));
    std::string offsetVorDemKopf = gut;
    putLe32(offsetVorDemKopf, 10, 13);
    const std::pair<const char*, std::string> faelle[] = {
        {"no BM", "XM" + gut.substr(2)},
        {"shorter than a file header", gut.substr(0, 13)},
        {"pixel offset beyond the data", offsetHinterDemEnde},
        {"pixel offset inside the file header", offsetVorDemKopf},
    };
    for (const auto& [name, bytes] : faelle) {
        CDib dib;
        ASSERT_NE(dib.ReadFromGlobal(gut), 0u);
        EXPECT_EQ(dib.ReadFromGlobal(bytes), 0u) << name;
        EXPECT_TRUE(dib.IsEmpty()) << name;
        EXPECT_EQ(dib.GetWidth(), 0) << name;
        std::string out;
        EXPECT_EQ(dib.Write(out), 0u) << name;
        EXPECT_TRUE(out.empty());
    }
    CDib dib;
    EXPECT_EQ(dib.Read(dir() / "fehlt.bmp"), 0u);
}

TEST_F(DibTest, ScrambledLogoLoadsLikeThePlainFile)
{
    const std::string image = bmpBild(2, 1, 8, {0x123456, 0xABCDEF}, std::string("\x01\x00\x00\x00", 4));
    std::string scrambled = image;
    XorScrambleBuffer(scrambled);
    EXPECT_NE(scrambled, image);
    EXPECT_EQ(scrambled[0], char('B' ^ kLogoSchluessel[0]));
    EXPECT_EQ(scrambled[15], char(image[15] ^ kLogoSchluessel[0])) << "the key repeats after 15 bytes";
    writeBytes(dir() / "lor.sys", scrambled);
    writeBytes(dir() / "plain.bmp", image);

    CDib logo, plain;
    ASSERT_EQ(logo.LoadScrambled(dir() / "lor.sys"), image.size());
    ASSERT_EQ(plain.Read(dir() / "plain.bmp"), image.size());
    EXPECT_EQ(logo.CopyToGlobal(), plain.CopyToGlobal());
    EXPECT_EQ(logo.GetPixel(0, 0), 0xABCDEFu);

    // The scrambled loader does not ask for "BM"; it only needs a sound pixel offset.
    std::string ohneSignatur = "XX" + image.substr(2);
    XorScrambleBuffer(ohneSignatur);
    writeBytes(dir() / "x.sys", ohneSignatur);
    EXPECT_EQ(logo.LoadScrambled(dir() / "x.sys"), image.size());
    writeBytes(dir() / "kurz.sys", "BM");
    EXPECT_EQ(logo.LoadScrambled(dir() / "kurz.sys"), 0u);
    EXPECT_TRUE(logo.IsEmpty());

    std::string leer;
    XorScrambleBuffer(leer);
    EXPECT_TRUE(leer.empty());
}

TEST_F(DibTest, DrawsPixelForPixelOrStretched)
{
    CDib dib;
    platform::RecordingDC dc;
    EXPECT_FALSE(dib.Draw(dc, {0, 0, 2, 1}, {0, 0, 2, 1})) << "empty";
    ASSERT_NE(dib.ReadFromGlobal(bmpBild(2, 1, 24, {}, std::string("\x01\x02\x03\x04\x05\x06\0\0", 8))), 0u);
    ASSERT_TRUE(dib.Draw(dc, {10, 20, 12, 21}, {0, 0, 2, 1}));
    ASSERT_TRUE(dib.Draw(dc, {10, 20, 410, 220}, {0, 0, 2, 1}));
    ASSERT_EQ(dc.records().size(), 2u);
    EXPECT_TRUE(dc.records()[0].oneToOne);
    EXPECT_FALSE(dc.records()[1].oneToOne);
    EXPECT_EQ(dc.records()[1].rect, (platform::Rect{10, 20, 410, 220}));
    EXPECT_EQ(dc.records()[1].bitmapSize.cx, 2);
}

// A signature or logo saved with run-length encoding is drawn, not dropped from the page.
TEST_F(DibTest, RunLengthEncodedBitmapsAreDrawn)
{
    const auto rle = [](std::int32_t width, std::int32_t height, int bits, const std::string& runs) {
        std::string image = bmpBild(width, height, bits, {0x000000, 0x0000FF, 0x00FF00}, runs);
        putLe32(image, 14 + 16, bits == 8 ? 1 : 2);
        return image;
    };
    const std::uint32_t a = 0xFF000000, b = 0xFF0000FF, c = 0xFF00FF00;
    struct Fall {
        const char* name;
        std::string image;
        std::vector<std::uint32_t> pixels; // top row first
    };
    const Fall faelle[] = {
        // Bottom row: a run of two; top row: an absolute run of three padded to a word, one pixel
        // never reached.
        {"8 bits",
         rle(4, 2, 8, std::string("\x02\x01\x00\x00\x00\x03\x02\x00\x01\x00\x00\x01", 12)),
         {c, a, b, a, b, b, a, a}},
        {"4 bits", rle(5, 1, 4, std::string("\x05\x12\x00\x01", 4)), {b, c, b, c, b}},
        {"4 bits absolute", rle(3, 1, 4, std::string("\x00\x03\x21\x00\x00\x01", 6)), {c, b, a}},
        {"delta", rle(3, 2, 8, std::string("\x00\x02\x01\x01\x01\x02", 6)), {a, c, a, a, a, a}},
        // Damaged streams end where they leave the bitmap or the data.
        {"run past the row", rle(2, 2, 8, std::string("\x09\x01\x00\x00\x01\x02", 6)), {c, a, b, b}},
        {"cut in an absolute run", rle(4, 1, 8, std::string("\x00\x04\x01\x02", 4)), {a, a, a, a}},
        {"delta past the top", rle(2, 1, 8, std::string("\x00\x02\x00\x09\x01\x01", 6)), {a, a}},
        {"no end mark", rle(2, 1, 8, std::string("\x01\x02", 2)), {c, a}},
    };
    for (const auto& fall : faelle) {
        CDib dib;
        ASSERT_NE(dib.ReadFromGlobal(fall.image), 0u) << fall.name;
        std::vector<std::uint32_t> rgb;
        ASSERT_TRUE(dib.ToRgb32(rgb)) << fall.name;
        EXPECT_EQ(rgb, fall.pixels) << fall.name;
        platform::RecordingDC dc;
        EXPECT_TRUE(dib.Draw(dc, {0, 0, dib.GetWidth(), dib.GetHeight()}, {0, 0, dib.GetWidth(), dib.GetHeight()}))
            << fall.name;
    }
}

} // namespace
