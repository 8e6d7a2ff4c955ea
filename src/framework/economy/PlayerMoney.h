#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace Zember::Ostrin::Economy {

/// The player's money front (on the player object): gameplay asks it whether the player
/// can pay and routes earnings and payments through the HUD money counter, which applies
/// them to `GameEconomy`. When the scene has no counter the front logs
/// "CurrencyUI missing !" and applies the change to `GameEconomy` itself, so that a
/// payment is never reported as made while the balance stays untouched.
class PlayerMoney : public Engine::Component {
public:
    /// The balance (money units). [>= 0]
    int Money() const;
    /// Balance >= `amount`.
    bool HasEnoughMoney(int amount) const;
    /// Balance > 0.
    bool HasMoney() const;
    /// Spends `amount` clamped to [0, balance]: a payer never overdraws, and a negative
    /// amount never turns a payment into income.
    void SpendMoney(int amount);
    /// Adds a signed `amount` (money units) through the counter.
    void AddMoney(int amount);
    /// The same through the counter's positioned overload: `from` (world position) does
    /// not change anything, and an amount of 0 does nothing.
    void AddMoney(int amount, Engine::Vector3 from);
    /// Adds minus the balance, bringing it to 0.
    void ResetMoney();
};

}  // namespace Zember::Ostrin::Economy
