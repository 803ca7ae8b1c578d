#pragma once

#include <cstdint>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

// The pid of a process that has ended: it names nobody now (or, reused, somebody else with
// another start time), as the pid in a lock left by a killed program does.
inline std::int64_t beendeterProzess()
{
    const pid_t pid = fork();
    if (pid == 0)
        _exit(0);
    int status = 0;
    waitpid(pid, &status, 0);
    return pid;
}

} // namespace testsupport
