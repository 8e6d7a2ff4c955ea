/*
 * Puts the process-wide static state of the engine and the game framework back to a starting point
 * in one call, engine first, by emptying static events, nulling hooks and resetting managers.
 */
#include "framework/ProcessState.h"

#include "engine/ProcessState.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/core/Timer.h"
#include "framework/economy/GameEconomy.h"
#include "framework/haptics/HapticManager.h"
#include "framework/scenes/GameManager.h"
#include "framework/scenes/GameSettings.h"
#include "framework/scenes/LevelManager.h"
#include "framework/ui/UIManager.h"

namespace Zember::Ostrin {

// Whatever was subscribed or installed before this call must be set up again after it.
void ResetProcessState() {
    Engine::ResetProcessState();

    Economy::GameEconomy::OnPlayerMoneyUpdate.Clear();
    Economy::GameEconomy::SetDefaultBalanceProvider(nullptr);

    // Cleared before ResetLevelState, so nothing raised on these events during that reset reaches
    // earlier subscribers.
    SceneManagement::LevelManager::LevelStart.Clear();
    SceneManagement::LevelManager::LevelComplete.Clear();
    SceneManagement::LevelManager::LevelFail.Clear();
    SceneManagement::LevelManager::ResetLevelState();
    SceneManagement::GameManager::OnGameSceneLoaded.Clear();
    SceneManagement::GameSettings::Reload();

    HapticManager::ResetState();
    // Assigned after ResetState, so the hook ends up null whatever that call leaves in it.
    HapticManager::AdvertOnScreen = nullptr;
    Timer::ClearAll();
    Analytics::AnalyticsManager::InAppPurchaseSetup = nullptr;
    UI::UIManager::ClearPlayerStack = nullptr;
    UI::UIManager::SetDebugModeProvider(nullptr);
}

}  // namespace Zember::Ostrin
