#pragma once

#include "common/testsupport/dateien.h"

#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace common::services_test {

// A fresh temporary folder per test, removed afterwards.
class ServicesTest : public testsupport::TempFolderTest {
protected:
    static void writeBytes(const std::filesystem::path& path, const std::string& bytes)
    {
        testsupport::writeBytes(path, bytes);
    }
    static std::string readBytes(const std::filesystem::path& path) { return testsupport::readBytes(path); }
};

inline void putLe(std::string& s, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        s[at + std::size_t(i)] = char((v >> (8 * i)) & 0xFF);
}

// A BMP file image (BITMAPINFOHEADER): header, colour table of the given BGR entries, the pixel rows as given.
inline std::string bmp(std::int32_t width, std::int32_t height, int bits, const std::vector<std::uint32_t>& colours,
                       const std::string& pixels)
{
    std::string info(40, '\0');
    putLe(info, 0, 40);
    putLe(info, 4, std::uint32_t(width));
    putLe(info, 8, std::uint32_t(height));
    info[12] = 1;
    info[14] = char(bits);
    std::string table;
    for (std::uint32_t c : colours) {
        table += std::string(4, '\0');
        putLe(table, table.size() - 4, c);
    }
    std::string file = "BM" + std::string(12, '\0');
    putLe(file, 2, std::uint32_t(14 + 40 + table.size() + pixels.size()));
    putLe(file, 10, std::uint32_t(14 + 40 + table.size()));
    return file + info + table + pixels;
}

} // namespace common::services_test
