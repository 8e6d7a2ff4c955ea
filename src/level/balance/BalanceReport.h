#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Result.h"
#include "level/balance/BalancePlan.h"
#include "level/balance/RunRecord.h"

namespace Halcyra::Level::Balance {

/// Smallest, middle and largest of a set of values. A milestone that a run did not reach
/// counts as later than every reached one, so a median over runs that mostly missed it is
/// itself "not reached" rather than the median of the few that made it.
struct Spread {
    std::optional<double> min, median, max;  ///< Empty: not reached.
    int reached = 0;
    int runs = 0;

    static Spread Of(const std::vector<std::optional<double>>& values);
};

/// A report folder's content (`plan.txt`, `runs.csv`, `series/`) and the page made from it.
class BalanceReport {
public:
    BalancePlan plan;
    std::vector<RunRecord> runs;  ///< In `runs.csv` order, each with its series.

    static constexpr const char* kPlanFile = "plan.txt";
    static constexpr const char* kRunsFile = "runs.csv";
    static constexpr const char* kSeriesFolder = "series";
    static constexpr const char* kPageFile = "index.html";

    /// Reads a folder; fails naming the file and line that is missing or wrong.
    static Engine::Result<BalanceReport> Load(const std::filesystem::path& folder);
    /// `runs.csv`: the header and the runs' rows.
    std::string RunsCsv() const;
    /// The self-contained page: the milestone table, the charts, the end-of-run figures.
    std::string Html() const;
    /// Writes `index.html` from what the folder holds now.
    static Engine::Status WritePage(const std::filesystem::path& folder);

private:
    std::vector<const RunRecord*> RunsOf(const std::string& variant) const;
};

}  // namespace Halcyra::Level::Balance
