// Lock lines come from other workstations: any bytes must parse, and a line built from any
// values must read back with exactly those keys.
#include "common/lock_line.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    (void)common::parseLockLine(text);
    const auto map = common::parseLockLine(common::buildLockLine({{"user", text}, {"computer", text}}));
    if (map.size() != 2 || !common::lockValueEquals(map.at("user"), text))
        std::abort();
    return 0;
}
