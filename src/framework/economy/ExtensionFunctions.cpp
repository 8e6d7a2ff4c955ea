/*
 * Turns integers into short display texts: abbreviated money, digit counts and English ordinal
 * suffixes. FormatMoney scales the amount down step by step, with DecimalDigits deciding when it
 * is short enough and FixedTwoDecimals writing the result. Digits are counted on the truncated
 * quotient, before rounding, which is why a text can show one digit more than the limit.
 */
#include "framework/economy/ExtensionFunctions.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Zember::Ostrin {
namespace {

constexpr std::array<char, 5> DefaultSuffixes{' ', 'K', 'M', 'B', 'T'};

int DecimalDigits(long long value) {
    // Negated as unsigned because the magnitude of the lowest long long does not fit the signed
    // type.
    unsigned long long magnitude =
        value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    int digits = 1;
    while (magnitude >= 10) {
        magnitude /= 10;
        ++digits;
    }
    return digits;
}

/// `value` with at most two decimals, no trailing zeros, '.' as separator. The value is
/// first taken to 15 significant digits and then rounded half away from zero, the way
/// money texts are written elsewhere in the toolchain: 1.125 gives "1.13" and 1.005 gives
/// "1.01", where rounding the binary value directly would give "1.12" and "1".
std::string FixedTwoDecimals(double value) {
    if (!std::isfinite(value)) return "0";
    std::array<char, 40> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "%.14e", value);  // [-]d.dddddddddddddde[+-]xx
    const char* text = buffer.data();
    const bool negative = *text == '-';
    if (negative) ++text;
    std::array<int, 15> digits{};
    std::size_t count = 0;
    for (; *text && *text != 'e'; ++text)
        if (*text >= '0' && *text <= '9' && count < digits.size()) digits[count++] = *text - '0';
    const int exponent = *text == 'e' ? std::atoi(text + 1) : 0;

    // Hundredths as an integer: the significant digits up to the second decimal.
    const int kept = exponent + 3;
    long long hundredths = 0;
    // 1.125 has exponent 0, so kept is 3: the digits 1, 1, 2 give 112, and the 5 after them raises
    // it to 113.
    if (kept > 0) {
        const int whole = kept < static_cast<int>(count) ? kept : static_cast<int>(count);
        for (int i = 0; i < whole; ++i) hundredths = hundredths * 10 + digits[static_cast<std::size_t>(i)];
        for (int i = whole; i < kept; ++i) hundredths *= 10;
        if (kept < static_cast<int>(count) && digits[static_cast<std::size_t>(kept)] >= 5) ++hundredths;
    } else if (kept == 0 && digits[0] >= 5) {
        // 0.005 has exponent -3, so kept is 0: no digit reaches the hundredths and the first one
        // decides the rounding.
        hundredths = 1;
    }

    // A value that rounds to zero loses its sign: -0.001 gives "0".
    std::string out = (negative && hundredths != 0) ? "-" : "";
    out += std::to_string(hundredths / 100);
    const long long fraction = hundredths % 100;
    if (fraction != 0) {
        out += '.';
        // The tens digit is written even when it is 0, so 105 hundredths become "1.05" and not
        // "1.5".
        out += static_cast<char>('0' + fraction / 10);
        if (fraction % 10 != 0) out += static_cast<char>('0' + fraction % 10);
    }
    return out;
}

}  // namespace

std::string ExtensionFunctions::FormatMoney(int money, std::span<const char> suffixes, char currencySign,
                                            int min) {
    if (suffixes.empty()) suffixes = DefaultSuffixes;
    const double divider = std::pow(10.0, min);
    double working = money;
    const int steps = DecimalDigits(money);
    // With min >= 1 each division takes off at least one digit, so as many passes as the amount
    // has digits are enough.
    for (int i = 0; i < steps; ++i) {
        const int digits = DecimalDigits(static_cast<long long>(std::trunc(working)));
        if (digits <= min) {
            const std::size_t suffix = static_cast<std::size_t>(i) < suffixes.size()
                                           ? static_cast<std::size_t>(i)
                                           : suffixes.size() - 1;
            std::string out(1, currencySign);
            out += FixedTwoDecimals(working);
            out += suffixes[suffix];
            return out;
        }
        working /= divider;
    }
    return "Error";
}

int ExtensionFunctions::GetDigit(int amount, int count) {
    return DecimalDigits(amount) + count;
}

std::string ExtensionFunctions::NumberSuffix(int number) {
    // Widened first, since the lowest int has no positive int counterpart.
    const long long magnitude = std::llabs(static_cast<long long>(number));
    // Tested before the last digit: 112 % 100 / 10 is 1, so 112 gets "th" although it ends in 2.
    if (magnitude % 100 / 10 == 1) return "th";
    switch (magnitude % 10) {
        case 1:
            return "st";
        case 2:
            return "nd";
        case 3:
            return "rd";
        default:
            return "th";
    }
}

}  // namespace Zember::Ostrin
