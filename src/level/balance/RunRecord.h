#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Result.h"

namespace Halcyra::Level::Balance {

/// The moments a report times, in the column order of `runs.csv`.
enum class Milestone {
    FirstRoom,  ///< A room opened in play (not one open from the start).
    Storey2,    ///< Storey 2 open (storey 1 opens at the start, 25 is the top).
    Storey5,
    Storey10,
    Storey25,
    ManagerOffice,  ///< Its zone opened.
    HrOffice,
    FinanceOffice,
    FirstBellboy,        ///< The HR office's first hire.
    FirstUtilityHelper,  ///< A station's helper opened.
    NoAdsOffer,          ///< The no-ads offer on screen.
    Count
};
inline constexpr std::size_t kMilestoneCount = static_cast<std::size_t>(Milestone::Count);

struct MilestoneInfo {
    const char* column;  ///< Header in `runs.csv` (game seconds).
    const char* label;   ///< Row label of the report's table.
};
const MilestoneInfo& InfoOf(Milestone milestone);
/// "1:05:09", "4:07": game or wall seconds for people.
std::string ClockText(double seconds);

/// One line of `series/VARIANT-SEED.csv`: the hotel at a sample time.
struct SeriesSample {
    int time = 0;  ///< Game seconds, a multiple of the sample interval.
    int balance = 0;
    int cumulativeMoney = 0;
    int level = 0;
    int storeys = 0;  ///< Number of the highest open storey.
    int rooms = 0;    ///< Rooms open.
    int helpers = 0;  ///< Bellboys hired and station helpers opened.
    int groupsServed = 0;

    static const char* CsvHeader();
    std::string CsvRow() const;
    static Engine::Result<SeriesSample> ParseRow(const std::string& line);
};

/// What one run measured: a line of `runs.csv` and its series.
struct RunRecord {
    std::uint64_t seed = 1;
    std::string variant;
    std::array<std::optional<double>, kMilestoneCount> reached{};  ///< Game seconds; empty: not reached.
    int finalBalance = 0;
    int cumulativeMoney = 0;
    int level = 0;
    int videosWatched = 0;
    int interstitialsSeen = 0;
    std::vector<SeriesSample> series;  ///< Not part of the line.

    std::optional<double>& At(Milestone m) { return reached[static_cast<std::size_t>(m)]; }
    const std::optional<double>& At(Milestone m) const { return reached[static_cast<std::size_t>(m)]; }

    static std::string CsvHeader();
    std::string CsvRow() const;
    static Engine::Result<RunRecord> ParseRow(const std::string& line);

    std::string SeriesCsv() const;
    /// Reads a series file's text into `series`.
    Engine::Status ParseSeries(const std::string& text);
};

}  // namespace Halcyra::Level::Balance
