#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Bitmap files for tests, written byte by byte without the code under test.
namespace testsupport {

// Writes v little-endian into the four bytes of s from at on (a header field of a file image).
void putLe32(std::string& s, std::size_t at, std::uint32_t v);

// A BMP file image (BITMAPINFOHEADER, one plane): the headers, a colour table of the given BGR
// entries and the pixel rows as given (bottom-up, each padded to four bytes by the caller).
std::string bmpBild(std::int32_t breite, std::int32_t hoehe, int bits, const std::vector<std::uint32_t>& farben,
                    std::string_view pixel);

// A 24-bit BMP file image of a colour ramp, standing in for the firm's logo on a printed page.
std::string logoVerlauf(int breite, int hoehe);

} // namespace testsupport
