#pragma once

#include <cstddef>
#include <cstdint>

// CRC-32 as zlib and PKZIP compute it (reflected polynomial 0xEDB88320, preset and final
// complement). Every function delivers the checksum through its out parameter and returns a
// status: 0 for success, otherwise an errno value; on failure the checksum is 0.
namespace common {

std::uint32_t CalcStringCrc32(const char* text, std::uint32_t& crc);
// The checksum of bytes already in memory (eight bytes a step; the same value as the byte-wise
// steps of UpdateCrc32).
std::uint32_t CalcBufferCrc32(const void* data, std::size_t size);
// Continues a register (preset 0xFFFFFFFF, complemented at the end) over more bytes.
std::uint32_t UpdateCrc32Buffer(std::uint32_t reg, const void* data, std::size_t size);
// The file read in blocks of 4096 bytes. A read error half way is a failure, not a checksum
// of the bytes read so far.
std::uint32_t CalcFileCrc32(const char* fileName, std::uint32_t& crc);
// The file mapped in views of 10 MiB.
std::uint32_t CalcFileCrc32Mapped(const char* fileName, std::uint32_t& crc);
// The file read through a standard stream.
std::uint32_t CalcFileCrc32Stream(const char* fileName, std::uint32_t& crc);

// One table step of the register; returns the byte.
unsigned char UpdateCrc32(unsigned char byte, std::uint32_t& crc);
// Size of an open file; false with size 0 when it cannot be had.
bool GetFileSize64(int fd, std::uint64_t& size);

inline constexpr std::uint64_t kCrcViewSize = 0xA00000;

} // namespace common
