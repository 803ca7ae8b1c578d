#include "common/crc32.h"
#include "common/tests/services_fixture.h"
#include "platform/core/cp1252_literal.h"

#include <chrono>
#include <fcntl.h>
#include <future>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace common;

using FileCrc = std::uint32_t (*)(const char*, std::uint32_t&);

class Crc32Test : public services_test::ServicesTest {
protected:
    static constexpr FileCrc kFileFunctions[] = {CalcFileCrc32, CalcFileCrc32Mapped, CalcFileCrc32Stream};
};

TEST_F(Crc32Test, TextChecksumsAreTheStandardOnes)
{
    std::uint32_t crc = 1;
    EXPECT_EQ(CalcStringCrc32("123456789", crc), 0u);
    EXPECT_EQ(crc, 0xCBF43926u);
    EXPECT_EQ(crc, 3421780262u);
    EXPECT_EQ(CalcStringCrc32("", crc), 0u);
    EXPECT_EQ(crc, 0u);
    EXPECT_EQ(CalcStringCrc32(cp1252<"äöü">, crc), 0u);
    EXPECT_NE(crc, 0u);

    std::uint32_t reg = 0xFFFFFFFFu;
    for (char c : std::string("123456789"))
        EXPECT_EQ(UpdateCrc32(static_cast<unsigned char>(c), reg), static_cast<unsigned char>(c));
    EXPECT_EQ(~reg, 0xCBF43926u);
}

TEST_F(Crc32Test, EveryFileVariantAgreesWithTheTextChecksum)
{
    // Two views for the mapped variant: exactly one view plus one byte.
    std::string big(kCrcViewSize + 1, '\0');
    for (std::size_t i = 0; i < big.size(); ++i)
        big[i] = char('a' + i % 26);
    struct Fall {
        const char* name;
        std::string bytes;
    };
    const Fall faelle[] = {{"empty", ""}, {"check text", "123456789"}, {"view and one byte", big}};
    for (const auto& fall : faelle) {
        writeBytes(dir() / "f.bin", fall.bytes);
        std::uint32_t expected = 0;
        CalcStringCrc32(fall.bytes.c_str(), expected);
        for (FileCrc f : kFileFunctions) {
            std::uint32_t crc = 1;
            EXPECT_EQ(f((dir() / "f.bin").c_str(), crc), 0u) << fall.name;
            EXPECT_EQ(crc, expected) << fall.name;
        }
    }
}

// The checksum over a buffer takes eight bytes a step; stored checksums were computed byte by
// byte, so every length, start alignment and byte value must give the byte-wise value.
TEST_F(Crc32Test, BufferChecksumEqualsTheByteWiseOne)
{
    std::string bytes(4096 + 17, '\0');
    std::uint32_t x = 12345;
    for (char& c : bytes) {
        x = x * 1103515245u + 12345u;
        c = char(x >> 23);
    }
    const auto byteWeise = [](const char* p, std::size_t n) {
        std::uint32_t reg = 0xFFFFFFFFu;
        for (std::size_t i = 0; i < n; ++i)
            UpdateCrc32(static_cast<unsigned char>(p[i]), reg);
        return ~reg;
    };
    for (std::size_t start : {0u, 1u, 3u, 7u})
        for (std::size_t n : {0u, 1u, 7u, 8u, 9u, 15u, 16u, 63u, 64u, 1000u, 4096u})
            EXPECT_EQ(CalcBufferCrc32(bytes.data() + start, n), byteWeise(bytes.data() + start, n))
                << "start " << start << " length " << n;
    EXPECT_EQ(CalcBufferCrc32("123456789", 9), 0xCBF43926u);
    const std::string alle = [] {
        std::string s;
        for (int i = 0; i < 256; ++i)
            s += char(i);
        return s;
    }();
    EXPECT_EQ(CalcBufferCrc32(alle.data(), alle.size()), byteWeise(alle.data(), alle.size()));
    // In two pieces as in one.
    EXPECT_EQ(~UpdateCrc32Buffer(UpdateCrc32Buffer(0xFFFFFFFFu, bytes.data(), 13), bytes.data() + 13, 999),
              byteWeise(bytes.data(), 1012));
}

TEST_F(Crc32Test, FailuresGiveANonZeroStatusAndChecksumZero)
{
    for (FileCrc f : kFileFunctions) {
        std::uint32_t crc = 1;
        EXPECT_NE(f((dir() / "fehlt.bin").c_str(), crc), 0u);
        EXPECT_EQ(crc, 0u);
        // A folder opens but cannot be read: a read error, never status 0.
        crc = 1;
        EXPECT_NE(f(dir().c_str(), crc), 0u);
        EXPECT_EQ(crc, 0u);
    }
    std::uint32_t crc = 1;
    EXPECT_EQ(CalcFileCrc32((dir() / "fehlt.bin").c_str(), crc), 2u) << "file not found";
}

// lor checksums its logo file at start: a FIFO in its place is refused at once, not waited on.
TEST_F(Crc32Test, FifoInPlaceOfTheFileIsRefusedWithoutWaiting)
{
    const std::string fifo = (dir() / "lor.sys").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (FileCrc f : {CalcFileCrc32, CalcFileCrc32Mapped}) {
        std::uint32_t crc = 1;
        auto status = std::async(std::launch::async, [&] { return f(fifo.c_str(), crc); });
        if (status.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
            // Let the blocked open go, so that the test ends.
            const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0)
                ::close(writer);
            status.wait();
            ADD_FAILURE() << "waited on the FIFO";
            continue;
        }
        EXPECT_NE(status.get(), 0u);
        EXPECT_EQ(crc, 0u);
    }
}

} // namespace
