/*
 * Keeps the balance and the total earnings in the player preferences and turns currency codes into
 * symbols. A change reads the old balance, adds a gain to the earnings, stores the clamped balance
 * and only then notifies listeners, so they can already read the new value. While no balance is
 * stored, reads fall back to the installed provider or the built-in default.
 */
#include "framework/economy/GameEconomy.h"

#include <limits>

#include "engine/locale/CurrencyLocale.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/economy/PlayerPrefKeys.h"

namespace Zember::Ostrin::Economy {
namespace {

using Key = PlayerPrefKeys::Key;

std::function<int()>& DefaultBalanceProvider() {
    // Built on the first call, so a provider can be installed whatever the order of static
    // initialisation.
    static std::function<int()> provider;
    return provider;
}

int SaturatingAdd(int a, int b) {
    // The sum is taken in the wider type: 2147483647 + 1 becomes 2147483648 and is then cut back
    // to 2147483647.
    const long long sum = static_cast<long long>(a) + b;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

/// The first run of three ASCII capital letters, or an empty text.
std::string FirstIsoCode(const std::string& text) {
    int run = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Any other character restarts the count: "US1EUR" reaches 2, drops to 0 and returns "EUR"
        // at i = 5.
        run = (c >= 'A' && c <= 'Z') ? run + 1 : 0;
        if (run == 3) return text.substr(i - 2, 3);
    }
    return {};
}

}  // namespace

int GameEconomy::DefaultBalance() {
    const auto& provider = DefaultBalanceProvider();
    return provider ? provider() : BuiltInDefaultBalance;
}

void GameEconomy::SetDefaultBalanceProvider(std::function<int()> provider) {
    DefaultBalanceProvider() = std::move(provider);
}

int GameEconomy::PlayerMoney() {
    // The default is only computed when needed: the provider may read tables that are
    // not ready during early start-up while the key is already stored.
    if (!Engine::PlayerPrefs::HasKey(Key::PlayerMoney)) return DefaultBalance();
    return Engine::PlayerPrefs::GetIntInRange(Key::PlayerMoney, 0, 0, std::numeric_limits<int>::max());
}

int GameEconomy::CumulativeMoney() {
    return Engine::PlayerPrefs::GetIntInRange(Key::CumulativeMoney, 0, 0, std::numeric_limits<int>::max());
}

void GameEconomy::SetCumulativeMoney(int total) {
    Engine::PlayerPrefs::SetInt(Key::CumulativeMoney, total);
}

void GameEconomy::AdjustPlayerMoney(int amount) {
    const int oldBalance = PlayerMoney();
    if (amount >= 1) SetCumulativeMoney(SaturatingAdd(CumulativeMoney(), amount));
    int newBalance = SaturatingAdd(oldBalance, amount);
    // A balance of 50 with a change of -80 gives -30, so 0 is stored and listeners get (0, false).
    if (newBalance < 0) newBalance = 0;
    Engine::PlayerPrefs::SetInt(Key::PlayerMoney, newBalance);
    if (OnPlayerMoneyUpdate.HasListeners()) OnPlayerMoneyUpdate(newBalance, newBalance > oldBalance);
}

bool GameEconomy::HasPlayerEnoughMoney(int amount) {
    return PlayerMoney() >= amount;
}

std::optional<std::string> GameEconomy::CultureInfoFromCurrencyIso(const std::string& isoCode) {
    const std::string code = FirstIsoCode(isoCode);
    if (code.empty()) return std::nullopt;
    return Engine::CurrencyLocale::SymbolForCode(code);
}

}  // namespace Zember::Ostrin::Economy
