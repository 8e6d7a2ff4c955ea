#pragma once

#include <span>
#include <string>

namespace Zember::Ostrin {

/// Number and money texts shared by every price tag and counter.
class ExtensionFunctions {
public:
    ExtensionFunctions() = delete;

    /// Short money text: `currencySign`, the amount divided by 10^`min` as often as needed
    /// to leave at most `min` integer digits, written with at most two decimals (rounded
    /// half away from zero, no trailing zeros, '.' as separator, no grouping), then the
    /// suffix of that step. The default suffixes are ' ', 'K', 'M', 'B', 'T' (an empty span
    /// selects them); past the last suffix the last one is reused.
    /// Examples: 500 -> "$500 " (trailing blank), 1500 -> "$1.5K", 999999 -> "$1000K"
    /// (the quotient rounds up to 1000), 2147483647 -> "$2.15B", -500 -> "$-500 ".
    /// Gives "Error" when no step fits (only possible with `min` < 1).
    static std::string FormatMoney(int money, std::span<const char> suffixes = {}, char currencySign = '$',
                                   int min = 3);
    /// Number of decimal digits of `amount` (the sign does not count; 0 has one) plus `count`.
    static int GetDigit(int amount, int count = 0);
    /// English ordinal suffix of `number`: "th" when the tens digit is 1, else "st", "nd",
    /// "rd" for a last digit of 1, 2, 3, else "th". The sign is ignored (-1 -> "st").
    static std::string NumberSuffix(int number);
};

}  // namespace Zember::Ostrin
