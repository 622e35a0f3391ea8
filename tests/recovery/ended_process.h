// A process of this host and boot that has ended, for the recovery tests: a child, waited for.
#pragma once

#include "files/process_identity.h"

#include <sys/wait.h>
#include <unistd.h>

namespace pelvoran::test {

inline ProcessIdentity endedProcess()
{
    ProcessIdentity ended = currentProcess();
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    int status = 0;
    waitpid(child, &status, 0);
    ended.pid = child;
    return ended;
}

} // namespace pelvoran::test
