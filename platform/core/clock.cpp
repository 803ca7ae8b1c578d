#include "platform/core/clock.h"

#include <ctime>

namespace platform {

const Clock& systemClock()
{
    static const SystemClock clock;
    return clock;
}

std::string formatLocalTime(std::chrono::system_clock::time_point t, const char* format)
{
    const std::time_t seconds = std::chrono::system_clock::to_time_t(t);
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr)
        return {};
    char buffer[256];
    const std::size_t length = std::strftime(buffer, sizeof buffer, format, &local);
    return std::string(buffer, length);
}

} // namespace platform
