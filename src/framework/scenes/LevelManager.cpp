#include "framework/scenes/LevelManager.h"

#include "framework/analytics/AnalyticsManager.h"
#include "framework/economy/PlayerPrefKeys.h"

namespace Zember::Ostrin::SceneManagement {

void LevelManager::StartLevel() {
    // The overlay's first tap and the joystick's first touch both start the level; the second
    // must not report a second start.
    if (isLevelPlaying_) return;
    Analytics::AnalyticsManager::LogLevelStartEvent(PlayerPrefKeys::ReachedLevel());
    LevelStart.Invoke();
    isLevelPlaying_ = true;
}

void LevelManager::InitLevelComplete(std::optional<int> score) {
    isLevelPlaying_ = false;
    Analytics::AnalyticsManager::LogLevelCompleteEvent(PlayerPrefKeys::CurrentLevel(), score);
    LevelComplete.Invoke();
    // Read after the notification: a listener may have moved the counters.
    const int current = PlayerPrefKeys::CurrentLevel();
    const int next = current + 1;
    if (current >= PlayerPrefKeys::ReachedLevel()) PlayerPrefKeys::SetReachedLevel(next);
    PlayerPrefKeys::SetCurrentLevel(next);
}

void LevelManager::InitLevelFail(std::optional<int> score) {
    isLevelPlaying_ = false;
    Analytics::AnalyticsManager::LogLevelFailEvent(PlayerPrefKeys::ReachedLevel(), score);
    LevelFail.Invoke();
}

}  // namespace Zember::Ostrin::SceneManagement
