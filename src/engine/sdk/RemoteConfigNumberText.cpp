/*
 * Turns configuration texts into numbers by checking the whole grammar by hand before
 * std::from_chars converts anything. Both parsers trim white space, walk the text with an index
 * that must land exactly on its end, and only then convert. A refusal comes back as an empty
 * optional, with no exception and no partial value.
 */
#include "engine/sdk/RemoteConfigNumberText.h"

#include <charconv>
#include <limits>
#include <system_error>

namespace Engine {
namespace {

bool IsSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Returns `at` unchanged when no digit stands there, which callers read as an empty run; `at` may
// equal the size, as after the point in "5.".
std::size_t SkipDigits(std::string_view text, std::size_t at) {
    while (at < text.size() && IsDigit(text[at])) ++at;
    return at;
}

}  // namespace

std::string_view RemoteConfigNumberText::Trim(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsSpace(text[begin])) ++begin;
    while (end > begin && IsSpace(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

std::optional<int> RemoteConfigNumberText::ParseInt(std::string_view text) {
    const std::string_view t = Trim(text);
    // One optional sign, then digits only: std::from_chars would take "-" but not "+",
    // so the grammar is checked here and the sign applied by hand.
    const bool negative = !t.empty() && t.front() == '-';
    const std::size_t digitsFrom = (!t.empty() && (t.front() == '+' || negative)) ? 1 : 0;
    // Refuses "" (0 == 0) and a lone "-" (1 == 1) as well as a text with a non-digit after the
    // sign.
    if (t.size() == digitsFrom || SkipDigits(t, digitsFrom) != t.size()) return std::nullopt;
    long long magnitude = 0;
    const char* digits = t.data() + digitsFrom;
    const auto [end, error] = std::from_chars(digits, t.data() + t.size(), magnitude);
    if (error != std::errc() || end != t.data() + t.size()) return std::nullopt;
    // The sign is applied in the wider type because "-2147483648" has a magnitude one above the
    // int maximum; digit runs too long even for long long were refused by from_chars above.
    const long long value = negative ? -magnitude : magnitude;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

std::optional<float> RemoteConfigNumberText::ParseFloat(std::string_view text) {
    const std::string_view t = Trim(text);
    // Validate the whole grammar first: from_chars alone would also read "inf", "nan"
    // and hexadecimal, and stop silently before a trailing "e".
    const bool negative = !t.empty() && t.front() == '-';
    const std::size_t numberFrom = (!t.empty() && (t.front() == '+' || negative)) ? 1 : 0;
    std::size_t at = numberFrom;
    const std::size_t integerEnd = SkipDigits(t, at);
    std::size_t digitCount = integerEnd - at;
    at = integerEnd;
    if (at < t.size() && t[at] == '.') {
        const std::size_t fractionEnd = SkipDigits(t, at + 1);
        digitCount += fractionEnd - (at + 1);
        at = fractionEnd;
    }
    // Counts both sides of the point together: ".5" has 0 + 1 digits and passes, "." has none and
    // does not.
    if (digitCount == 0) return std::nullopt;
    if (at < t.size() && (t[at] == 'e' || t[at] == 'E')) {
        std::size_t exponent = at + 1;
        if (exponent < t.size() && (t[exponent] == '+' || t[exponent] == '-')) ++exponent;
        const std::size_t exponentEnd = SkipDigits(t, exponent);
        if (exponentEnd == exponent) return std::nullopt;
        at = exponentEnd;
    }
    if (at != t.size()) return std::nullopt;
    // from_chars reads a leading "-" itself but not "+".
    const char* from = t.data() + (negative ? 0 : numberFrom);
    float value = 0.0f;
    const auto [end, error] = std::from_chars(from, t.data() + t.size(), value);
    if (error != std::errc() || end != t.data() + t.size()) return std::nullopt;
    return value;
}

}  // namespace Engine
