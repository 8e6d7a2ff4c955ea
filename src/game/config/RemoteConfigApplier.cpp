#include "game/config/RemoteConfigApplier.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <tuple>
#include <type_traits>
#include <variant>

#include "engine/log/Log.h"
#include "game/analytics/UserJourneyReporter.h"
#include "game/config/ConfigurableFloorPriceData.h"
#include "game/config/ConfigurableHelperData.h"
#include "game/config/ConfigurableHrData.h"
#include "game/config/ConfigurableManagerData.h"
#include "game/config/ConfigurableProductData.h"
#include "game/config/ConfigurableUnlockableData.h"
#include "game/config/RemoteConfigManager.h"
#include "game/config/RemoteListRule.h"
#include "game/monetization/NoAdsUtilities.h"

namespace Halcyra::RemoteSet {
namespace {

using Analytics::UserJourneyReporter;
using Monetization::NoAdsUtilities;
using Unlockable = ConfigurableUnlockableData;
using FloorPrice = ConfigurableFloorPriceData;
using Product = ConfigurableProductData;

struct IntKey {
    int defaultValue;
    int* target;
};
struct FloatKey {
    float defaultValue;
    float* target;
};
struct BoolKey {
    bool defaultValue;
    bool* target;
};
/// An int key whose value goes through a setter that may refuse it.
struct IntSetterKey {
    int defaultValue;
    bool (*store)(int);
    const char* refusal;
};
using IntListKey = std::span<int>;
using FloatListKey = std::span<float>;

struct ConfigKey {
    std::string_view key;
    std::variant<IntKey, FloatKey, BoolKey, IntSetterKey, IntListKey, FloatListKey> target;
};

// The reading order is part of the contract (later keys could one day depend on earlier
// ones); keep it as listed.
const auto& ConfigKeys() {
    static const auto keys = std::to_array<ConfigKey>({
        {"RateUsTimerDuration", IntKey{120, &UserJourneyReporter::RateUsTimerDuration}},
        {"FirstInterTimerDuration", IntKey{60, &UserJourneyReporter::FirstInterTimerDuration}},
        {"RegularInterTimerDuration", IntKey{120, &UserJourneyReporter::RegularInterTimerDuration}},
        {"no_ads_price", IntSetterKey{2, &NoAdsUtilities::SetTargetType, "is not a price point (1, 2 or 3)"}},
        {"OfferPromptFrequency", IntKey{0, &NoAdsUtilities::ShowFrequency}},
        {"EnableDebugButtons", BoolKey{false, &RemoteConfigManager::IsDebugMode}},
        {"CustomRoomPrices", IntListKey(Unlockable::CustomRoomPrices)},
        {"BaseRoomPrices", IntListKey(Unlockable::BaseRoomPrices)},
        {"RoomMultipliers", FloatListKey(Unlockable::RoomMultipliers)},
        {"BaseProcessStationPrices", IntListKey(Unlockable::BaseProcessStationPrices)},
        {"BaseProcessStationMultipliers", FloatListKey(Unlockable::BaseProcessStationMultipliers)},
        {"BaseSourceStationPrice", IntKey{500, &Unlockable::BaseSourceStationPrice}},
        {"BaseSourceStationMultipliers", FloatListKey(Unlockable::BaseSourceStationMultipliers)},
        {"RoomProcessTime", FloatKey{10.0f, &Product::RoomProcessTime}},
        {"DayDuration", FloatKey{1.5f, &Product::DayDuration}},
        {"BottleProcessTime", FloatKey{1.0f, &Product::BottleProcessTime}},
        {"StoneProcessTime", FloatKey{1.0f, &Product::StoneProcessTime}},
        {"FoodProcessTime", FloatKey{1.0f, &Product::FoodProcessTime}},
        {"TowelProcessTime", FloatKey{1.0f, &Product::TowelProcessTime}},
        {"KingSuiteValue", IntKey{20, &Product::KingSuiteValue}},
        {"HoneyMoonSuiteValue", IntKey{20, &Product::HoneyMoonSuiteValue}},
        {"BaseRoomValue", IntKey{5, &Product::BaseRoomValue}},
        {"BaseBottleValue", IntKey{1, &Product::BaseBottleValue}},
        {"BaseStoneValue", IntKey{1, &Product::BaseStoneValue}},
        {"BaseFoodValue", IntKey{1, &Product::BaseFoodValue}},
        {"BaseTowelValue", IntKey{1, &Product::BaseTowelValue}},
        {"SourceProduceInterval", FloatKey{0.95f, &Product::SourceProduceInterval}},
        {"PlayerCapacityUpgradePrices", IntListKey(ConfigurableManagerData::PlayerCapacityUpgradePrices)},
        {"PlayerCapacityUpgradeAmounts", IntListKey(ConfigurableManagerData::PlayerCapacityUpgrade)},
        {"BookingPriceUpgradeAmounts", IntListKey(ConfigurableManagerData::BookingPriceUpgradeAmount)},
        {"BookingPriceUpgradePrices", IntListKey(ConfigurableManagerData::BookingPriceUpgradePrices)},
        {"BellboyHirePrices", IntListKey(ConfigurableHrData::HirePrices)},
        {"DefaultBellboySpeed", FloatKey{3.5f, &ConfigurableHrData::DefaultSpeedAmount}},
        {"BellboySpeedUpgradeAmounts", FloatListKey(ConfigurableHrData::SpeedUpgradeAmount)},
        {"BellboySpeedUpgradePrices", IntListKey(ConfigurableHrData::SpeedUpgradePrices)},
        {"DefaultBellboyCapacity", IntKey{3, &ConfigurableHrData::DefaultCapacityAmount}},
        {"BellboyCapacityUpgradeAmounts", IntListKey(ConfigurableHrData::CapacityUpgradeAmount)},
        {"BellboyCapacityUpgradePrices", IntListKey(ConfigurableHrData::CapacityUpgradePrices)},
        {"IsFloorPriceEqual", BoolKey{true, &FloorPrice::IsFloorPriceEqual}},
        {"RoomFloorPrices", IntListKey(FloorPrice::RoomFloorPrices)},
        {"SpaFloorPrices", IntListKey(FloorPrice::SpaFloorPrices)},
        {"GymFloorPrices", IntListKey(FloorPrice::GymFloorPrices)},
        {"DinerFloorPrices", IntListKey(FloorPrice::DinerFloorPrices)},
        {"PoolFloorPrices", IntListKey(FloorPrice::PoolFloorPrices)},
        {"UtilityProductLoadDelay", FloatKey{0.2f, &ConfigurableHelperData::UtilityProductLoadDelay}},
        {"UtilityStateEnterDelay", FloatKey{0.25f, &ConfigurableHelperData::UtilityStateEnterDelay}},
        {"UtilityHelperSpeed", FloatKey{3.5f, &ConfigurableHelperData::UtilityHelperSpeed}},
    });
    return keys;
}

constexpr std::size_t kKeyCount = std::tuple_size_v<std::remove_cvref_t<decltype(ConfigKeys())>>;
static_assert(kKeyCount == 47, "one entry per configuration key");

const std::array<std::string_view, kKeyCount>& KeyList() {
    static const std::array<std::string_view, kKeyCount> keys = [] {
        std::array<std::string_view, kKeyCount> list{};
        for (std::size_t i = 0; i < kKeyCount; ++i) list[i] = ConfigKeys()[i].key;
        return list;
    }();
    return keys;
}

std::string Shown(float value) {
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}
std::string Shown(int value) {
    return std::to_string(value);
}
std::string Shown(bool value) {
    return value ? "true" : "false";
}

class Reader {
public:
    Reader(const Engine::RemoteConfigDocument& document, std::string_view sourceName,
           RemoteConfigApplyReport& report)
        : document_(document), sourceName_(sourceName), report_(report) {}

