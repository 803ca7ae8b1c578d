#include "platform/ipc/wire.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// Registration records and socket frames come from other processes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (auto record = platform::parseWindowRecord(bytes)) {
        auto again = platform::parseWindowRecord(platform::formatWindowRecord(*record));
        if (!again || again->title != record->title || again->className != record->className)
            __builtin_trap();
    }
    platform::FrameReader reader;
    std::size_t half = size / 2;
    reader.append(bytes.substr(0, half));
    while (reader.next()) {
    }
    reader.append(bytes.substr(half));
    while (auto frame = reader.next())
        (void)platform::resultOf(*frame);
    return 0;
}
