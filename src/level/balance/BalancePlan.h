#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Result.h"

namespace Halcyra::Level::Balance {

/// One economy a report compares: the built-in tables, or a remote-configuration file over them.
struct BalanceVariant {
    static constexpr const char* kBuiltinName = "builtin";

    std::string name;            ///< Names its series files and its rows: [A-Za-z0-9_.-], no leading '.'.
    std::filesystem::path file;  ///< Remote-configuration file; empty for the built-in economy.
    /// Stands for the file's content in the plan, so that shards run from copies of a file at
    /// different paths still match, and shards run from different files do not.
    std::string fingerprint;

    /// `builtin`, `FILE` (named after the file's stem) or `NAME=FILE`. The file must be readable
    /// and hold a remote-configuration document; a file the game would refuse would otherwise
    /// run as the built-in economy under another name.
    static Engine::Result<BalanceVariant> FromArgument(const std::string& argument);
};

/// One run: a variant at a seed.
struct PlannedRun {
    int variant = 0;  ///< Index into BalancePlan::variants.
    std::uint64_t seed = 1;
};

/// Everything that decides a report's content: a folder's `plan.txt`. Two folders whose plans
/// differ only in their shard hold slices of the same sweep.
struct BalancePlan {
    std::vector<BalanceVariant> variants;
    std::uint64_t firstSeed = 1;
    int seeds = 8;        ///< Seeds firstSeed, firstSeed + 1, ... [1, kMaxSeeds]
    double minutes = 60;  ///< Simulated minutes per run. (0, kMaxMinutes]
    std::string policy;   ///< The bot's policy, as AutopilotPolicy::Describe writes it.
    int shardIndex = 0;   ///< [0, shardCount)
    int shardCount = 1;   ///< [1, kMaxShards]

    static constexpr int kMaxSeeds = 100000;
    static constexpr double kMaxMinutes = 1440;  ///< A day of game time, the game's own limit.
    static constexpr int kMaxShards = 100000;
    /// Game seconds between two series samples.
    static constexpr int kSampleSeconds = 10;

    /// Every run of the sweep: variant by variant, seed by seed.
    std::vector<PlannedRun> AllRuns() const;
    /// This shard's runs: every shardCount-th run of AllRuns from shardIndex on, so that each
    /// shard gets a share of every variant.
    std::vector<PlannedRun> ShardRuns() const;
    /// "VARIANT-SEED", the run's series file name without ".csv".
    std::string RunName(const PlannedRun& run) const;

    /// The plan as `plan.txt` holds it.
    std::string ManifestText() const;
    /// Reads `plan.txt`; `source` names it in failures.
    static Engine::Result<BalancePlan> ParseManifest(const std::string& text, const std::string& source);
    /// The manifest without its shard line: equal for every shard of one sweep.
    std::string SweepKey() const;
};

}  // namespace Halcyra::Level::Balance
