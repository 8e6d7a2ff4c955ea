#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Event.h"

namespace Zember::Ostrin::Economy {

/// The player's money: one integer balance and the running total of everything earned,
/// both kept in the preference store. This is the only code that writes the balance;
/// every change is announced through `OnPlayerMoneyUpdate`. Main thread only.
class GameEconomy {
public:
    GameEconomy() = delete;

    /// Added to the second custom-room price to make the balance of a fresh game.
    static constexpr int DefaultBalanceBonus = 300;
    /// The second custom-room price of the built-in economy table.
    static constexpr int BuiltInSecondRoomPrice = 40;
    /// Balance of a fresh game when no provider is installed: 40 + 300.
    static constexpr int BuiltInDefaultBalance = BuiltInSecondRoomPrice + DefaultBalanceBonus;

    /// The balance (money units) under "PlayerMoney"; `DefaultBalance()` while the key is
    /// absent. Never negative after a change.
    static int PlayerMoney();
    /// Sum of all positive changes ever applied (money units) under "CumulativeMoney";
    /// 0 while absent. Never decreases through `AdjustPlayerMoney`.
    static int CumulativeMoney();
    static void SetCumulativeMoney(int total);

    /// Applies a signed change: a positive amount also grows the running total; the new
    /// balance is raised to 0 if it would be negative (so an overdraft is simply lost);
    /// the balance is stored and listeners get (new balance, new > old). Sums past the
    /// int range saturate instead of wrapping.
    static void AdjustPlayerMoney(int amount);
    /// True when the balance is at least `amount` (money units, any sign).
    static bool HasPlayerEnoughMoney(int amount);

    /// Raised by every `AdjustPlayerMoney`: (new balance, true when it grew). Listeners run
    /// synchronously inside the change.
    static inline Engine::Event<int, bool> OnPlayerMoneyUpdate;

    /// Currency symbol for the first run of three capital letters in `isoCode` (so "USD"
    /// and "price in USD" both mean US dollars). "First culture" means ICU's order of
    /// available locales: the first locale with both a language and a region whose
    /// region's currency equals the code gives the symbol, as that locale writes it
    /// ("USD" gives "$"). Nothing when the input has no such run or no locale uses it.
    static std::optional<std::string> CultureInfoFromCurrencyIso(const std::string& isoCode);

    /// The default balance of a fresh game is the economy table's second custom-room
    /// price plus `DefaultBalanceBonus`. That table belongs to the game, so the game
    /// installs a provider at start-up that returns the whole default balance (money
    /// units, >= 0), e.g. `CustomRoomPrices[1] + GameEconomy::DefaultBalanceBonus`.
    /// Without a provider (or after installing an empty one) the default is
    /// `BuiltInDefaultBalance` (340). The provider is asked on every read of an absent key,
    /// so a remote override of the table is followed.
    static void SetDefaultBalanceProvider(std::function<int()> provider);
    /// The balance a fresh game starts with (money units).
    static int DefaultBalance();
};

}  // namespace Zember::Ostrin::Economy
