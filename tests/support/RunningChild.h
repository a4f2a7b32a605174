// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A program started as a child process and left running, for tests that
// stop it part-way with a signal or run others beside it. Its output goes
// nowhere, its error output to a file when one is named.

#include "support/ChildProcess.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace gyr::test {

class RunningChild {
public:
    RunningChild(const std::string& program, const std::vector<std::string>& args, const std::string& directory,
                 const std::string& errorFile = "/dev/null")
    {
        child_detail::ArgumentVector argv(program, args);
        posix_spawn_file_actions_t actions;
        ::posix_spawn_file_actions_init(&actions);
        ::posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        ::posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        ::posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                           0644);
        ::posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
        if (::posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ) != 0)
            pid_ = -1;
        ::posix_spawn_file_actions_destroy(&actions);
        EXPECT_GT(pid_, 0) << "cannot start " << program;
    }
    RunningChild(const RunningChild&) = delete;
    RunningChild& operator=(const RunningChild&) = delete;
    ~RunningChild()
    {
        if (pid_ > 0)
            stop(SIGKILL);
    }

    // Whether it is still running (it may have ended by itself).
    bool running()
    {
        if (pid_ <= 0 || ended_)
            return false;
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            ended_ = true;
            status_ = status;
        }
        return !ended_;
    }

    // Sends the signal and waits for the end; returns the signal that ended
    // the program, or 0 when it exited by itself.
    int stop(int signalNumber)
    {
        if (pid_ <= 0)
            return 0;
        if (!ended_) {
            ::kill(pid_, signalNumber);
            ::waitpid(pid_, &status_, 0);
        }
        pid_ = -1;
        return WIFSIGNALED(status_) ? WTERMSIG(status_) : 0;
    }

    // Waits for the end; returns the exit status, or -1 when a signal ended
    // the program.
    int wait()
    {
        if (pid_ <= 0)
            return -1;
        if (!ended_)
            ::waitpid(pid_, &status_, 0);
        pid_ = -1;
        return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
    }

private:
    pid_t pid_ = -1;
    bool ended_ = false;
    int status_ = 0;
};

} // namespace gyr::test
