/*
 * Tests the condition before the clock, so one that already holds succeeds even with a zero limit;
 * between tests it serves events briefly and then sleeps.
 */
#include "common/testsupport/ui/warten.h"

#include <QCoreApplication>

#include <thread>

namespace testsupport {

bool warteBis(const std::function<bool()>& bedingung, std::chrono::milliseconds frist)
{
    const auto ende = std::chrono::steady_clock::now() + frist;
    while (!bedingung()) {
        if (std::chrono::steady_clock::now() > ende)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

} // namespace testsupport
