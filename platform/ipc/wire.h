#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// What travels between the programs: the small registration record of a window and the
// frames on a window's socket. Texts are Windows-1252 bytes carried unchanged.
namespace platform {

// One registered top-level window, as read from its registration record.
struct WindowRecord {
    std::string className;
    std::string title;
    std::int64_t processId = 0;
    std::int64_t threadId = 0;
    // Larger is more recently activated; only the order matters.
    std::uint64_t activation = 0;
    // When the process started (clock ticks since boot); 0 when not known. A process id is
    // handed out again once its process has ended: the start tells the two apart.
    std::uint64_t processStart = 0;
};

// Line-based record ("key=value"), values escaped so that any byte of a title survives.
std::string formatWindowRecord(const WindowRecord& record);
// Nothing when the text is not a complete record (a class and a process are required).
std::optional<WindowRecord> parseWindowRecord(std::string_view text);

// Frames on a window socket: a kind byte, a 32-bit little-endian length, the payload.
enum class FrameKind : char {
    Text = 'T',         // a text for the window's handler; answered by Result
    BringToFront = 'F', // ask the owner to raise the window; answered by Result
    Result = 'R',       // payload: the handler's int, 32-bit little-endian
};

inline constexpr std::size_t kFrameHeaderSize = 5;
// The longest payload a frame may carry. The texts are control texts and protocol actions of
// a few records; a header that claims more is a broken or hostile stream, and taking it at its
// word would let one connection fill the receiver's memory.
inline constexpr std::size_t kMaxFramePayload = std::size_t(64) << 20;

std::string encodeFrame(FrameKind kind, std::string_view payload);
std::string encodeResultFrame(int result);

struct Frame {
    FrameKind kind = FrameKind::Text;
    std::string payload;
};

// Collects bytes as they arrive and hands out complete frames. An unknown kind, a result of the
// wrong size or a length over kMaxFramePayload marks the stream as broken; the connection is
// then dropped. Bytes appended to a broken stream are not kept.
class FrameReader {
public:
    void append(std::string_view bytes)
    {
        if (!m_broken)
            m_buffer.append(bytes);
    }
    // The next complete frame, or nothing when more bytes are needed or the stream is broken.
    std::optional<Frame> next();
    bool broken() const { return m_broken; }

private:
    std::string m_buffer;
    std::size_t m_offset = 0;
    bool m_broken = false;
};

// The int carried by a Result frame; nothing for any other frame.
std::optional<int> resultOf(const Frame& frame);

} // namespace platform