    void operator()(std::string_view key, const IntKey& k) {
        Scalar(key, document_.LookupInt(key), k.defaultValue, *k.target);
    }
    void operator()(std::string_view key, const FloatKey& k) {
        Scalar(key, document_.LookupFloat(key), k.defaultValue, *k.target);
    }
    void operator()(std::string_view key, const BoolKey& k) {
        Scalar(key, document_.LookupBool(key), k.defaultValue, *k.target);
    }
    void operator()(std::string_view key, const IntSetterKey& k) {
        const auto lookup = document_.LookupInt(key);
        if (lookup.status == Engine::RemoteConfigLookupStatus::Unconvertible)
            return Unconvertible(key, lookup.problem, "");
        if (lookup.status == Engine::RemoteConfigLookupStatus::Missing) report_.missingKeys.emplace_back(key);
        const int value = lookup.found() ? lookup.value : k.defaultValue;
        if (lookup.found()) ++report_.keysTaken;
        if (!k.store(value)) Ignore(key, Shown(value) + " " + k.refusal + "; the current value stays");
    }
    void operator()(std::string_view key, IntListKey table) {
        List(key,
             [&](std::string_view text) { return RemoteListRule::IdleStringPricesToIntPrices(text, table); });
    }
    void operator()(std::string_view key, FloatListKey table) {
        List(key, [&](std::string_view text) {
            return RemoteListRule::IdleStringPricesToFloatPrices(text, table);
        });
    }

private:
    template <class T>
    void Scalar(std::string_view key, const Engine::RemoteConfigLookup<T>& lookup, T defaultValue,
                T& target) {
        switch (lookup.status) {
            case Engine::RemoteConfigLookupStatus::Found:
                target = lookup.value;
                ++report_.keysTaken;
                return;
            case Engine::RemoteConfigLookupStatus::Missing:
                target = defaultValue;
                report_.missingKeys.emplace_back(key);
                return;
            case Engine::RemoteConfigLookupStatus::Unconvertible:
                Unconvertible(key, lookup.problem, Shown(target));
                return;
        }
    }

