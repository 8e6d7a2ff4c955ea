#include "framework/economy/GameEconomy.h"

#include <unicode/ucurr.h>
#include <unicode/uloc.h>
#include <unicode/unum.h>
#include <unicode/ustring.h>

#include <array>
#include <limits>
#include <map>
#include <memory>
#include <mutex>

#include "engine/prefs/PlayerPrefs.h"
#include "framework/economy/PlayerPrefKeys.h"

namespace Zember::Ostrin::Economy {
namespace {

using Key = PlayerPrefKeys::Key;

std::function<int()>& DefaultBalanceProvider() {
    static std::function<int()> provider;
    return provider;
}

int SaturatingAdd(int a, int b) {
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
        run = (c >= 'A' && c <= 'Z') ? run + 1 : 0;
        if (run == 3) return text.substr(i - 2, 3);
    }
    return {};
}

std::optional<std::string> ToUtf8(const UChar* text, int32_t length) {
    std::array<char, 64> out{};
    int32_t written = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strToUTF8(out.data(), static_cast<int32_t>(out.size()), &written, text, length, &status);
    if (U_FAILURE(status) || written >= static_cast<int32_t>(out.size())) return std::nullopt;
    return std::string(out.data(), static_cast<std::size_t>(written));
}

/// The currency symbol as the locale's currency formatter writes it.
std::optional<std::string> CurrencySymbol(const char* locale) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UNumberFormat, decltype(&unum_close)> format(
        unum_open(UNUM_CURRENCY, nullptr, 0, locale, nullptr, &status), &unum_close);
    if (U_FAILURE(status) || !format) return std::nullopt;
    std::array<UChar, 32> symbol{};
    const int32_t length = unum_getSymbol(format.get(), UNUM_CURRENCY_SYMBOL, symbol.data(),
                                          static_cast<int32_t>(symbol.size()), &status);
    if (U_FAILURE(status) || length <= 0 || length >= static_cast<int32_t>(symbol.size()))
        return std::nullopt;
    return ToUtf8(symbol.data(), length);
}

/// First specific locale's symbol for a three-letter code, walking ICU's locale list.
std::optional<std::string> LookUpSymbol(const std::string& code) {
    const int32_t count = uloc_countAvailable();
    for (int32_t i = 0; i < count; ++i) {
        const char* locale = uloc_getAvailable(i);
        if (!locale) continue;
        std::array<char, ULOC_COUNTRY_CAPACITY> region{};
        UErrorCode status = U_ZERO_ERROR;
        uloc_getCountry(locale, region.data(), static_cast<int32_t>(region.size()), &status);
        // Only specific cultures (language and region) have a region currency.
        if (U_FAILURE(status) || region[0] == '\0') continue;

        std::array<UChar, 4> currency{};
        status = U_ZERO_ERROR;
        const int32_t length =
            ucurr_forLocale(locale, currency.data(), static_cast<int32_t>(currency.size()), &status);
        if (U_FAILURE(status) || length != 3) continue;
        bool same = true;
        for (std::size_t k = 0; k < 3; ++k) same = same && currency[k] == static_cast<UChar>(code[k]);
        if (!same) continue;
        return CurrencySymbol(locale);
    }
    return std::nullopt;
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
    return Engine::PlayerPrefs::GetInt(Key::PlayerMoney, 0);
}

int GameEconomy::CumulativeMoney() {
    return Engine::PlayerPrefs::GetInt(Key::CumulativeMoney, 0);
}

void GameEconomy::SetCumulativeMoney(int total) {
    Engine::PlayerPrefs::SetInt(Key::CumulativeMoney, total);
}

void GameEconomy::AdjustPlayerMoney(int amount) {
    const int oldBalance = PlayerMoney();
    if (amount >= 1) SetCumulativeMoney(SaturatingAdd(CumulativeMoney(), amount));
    int newBalance = SaturatingAdd(oldBalance, amount);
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
    // A walk over ICU's locales takes a third of a millisecond and its answer never
    // changes while the process runs, so each code is looked up once.
    static std::mutex cacheLock;
    static std::map<std::string, std::optional<std::string>> cache;
    std::lock_guard lock(cacheLock);
    auto it = cache.find(code);
    if (it == cache.end()) it = cache.emplace(code, LookUpSymbol(code)).first;
    return it->second;
}

}  // namespace Zember::Ostrin::Economy
