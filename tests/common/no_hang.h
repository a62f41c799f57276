#pragma once
#ifndef _WIN32 // fork: POSIX only
// Runs a check in a child process that is stopped after a few seconds, so that
// a call that blocks (opening a FIFO for reading waits for a writer) fails the
// test instead of hanging the whole run. POSIX only.
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace hq::test {

// True when the check returned true in the child within the time.
inline bool passesWithoutHanging(const std::function<bool()>& check, unsigned seconds = 10) {
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        ::alarm(seconds);
        ::_exit(check() ? 0 : 1);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace hq::test
#endif
