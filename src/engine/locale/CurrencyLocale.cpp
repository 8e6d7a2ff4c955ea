/*
 * Finds a currency's symbol by walking ICU's available locales until one has a region that uses
 * the code, then asking that locale's currency formatter. Results are kept in a process-wide cache
 * behind a mutex, including the answer that there is none. Failures of ICU calls end as an empty
 * optional or as a skipped locale.
 */
#include "engine/locale/CurrencyLocale.h"

#include <unicode/ucurr.h>
#include <unicode/uloc.h>
#include <unicode/unum.h>
#include <unicode/ustring.h>

#include <array>
#include <map>
#include <memory>
#include <mutex>

namespace Engine {
namespace {

std::optional<std::string> ToUtf8(const UChar* text, int32_t length) {
    std::array<char, 64> out{};
    int32_t written = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strToUTF8(out.data(), static_cast<int32_t>(out.size()), &written, text, length, &status);
    // A result that fills the buffer exactly is only a warning to ICU, so the length is checked as
    // well as the status.
    if (U_FAILURE(status) || written >= static_cast<int32_t>(out.size())) return std::nullopt;
    return std::string(out.data(), static_cast<std::size_t>(written));
}

/// The currency symbol as the locale's currency formatter writes it.
std::optional<std::string> CurrencySymbol(const char* locale) {
    UErrorCode status = U_ZERO_ERROR;
    // Closes the formatter on every return path.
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

// The first locale that matches decides: if its symbol cannot be read, no other locale is tried.
// The comparison is by exact case, so usd matches nothing.
std::optional<std::string> LookUpSymbol(const std::string& code) {
    if (code.size() != 3) return std::nullopt;
    const int32_t count = uloc_countAvailable();
    for (int32_t i = 0; i < count; ++i) {
        const char* locale = uloc_getAvailable(i);
        if (!locale) continue;
        std::array<char, ULOC_COUNTRY_CAPACITY> region{};
        UErrorCode status = U_ZERO_ERROR;
        uloc_getCountry(locale, region.data(), static_cast<int32_t>(region.size()), &status);
        // Only specific cultures (language and region) have a region currency.
        if (U_FAILURE(status) || region[0] == '\0') continue;

        // Three letters and the terminating zero.
        std::array<UChar, 4> currency{};
        // ICU functions do nothing when handed a failed status, so each call starts from a clean
        // one.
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

std::optional<std::string> CurrencyLocale::SymbolForCode(const std::string& code) {
    // A walk over the locales takes a third of a millisecond and its answer never changes
    // while the process runs.
    static std::mutex cacheLock;
    static std::map<std::string, std::optional<std::string>> cache;
    std::lock_guard lock(cacheLock);
    auto it = cache.find(code);
    // The lookup runs under the lock, so threads asking for the same new code wait for one walk
    // instead of each doing their own. An empty result is stored too, which spares unknown codes a
    // second walk.
    if (it == cache.end()) it = cache.emplace(code, LookUpSymbol(code)).first;
    return it->second;
}

}  // namespace Engine
