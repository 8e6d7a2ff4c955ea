#include "framework/economy/PlayerMoney.h"

#include <algorithm>
#include <limits>

#include "engine/log/Log.h"
#include "framework/economy/GameEconomy.h"
#include "framework/ui/CurrencyUI.h"
#include "framework/ui/UIManager.h"

namespace Zember::Ostrin::Economy {
namespace {

using UI::Currency::CurrencyUI;

// Through the HUD manager like every other panel; the counter's routines then apply
// the change and refresh the text a frame later.
CurrencyUI* Counter() {
    return UI::UIManager::Counter();
}

}  // namespace

int PlayerMoney::Money() const {
    return GameEconomy::PlayerMoney();
}

bool PlayerMoney::HasEnoughMoney(int amount) const {
    return GameEconomy::HasPlayerEnoughMoney(amount);
}

bool PlayerMoney::HasMoney() const {
    return Money() > 0;
}

void PlayerMoney::SpendMoney(int amount) {
    const int spent = std::clamp(amount, 0, std::max(Money(), 0));
    if (CurrencyUI* counter = Counter())
        counter->SpendMoney(spent);
    else
        GameEconomy::AdjustPlayerMoney(-spent);
}

void PlayerMoney::AddMoney(int amount) {
    if (CurrencyUI* counter = Counter())
        counter->AddMoney(amount);
    else
        GameEconomy::AdjustPlayerMoney(amount);
}

void PlayerMoney::AddMoney(int amount, Engine::Vector3 from) {
    if (amount == 0) return;
    if (CurrencyUI* counter = Counter())
        counter->AddMoney(amount, from);
    else
        GameEconomy::AdjustPlayerMoney(amount);
}

void PlayerMoney::ResetMoney() {
    // Through the counter's add, as a negative amount, so the text follows. Widened so
    // that even a corrupt stored balance negates without overflow.
    const long long negated = -static_cast<long long>(Money());
    AddMoney(static_cast<int>(
        std::clamp<long long>(negated, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
}

}  // namespace Zember::Ostrin::Economy
