#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/sdk/RemoteConfigDocument.h"

namespace Halcyra::RemoteSet {

/// A key, or part of one, that did not take effect, and why.
struct RemoteConfigIgnoredKey {
    std::string key;
    std::string reason;
};

/// What one application of a document did.
struct RemoteConfigApplyReport {
    int keysTaken = 0;                     ///< Known keys present whose value was stored (wholly or in part).
    std::vector<std::string> missingKeys;  ///< Known keys absent: their defaults were stored.
    /// Values that did not take effect (unconvertible, rejected lists, extra list pieces,
    /// values a target refuses) and keys this game does not read, in reading order then
    /// byte order.
    std::vector<RemoteConfigIgnoredKey> ignored;
};

/// The logic of RemoteConfigManager: reads the keys of EconomyTable from a document, in
/// their reading order, and overwrites the economy tables, the journey lengths and the
/// no-ads values.
///
///  - A missing scalar key stores its default, which differs from the built-in value for
///    "HoneyMoonSuiteValue" (20, not 40) and "RateUsTimerDuration" (120, not 60).
///  - A missing list key, and a list the list rule rejects, leave the table unchanged.
///  - A scalar value that does not convert (a text where a number belongs, a fraction
///    where a whole number belongs) leaves the current value and writes one warning line
///    naming `sourceName`, the key and the reason: a broken value is not a missing one.
///  - The office prices and the floor selector prices have no key.
class RemoteConfigApplier {
public:
    static RemoteConfigApplyReport Apply(const Engine::RemoteConfigDocument& document,
                                         std::string_view sourceName);

    /// Every key read, in reading order.
    static std::span<const std::string_view> Keys();
};

}  // namespace Halcyra::RemoteSet
