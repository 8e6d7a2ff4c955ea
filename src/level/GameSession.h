#pragma once

#include <iosfwd>
#include <memory>

#include "engine/app/CommandLine.h"
#include "engine/core/Result.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/World.h"
#include "engine/sdk/AdNetworkSettings.h"

namespace Halcyra::Level {

/// One run of the game in this process: the data folder, the services, the world with its
/// scenes, from the first scene to the quit save. A script restarts the game by ending one
/// session and opening another on the same data folder.
class GameSession {
public:
    /// Prepares the data folder, the services and the world. Fails (with a
    /// message for the player) when the level or ad settings file is bad, or the data folder
    /// or the save cannot be used.
    static Engine::Result<std::unique_ptr<GameSession>> Open(const Engine::LaunchOptions& options,
                                                             std::ostream& out);
    ~GameSession();  ///< Quits (a save point) if Quit was not called.
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    /// Loads the first scene.
    void Begin();
    Engine::World& world() { return *world_; }
    const Engine::LaunchOptions& options() const { return options_; }
    void Step() { world_->Step(); }
    /// The quit save point: every savable writes and the store commits. Idempotent.
    void Quit();
    /// After Quit: whether the quit save point reached the disk; the failure names what is lost.
    const Engine::Status& saved() const { return saved_; }
    /// One line of the run's state: time, frame, scenes, balance, level.
    std::string ProgressLine() const;

    /// Calendar time at real time 0 of a headless run (2026-01-01 00:00 UTC), so that the
    /// journey durations it reports repeat from run to run (ms since 1970-01-01 UTC).
    static constexpr double kHeadlessCalendarBase = 1767225600000.0;
    /// Game time from a navigation rebuild's launch to its swap, in every mode (s). Storeys
    /// open in play under their 3.5 s walk-up cut-scene, and nothing needs the new storey's
    /// surface before the porter is free again: the worker gets a second, far more than a
    /// phone needs, and the main thread never waits for it.
    static constexpr double kNavigationSwapSeconds = 1.0;

private:
    GameSession(const Engine::LaunchOptions& options, std::ostream& out,
                std::unique_ptr<Engine::PreferenceStore> store, const Engine::AdNetworkSettings& ads);
    void StartRemoteConfiguration();

    Engine::LaunchOptions options_;
    std::ostream& out_;
    std::unique_ptr<Engine::PreferenceStore> store_;  ///< The save; outlives the world.
    std::unique_ptr<Engine::World> world_;
    bool quit_ = false;
    Engine::Status saved_ = Engine::Ok();
    bool begun_ = false;
};

}  // namespace Halcyra::Level
