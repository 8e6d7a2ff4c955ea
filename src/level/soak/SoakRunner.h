#pragma once

#include <atomic>
#include <cstdint>
#include <fstream>
#include <mutex>
#include <ostream>
#include <string>

#include "level/soak/SoakSettings.h"

namespace Halcyra::Level::Soak {

/// Plays the game by its bot on one data folder per seed, kills it with SIGKILL at random moments
/// and starts it again on the same folder; after every run it reads the save and checks that
/// nothing was lost, went back or was granted twice, that the log has no unexpected error line
/// and that memory stays flat. Writes `runs.csv`, `rss.csv`, `faults.txt` and `summary.txt` into
/// the work folder.
class SoakRunner {
public:
    struct Figures {
        int kills = 0;                     ///< Runs ended by SIGKILL. [>= 0]
        int quits = 0;                     ///< Runs that quit on their own with status 0. [>= 0]
        int refusals = 0;                  ///< Second copies refused on a folder in use. [>= 0]
        int faults = 0;                    ///< [>= 0]
        int faultyRuns = 0;                ///< Runs after which at least one fault was found. [>= 0]
        double simSeconds = 0.0;           ///< Game time played in all (s). [>= 0]
        double wallSeconds = 0.0;          ///< (s) [>= 0]
        std::int64_t rssMaxKib = 0;        ///< Largest sample of any run. [>= 0]
        std::int64_t rssFirstLongKib = 0;  ///< Median of the first long run's last third; 0 without one.
        std::int64_t rssLastLongKib = 0;   ///< The same of the last long run.
        int longRuns = 0;                  ///< [>= 0]
    };

    SoakRunner(SoakSettings settings, std::ostream& out);
    /// Runs until a limit of the settings is reached; the figures, also written as `summary.txt`.
    Figures Run();
    /// One line of the figures, as printed at the end.
    static std::string SummaryLine(const Figures& figures);

private:
    class Lane;
    friend class Lane;

    bool Done() const;
    void Record(const std::string& runRow, const std::string& rssRows);
    void Fault(std::uint64_t seed, int run, const std::string& what);
    /// A fault that ends the soak: the first one is reported, the lanes stop after their runs.
    void Abort(std::uint64_t seed, int run, const std::string& what);

    SoakSettings settings_;
    std::ostream& out_;
    std::mutex mutex_;  // guards the files, the output and `figures_`
    std::ofstream runsCsv_, rssCsv_, faultsTxt_;
    Figures figures_;
    std::atomic<int> kills_{0};
    std::atomic<bool> aborted_{false};
    std::atomic<std::int64_t> simMilliseconds_{0};
    std::int64_t startedMs_ = 0;
    int runsRecorded_ = 0;
};

}  // namespace Halcyra::Level::Soak
