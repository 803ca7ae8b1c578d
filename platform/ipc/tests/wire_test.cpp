/*
 * Checks the two formats of the wire code: the text record of a window and the binary frames of a
 * socket. Records are formatted and parsed back, then broken texts are fed to the parser directly.
 * Frames go through a FrameReader in pieces, since a socket may deliver them cut at any byte, and
 * malformed headers must stop the reader for good.
 */
#include "platform/ipc/wire.h"

#include <gtest/gtest.h>
#include <string>

namespace platform {
namespace {

// Includes the four bytes that the record format escapes (backslash, line feed, carriage return,
// NUL) as well as the frame kind letters.
std::string allByteValues()
{
    std::string bytes;
    for (int i = 0; i < 256; ++i)
        bytes += static_cast<char>(i);
    return bytes;
}

TEST(WindowRecordTest, RoundTripsEveryByteOfClassAndTitle)
{
    // The title starts with a literal backslash and n, which must not come back as a line feed.
    // The activation is 2^64 - 1, the largest value its type holds.
    WindowRecord record{"lor_massnahmenuebersicht_class",
                        "Lor Protokolle \\n " + allByteValues(),
                        4711,
                        4712,
                        18446744073709551615u,
                        123456789};
    auto parsed = parseWindowRecord(formatWindowRecord(record));
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->className, record.className);
    EXPECT_EQ(parsed->title, record.title);
    EXPECT_EQ(parsed->processId, 4711);
    EXPECT_EQ(parsed->threadId, 4712);
    EXPECT_EQ(parsed->activation, record.activation);
    EXPECT_EQ(parsed->processStart, 123456789u);
}

TEST(WindowRecordTest, SkipsUnknownKeys)
{
    auto parsed = parseWindowRecord("class=c\nfuture=1\npid=5\n");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->className, "c");
    EXPECT_EQ(parsed->title, "");
}

class BrokenWindowRecordTest : public testing::TestWithParam<const char*> {};

TEST_P(BrokenWindowRecordTest, IsRejected)
{
    EXPECT_FALSE(parseWindowRecord(GetParam()));
}

// Apart from the empty text, each case breaks a single rule and would otherwise parse.
INSTANTIATE_TEST_SUITE_P(Cases, BrokenWindowRecordTest,
                         testing::Values("",                             // empty (a half-written file)
                                         "class=c\npid=5",               // cut off before the line end
                                         "title=t\npid=5\n",             // no class
                                         "class=c\ntitle=t\n",           // no process
                                         "class=c\npid=0\n",             // no valid process
                                         "class=c\npid=12a\n",           // not a number
                                         "class=c\npid=5\ntid=\n",       // empty number
                                         "class=a\\x\npid=5\n",          // unknown escape
                                         "class=a\\\npid=5\n",           // escape at the end
                                         "class=c\npid=5\nnoequals\n")); // not a key line

TEST(FrameReaderTest, AssemblesFramesFromSingleBytes)
{
    // 512 bytes give the length bytes 00 02 00 00, so a wrong byte order would show.
    const std::string payload = allByteValues() + allByteValues();
    const std::string stream =
        encodeFrame(FrameKind::Text, payload) + encodeFrame(FrameKind::BringToFront, "") + encodeResultFrame(-1);
    FrameReader reader;
    std::vector<Frame> frames;
    // The frames take 517, 5 and 9 bytes, so next() has to hand them out after bytes 517, 522 and
    // 531 and return nothing in between.
    for (char c : stream) {
        reader.append(std::string_view(&c, 1));
        while (auto frame = reader.next())
            frames.push_back(*frame);
    }
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0].kind, FrameKind::Text);
    EXPECT_EQ(frames[0].payload, payload);
    EXPECT_EQ(frames[1].kind, FrameKind::BringToFront);
    EXPECT_EQ(frames[1].payload, "");
    EXPECT_EQ(resultOf(frames[2]), -1);
    EXPECT_EQ(resultOf(frames[0]), std::nullopt);
    EXPECT_FALSE(reader.broken());
}

TEST(FrameReaderTest, BreaksOnUnknownKindOrMisSizedResult)
{
    // Keeps just the kind byte, so that a length of our own can follow.
    std::string overLong = encodeFrame(FrameKind::Text, "").substr(0, 1);
    // One over the limit is 0x04000001, appended lowest byte first as 01 00 00 04.
    for (int i = 0; i < 4; ++i)
        overLong += static_cast<char>(((kMaxFramePayload + 1) >> (8 * i)) & 0xFF);
    // The sizes are passed explicitly because a plain literal would end at its first zero byte.
    // The second stream is complete, but a result must carry 4 bytes, not 3.
    for (std::string stream : {std::string("X\0\0\0\0", 5), std::string("R\3\0\0\0abc", 8),
                               overLong + "abc",                       // claims more than a frame may hold
                               std::string("T\xFF\xFF\xFF\xFF", 5)}) { // claims 4 GiB
        FrameReader reader;
        reader.append(stream);
        // The header is judged in next(), not in append(), so broken() turns true only after this
        // call.
        EXPECT_FALSE(reader.next());
        EXPECT_TRUE(reader.broken()) << stream;
        reader.append(encodeResultFrame(1));
        EXPECT_FALSE(reader.next()); // nothing after a broken frame is trusted
    }

    // A frame of the largest length is still awaited.
    std::string largest = encodeFrame(FrameKind::Text, "").substr(0, 1);
    for (int i = 0; i < 4; ++i)
        largest += static_cast<char>((kMaxFramePayload >> (8 * i)) & 0xFF);
    FrameReader reader;
    reader.append(largest + "abc");
    EXPECT_FALSE(reader.next());
    EXPECT_FALSE(reader.broken());
}

} // namespace
} // namespace platform
