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
    std::optional<double> seconds;  ///< Game seconds to run, then quit. [> 0]
    std::uint64_t seed = 1;         ///< Seed of the one random source.
    double step = 1.0 / 60.0;       ///< Fixed frame step of a headless run (s). (0, 1]
    double progressEvery = 1.0;     ///< Game seconds between progress lines. [> 0]
    std::string dataDir;            ///< Empty: the default data folder.
    std::string remoteConfig;       ///< URL or file; empty: from the game settings.
    std::string script;             ///< Scenario script to run (implies headless); empty: none.
    std::string levelFile;          ///< Hotel level file; empty: assets/levels/hotel.json.
    std::string screenshot;         ///< PNG to write of the frame at `screenshotAt`; empty: none.
    double screenshotAt = 3.0;      ///< Game seconds at which the screenshot is taken. [>= 0]
    bool fullscreen = false;
};

/// Parses argv; a bad option or value fails with a message naming it.
Result<LaunchOptions> ParseCommandLine(const std::vector<std::string>& args);
const char* CommandLineUsage();

}  // namespace Engine
