/*
 * Reads a money label in one pass from left to right: skip to the first digit, take the whole
 * part, up to two decimals and a suffix letter, then add the most that rounding can have hidden.
 */
#include "level/autopilot/ShownMoney.h"

#include <cctype>

namespace Halcyra::Level::Autopilot {

long long ShownMoney(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && !std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
    if (i == text.size()) return -1;
    long long whole = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            whole = whole * 10 + (c - '0');
            // Stops a long row of digits before it can overflow the sum.
            if (whole > 1'000'000'000'000LL) return -1;
        } else if (c != ',') {
            break;
        }
    }
    long long fraction = 0, scale = 1;
    if (i < text.size() && text[i] == '.') {
        // `scale` grows with each decimal taken, so .5 is 5/10 and .15 is 15/100. Further digits
        // are skipped below so that the suffix is still found.
        for (++i; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) && scale < 100; ++i) {
            fraction = fraction * 10 + (text[i] - '0');
            scale *= 10;
        }
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
    }
    while (i < text.size() && text[i] == ' ') ++i;
    long long unit = 1;
    if (i < text.size()) switch (std::toupper(static_cast<unsigned char>(text[i]))) {
            case 'K':
                unit = 1'000;
                break;
            case 'M':
                unit = 1'000'000;
                break;
            case 'B':
                unit = 1'000'000'000;
                break;
            case 'T':
                unit = 1'000'000'000'000;
                break;
            default:
                break;
        }
    // Multiplies before dividing to stay in whole numbers: 1.5K is 1000 + 5 * 1000 / 10 = 1500.
    const long long amount = whole * unit + fraction * unit / scale;
    // Money texts keep two decimals of their suffix: "$1.23K" (and "$2K") stand for anything up
    // to half a hundredth of the suffix more, less one.
    const long long step = unit / 100;
    // For 1.23K the step is 10, which gives 1230 + 5 - 1 = 1234. Without a suffix the step is 0
    // and the amount stands as it is.
    return step > 1 ? amount + step / 2 - 1 : amount;
}

}  // namespace Halcyra::Level::Autopilot
