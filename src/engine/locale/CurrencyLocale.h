#pragma once

#include <optional>
#include <string>

namespace Engine {

/// Currency and locale look-ups of the platform's locale data (ICU in this build). Game code
/// asks here instead of calling the locale library itself.
class CurrencyLocale {
public:
    CurrencyLocale() = delete;

    /// The symbol of the currency with the ISO 4217 code `code` (three capital letters) as
    /// the first specific locale (language and region) whose region uses that currency
    /// writes it ("USD" gives "$"), in the locale data's order of available locales.
    /// Nothing when no locale uses the code. Thread-safe; each code is looked up once.
    static std::optional<std::string> SymbolForCode(const std::string& code);
};

}  // namespace Engine
