// Logo and signature bitmaps are files anybody may put in place: any bytes must load or be
// refused, draw within the bitmap's size, and a loaded bitmap must write an image that loads.
#include "common/dib.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string image(reinterpret_cast<const char*>(data), size);
    common::CDib dib;
    if (dib.ReadFromGlobal(image) == 0) {
        if (!dib.IsEmpty())
            std::abort();
        return 0;
    }
    // A header may claim up to the drawing limit whatever the data hold; larger claims only
    // take longer to draw the same way, so the mutations keep to smaller ones.
    const std::uint64_t flaeche =
        std::uint64_t(std::abs(std::int64_t(dib.GetWidth()))) * std::uint64_t(std::abs(std::int64_t(dib.GetHeight())));
    if (flaeche > (1u << 16))
        return 0;
    std::vector<std::uint32_t> pixels;
    if (dib.ToRgb32(pixels) &&
        pixels.size() != std::size_t(dib.GetWidth()) * std::size_t(std::abs(std::int64_t(dib.GetHeight()))))
        std::abort();
    (void)dib.GetPixel(0, 0);
    // Pixels are written in the size the header states (row size by height, or the stored size
    // of run-length encoded ones), up to the limit; the mutations keep to smaller ones.
    const bool rle = dib.GetCompression() == 1 || dib.GetCompression() == 2;
    const std::uint64_t gespeichert = size < 38 ? 0
                                                : std::uint32_t(data[34]) | std::uint32_t(data[35]) << 8 |
                                                      std::uint32_t(data[36]) << 16 | std::uint32_t(data[37]) << 24;
    if ((rle ? gespeichert : std::uint64_t(dib.GetRowSize()) * std::uint64_t(std::abs(std::int64_t(dib.GetHeight())))) >
        (1u << 20))
        return 0;
    const std::string written = dib.CopyToGlobal();
    common::CDib wieder;
    if (!written.empty() && wieder.ReadFromGlobal(written) != written.size())
        std::abort();

    std::string scrambled = image;
    common::XorScrambleBuffer(scrambled);
    common::XorScrambleBuffer(scrambled);
    if (scrambled != image)
        std::abort();
    return 0;
}
