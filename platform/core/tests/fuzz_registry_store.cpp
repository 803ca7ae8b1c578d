#include "platform/core/registry_store.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

// Any text the parser accepts must be written back into a text that parses to the same content.
static void checkRoundTrip(std::string_view text)
{
    auto parsed = platform::parseRegistryText(text);
    if (!parsed)
        return;
    const std::string written = platform::formatRegistryText(parsed.value());
    auto again = platform::parseRegistryText(written);
    if (!again || platform::formatRegistryText(again.value()) != written)
        std::abort();
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    checkRoundTrip(text);
    // Most inputs fail at the header; this reaches the entry lines at once.
    checkRoundTrip("lor-registry 1\n" + std::string(text));
    return 0;
}
