#pragma once
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>

#include "engine/io/AtomicFile.h"

namespace testsupport {

// Runs fn in a forked child that is killed just before its n-th disk step (the file-step
// seam), as a power cut would. Answers the child's wait status.
inline int runKilledBeforeStep(int n, const std::function<void()>& fn) {
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        int steps = 0;
        eng::setFileStepHook([&](std::string_view, const std::string&) {
            if (++steps == n) std::raise(SIGKILL);
        });
        fn();
        std::_Exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

inline bool wasKilled(int status) { return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL; }

}  // namespace testsupport
