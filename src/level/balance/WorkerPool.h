#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace Halcyra::Level::Balance {

/// Runs worker processes, a few at a time, and shows how far they are on one progress line.
/// Each worker's standard output and error go to its log file; lines that start with
/// BalanceWorker::kProgressMarker tell how many game seconds it has played.
class WorkerPool {
public:
    struct Job {
        std::string name;               ///< Shown in failures.
        std::vector<std::string> args;  ///< After the executable.
        std::filesystem::path log;      ///< Made by the pool; its folder must exist.
        double gameSeconds = 0;         ///< How long the job plays, for the estimate.
    };
    struct Outcome {
        bool ok = false;
        std::string failure;  ///< Why not, with the log's path.
    };

    /// `parallel` [>= 1] processes at once; `progress` gets the progress line, redrawn in
    /// place when `redraw` (a terminal), else a line per finished job.
    WorkerPool(std::filesystem::path executable, int parallel, std::ostream& progress, bool redraw);

    /// Runs every job and returns their outcomes, in the jobs' order. SIGINT or SIGTERM stops
    /// the running workers, starts no more, and marks what did not finish as stopped.
    std::vector<Outcome> Run(const std::vector<Job>& jobs);
    /// A stop signal ended the last Run.
    bool stopped() const { return stopped_; }

private:
    std::filesystem::path executable_;
    int parallel_;
    std::ostream& progress_;
    bool redraw_;
    bool stopped_ = false;
};

}  // namespace Halcyra::Level::Balance
