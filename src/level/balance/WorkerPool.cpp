/*
 * Runs jobs as child processes from a single thread. Each turn of the loop in Run fills the free
 * places, waits in poll for output and passes it to consume; end of file sends a worker to reap,
 * which frees its place. The lambdas share Run's local list of workers and its counters, and
 * outcomes are stored by job index, whatever order the jobs end in. A stop signal merely sets a
 * flag, and the loop does the actual stopping.
 */
#include "level/balance/WorkerPool.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <ostream>

#include "level/balance/BalanceWorker.h"
#include "level/balance/RunRecord.h"

namespace Halcyra::Level::Balance {
namespace {

// A handler may do little more than set a flag of this type. The flag and the signal actions
// belong to the whole process, so two pools must not run at the same time.
volatile std::sig_atomic_t gStop = 0;
void OnStop(int) {
    gStop = 1;
}

// Installed for the pool's run only, without SA_RESTART so that the wait wakes up at once.
class StopSignals {
public:
    StopSignals() {
        // Cleared before the handlers go in: a flag left from an earlier run would stop this one
        // at once, and clearing it later could lose a signal that had just arrived.
        gStop = 0;
        struct sigaction action {};
        action.sa_handler = OnStop;
        sigemptyset(&action.sa_mask);
        sigaction(SIGINT, &action, &oldInt_);
        sigaction(SIGTERM, &action, &oldTerm_);
    }
    ~StopSignals() {
        sigaction(SIGINT, &oldInt_, nullptr);
        sigaction(SIGTERM, &oldTerm_, nullptr);
    }
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

private:
    struct sigaction oldInt_ {};
    struct sigaction oldTerm_ {};
};

// One live worker. Nothing here closes `output` or waits for `pid` by itself, so whoever removes
// an entry must do both.
struct Running {
    std::size_t job = 0;
    pid_t pid = -1;
    int output = -1;  ///< Read end of the worker's stdout and stderr.
    std::ofstream log;
    std::string partial;  ///< Output after the last newline.
    double played = 0;    ///< Game seconds the worker reported.
    std::chrono::steady_clock::time_point started;
};

// Says how a worker ended from its wait status. "exit status 127" is also what a worker gives
// whose executable could not be started, see launch.
std::string Describe(int status) {
    if (WIFEXITED(status)) return "exit status " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return std::string("killed by signal ") + strsignal(WTERMSIG(status));
    return "ended abnormally";
}

}  // namespace

WorkerPool::WorkerPool(std::filesystem::path executable, int parallel, std::ostream& progress, bool redraw)
    : executable_(std::move(executable)),
      parallel_(std::max(1, parallel)),
      progress_(progress),
      redraw_(redraw) {}

std::vector<WorkerPool::Outcome> WorkerPool::Run(const std::vector<Job>& jobs) {
    StopSignals signals;
    stopped_ = false;
    std::vector<Outcome> outcomes(jobs.size());
    // Stays as it is for jobs that a stop keeps from being launched.
    for (Outcome& o : outcomes) o.failure = "not run";
    std::vector<Running> running;
    std::size_t next = 0, finished = 0;
    double totalGame = 0, finishedGame = 0;
    for (const Job& j : jobs) totalGame += j.gameSeconds;
    const auto start = std::chrono::steady_clock::now();
    // Lies far enough back that the first draw is not held off by the half-second limit.
    auto lastDraw = start - std::chrono::seconds(10);

    auto draw = [&](bool force) {
        const auto now = std::chrono::steady_clock::now();
        if (!force && now - lastDraw < std::chrono::milliseconds(500)) return;
        lastDraw = now;
        // Finished jobs count with their planned time, running ones with what they reported: of
        // three jobs of 600 s, one done and one at 300 s make 900 of 1800, or 50%.
        double played = finishedGame;
        for (const Running& r : running) played += r.played;
        const double elapsed = std::chrono::duration<double>(now - start).count();
        std::string line = "balance: " + std::to_string(finished) + "/" + std::to_string(jobs.size()) +
                           " runs done, " + std::to_string(running.size()) + " running, " +
                           std::to_string(static_cast<int>(totalGame > 0 ? 100 * played / totalGame : 100)) +
                           "% of game time, " + ClockText(elapsed) + " elapsed";
        if (played > 0 && played < totalGame) {
            // The whole pool's pace, but never sooner than its slowest running worker at its own
            // pace: the last runs of a sweep run alone and would otherwise be promised too soon.
            double eta = elapsed * (totalGame - played) / played;
            // Say 900 of 1000 game seconds took 100 s: the pool's pace leaves 11 s. A worker that
            // needed 60 s for 300 of its 400 still needs 20 s, so 20 is shown. Workers yet to
            // report are left out, which also avoids dividing by zero.
            for (const Running& r : running) {
                const double own = std::chrono::duration<double>(now - r.started).count();
                if (r.played > 0) eta = std::max(eta, own * (jobs[r.job].gameSeconds - r.played) / r.played);
            }
            line += ", ETA " + ClockText(eta);
        }
        // The carriage return goes back over the old line and the escape sequence erases what a
        // longer one left behind.
        if (redraw_)
            progress_ << '\r' << line << "\033[K" << std::flush;
        else
            progress_ << line << '\n' << std::flush;
    };

    // On failure it fills in the outcome, leaves no process or descriptor behind and returns
    // false; the caller then counts the job as finished.
    auto launch = [&](std::size_t index) -> bool {
        const Job& job = jobs[index];
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) {
            outcomes[index].failure = job.name + ": cannot make a pipe: " + std::strerror(errno);
            return false;
        }
        // The argument vector is made before the fork: the child only calls what is safe there.
        std::vector<std::string> argText;
        argText.push_back(executable_.string());
        argText.insert(argText.end(), job.args.begin(), job.args.end());
        std::vector<char*> argv;
        // These pointers lead into argText, which must be complete by now, since growing it could
        // move the strings.
        for (std::string& a : argText) argv.push_back(a.data());
        argv.push_back(nullptr);
        const pid_t pid = fork();
        if (pid < 0) {
            close(pipeEnds[0]);
            close(pipeEnds[1]);
            outcomes[index].failure = job.name + ": cannot start a worker: " + std::strerror(errno);
            return false;
        }
        if (pid == 0) {
            // Both streams go into the one pipe. The child then drops the original descriptors, so
            // the pipe ends when its standard streams close.
            dup2(pipeEnds[1], STDOUT_FILENO);
            dup2(pipeEnds[1], STDERR_FILENO);
            close(pipeEnds[0]);
            close(pipeEnds[1]);
            // Until the exec the child still has the pool's handler, which would only set the flag
            // in its own copy of memory.
            signal(SIGINT, SIG_DFL);
            signal(SIGTERM, SIG_DFL);
            execv(argv[0], argv.data());
            // Reached only when execv fails. _exit skips the exit handlers and buffered output
            // copied from the parent, which would otherwise run or be written twice.
            _exit(127);
        }
        // While the parent holds a write end, reading would never reach end of file and the worker
        // would never be reaped.
        close(pipeEnds[1]);
        // Keeps workers launched later from inheriting this read end.
        fcntl(pipeEnds[0], F_SETFD, FD_CLOEXEC);
        Running r;
        r.job = index;
        r.pid = pid;
        r.output = pipeEnds[0];
        r.started = std::chrono::steady_clock::now();
        r.log.open(job.log, std::ios::binary | std::ios::trunc);
        running.push_back(std::move(r));
        return true;
    };

