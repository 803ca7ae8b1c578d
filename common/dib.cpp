#include "common/dib.h"

#include "platform/core/atomic_file.h"
#include "platform/core/cp1252.h"
#include "platform/core/files.h"
#include "platform/draw/device_context.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace common {

namespace {

constexpr std::size_t kDateiKopf = 14;
constexpr std::size_t kInfoKopf = 40;
constexpr std::uint32_t kBiRgb = 0;
constexpr std::uint32_t kBiRle8 = 1;
constexpr std::uint32_t kBiRle4 = 2;
constexpr std::uint32_t kBiBitfields = 3;
// More than any logo or signature needs; keeps a damaged header from asking for gigabytes.
constexpr std::uint64_t kMaxBildGroesse = 256u << 20;
constexpr std::uint32_t kMaxFarben = 4096;

std::uint32_t le32(std::string_view bytes, std::size_t offset)
{
    if (offset + 4 > bytes.size())
        return 0;
    const auto* u = reinterpret_cast<const unsigned char*>(bytes.data() + offset);
    return std::uint32_t(u[0]) | (std::uint32_t(u[1]) << 8) | (std::uint32_t(u[2]) << 16) | (std::uint32_t(u[3]) << 24);
}

// One colour channel of a pixel value by its mask, scaled to 8 bits.
std::uint32_t kanal(std::uint32_t wert, std::uint32_t maske)
{
    if (maske == 0)
        return 0;
    while (!(maske & 1u)) {
        maske >>= 1;
        wert >>= 1;
    }
    wert &= maske;
    int bits = 0;
    while (bits < 32 && (maske >> bits) & 1u)
        ++bits;
    if (bits >= 8)
        return wert >> (bits - 8);
    // Fewer bits are stretched over the 8 bits by repeating them.
    std::uint32_t aus = 0;
    for (int frei = 8; frei > 0; frei -= bits)
        aus |= frei >= bits ? wert << (frei - bits) : wert >> (bits - frei);
    return aus & 0xFF;
}

void putLe32(std::string& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(char((v >> (8 * i)) & 0xFF));
}

// The bytes of a block from the offset, cut or padded with zeros to the length.
void appendPadded(std::string& out, std::string_view block, std::size_t length)
{
    const std::size_t n = std::min(block.size(), length);
    out.append(block.substr(0, n));
    out.append(length - n, '\0');
}

} // namespace

void XorScrambleBuffer(char* bytes, std::size_t length)
{
    for (std::size_t i = 0; i < length; ++i)
        bytes[i] = char(bytes[i] ^ kLogoSchluessel[i % kLogoSchluessel.size()]);
}

void XorScrambleBuffer(std::string& bytes)
{
    XorScrambleBuffer(bytes.data(), bytes.size());
}

void CDib::Free()
{
    m_header.clear();
    m_pixels.clear();
    m_palette.clear();
    m_geladen = false;
}

std::uint32_t CDib::headerU32(std::size_t offset) const
{
    return le32(m_header, offset);
}

std::uint16_t CDib::headerU16(std::size_t offset) const
{
    if (offset + 2 > m_header.size())
        return 0;
    return std::uint16_t(static_cast<unsigned char>(m_header[offset]) |
                         (static_cast<unsigned char>(m_header[offset + 1]) << 8));
}

std::uint32_t CDib::infoSize() const
{
    // Newer headers (V4, V5) are longer; their colour table follows them.
    return std::max<std::uint32_t>(std::uint32_t(kInfoKopf), std::min<std::uint32_t>(headerU32(0), 1024));
}

std::int32_t CDib::GetWidth() const
{
    return std::int32_t(headerU32(4));
}

std::int32_t CDib::GetHeight() const
{
    return std::int32_t(headerU32(8));
}

std::uint16_t CDib::GetBitCount() const
{
    return headerU16(14);
}

std::uint32_t CDib::GetCompression() const
{
    return headerU32(16);
}

std::uint32_t CDib::GetNumColors() const
{
    if (!m_geladen)
        return 0;
    if (const std::uint32_t used = headerU32(32))
        return std::min(used, kMaxFarben);
    switch (GetBitCount()) {
    case 1:
        return 2;
    case 4:
        return 16;
    case 8:
        return 256;
    default:
        return 0;
    }
}

