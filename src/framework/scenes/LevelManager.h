#pragma once

#include <optional>

#include "engine/core/Event.h"

namespace Zember::Ostrin::SceneManagement {

/// Progress levels. In the hotel a level is one step of progress: every opened unlock zone
/// completes the current level and starts the next at once, so "CurrentLevel" counts the
/// unlocks made plus one. Main thread only.
class LevelManager {
public:
    LevelManager() = delete;

    static inline Engine::Event<> LevelStart;     ///< Raised by StartLevel, before playing is set.
    static inline Engine::Event<> LevelComplete;  ///< Raised by InitLevelComplete, before the counters move.
    static inline Engine::Event<> LevelFail;      ///< Raised by InitLevelFail.

    /// Set from StartLevel until InitLevelComplete or InitLevelFail; cleared when a scene
    /// is loaded in place of the others, since a reloaded level starts not playing.
    static bool IsLevelPlaying() { return isLevelPlaying_; }

    /// Reports the start with "ReachedLevel", raises LevelStart, marks the level playing.
    /// Does nothing while the level is already playing.
    static void StartLevel();
    /// Clears playing, reports the completion of "CurrentLevel" (with the score when
    /// given), raises LevelComplete, then advances "CurrentLevel" by one and raises
    /// "ReachedLevel" with it when the current level was the furthest reached.
    static void InitLevelComplete(std::optional<int> score = std::nullopt);
    /// Clears playing, reports the failure with "ReachedLevel" (and the score), raises LevelFail.
    static void InitLevelFail(std::optional<int> score = std::nullopt);

    /// Back to not playing; called by the scene flow when a scene replaces the others.
    static void ResetLevelState() { isLevelPlaying_ = false; }

private:
    static inline bool isLevelPlaying_ = false;
};

}  // namespace Zember::Ostrin::SceneManagement
