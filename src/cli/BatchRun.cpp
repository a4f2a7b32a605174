// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/BatchRun.h"

#include "cli/BatchJobs.h"
#include "cli/BatchLine.h"
#include "cli/Progress.h"
#include "cli/SettingsSources.h"
#include "cli/ShownText.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace gyr::cli {
namespace {

// A batch of a million short lines is a few tens of megabytes.
constexpr std::size_t kLargestBatch = std::size_t{64} << 20;

// The signal that ends a batch reaches the loop through this pipe: the
// handler only writes its number.
int gSignalPipe[2] = {-1, -1};

// The handler calls only write, which may be used in a signal handler; the pipe does not block, so
// when it is full the number is dropped instead of the handler hanging. Signal numbers are kept in
// one byte.
void OnBatchSignal(int signalNumber)
{
    const unsigned char number = static_cast<unsigned char>(signalNumber);
    [[maybe_unused]] const ssize_t written = ::write(gSignalPipe[1], &number, 1);
}

// The signals that end a batch and are passed on to its running jobs.
constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};

// The handlers for the batch's life, and the pipe they write into.
class SignalsToLoop {
public:
    // The pipe is made before the handlers are set, as they write into it; the handlers in place
    // before are kept in before_ and set back by the destructor. No SA_RESTART flag is set, so a
    // poll a signal interrupts returns EINTR.
    SignalsToLoop()
    {
        if (::pipe2(gSignalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
            throw std::system_error(errno, std::generic_category(), "a pipe for signals");
        struct sigaction action {};
        action.sa_handler = OnBatchSignal;
        sigemptyset(&action.sa_mask);
        for (std::size_t i = 0; i < std::size(kEndingSignals); ++i)
            ::sigaction(kEndingSignals[i], &action, &before_[i]);
    }
    // The earlier handlers are set back before the pipe is closed, so no handler of the batch
    // writes into a closed or reused descriptor.
    ~SignalsToLoop()
    {
        for (std::size_t i = 0; i < std::size(kEndingSignals); ++i)
            ::sigaction(kEndingSignals[i], &before_[i], nullptr);
        ::close(gSignalPipe[0]);
        ::close(gSignalPipe[1]);
        gSignalPipe[0] = gSignalPipe[1] = -1;
    }
    SignalsToLoop(const SignalsToLoop&) = delete;
    SignalsToLoop& operator=(const SignalsToLoop&) = delete;

    int fd() const { return gSignalPipe[0]; }
    // The signal that came, or 0.
    int taken() const
    {
        // The pipe does not block, so with no signal waiting read fails and 0 comes back.
        unsigned char number = 0;
        return ::read(gSignalPipe[0], &number, 1) == 1 ? number : 0;
    }

private:
    struct sigaction before_[std::size(kEndingSignals)] {};
};

// A line of the batch and its process; process is reset once its output has been printed.
struct Job {
    BatchLine line;
    std::unique_ptr<JobProcess> process;
    int status = -1;  // -1 until it ended
};

class Batch {
public:
    // A batch read from "-" is named "standard input" in messages; the progress line is drawn only
    // on a terminal and without --quiet.
    Batch(const RenderOptions& options, Console& console, std::string program)
        : options_(options), console_(console), program_(std::move(program)),
          where_(options.batch == "-" ? std::string("standard input") : Shown(options.batch)),
          progress_(console.err, console.errIsTerminal && !options.quiet, console.errColumns)
    {
    }

    // Reads the batch, then keeps up to the most jobs running until all have ended, printing their
    // outputs in line order; returns the worst status of all jobs, or kExitBadInput when the batch
    // cannot be read.
    int run()
    {
        const SettingsText text = ReadWholeText(options_.batch, kLargestBatch, "a batch file");
        if (!text.error.empty()) {
            console_.err << ErrorLine("--batch " + Shown(options_.batch) + ": " + text.error) << '\n' << std::flush;
            return kExitBadInput;
        }
        for (BatchLine& line : BatchJobsOf(text.text))
            jobs_.push_back({std::move(line), nullptr});
        // --jobs of 0 or less runs as many jobs at once as there are processors available.
        const std::size_t most = options_.jobs > 0 ? static_cast<std::size_t>(options_.jobs)
                                                   : static_cast<std::size_t>(ProcessorsAvailable());
        // The handlers are in place only for the loop and are set back when run returns, on the
        // signal path too.
        const SignalsToLoop signals;
        // Jobs refused at start count as ended, so the loop ends once every line has ended one way
        // or another.
        while (ended_ < jobs_.size()) {
            // start may refuse a line at once without raising running_, so the loop goes straight
            // on to the next line.
            while (next_ < jobs_.size() && running_ < most)
                start(jobs_[next_++]);
            show();
            if (const int signalNumber = waitForJobs(signals))
                return stop(signalNumber);
        }
        progress_.clear();
        return summary();
    }

private:
    // A job's place as "file:line", such as "jobs.txt:12".
    std::string placeOf(const Job& job) const { return where_ + ":" + std::to_string(job.line.number); }

    // The progress line is cleared before the message and shown_ is emptied, so the next show
    // draws it again below.
    void say(const std::string& line)
    {
        progress_.clear();
        shown_.clear();
        console_.err << ErrorLine(line) << '\n' << std::flush;
    }

    // The batch's line, drawn again when it says something new.
    void show()
    {
        const std::string text = "batch: " + std::to_string(ended_) + " of " + std::to_string(jobs_.size()) +
                                 " done, " + std::to_string(running_) + " running";
        if (text == shown_)
            return;
        // The first drawing begins the line's stage; later ones only change its title.
        if (shown_.empty() && ended_ == 0)
            progress_.stage(text);
        else
            progress_.retitle(text);
        shown_ = text;
        progress_.part(static_cast<std::int64_t>(ended_), static_cast<std::int64_t>(jobs_.size()));
    }

    // Runs the job, or ends it at once when its line cannot run.
    void start(Job& job)
    {
        // A line that could not be split ends without being parsed.
        if (!job.line.error.empty())
            return refuse(job, job.line.error);
        // The batch's own standard input is not the jobs'.
        SettingsTexts texts = FileSystemSettings();
        // "-" as a settings file is refused, so no job reads the batch's own standard input, which
        // may be the batch itself; jobs get /dev/null as standard input.
        texts.file = [](const std::string& path) {
            return path == "-" ? SettingsText{{}, "standard input is not a job's to read"} : ReadSettingsFile(path);
        };
        // Parsed here only to refuse bad lines early; the child is given the same words and parses
        // them itself.
        const ParseResult parsed = ParseArguments(job.line.words, texts);
        if (!parsed.ok())
            return refuse(job, parsed.error);
        if (std::string refusal = BatchRefusal(parsed.options); !refusal.empty())
            return refuse(job, refusal);
        try {
            job.process = std::make_unique<JobProcess>(program_, job.line.words);
            ++running_;
        } catch (const std::system_error& e) {
            refuse(job, std::string("cannot start the job: ") + e.what());
        }
    }

    void refuse(Job& job, const std::string& message)
    {
        say(placeOf(job) + ": " + message);
        ended(job, kExitBadInput);
    }

    // The worst status so far is the larger: 0, 1 and 2 give 2. Outputs are printed in line order,
    // so the output of a line that ends early waits until every line before it has ended; refused
    // lines have no process and print nothing.
    void ended(Job& job, int status)
    {
        job.status = status;
        worst_ = std::max(worst_, status);
        ++ended_;
        // What the jobs printed, in the order of their lines.
        while (printed_ < jobs_.size() && jobs_[printed_].status >= 0) {
            if (const auto& process = jobs_[printed_].process)
                console_.out << process->output << std::flush;
            jobs_[printed_].process.reset();
            ++printed_;
        }
    }

    // A job's error lines as the batch's, each with the job's place.
    void passErrors(Job& job, bool all)
    {
        // Errors are passed on as whole lines while the job runs; at its end (all), a last line
        // without its line break too.
        std::vector<std::string> lines = TakeLines(job.process->errors);
        if (all && !job.process->errors.empty())
            lines.push_back(std::exchange(job.process->errors, {}));
        // The job's own "program: " at the front of a line is taken off, so the line reads as the
        // place and the message.
        const std::string own = std::string(kProgramName) + ": ";
        for (std::string& line : lines)
            say(placeOf(job) + ": " + (line.starts_with(own) ? line.substr(own.size()) : line));
    }

    // Reads the running jobs' pipes until something happens; returns a
    // signal that came, or 0.
    int waitForJobs(const SignalsToLoop& signals)
    {
        // Index 0 is the signal pipe, with no owner; owners[i] is the job whose pipe is fds[i].
        std::vector<pollfd> fds{{signals.fd(), POLLIN, 0}};
        std::vector<Job*> owners{nullptr};
        for (Job& job : jobs_) {
            if (!job.process || job.status >= 0)
                continue;
            for (const int fd : {job.process->outFd(), job.process->errFd()}) {
                if (fd >= 0) {
                    fds.push_back({fd, POLLIN, 0});
                    owners.push_back(&job);
                }
            }
        }
        // On EINTR no revents have been set (each starts at 0), so nothing below happens; a
        // signal's byte waits in its pipe for the next poll.
        if (::poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR)
            throw std::system_error(errno, std::generic_category(), "waiting for the jobs");
        // A signal is seen before any job's output, and ends the waiting at once.
        if (const int signalNumber = (fds[0].revents & POLLIN) ? signals.taken() : 0)
            return signalNumber;
        for (std::size_t i = 1; i < fds.size(); ++i) {
            if (!fds[i].revents)
                continue;
            Job& job = *owners[i];
            // The fd tells which of the job's two pipes is ready; readOut may close it and set it
            // to -1, so the pipe is matched before reading.
            if (fds[i].fd == job.process->outFd())
                job.process->readOut();
            else
                job.process->readErr();
            passErrors(job, false);
        }
        // A job is waited for only once both its pipes have reached their end, so all its output
        // and errors have been read first.
        for (Job& job : jobs_) {
            if (!job.process || job.status >= 0 || !job.process->outputsEnded())
                continue;
            passErrors(job, true);
            const int status = job.process->wait();
            --running_;
            // A job ended by a signal counts as kExitCannotWrite, not as 128 plus the signal.
            if (job.process->endedBySignal) {
                say(placeOf(job) + ": the job ended on signal " + std::to_string(job.process->endedBySignal) + " (" +
                    ::strsignal(job.process->endedBySignal) + ")");
                ended(job, kExitCannotWrite);
            } else {
                ended(job, status);
            }
        }
        return 0;
    }

    // The batch is asked to end: its running jobs are told too and waited
    // for (they take their unfinished files away), then the batch ends on
    // the same signal.
    int stop(int signalNumber)
    {
        // Every running job gets the signal before any is waited for, so they end side by side,
        // not one after another.
        for (Job& job : jobs_)
            if (job.process && job.status < 0)
                job.process->signal(signalNumber);
        for (Job& job : jobs_)
            if (job.process && job.status < 0)
                job.process->wait();
        progress_.clear();
        console_.err << std::flush;
        // With the default action set again, raise ends the batch on the same signal, as its
        // parent will see; the return is reached only if the raised signal does not end the
        // process.
        std::signal(signalNumber, SIG_DFL);
        ::raise(signalNumber);
        return 128 + signalNumber;
    }

    int summary()
    {
        // Time since the Batch was made, as start_ is set at construction.
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
        char time[32];
        std::snprintf(time, sizeof time, "%.1f s", seconds);
        std::vector<std::string> failed;
        // Every job not ending in kExitDone counts as failed: refused lines, jobs that failed, and
        // jobs ended by a signal.
        for (const Job& job : jobs_)
            if (job.status != kExitDone)
                failed.push_back(placeOf(job));
        std::string line = "batch: ";
        if (failed.empty()) {
            line += std::to_string(jobs_.size()) + (jobs_.size() == 1 ? " job" : " jobs") + " done in " + time;
        } else {
            line += std::to_string(jobs_.size() - failed.size()) + " of " + std::to_string(jobs_.size()) +
                    " jobs done, " + std::to_string(failed.size()) + " failed (";
            // At most five failed places are named; more are shown as ", ...".
            constexpr std::size_t kNamed = 5;
            for (std::size_t i = 0; i < std::min(failed.size(), kNamed); ++i)
                line += (i ? ", " : "") + failed[i];
            line += failed.size() > kNamed ? ", ...) in " : ") in ";
            line += time;
        }
        console_.err << ErrorLine(line) << '\n' << std::flush;
        return worst_;
    }

    const RenderOptions& options_;
    Console& console_;
    const std::string program_;
    const std::string where_;
    Progress progress_;
    const std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::string shown_;  // the batch's line as last drawn
    std::vector<Job> jobs_;
    // next_ is the next line to start, running_ the jobs running, ended_ the jobs ended, printed_
    // the lines whose output has been printed, always in line order.
    std::size_t next_ = 0, running_ = 0, ended_ = 0, printed_ = 0;
    int worst_ = kExitDone;
};

} // namespace

// Empty when the job may run in a batch; otherwise why not. A batch within a batch and output to
// standard output are refused.
std::string BatchRefusal(const RenderOptions& job)
{
    if (!job.batch.empty())
        return "--batch cannot be used on a batch's line";
    if (job.toStandardOutput())
        return "-o - cannot be used on a batch's line: its jobs share no standard output";
    return {};
}

// The batch lives for this call only; program is the program started for each job.
int RunBatch(const RenderOptions& options, Console& console, const std::string& program)
{
    return Batch(options, console, program).run();
}

} // namespace gyr::cli
