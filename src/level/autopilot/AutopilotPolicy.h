#pragma once

#include <string>
#include <vector>

#include "engine/core/Result.h"
#include "game/core/FloorType.h"

namespace Halcyra::Level::Autopilot {

/// How the bot plays. Written on the command line as `--autopilot [POLICY]`: a preset name
/// (`default`, `rooms`, `utility`, `thrifty`) or comma-separated `key=value` pairs over the
/// default, e.g. `videos=always,floors=SPA+ROOMS,spend=storeys,noads=buy`.
struct AutopilotPolicy {
    /// Which rewarded videos it accepts.
    enum class Videos { Never, Always, WhenShort };
    /// What it buys first when several things are affordable.
    enum class Spend { CheapestFirst, StoreysFirst, RoomsFirst };

    Videos videos = Videos::Never;
    Spend spend = Spend::StoreysFirst;
    /// Floor types in order of preference on the build panel; the first offered and affordable
    /// one is built. Types left out are never built.
    std::vector<GamePlay::FloorSystem::FloorType> floors = {
        GamePlay::FloorSystem::FloorType::ROOMS, GamePlay::FloorSystem::FloorType::SPA,
        GamePlay::FloorSystem::FloorType::POOL, GamePlay::FloorSystem::FloorType::DINER,
        GamePlay::FloorSystem::FloorType::GYM};
    /// Whether it buys the no-ads offer when it shows (it declines by default).
    bool buyNoAds = false;
    /// Whether a fresh game starts with the first-time tutorial done instead of played.
    bool skipTutorial = false;
    /// Game seconds a walk may take before the bot gives the goal up and plans another.
    double walkTimeout = 25.0;

    static Engine::Result<AutopilotPolicy> Parse(const std::string& text);
    /// What `Parse(text).skipTutorial` gives; false for a policy that does not parse.
    static bool SkipsTutorial(const std::string& text);
    std::string Describe() const;
};

}  // namespace Halcyra::Level::Autopilot
