#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/core/Result.h"

namespace Halcyra::Level::Balance {

/// One run of a report, in a process of its own (`halcyra balance --worker ...`): the game
/// headless on a fresh data folder, the bot at the controls, the observer taking notes. A
/// process per run keeps the game's process-wide state (money, tables, ad flags) apart.
class BalanceWorker {
public:
    BalanceWorker() = delete;

    /// The marker of a progress line on standard output: the marker, a blank, the game seconds.
    static constexpr const char* kProgressMarker = "balance-progress";

    struct Settings {
        std::uint64_t seed = 1;
        std::string variant;                ///< Name written into the row.
        std::filesystem::path variantFile;  ///< Remote configuration; empty: the built-in economy.
        double minutes = 1;                 ///< Simulated minutes. (0, 1440]
        std::string policy;                 ///< The bot's policy text.
        std::filesystem::path dataFolder;   ///< The game's data folder (made when absent).
        std::filesystem::path seriesFile;   ///< Where the series goes.
        std::filesystem::path rowFile;      ///< Where the row of `runs.csv` goes.
    };

    /// The arguments after `balance` that run `settings` in a worker.
    static std::vector<std::string> Arguments(const Settings& settings);
    /// Reads them back (the arguments after `balance --worker`).
    static Engine::Result<Settings> Parse(const std::vector<std::string>& args);
    /// Plays the run and writes its files; 0 when they are written, 2 otherwise (why on `err`).
    static int Run(const Settings& settings, std::ostream& out, std::ostream& err);
};

}  // namespace Halcyra::Level::Balance
