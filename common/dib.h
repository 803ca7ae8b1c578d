#pragma once

#include "platform/draw/draw_types.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class DeviceContext;
}

namespace common {

// The start of the protocol overview and of the editor without a firm logo.
inline constexpr const char* kLogoFehler = "Datei mit Firmenlogo 'lor????.sys' nicht gefunden !!!";

// The fixed 15-character key with which the firm-logo files ("lor.sys", "lor????.sys") are
// scrambled. All three programs read the logo with it and `lor` writes its default logo with
// it; logo files made with another key cannot be read.
inline constexpr std::string_view kLogoSchluessel = "LorDalvoPemrit1";
static_assert(kLogoSchluessel.size() == 15);

// XOR of byte i with key character i mod 15; applying it twice restores the buffer.
void XorScrambleBuffer(char* bytes, std::size_t length);
void XorScrambleBuffer(std::string& bytes);

struct DibFarbe {
    std::uint8_t rot = 0;
    std::uint8_t gruen = 0;
    std::uint8_t blau = 0;
};

// A device-independent bitmap as a BMP file holds it: the info header with its colour table
// and the pixel rows (bottom-up unless the height is negative, rows padded to 4 bytes).
class CDib {
public:
    // Loads a BMP file that fills the whole file; the number of bytes read, 0 on failure
    // (the bitmap is then empty).
    std::uint32_t Read(const std::filesystem::path& file);
    // The same from a BMP file image in memory.
    std::uint32_t ReadFromGlobal(std::string_view image);
    // Appends the bitmap as a BMP file image; the number of bytes, 0 when empty.
    std::uint32_t Write(std::string& image) const;
    // Writes the BMP file atomically; the number of bytes, 0 when empty or on failure.
    std::uint32_t Write(const std::filesystem::path& file) const;
    // The BMP file image; empty when there is nothing to write.
    std::string CopyToGlobal() const;
    // Loads the scrambled firm-logo file; the file's length, 0 on failure.
    std::uint32_t LoadScrambled(const std::filesystem::path& file);

    void Free();
    bool IsEmpty() const { return !m_geladen; }
    // Builds the palette from the colour table; true also for bitmaps without one.
    bool CreatePalette();
    const std::vector<DibFarbe>& GetPalette() const { return m_palette; }

    std::int32_t GetWidth() const;
    std::int32_t GetHeight() const;
    std::uint16_t GetBitCount() const;
    std::uint32_t GetCompression() const;
    std::uint32_t GetNumColors() const;
    std::uint32_t GetPaletteSize() const;
    std::uint32_t GetRowSize() const;

    // Colour of a pixel as 0xRRGGBB, y counted from the top row; nothing outside the bitmap
    // and for compressed pixel data (pixels of 16 or 32 bits with colour masks are not).
    std::optional<std::uint32_t> GetPixel(std::int32_t x, std::int32_t y) const;
    // All pixels top row first as 0xFFRRGGBB, for the drawing layer (run-length encoded ones
    // decoded); false when empty or compressed otherwise.
    bool ToRgb32(std::vector<std::uint32_t>& pixels) const;
    // Draws the source part (pixels, from the top left) into the destination rectangle (logical
    // units): pixel for pixel when both have the same width and height, else stretched. False
    // when the bitmap is empty or its pixels cannot be read.
    bool Draw(platform::DeviceContext& dc, const platform::Rect& ziel, const platform::Rect& quelle) const;

private:
    std::uint32_t load(std::string_view image, bool checkSignature);
    std::uint32_t headerU32(std::size_t offset) const;
    std::uint16_t headerU16(std::size_t offset) const;
    std::uint32_t infoSize() const;
    std::vector<std::uint8_t> decodeRle() const;
    bool unkomprimiert() const;
    std::array<std::uint32_t, 3> masken() const;

    std::string m_header; // info header and colour table: the bytes between file header and pixels
    std::string m_pixels;
    std::vector<DibFarbe> m_palette;
    bool m_geladen = false;
};

// The firm logo of the program folder: the first file matching "lor????.sys" other than
// "lor.sys", else "lor.sys", loaded with LoadScrambled. Whether a bitmap was loaded.
bool LoadFirmenlogo(CDib& logo, const std::filesystem::path& ordner);
// The signature bitmap named by the first line of a signature pointer file (the text before
// the first "¿"); the whole line is kept in zeile. Whether a bitmap was loaded.
bool LoadUnterschrift(CDib& unterschrift, std::string& zeile, const std::filesystem::path& zeigerDatei);
// Whether the signature is printed on a printer: its device name stands whole between two "¿"
// in the signature line (the line ends with an implied "¿"), behind the bitmap path.
bool DruckerMitUnterschrift(const std::string& unterschriftZeile, const std::string& drucker);

} // namespace common