std::uint32_t CDib::GetPaletteSize() const
{
    return GetNumColors() * 4;
}

std::uint32_t CDib::GetRowSize() const
{
    const std::int64_t bits = std::int64_t(GetWidth()) * GetBitCount();
    if (bits <= 0)
        return 0;
    return std::uint32_t(std::min<std::int64_t>((bits + 31) / 32 * 4, UINT32_MAX));
}

bool CDib::CreatePalette()
{
    m_palette.clear();
    if (!m_geladen)
        return false;
    const std::uint32_t n = GetNumColors();
    const std::size_t table = infoSize();
    for (std::uint32_t i = 0; i < n; ++i) {
        const std::uint32_t bgr = headerU32(table + 4 * std::size_t(i));
        m_palette.push_back({std::uint8_t(bgr >> 16), std::uint8_t(bgr >> 8), std::uint8_t(bgr)});
    }
    return true;
}

std::uint32_t CDib::load(std::string_view image, bool checkSignature)
{
    Free();
    if (image.size() < kDateiKopf || image.size() > UINT32_MAX)
        return 0;
    if (checkSignature && image.substr(0, 2) != "BM")
        return 0;
    const std::uint32_t offBits = le32(image, 10);
    if (offBits < kDateiKopf || offBits > image.size())
        return 0;
    m_header.assign(image.substr(kDateiKopf, offBits - kDateiKopf));
    m_pixels.assign(image.substr(offBits));
    m_geladen = true;
    CreatePalette();
    return std::uint32_t(image.size());
}

std::uint32_t CDib::Read(const std::filesystem::path& file)
{
    Free();
    auto bytes = platform::readBinaryFile(file);
    if (!bytes)
        return 0;
    return load(bytes.value(), true);
}

std::uint32_t CDib::ReadFromGlobal(std::string_view image)
{
    return load(image, true);
}

std::uint32_t CDib::LoadScrambled(const std::filesystem::path& file)
{
    Free();
    auto bytes = platform::readBinaryFile(file);
    if (!bytes)
        return 0;
    XorScrambleBuffer(bytes.value());
    return load(bytes.value(), false);
}

std::uint32_t CDib::Write(std::string& image) const
{
    if (!m_geladen)
        return 0;
    const std::uint32_t compression = GetCompression();
    const bool rle = compression == kBiRle8 || compression == kBiRle4;
    const std::uint64_t imageSize =
        rle ? headerU32(20) : std::uint64_t(GetRowSize()) * std::uint64_t(std::abs(std::int64_t(GetHeight())));
    const std::uint64_t info = infoSize();
    const std::uint64_t palette = GetPaletteSize();
    if (imageSize > kMaxBildGroesse)
        return 0;
    const std::uint64_t total = kDateiKopf + info + palette + imageSize;

    std::string header;
    appendPadded(header, m_header, std::size_t(info + palette));
    if (!rle) {
        std::string size;
        putLe32(size, std::uint32_t(imageSize));
        header.replace(20, 4, size);
    }
    image.reserve(image.size() + std::size_t(total));
    image += "BM";
    putLe32(image, std::uint32_t(total));
    putLe32(image, 0);
    putLe32(image, std::uint32_t(kDateiKopf + info + palette));
    image += header;
    appendPadded(image, m_pixels, std::size_t(imageSize));
    return std::uint32_t(total);
}

std::uint32_t CDib::Write(const std::filesystem::path& file) const
{
    std::string image;
    const std::uint32_t n = Write(image);
    if (n == 0 || !platform::writeFileAtomic(file, image).ok())
        return 0;
    return n;
}

std::string CDib::CopyToGlobal() const
{
    std::string image;
    Write(image);
    return image;
}

bool CDib::unkomprimiert() const
{
    const std::uint32_t compression = GetCompression();
    // 16 and 32 bits may name their colour channels by masks; the pixels are stored plainly.
    return compression == kBiRgb || (compression == kBiBitfields && (GetBitCount() == 16 || GetBitCount() == 32));
}

