#include "framework/scenes/GameController.h"

#include "engine/log/Log.h"
#include "framework/economy/GameEconomy.h"
#include "framework/economy/PlayerPrefKeys.h"
#include "framework/ui/CurrencyUI.h"
#include "framework/ui/UIManager.h"

namespace Zember::Ostrin::SceneManagement {

void GameController::Start() {
    if (PlayerPrefKeys::IsGameStarted()) return;
    Economy::GameEconomy::AdjustPlayerMoney(kFirstStartGrant);
    // Written at once rather than through the counter's add: the grant is not an in-play
    // change, and the overlay must show the granted balance in the very first frame.
    if (auto* currency = UI::UIManager::Counter())
        currency->SetMoneyText(Economy::GameEconomy::PlayerMoney());
    PlayerPrefKeys::SetIsGameStarted(true);
}

}  // namespace Zember::Ostrin::SceneManagement
