#pragma once

#include "common/lock_line.h"
#include "common/sperrdatei.h"

#include <cstdint>
#include <string>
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

// A lock line with the caller's runs, held by a process of this machine that no longer runs:
// this process's pid with another start time, as after the pid was used again.
inline std::string toteSperrzeile(common::SperrRuns runs)
{
    const common::SperrKennung& ich = common::SperrKennung::dieserProzess();
    runs.insert(runs.end(), {{"computer", ich.computer},
                             {"user", ich.user},
                             {"maschine", ich.maschine},
                             {"boot", ich.boot},
                             {"pidns", ich.pidNs},
                             {"pid", std::to_string(ich.pid)},
                             {"start", std::to_string(ich.start + 1)},
                             {"token", "abc"}});
    return common::buildLockLine(runs);
}

} // namespace testsupport
