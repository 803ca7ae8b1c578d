#include "common/crc32.h"

#include "platform/core/files.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace common {

namespace {

constexpr std::array<std::uint32_t, 256> makeTable()
{
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}

constexpr auto kTable = makeTable();
static_assert(kTable[1] == 0x77073096u);

// Tables of slicing by eight: kSlices[k][b] is the register step of byte b followed by k zero
// bytes, so eight bytes are folded in with eight look-ups at once.
constexpr std::array<std::array<std::uint32_t, 256>, 8> makeSlices()
{
    std::array<std::array<std::uint32_t, 256>, 8> slices{};
    slices[0] = makeTable();
    for (std::size_t k = 1; k < 8; ++k)
        for (std::size_t i = 0; i < 256; ++i)
            slices[k][i] = (slices[k - 1][i] >> 8) ^ slices[0][slices[k - 1][i] & 0xFF];
    return slices;
}

constexpr auto kSlices = makeSlices();

void update(std::uint32_t& reg, const unsigned char* data, std::size_t n)
{
    std::uint32_t c = reg;
    while (n >= 8) {
        const std::uint32_t lo = c ^ (std::uint32_t(data[0]) | std::uint32_t(data[1]) << 8 |
                                      std::uint32_t(data[2]) << 16 | std::uint32_t(data[3]) << 24);
        c = kSlices[7][lo & 0xFF] ^ kSlices[6][(lo >> 8) & 0xFF] ^ kSlices[5][(lo >> 16) & 0xFF] ^
            kSlices[4][lo >> 24] ^ kSlices[3][data[4]] ^ kSlices[2][data[5]] ^ kSlices[1][data[6]] ^
            kSlices[0][data[7]];
        data += 8;
        n -= 8;
    }
    for (std::size_t i = 0; i < n; ++i)
        c = (c >> 8) ^ kTable[(c ^ data[i]) & 0xFF];
    reg = c;
}

// Closes the descriptor on every way out.
struct Fd {
    int fd;
    ~Fd()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// Only a regular file is read, and the open never waits: a FIFO put in place of the file cannot
// hold the program.
int openForRead(const char* fileName)
{
    if (!fileName)
        return -1;
    const auto fd = platform::openRegularFile(fileName);
    if (!fd) {
        errno = fd.error().code;
        return -1;
    }
    return fd.value();
}

} // namespace

unsigned char UpdateCrc32(unsigned char byte, std::uint32_t& crc)
{
    crc = (crc >> 8) ^ kTable[(crc ^ byte) & 0xFF];
    return byte;
}

std::uint32_t CalcStringCrc32(const char* text, std::uint32_t& crc)
{
    std::uint32_t reg = 0xFFFFFFFFu;
    if (text)
        for (const char* p = text; *p; ++p)
            UpdateCrc32(static_cast<unsigned char>(*p), reg);
    crc = ~reg;
    return 0;
}

std::uint32_t UpdateCrc32Buffer(std::uint32_t reg, const void* data, std::size_t size)
{
    if (data)
        update(reg, static_cast<const unsigned char*>(data), size);
    return reg;
}

std::uint32_t CalcBufferCrc32(const void* data, std::size_t size)
{
    return ~UpdateCrc32Buffer(0xFFFFFFFFu, data, size);
}

bool GetFileSize64(int fd, std::uint64_t& size)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        size = 0;
        return false;
    }
    size = std::uint64_t(st.st_size);
    return true;
}

std::uint32_t CalcFileCrc32(const char* fileName, std::uint32_t& crc)
{
    crc = 0;
    Fd file{openForRead(fileName)};
    if (file.fd < 0)
        return fileName ? std::uint32_t(errno) : std::uint32_t(EINVAL);
    std::uint32_t reg = 0xFFFFFFFFu;
    unsigned char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(file.fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return std::uint32_t(errno);
        }
        if (n == 0)
            break;
        update(reg, buffer, std::size_t(n));
    }
    crc = ~reg;
    return 0;
}

std::uint32_t CalcFileCrc32Mapped(const char* fileName, std::uint32_t& crc)
{
    crc = 0;
    Fd file{openForRead(fileName)};
    if (file.fd < 0)
        return fileName ? std::uint32_t(errno) : std::uint32_t(EINVAL);
    std::uint64_t size = 0;
    if (!GetFileSize64(file.fd, size))
        return 24;
    std::uint32_t reg = 0xFFFFFFFFu;
    for (std::uint64_t offset = 0; offset < size; offset += kCrcViewSize) {
        const std::size_t length = std::size_t(std::min<std::uint64_t>(kCrcViewSize, size - offset));
        void* view = ::mmap(nullptr, length, PROT_READ, MAP_PRIVATE, file.fd, off_t(offset));
        if (view == MAP_FAILED)
            return std::uint32_t(errno);
        update(reg, static_cast<const unsigned char*>(view), length);
        ::munmap(view, length);
    }
    crc = ~reg;
    return 0;
}

std::uint32_t CalcFileCrc32Stream(const char* fileName, std::uint32_t& crc)
{
    crc = 0;
    if (!fileName)
        return EINVAL;
    std::ifstream in(fileName, std::ios::binary);
    if (!in)
        return ENOENT;
    std::uint32_t reg = 0xFFFFFFFFu;
    char buffer[4096];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0)
        update(reg, reinterpret_cast<const unsigned char*>(buffer), std::size_t(in.gcount()));
    if (in.bad())
        return 23;
    crc = ~reg;
    return 0;
}

} // namespace common
