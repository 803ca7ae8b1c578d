#pragma once

#include <chrono>
#include <functional>

namespace testsupport {

// Waits, serving this thread's events (windows, sockets, processes) every few milliseconds,
// until the condition holds or the time is up; whether it holds.
bool warteBis(const std::function<bool()>& bedingung, std::chrono::milliseconds frist = std::chrono::seconds(20));

} // namespace testsupport
