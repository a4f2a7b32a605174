// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One job of a batch as a child process: the program itself, started with
// the job's words as its arguments and no shell in between, its standard
// input empty, its standard output and error read through pipes. Each job
// is a process of its own, so jobs share nothing but the folders they
// write into, and a job that fails in any way fails alone.

#include <string>
#include <sys/types.h>
#include <vector>

namespace gyr::cli {

class JobProcess {
public:
    // Raises std::system_error when the process cannot be started.
    JobProcess(const std::string& program, const std::vector<std::string>& args);
    // A job still running is ended (SIGKILL) and waited for.
    ~JobProcess();
    JobProcess(const JobProcess&) = delete;
    JobProcess& operator=(const JobProcess&) = delete;

    // The pipes still open, for poll(); -1 once read to their end.
    int outFd() const noexcept { return out_; }
    int errFd() const noexcept { return err_; }
    // Reads what the pipe holds now, without waiting; closes it at its end.
    void readOut() { readInto(out_, output); }
    void readErr() { readInto(err_, errors); }
    bool outputsEnded() const noexcept { return out_ < 0 && err_ < 0; }

    // Waits for the end: the exit status, or 128 + the signal that ended it
    // (the shell's way), with endedBySignal set.
    int wait();
    void signal(int signalNumber);

    std::string output;  // standard output so far
    std::string errors;  // standard error not yet taken
    int endedBySignal = 0;

private:
    static void readInto(int& fd, std::string& into);

    pid_t pid_ = -1;
    int out_ = -1;
    int err_ = -1;
};

// The complete lines at the start of text, taken out of it.
std::vector<std::string> TakeLines(std::string& text);

// Processors this process may run on.
int ProcessorsAvailable();

} // namespace gyr::cli
