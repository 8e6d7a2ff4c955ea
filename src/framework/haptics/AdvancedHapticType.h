/*
 * Lists the built-in haptic patterns and turns each into the text that HapticManager appends to
 * its resource prefix. The names are therefore part of the resource paths: renaming a returned
 * string means renaming the resource too.
 */
#pragma once

#include <string_view>

namespace Zember::Ostrin {

/// Haptic patterns shipped as built-in resources (see HapticManager::PatternResourcePath).
enum class AdvancedHapticType {
    // The numbers only order the entries of HapticManager's pattern cache; the path is built from
    // the name.
    Boing = 0,
    Captain = 1,
    Carillon = 2,
    Dice = 3,
    Drums = 4,
    GameOver = 5,
    Gravel = 6,
    Heartbeats = 7,
    Inflate = 8,
    Laser = 9,
    Oscillate = 10,
    Reload = 11,
    Sparkle = 12,
    PowerOff = 13,
    Teleport = 14,
};

/// The enumerator's name ("Boing"); empty for a value outside the enumeration.
constexpr std::string_view ToString(AdvancedHapticType type) {
    // Without a default label, compilers that check enum switches can warn when a new enumerator
    // has no case.
    switch (type) {
        case AdvancedHapticType::Boing:
            return "Boing";
        case AdvancedHapticType::Captain:
            return "Captain";
        case AdvancedHapticType::Carillon:
            return "Carillon";
        case AdvancedHapticType::Dice:
            return "Dice";
        case AdvancedHapticType::Drums:
            return "Drums";
        case AdvancedHapticType::GameOver:
            return "GameOver";
        case AdvancedHapticType::Gravel:
            return "Gravel";
        case AdvancedHapticType::Heartbeats:
            return "Heartbeats";
        case AdvancedHapticType::Inflate:
            return "Inflate";
        case AdvancedHapticType::Laser:
            return "Laser";
        case AdvancedHapticType::Oscillate:
            return "Oscillate";
        case AdvancedHapticType::Reload:
            return "Reload";
        case AdvancedHapticType::Sparkle:
            return "Sparkle";
        case AdvancedHapticType::PowerOff:
            return "PowerOff";
        case AdvancedHapticType::Teleport:
            return "Teleport";
    }
    // Reached by a cast such as static_cast<AdvancedHapticType>(15), for which the resource path
    // is just "AHAP/NV".
    return {};
}

}  // namespace Zember::Ostrin
