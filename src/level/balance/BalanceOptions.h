#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Result.h"

namespace Halcyra::Level::Balance {

/// What `halcyra balance` was asked for.
struct BalanceOptions {
    bool help = false;
    std::vector<std::string> variants;  ///< `builtin`, `FILE` or `NAME=FILE`; empty: builtin.
    int seeds = 8;                      ///< [1, BalancePlan::kMaxSeeds]
    std::uint64_t firstSeed = 1;
    double minutes = 60;      ///< (0, BalancePlan::kMaxMinutes]
    std::optional<int> jobs;  ///< Workers at once [1, 1024]; empty: the cores but one.
    std::string policy;       ///< The bot's policy text; empty: its default.
    std::filesystem::path out = "build/balance";
    int shardIndex = 0;
    int shardCount = 1;
    std::vector<std::filesystem::path> merge;  ///< Folders to join; empty: run instead.

    /// Parses the arguments after `balance`; a bad one fails naming it.
    static Engine::Result<BalanceOptions> Parse(const std::vector<std::string>& args);
    static const char* Usage();
};

}  // namespace Halcyra::Level::Balance