std::array<std::uint32_t, 3> CDib::masken() const
{
    // Named masks of red, green and blue follow the 40-byte info header, or lie in a longer one
    // at the same place; without them 16 bits are 5-5-5 and 32 bits one byte each.
    if (GetCompression() == kBiBitfields)
        return {headerU32(40), headerU32(44), headerU32(48)};
    if (GetBitCount() == 16)
        return {0x7C00, 0x03E0, 0x001F};
    return {0xFF0000, 0xFF00, 0xFF};
}

std::optional<std::uint32_t> CDib::GetPixel(std::int32_t x, std::int32_t y) const
{
    const std::int64_t width = GetWidth();
    const std::int64_t height = std::abs(std::int64_t(GetHeight()));
    if (!m_geladen || !unkomprimiert() || x < 0 || y < 0 || x >= width || y >= height)
        return std::nullopt;
    const std::int64_t row = GetHeight() > 0 ? height - 1 - y : y;
    const std::uint64_t rowStart = std::uint64_t(row) * GetRowSize();
    const auto byteAt = [&](std::uint64_t offset) -> std::optional<std::uint8_t> {
        if (rowStart + offset >= m_pixels.size())
            return std::nullopt;
        return static_cast<std::uint8_t>(m_pixels[std::size_t(rowStart + offset)]);
    };
    const auto fromPalette = [&](unsigned index) -> std::uint32_t {
        if (index >= m_palette.size())
            return 0;
        const auto& c = m_palette[index];
        return (std::uint32_t(c.rot) << 16) | (std::uint32_t(c.gruen) << 8) | c.blau;
    };
    const auto ux = std::uint64_t(x);
    switch (GetBitCount()) {
    case 1:
        if (auto b = byteAt(ux / 8))
            return fromPalette((*b >> (7 - ux % 8)) & 1);
        break;
    case 4:
        if (auto b = byteAt(ux / 2))
            return fromPalette(ux % 2 ? (*b & 0x0F) : (*b >> 4));
        break;
    case 8:
        if (auto b = byteAt(ux))
            return fromPalette(*b);
        break;
    case 16:
    case 32: {
        // A little-endian pixel value split by the channel masks; it needs the bytes they read.
        const std::array<std::uint32_t, 3> m = masken();
        const std::uint32_t gelesen = m[0] | m[1] | m[2];
        const std::uint64_t laenge = GetBitCount() / 8;
        std::uint32_t wert = 0;
        for (std::uint64_t i = 0; i < laenge; ++i) {
            if (const auto b = byteAt(ux * laenge + i))
                wert |= std::uint32_t(*b) << (8 * i);
            else if (gelesen >> (8 * i))
                return std::nullopt;
        }
        return (kanal(wert, m[0]) << 16) | (kanal(wert, m[1]) << 8) | kanal(wert, m[2]);
    }
    case 24: {
        auto b = byteAt(ux * 3), g = byteAt(ux * 3 + 1), r = byteAt(ux * 3 + 2);
        if (b && g && r)
            return (std::uint32_t(*r) << 16) | (std::uint32_t(*g) << 8) | *b;
        break;
    }
    default:
        break;
    }
    return std::nullopt;
}

// The palette indices of run-length encoded pixels (8 or 4 bits), top row first; pixels that
// the runs skip or never reach keep index 0. A stream cut short or running past the bitmap
// ends where it leaves it.
std::vector<std::uint8_t> CDib::decodeRle() const
{
    const std::size_t width = std::size_t(GetWidth());
    const std::size_t height = std::size_t(std::abs(std::int64_t(GetHeight())));
    const bool vier = GetCompression() == kBiRle4;
    std::vector<std::uint8_t> indices(width * height, 0);
    const auto* data = reinterpret_cast<const unsigned char*>(m_pixels.data());
    const std::size_t size = m_pixels.size();
    std::size_t pos = 0, x = 0, zeile = 0; // zeile counts stored rows, from the bottom
    const auto setze = [&](std::uint8_t index) {
        if (x < width && zeile < height)
            indices[(height - 1 - zeile) * width + x] = index;
        ++x;
    };
    while (pos + 2 <= size && zeile < height) {
        const unsigned anzahl = data[pos], wert = data[pos + 1];
        pos += 2;
        if (anzahl > 0) {
            for (unsigned i = 0; i < anzahl; ++i)
                setze(std::uint8_t(vier ? (i % 2 ? wert & 0x0F : wert >> 4) : wert));
        } else if (wert == 0) {
            x = 0;
            ++zeile;
        } else if (wert == 1) {
            break;
        } else if (wert == 2) {
            if (pos + 2 > size)
                break;
            x += data[pos];
            zeile += data[pos + 1];
            pos += 2;
        } else {
            // Absolute run of wert pixels, padded to a 16-bit boundary.
            const std::size_t bytes = vier ? (wert + 1) / 2 : wert;
            if (pos + bytes > size)
                break;
            for (unsigned i = 0; i < wert; ++i) {
                const unsigned b = data[pos + (vier ? i / 2 : i)];
                setze(std::uint8_t(vier ? (i % 2 ? b & 0x0F : b >> 4) : b));
            }
            pos += bytes + bytes % 2;
        }
    }
    return indices;
}

