#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Halcyra::Level::Soak {

/// How a soak plays, kills and restarts the game. The run stops at the first limit reached.
struct SoakSettings {
    std::filesystem::path game;                 ///< The game's executable.
    std::filesystem::path workFolder;           ///< Data folders and results; emptied first.
    std::vector<std::uint64_t> seeds{1, 2, 3};  ///< One data folder, played on and on, per seed.
    int kills = 10000;                          ///< Kills in all. [>= 0]
    double hours = 0.0;                         ///< Simulated hours in all; 0 for no limit. [>= 0]
    double wallMinutes = 0.0;                   ///< Wall time; 0 for no limit. [>= 0]
    int jobs = 3;                               ///< Games running at once (one per folder at most). [>= 1]
    std::uint64_t seed = 1;                     ///< Of the kill moments and of which runs are special.
    int minKillMs = 30;    ///< Wall time from a start to its kill, drawn evenly (ms). [>= 0]
    int maxKillMs = 1000;  ///< [>= minKillMs]
    /// Folders played at `pace` game seconds per wall second, killed after `minPacedKillMs` to
    /// `maxPacedKillMs`; they take little of a core and all run at once, beside `jobs`. At full speed
    /// every commit is a save point's, as the store's one-second wait for writes between them is longer
    /// than 30 game seconds; at a phone's pace most commits come between save points, where a state
    /// written only at the next one is lost with the process.
    std::vector<std::uint64_t> pacedSeeds{101, 102, 103, 104, 105, 106, 107, 108};
    double pace = 10.0;  ///< (game s per wall s) (0, 10000]
    /// A paced folder starts a new hotel before every Nth run; 0 never. The bot buys most in its first
    /// game minutes, and a purchase cut off by a kill is what only the paced runs can catch.
    int pacedFreshEvery = 12;
    int minPacedKillMs = 2000;   ///< (ms) [>= 0]
    int maxPacedKillMs = 15000;  ///< [>= minPacedKillMs]
    int longEvery = 100;    ///< Every Nth run of a folder lasts `longRunMs` and its RSS is judged; 0 never.
    int longRunMs = 20000;  ///< (ms) [> 0]
    int quitEvery = 10;     ///< Every Nth run quits on its own after a few game minutes; 0 never.
    int secondEvery = 7;    ///< Every Nth run meets a second copy started on its folder; 0 never.
    std::string policy = "videos=never";  ///< The bot's; the money checks assume it takes no videos.
    int rssSampleMs = 50;                 ///< (ms) [> 0]
    /// How much a long run's RSS may grow from its first to its last third, past its start-up
    /// quarter: this many KiB or `rssGrowthShare` of the first third, whichever is larger.
    std::int64_t rssGrowthKib = 16384;
    double rssGrowthShare = 0.15;
};

}  // namespace Halcyra::Level::Soak
