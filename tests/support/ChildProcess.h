// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs a program as a child process and collects what it printed and how
// it ended, for tests of whole programs.

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <pthread.h>
#include <utility>
#include <string>
#include <thread>
#include <vector>

namespace gyr::test {

struct ChildOptions {
    std::string directory;                    // the child's working folder; empty: ours
    std::optional<rlim_t> fileSizeLimit;      // RLIMIT_FSIZE, with SIGXFSZ ignored: a full disk
    std::optional<rlim_t> addressSpaceLimit;  // RLIMIT_AS
    std::optional<std::pair<uid_t, gid_t>> user;  // run as this user and group, when we are root
    std::vector<std::string> environment;     // NAME=VALUE added to ours
    std::optional<std::string> input;         // standard input; empty (/dev/null) when not given
};

struct ChildResult {
    int status = -1;  // exit status; -1 when it did not exit normally
    std::string out;
    std::string err;
};

namespace child_detail {

inline std::string ReadAll(int fd)
{
    std::string text;
    char chunk[65536];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        text.append(chunk, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return text;
}

// The argument vector of exec: the program, the arguments, a null.
class ArgumentVector {
public:
    ArgumentVector(const std::string& program, const std::vector<std::string>& args) : text_{program}
    {
        text_.insert(text_.end(), args.begin(), args.end());
        for (std::string& a : text_)
            pointers_.push_back(a.data());
        pointers_.push_back(nullptr);
    }
    ArgumentVector(const ArgumentVector&) = delete;
    ArgumentVector& operator=(const ArgumentVector&) = delete;
    char** data() noexcept { return pointers_.data(); }

private:
    std::vector<std::string> text_;
    std::vector<char*> pointers_;
};

} // namespace child_detail

inline ChildResult RunChild(const std::string& program, const std::vector<std::string>& args,
                            const ChildOptions& options = {})
{
    int out[2];
    int err[2];
    int in[2] = {-1, -1};
    if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0 ||
        (options.input && ::pipe2(in, O_CLOEXEC) != 0))
        return {};
    child_detail::ArgumentVector argv(program, args);

    const pid_t child = ::fork();
    if (child < 0)
        return {};
    if (child == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::dup2(err[1], STDERR_FILENO);
        const int nothing = options.input ? in[0] : ::open("/dev/null", O_RDONLY);
        ::dup2(nothing, STDIN_FILENO);
        if (!options.directory.empty() && ::chdir(options.directory.c_str()) != 0)
            ::_exit(126);
        if (options.fileSizeLimit) {
            ::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{*options.fileSizeLimit, *options.fileSizeLimit};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        if (options.addressSpaceLimit) {
            const rlimit limit{*options.addressSpaceLimit, *options.addressSpaceLimit};
            ::setrlimit(RLIMIT_AS, &limit);
        }
        if (options.user && ::geteuid() == 0) {
            if (::setgroups(0, nullptr) != 0 || ::setgid(options.user->second) != 0 || ::setuid(options.user->first) != 0)
                ::_exit(126);
        }
        for (const std::string& setting : options.environment)
            ::putenv(const_cast<char*>(setting.c_str()));
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    ::close(err[1]);
    // The input is fed and both pipes drained at once, so a child filling
    // one never waits.
    std::thread feeder;
    if (options.input) {
        ::close(in[0]);
        feeder = std::thread([&options, fd = in[1]] {
            // A child that ends without reading all must not end the test:
            // the pipe's signal is held back on this thread and taken away.
            sigset_t pipeSignal;
            sigemptyset(&pipeSignal);
            sigaddset(&pipeSignal, SIGPIPE);
            ::pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
            const timespec now{0, 0};
            const std::string& text = *options.input;
            for (std::size_t done = 0; done < text.size();) {
                const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
                if (n <= 0)
                    break;
                done += static_cast<std::size_t>(n);
            }
            ::close(fd);
            ::sigtimedwait(&pipeSignal, nullptr, &now);
        });
    }
    std::string errText;
    std::thread errReader([&] { errText = child_detail::ReadAll(err[0]); });
    ChildResult result;
    result.out = child_detail::ReadAll(out[0]);
    errReader.join();
    if (feeder.joinable())
        feeder.join();
    result.err = std::move(errText);
    int status = 0;
    if (::waitpid(child, &status, 0) == child && WIFEXITED(status))
        result.status = WEXITSTATUS(status);
    return result;
}

} // namespace gyr::test