    auto consume = [&](Running& r, const char* data, std::size_t size) {
        r.log.write(data, static_cast<std::streamsize>(size));
        // A read can stop in the middle of a line, so the tail waits here for its newline;
        // otherwise a report of 120 cut after the 1 would count as 1.
        r.partial.append(data, size);
        std::size_t newline;
        const std::string marker = std::string(BalanceWorker::kProgressMarker) + " ";
        while ((newline = r.partial.find('\n')) != std::string::npos) {
            const std::string line = r.partial.substr(0, newline);
            r.partial.erase(0, newline + 1);
            // The reported number replaces the previous one: it is a running total, not an
            // increase.
            if (line.rfind(marker, 0) == 0) r.played = std::atof(line.c_str() + marker.size());
        }
    };

    auto reap = [&](std::size_t at) {
        Running& r = running[at];
        int status = 0;
        // Waiting also clears the ended process from the system's table; a signal may interrupt
        // it, hence the repeat.
        while (waitpid(r.pid, &status, 0) < 0 && errno == EINTR) {
        }
        close(r.output);
        r.log.close();
        const Job& job = jobs[r.job];
        Outcome& o = outcomes[r.job];
        o.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        o.failure = o.ok ? "" : job.name + ": " + Describe(status) + "; its output: " + job.log.string();
        ++finished;
        finishedGame += job.gameSeconds;
        // Later entries move down and `r` no longer refers to this worker, so everything that
        // needs it comes before.
        running.erase(running.begin() + static_cast<std::ptrdiff_t>(at));
        if (!redraw_ || !o.ok) draw(true);
    };

    bool started = false;
    while (next < jobs.size() || !running.empty()) {
        // A failed launch takes no place, so the next job is tried at once.
        while (!gStop && next < jobs.size() && static_cast<int>(running.size()) < parallel_) {
            if (!launch(next)) ++finished;
            ++next;
        }
        if (!started) draw(true);
        started = true;
        if (gStop) {
            stopped_ = true;
            // All are told first and waited for afterwards, so that they wind down side by side
            // rather than one after another.
            for (Running& r : running) kill(r.pid, SIGTERM);
            while (!running.empty()) {
                Running& r = running.back();
                int status = 0;
                while (waitpid(r.pid, &status, 0) < 0 && errno == EINTR) {
                }
                close(r.output);
                outcomes[r.job].failure = jobs[r.job].name + ": stopped";
                running.pop_back();
            }
            break;
        }
        if (running.empty()) continue;
        std::vector<pollfd> fds;
        for (const Running& r : running) fds.push_back({r.output, POLLIN, 0});
        // The timeout keeps the progress line moving while workers are silent, and bounds the
        // delay when a signal lands just before the wait.
        const int ready = poll(fds.data(), fds.size(), 250);
        if (ready < 0 && errno != EINTR) break;
        // Backwards, so that reaping one does not move the ones still to look at.
        for (std::size_t i = fds.size(); i-- > 0;) {
            // A closed pipe may report only a hang-up, so that leads to a read as well. Output
            // still in the pipe comes first; a read of 0 bytes then means the end.
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char buffer[8192];
            // One read per worker and round, so a talkative one cannot hold up the others.
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0)
                consume(running[i], buffer, static_cast<std::size_t>(n));
            else if (n == 0 || errno != EINTR)
                reap(i);
        }
        if (redraw_) draw(false);
    }
    if (redraw_) {
        draw(true);
        progress_ << '\n' << std::flush;
    }
    return outcomes;
}

}  // namespace Halcyra::Level::Balance
