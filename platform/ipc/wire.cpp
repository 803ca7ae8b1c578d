/*
 * Turns window records into text and back, and socket messages into length-prefixed frames and
 * back. A record is a series of key=value lines, and escaping keeps line feeds out of the values
 * so that the parser can split at them first. Frames carry raw bytes and need no escaping, because
 * the header tells their length. FrameReader gathers received bytes and next() cuts frames from
 * them, keeping its position between calls; once it finds a bad header it yields nothing more.
 */
#include "platform/ipc/wire.h"

#include <charconv>

namespace platform {

namespace {

// The backslash is escaped too, otherwise a title holding a backslash and n would read back as a
// line feed. An equals sign needs no escape, since the parser splits at the first one in the line.
void appendEscaped(std::string& out, std::string_view value)
{
    for (char c : value) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\0':
            out += "\\0";
            break;
        default:
            out += c;
        }
    }
}

std::optional<std::string> unescape(std::string_view value)
{
    std::string out;
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '\\') {
            out += value[i];
            continue;
        }
        // Steps onto the escaped character; a backslash at the very end has none, and reading on
        // would leave the view.
        if (++i == value.size())
            return std::nullopt;
        switch (value[i]) {
        case '\\':
            out += '\\';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        case '0':
            out += '\0';
            break;
        default:
            return std::nullopt;
        }
    }
    return out;
}

// from_chars stops at the first character that does not fit and still reports success, so "12a"
// gives 12; comparing the end rejects it. A number too large for T fails through ec.
template <typename T> bool parseNumber(std::string_view text, T& value)
{
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

void appendLittleEndian32(std::string& out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Needs at least four bytes, which both callers check beforehand.
std::uint32_t readLittleEndian32(std::string_view bytes)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[i]);
    return value;
}

bool knownKind(char c)
{
    return c == static_cast<char>(FrameKind::Text) || c == static_cast<char>(FrameKind::BringToFront) ||
           c == static_cast<char>(FrameKind::Result);
}

} // namespace

std::string formatWindowRecord(const WindowRecord& record)
{
    std::string out;
    out += "class=";
    appendEscaped(out, record.className);
    // Each line feed closes the line before it; the last one is added at the end, and without it
    // the parser takes the record as cut off.
    out += "\ntitle=";
    appendEscaped(out, record.title);
    out += "\npid=" + std::to_string(record.processId);
    out += "\ntid=" + std::to_string(record.threadId);
    out += "\nactivation=" + std::to_string(record.activation);
    // An unknown start is left out, and parsing then leaves the field at 0 again.
    if (record.processStart != 0)
        out += "\nstart=" + std::to_string(record.processStart);
    out += '\n';
    return out;
}

std::optional<WindowRecord> parseWindowRecord(std::string_view text)
{
    WindowRecord record;
    bool haveClass = false;
    bool haveProcess = false;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        if (end == std::string_view::npos)
            return std::nullopt; // a record always ends with a line end; anything else is cut off
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end + 1);
        std::size_t eq = line.find('=');
        if (eq == std::string_view::npos)
            return std::nullopt;
        std::string_view key = line.substr(0, eq);
        std::string_view value = line.substr(eq + 1);
        if (key == "class" || key == "title") {
            auto unescaped = unescape(value);
            if (!unescaped)
                return std::nullopt;
            (key == "class" ? record.className : record.title) = std::move(*unescaped);
            // An empty class still counts as given; what matters is that the key was there.
            haveClass |= key == "class";
        } else if (key == "pid") {
            // Zero and negative ids are refused because kill() would take them as process groups
            // rather than one process.
            if (!parseNumber(value, record.processId) || record.processId <= 0)
                return std::nullopt;
            haveProcess = true;
        } else if (key == "tid") {
            if (!parseNumber(value, record.threadId))
                return std::nullopt;
        } else if (key == "activation") {
            if (!parseNumber(value, record.activation))
                return std::nullopt;
        } else if (key == "start") {
            if (!parseNumber(value, record.processStart))
                return std::nullopt;
        }
        // Unknown keys are skipped so that a later program version may add some.
    }
    if (!haveClass || !haveProcess)
        return std::nullopt;
    return record;
}

// The payload must stay within kMaxFramePayload, as the reader treats a longer one as a broken
// stream.
std::string encodeFrame(FrameKind kind, std::string_view payload)
{
    std::string out;
    out.reserve(kFrameHeaderSize + payload.size());
    out += static_cast<char>(kind);
    appendLittleEndian32(out, static_cast<std::uint32_t>(payload.size()));
    out.append(payload);
    return out;
}

// A negative result travels as its two's complement: -1 becomes four bytes FF.
std::string encodeResultFrame(int result)
{
    std::string payload;
    appendLittleEndian32(payload, static_cast<std::uint32_t>(result));
    return encodeFrame(FrameKind::Result, payload);
}

std::optional<Frame> FrameReader::next()
{
    if (m_broken)
        return std::nullopt;
    std::string_view rest = std::string_view(m_buffer).substr(m_offset);
    if (rest.size() < kFrameHeaderSize)
        return std::nullopt;
    if (!knownKind(rest[0])) {
        m_broken = true;
        return std::nullopt;
    }
    std::uint32_t length = readLittleEndian32(rest.substr(1, 4));
    // Judged from the header alone, before waiting for the payload, so an excessive length is
    // refused without collecting its bytes.
    if ((rest[0] == static_cast<char>(FrameKind::Result) && length != 4) || length > kMaxFramePayload) {
        m_broken = true;
        m_buffer.clear();
        m_offset = 0;
        return std::nullopt;
    }
    // The subtraction cannot wrap, since a full header is known to be there.
    if (rest.size() - kFrameHeaderSize < length)
        return std::nullopt;
    // The payload is copied because rest points into m_buffer, which may be cleared below.
    Frame frame{static_cast<FrameKind>(rest[0]), std::string(rest.substr(kFrameHeaderSize, length))};
    m_offset += kFrameHeaderSize + length;
    // Consumed bytes are skipped by offset and freed once the buffer is used up, which avoids
    // moving the remainder after each frame.
    if (m_offset == m_buffer.size()) {
        m_buffer.clear();
        m_offset = 0;
    }
    return frame;
}

std::optional<int> resultOf(const Frame& frame)
{
    if (frame.kind != FrameKind::Result || frame.payload.size() != 4)
        return std::nullopt;
    return static_cast<int>(readLittleEndian32(frame.payload));
}

} // namespace platform
