// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/BatchJobs.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <unistd.h>

// Passed to posix_spawn so each job gets this process's environment.
extern char** environ;

namespace gyr::cli {
namespace {

// Throws std::system_error with the given errno value and what failed.
[[noreturn]] void Fail(int error, const char* what) { throw std::system_error(error, std::generic_category(), what); }

// Sets fd to -1 after closing, so a second call does nothing and outFd and errFd report the pipe
// as ended.
void CloseIfOpen(int& fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

} // namespace

JobProcess::JobProcess(const std::string& program, const std::vector<std::string>& args)
{
    int out[2];
    int err[2];
    // O_CLOEXEC keeps these ends out of every program started later, jobs included; only the
    // copies dup2 makes in the child survive.
    if (::pipe2(out, O_CLOEXEC) != 0)
        Fail(errno, "a pipe for a job");
    // When the second pipe fails the first is closed before throwing, so nothing leaks.
    if (::pipe2(err, O_CLOEXEC) != 0) {
        const int error = errno;
        ::close(out[0]);
        ::close(out[1]);
        Fail(error, "a pipe for a job");
    }
    // argv[0] is the program; argv points into the strings of text, which must live until
    // posix_spawn has returned.
    std::vector<std::string> text{program};
    text.insert(text.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& word : text)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    ::posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    ::posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    // posix_spawn returns its error number instead of setting errno, so spawned is what Fail gets.
    const int spawned = ::posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    ::close(err[1]);
    out_ = out[0];
    err_ = err[0];
    // On failure the read ends are closed and pid_ is -1, so the destructor neither kills nor
    // waits.
    if (spawned != 0) {
        CloseIfOpen(out_);
        CloseIfOpen(err_);
        pid_ = -1;
        Fail(spawned, "starting a job");
    }
    ::fcntl(out_, F_SETFL, ::fcntl(out_, F_GETFL) | O_NONBLOCK);
    ::fcntl(err_, F_SETFL, ::fcntl(err_, F_GETFL) | O_NONBLOCK);
}

JobProcess::~JobProcess()
{
    CloseIfOpen(out_);
    CloseIfOpen(err_);
    // A job not yet waited for is killed and reaped, so it is left neither running nor as a
    // zombie; waitpid is tried again when a signal interrupts it.
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
    }
}

// Reads in 64 KiB pieces until the pipe is empty (EAGAIN: it stays open for later) or at its end
// or on an error (it is closed and fd becomes -1); EINTR reads again.
void JobProcess::readInto(int& fd, std::string& into)
{
    char chunk[65536];
    while (fd >= 0) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n > 0) {
            into.append(chunk, static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return;
        CloseIfOpen(fd);  // the end, or an error that ends the reading
    }
}

// Returns -1 when there is no process to wait for, and 2 when waitpid fails; pid_ is -1 after, so
// a second call returns -1 and the destructor does nothing.
int JobProcess::wait()
{
    if (pid_ <= 0)
        return -1;
    int status = 0;
    pid_t ended = 0;
    while ((ended = ::waitpid(pid_, &status, 0)) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    if (ended < 0)
        return 2;
    if (WIFSIGNALED(status)) {
        endedBySignal = WTERMSIG(status);
        // The shell's number: SIGTERM (15) gives 143.
        return 128 + endedBySignal;
    }
    return WEXITSTATUS(status);
}

void JobProcess::signal(int signalNumber)
{
    if (pid_ > 0)
        ::kill(pid_, signalNumber);
}

// "a\nb\nc" gives "a" and "b" and leaves "c" in text; "\n" gives one empty line and leaves text
// empty; text without a line break gives nothing and stays as it is.
std::vector<std::string> TakeLines(std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    text.erase(0, start);
    return lines;
}

// The CPUs of the process's affinity mask; when that fails, the hardware's count, at least 1, as
// hardware_concurrency may return 0.
int ProcessorsAvailable()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) == 0)
        return std::max(CPU_COUNT(&set), 1);
    return std::max(static_cast<int>(std::thread::hardware_concurrency()), 1);
}

} // namespace gyr::cli
