#pragma once

#include <chrono>
#include <string>

namespace platform {

// Source of the current time; tests pass a fake one.
class Clock {
public:
    virtual ~Clock() = default;
    virtual std::chrono::system_clock::time_point now() const = 0;
};

class SystemClock final : public Clock {
public:
    std::chrono::system_clock::time_point now() const override { return std::chrono::system_clock::now(); }
};

// The process's system clock.
const Clock& systemClock();

// Local time of a time point formatted with strftime ("%y%m%d%H%M%S", "%Y-%m-%d %H:%M").
std::string formatLocalTime(std::chrono::system_clock::time_point t, const char* format);

} // namespace platform
