#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Result.h"

namespace Engine {

/// What the player or a script asked for on the command line.
struct LaunchOptions {
    bool headless = false;
    bool help = false;
    bool version = false;
    bool printEconomy = false;
    std::optional<double> seconds;  ///< Game seconds to run, then quit. (0, kMaxSeconds]
    std::uint64_t seed = 1;         ///< Seed of the one random source.
    double step = 1.0 / 60.0;       ///< Fixed frame step (s). [kMinStep, kMaxStep]
    /// Game seconds per wall second of a headless run; unset: real time without `seconds`, as fast
    /// as it can with them. (0, kMaxPace]
    std::optional<double> pace;
    double progressEvery = 1.0;       ///< Game seconds between progress lines. [> 0]
    bool progressEveryGiven = false;  ///< --progress-every was on the command line.
    std::string dataDir;              ///< Empty: the default data folder.
    std::string remoteConfig;         ///< URL or file; empty: from the game settings.
    std::string script;               ///< Scenario script to run (implies headless); empty: none.
    std::string levelFile;            ///< Hotel level file; empty: assets/levels/hotel.json.
    std::string adsFile;              ///< Ad network settings file; empty: assets/ads/default.json.
    std::string storeFile;            ///< Purchase service settings file; empty: assets/store/default.json.
    std::string analyticsUrl;         ///< Collector of the analytics queue (http/https); empty: none.
    std::string screenshot;           ///< PNG to write of the frame at `screenshotAt`; empty: none.
    double screenshotAt = 3.0;        ///< Game seconds at which the screenshot is taken. [0, kMaxSeconds]
    bool fullscreen = false;
    bool debugLog = false;  ///< Debug lines go to the log file too.
    /// The bot plays (`--autopilot [POLICY]`); the policy text, empty for the default.
    std::optional<std::string> autopilot;
    std::string autopilotTrace;  ///< File of the bot's decisions, one a line; empty: none.
};

/// Longest run --seconds (and latest --at) may ask for: one day of game time.
inline constexpr double kMaxSeconds = 86400.0;
/// Fastest --pace: beyond it a run is as fast as it can be anyway.
inline constexpr double kMaxPace = 10000.0;
/// Range of --step: a thousand frames per game second down to one.
inline constexpr double kMinStep = 0.001;
inline constexpr double kMaxStep = 1.0;

/// Parses argv; a bad option or value fails with a message naming it.
Result<LaunchOptions> ParseCommandLine(const std::vector<std::string>& args);
const char* CommandLineUsage();

}  // namespace Engine
