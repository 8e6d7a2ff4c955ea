#include "framework/scenes/GameController.h"

#include "engine/log/Log.h"
#include "framework/economy/GameEconomy.h"
#include "framework/economy/PlayerPrefKeys.h"
#include "framework/ui/CurrencyUI.h"

namespace Zember::Ostrin::SceneManagement {

void GameController::Start() {
    if (PlayerPrefKeys::IsGameStarted()) return;
    Economy::GameEconomy::AdjustPlayerMoney(kFirstStartGrant);
    if (auto* currency = UI::Currency::CurrencyUI::Instance())
        currency->SetMoneyText(Economy::GameEconomy::PlayerMoney());
    else
        Engine::Log::Error("CurrencyUI missing !", this);
    PlayerPrefKeys::SetIsGameStarted(true);
}

}  // namespace Zember::Ostrin::SceneManagement
