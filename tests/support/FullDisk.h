#pragma once
// Runs work in a child process whose files may not grow past a limit, the
// way a full disk stops a write part-way: writes beyond it fail with an
// error instead of a signal.

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace gyr::test {

// The exit code of the child that ran `work` (its result), or -1 when the
// child could not run or did not exit normally.
inline int RunWithFileSizeLimit(rlim_t limitBytes, const std::function<int()>& work)
{
    const pid_t child = ::fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{limitBytes, limitBytes};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        int code = 1;
        try {
            code = work();
        } catch (...) {
        }
        ::_exit(code);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

} // namespace gyr::test