    template <class ApplyList>
    void List(std::string_view key, ApplyList apply) {
        // The text getter's default is the empty text, which the list rule rejects: a
        // missing list key leaves its table alone.
        const auto lookup = document_.LookupText(key);
        if (!lookup.found()) {
            report_.missingKeys.emplace_back(key);
            return;
        }
        const RemoteListOutcome outcome = apply(lookup.value);
        if (!outcome.applied || outcome.extraPieces > 0) Ignore(key, outcome.Describe());
        if (outcome.applied) ++report_.keysTaken;
    }

    void Unconvertible(std::string_view key, const std::string& problem, const std::string& current) {
        const std::string keeps = current.empty() ? "the current value stays" : "keeping " + current;
        Engine::Log::Warning("Remote config from " + std::string(sourceName_) + ": key \"" +
                             std::string(key) + "\": " + problem + "; " + keeps);
        Ignore(key, problem + "; " + keeps);
    }

    void Ignore(std::string_view key, std::string reason) {
        report_.ignored.push_back({std::string(key), std::move(reason)});
    }

    const Engine::RemoteConfigDocument& document_;
    std::string_view sourceName_;
    RemoteConfigApplyReport& report_;
};

}  // namespace

std::span<const std::string_view> RemoteConfigApplier::Keys() {
    return KeyList();
}

RemoteConfigApplyReport RemoteConfigApplier::Apply(const Engine::RemoteConfigDocument& document,
                                                   std::string_view sourceName) {
    RemoteConfigApplyReport report;
    Reader reader(document, sourceName, report);
    for (std::size_t i = 0; i < kKeyCount; ++i) {
        const ConfigKey& entry = ConfigKeys()[i];
        std::visit([&](const auto& target) { reader(entry.key, target); }, entry.target);
    }
    const auto& known = KeyList();
    for (const std::string& key : document.Keys()) {
        if (std::find(known.begin(), known.end(), key) == known.end()) {
            report.ignored.push_back({key, "not a key of this game's configuration"});
        }
    }
    return report;
}

}  // namespace Halcyra::RemoteSet