bool CDib::ToRgb32(std::vector<std::uint32_t>& pixels) const
{
    pixels.clear();
    const std::int64_t width = GetWidth();
    const std::int64_t height = std::abs(std::int64_t(GetHeight()));
    const std::uint32_t compression = GetCompression();
    const bool rle = (compression == kBiRle8 && GetBitCount() == 8) || (compression == kBiRle4 && GetBitCount() == 4);
    if (!m_geladen || (!unkomprimiert() && !rle) || width <= 0 || height <= 0 ||
        std::uint64_t(width) * std::uint64_t(height) * 4 > kMaxBildGroesse)
        return false;
    if (rle) {
        const std::vector<std::uint8_t> indices = decodeRle();
        pixels.reserve(indices.size());
        for (std::uint8_t index : indices) {
            DibFarbe c;
            if (index < m_palette.size())
                c = m_palette[index];
            pixels.push_back(0xFF000000u | (std::uint32_t(c.rot) << 16) | (std::uint32_t(c.gruen) << 8) | c.blau);
        }
        return true;
    }
    pixels.reserve(std::size_t(width * height));
    for (std::int32_t y = 0; y < height; ++y)
        for (std::int32_t x = 0; x < width; ++x)
            pixels.push_back(0xFF000000u | GetPixel(x, y).value_or(0));
    return true;
}

bool CDib::Draw(platform::DeviceContext& dc, const platform::Rect& ziel, const platform::Rect& quelle) const
{
    platform::Bitmap bitmap;
    if (!ToRgb32(bitmap.pixels))
        return false;
    bitmap.width = GetWidth();
    bitmap.height = std::abs(GetHeight());
    if (ziel.width() == quelle.width() && ziel.height() == quelle.height())
        return dc.drawBitmap(ziel.left, ziel.top, bitmap, quelle);
    return dc.stretchBitmap(ziel, bitmap, quelle);
}

bool LoadFirmenlogo(CDib& logo, const std::filesystem::path& ordner)
{
    std::string kandidat = "lor.sys";
    const auto treffer = platform::findFiles(ordner, "lor????.sys");
    if (!treffer.empty()) {
        if (treffer[0] != "lor.sys")
            kandidat = treffer[0];
        else if (treffer.size() > 1)
            kandidat = treffer[1];
    }
    logo.LoadScrambled(ordner / kandidat);
    return !logo.IsEmpty();
}

bool LoadUnterschrift(CDib& unterschrift, std::string& zeile, const std::filesystem::path& zeigerDatei)
{
    auto line = platform::readFirstLine(zeigerDatei);
    if (line) {
        zeile = line.value();
        const std::string bild = zeile.substr(0, zeile.find('\xBF'));
        // The line is Windows-1252 text; the file system names the bitmap in UTF-8.
        if (!bild.empty())
            unterschrift.Read(platform::cp1252ToNative(bild));
    }
    return !unterschrift.IsEmpty();
}

bool DruckerMitUnterschrift(const std::string& unterschriftZeile, const std::string& drucker)
{
    const std::string zeile = unterschriftZeile + "\xbf";
    const std::size_t pos = zeile.find("\xbf" + drucker + "\xbf");
    return pos != std::string::npos && pos > 0;
}

} // namespace common
