#pragma once

#include <string>

#include "engine/math/Vector3.h"
#include "framework/core/Singleton.h"

namespace Zember::Ostrin::UI::Currency {

/// The HUD money counter and the path through which every in-play change of the balance
/// is applied. This version applies each change at once through
/// `GameEconomy::AdjustPlayerMoney` and rewrites the text in the same call; the animated
/// counter (text one frame later, icon bounce) replaces it without changing the interface.
class CurrencyUI : public Singleton<CurrencyUI> {
  public:
    /// Adds a signed `amount` (money units); the balance never goes below 0.
    void AddMoney(int amount);
    /// The same for a non-zero amount; `from` (world position) and `multiple` do not change
    /// anything; an amount of 0 does nothing.
    void AddMoney(int amount, Engine::Vector3 from, bool multiple = false);
    /// Subtracts `amount` (money units); `isAnimated` does not change anything.
    void SpendMoney(int amount, bool isAnimated = true);

    /// Writes the counter text for `balance` at once (the game controller's first start).
    void SetMoneyText(int balance);
    /// The counter text, e.g. "$1.5K" or "$500 ".
    const std::string& MoneyText() const { return moneyText_; }

    /// A process-wide notification must never keep a freed listener, even when the
    /// counter is freed without being disabled first (a world torn down at once).
    ~CurrencyUI() override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void OnPlayerMoneyUpdate(int balance, bool increased);
    void RefreshText();

    std::string moneyText_;
};

}  // namespace Zember::Ostrin::UI::Currency
