/*
 * Ties every tunable economy field to its owner, display name, remote key, unit and reading
 * position in one list, and does all generic work on the fields through it. Each line's target is
 * a variant that reaches the live static field: a pointer for a single value, a view for a table,
 * or an EconomyChoice for a value that needs its own read and write functions. A snapshot taken
 * during static initialisation holds the built-in values under the same indexes as the list, and
 * both resetting and the missing-key defaults draw on it. The list is never changed once built, so
 * pointers to its lines and indexes into it stay valid.
 */
#include "game/config/EconomyTable.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <climits>
#include <mutex>
#include <vector>

#include "engine/inspect/Inspector.h"
#include "game/analytics/UserJourneyReporter.h"
#include "game/config/ConfigurableFloorPriceData.h"
#include "game/config/ConfigurableHelperData.h"
#include "game/config/ConfigurableHrData.h"
#include "game/config/ConfigurableManagerData.h"
#include "game/config/ConfigurableProductData.h"
#include "game/config/ConfigurableUnlockableData.h"
#include "game/config/RemoteConfigManager.h"
#include "game/monetization/NoAdsUtilities.h"

namespace Halcyra::RemoteSet {
namespace {

using Analytics::UserJourneyReporter;
using Monetization::NoAdsUtilities;
using Unlockable = ConfigurableUnlockableData;
using FloorPrice = ConfigurableFloorPriceData;
using Hr = ConfigurableHrData;
using Manager = ConfigurableManagerData;
using Product = ConfigurableProductData;
using Helper = ConfigurableHelperData;

// The switch has no default, so a compiler that checks enumerators can point out a price point
// added without a name. The final return is reached only by a value that is none of the three.
const char* TargetPriceName(NoAdsUtilities::TargetPrice price) {
    switch (price) {
        case NoAdsUtilities::TargetPrice::P299:
            return "P299 (noads_halcyra)";
        case NoAdsUtilities::TargetPrice::P399:
            return "P399 (noads_halcyra2)";
        case NoAdsUtilities::TargetPrice::P499:
            return "P499 (noads_halcyra3)";
    }
    return "?";
}

// Presents the enum as a number counted from 1, so an enumerator numbered 0 reads as 1. `read` and
// `write` must use the same numbering: the snapshot stores what `read` gives and a reset passes
// that number back to `write`.
constexpr EconomyChoice kNoAdsPrice{
    .read = [] { return static_cast<int>(NoAdsUtilities::targetPrice) + 1; },
    .write = &NoAdsUtilities::SetTargetType,
    .show = [] { return std::string(TargetPriceName(NoAdsUtilities::targetPrice)); },
    .refusal = "is not a price point (1, 2 or 3)",
};

// Sections in the order of the report. `read` numbers the reading order of the remote
// keys, which differs from the report's and is fixed for the first 47.
const std::vector<EconomyValue>& Table() {
    // Built on first use, so code running during static initialisation, such as the snapshot
    // below, can already call this. A line's position is also its index in the snapshot. A line
    // without a key takes no part in the remote reading order but is still reset, printed and
    // inspected. A line without a `remoteDefault` falls back to its built-in value when its key is
    // missing.
    static const std::vector<EconomyValue> table{
        {.owner = "ConfigurableUnlockableData",
         .name = "HrRoomCost",
         .target = &Unlockable::HrRoomCost,
         .unit = "money"},
        {.owner = "ConfigurableUnlockableData",
         .name = "ManagerRoomCost",
         .target = &Unlockable::ManagerRoomCost,
         .unit = "money"},
        {.owner = "ConfigurableUnlockableData",
         .name = "FinanceRoomCost",
         .target = &Unlockable::FinanceRoomCost,
         .unit = "money"},
        {.owner = "ConfigurableUnlockableData",
         .name = "CustomRoomPrices",
         .target = Unlockable::CustomRoomPrices,
         .key = "CustomRoomPrices",
         .read = 7,
         .unit = "money"},
        {.owner = "ConfigurableUnlockableData",
         .name = "FloorSelectorPrices",
         .target = Unlockable::FloorSelectorPrices,
         .unit = "money"},
        {.owner = "ConfigurableUnlockableData",
         .name = "BaseRoomPrices",
         .target = Unlockable::BaseRoomPrices,
         .key = "BaseRoomPrices",
         .read = 8,
         .unit = "money"},
        {.owner = "ConfigurableUnlockableData",
         .name = "RoomMultipliers",
         .target = Unlockable::RoomMultipliers,
         .key = "RoomMultipliers",
         .read = 9,
         .unit = "factor"},
        {.owner = "ConfigurableUnlockableData",
         .name = "BaseProcessStationPrices",
         .target = Unlockable::BaseProcessStationPrices,
         .key = "BaseProcessStationPrices",
         .read = 10,
         .unit = "money"},
        {.owner = "ConfigurableUnlockableData",
         .name = "BaseProcessStationMultipliers",
         .target = Unlockable::BaseProcessStationMultipliers,
         .key = "BaseProcessStationMultipliers",
         .read = 11,
         .unit = "factor"},
        {.owner = "ConfigurableUnlockableData",
         .name = "BaseSourceStationPrice",
         .target = &Unlockable::BaseSourceStationPrice,
         .key = "BaseSourceStationPrice",
         .read = 12,
         .unit = "money"},
        {.owner = "ConfigurableUnlockableData",
         .name = "BaseSourceStationMultipliers",
         .target = Unlockable::BaseSourceStationMultipliers,
         .key = "BaseSourceStationMultipliers",
         .read = 13,
         .unit = "factor"},

        {.owner = "ConfigurableFloorPriceData",
         .name = "IsFloorPriceEqual",
         .target = &FloorPrice::IsFloorPriceEqual,
         .key = "IsFloorPriceEqual",
         .read = 39},
        {.owner = "ConfigurableFloorPriceData",
         .name = "RoomFloorPrices",
         .target = FloorPrice::RoomFloorPrices,
         .key = "RoomFloorPrices",
         .read = 40,
         .unit = "money"},
        {.owner = "ConfigurableFloorPriceData",
         .name = "SpaFloorPrices",
         .target = FloorPrice::SpaFloorPrices,
         .key = "SpaFloorPrices",
         .read = 41,
         .unit = "money"},
        {.owner = "ConfigurableFloorPriceData",
         .name = "PoolFloorPrices",
         .target = FloorPrice::PoolFloorPrices,
         .key = "PoolFloorPrices",
         .read = 44,
         .unit = "money"},
        {.owner = "ConfigurableFloorPriceData",
         .name = "DinerFloorPrices",
         .target = FloorPrice::DinerFloorPrices,
         .key = "DinerFloorPrices",
         .read = 43,
         .unit = "money"},
        {.owner = "ConfigurableFloorPriceData",
         .name = "GymFloorPrices",
         .target = FloorPrice::GymFloorPrices,
         .key = "GymFloorPrices",
         .read = 42,
         .unit = "money"},

        {.owner = "ConfigurableHrData",
         .name = "HirePrices",
         .target = Hr::HirePrices,
         .key = "BellboyHirePrices",
         .read = 32,
         .unit = "money"},
        {.owner = "ConfigurableHrData",
         .name = "DefaultSpeedAmount",
         .target = &Hr::DefaultSpeedAmount,
         .key = "DefaultBellboySpeed",
         .read = 33,
         .unit = "units/s"},
        {.owner = "ConfigurableHrData",
         .name = "SpeedUpgradeAmount",
         .target = Hr::SpeedUpgradeAmount,
         .key = "BellboySpeedUpgradeAmounts",
         .read = 34,
         .unit = "units/s"},
        {.owner = "ConfigurableHrData",
         .name = "SpeedUpgradePrices",
         .target = Hr::SpeedUpgradePrices,
         .key = "BellboySpeedUpgradePrices",
         .read = 35,
         .unit = "money"},
        {.owner = "ConfigurableHrData",
         .name = "DefaultCapacityAmount",
         .target = &Hr::DefaultCapacityAmount,
         .key = "DefaultBellboyCapacity",
         .read = 36,
         .unit = "items"},
        {.owner = "ConfigurableHrData",
         .name = "CapacityUpgradeAmount",
         .target = Hr::CapacityUpgradeAmount,
         .key = "BellboyCapacityUpgradeAmounts",
         .read = 37,
         .unit = "items"},
        {.owner = "ConfigurableHrData",
         .name = "CapacityUpgradePrices",
         .target = Hr::CapacityUpgradePrices,
         .key = "BellboyCapacityUpgradePrices",
         .read = 38,
         .unit = "money"},

        {.owner = "ConfigurableManagerData",
         .name = "PlayerCapacityUpgrade",
         .target = Manager::PlayerCapacityUpgrade,
         .key = "PlayerCapacityUpgradeAmounts",
         .read = 29,
         .unit = "items"},
        {.owner = "ConfigurableManagerData",
         .name = "PlayerCapacityUpgradePrices",
         .target = Manager::PlayerCapacityUpgradePrices,
         .key = "PlayerCapacityUpgradePrices",
         .read = 28,
         .unit = "money"},
        {.owner = "ConfigurableManagerData",
         .name = "BookingPriceUpgradeAmount",
         .target = Manager::BookingPriceUpgradeAmount,
         .key = "BookingPriceUpgradeAmounts",
         .read = 30,
         .unit = "money/day"},
        {.owner = "ConfigurableManagerData",
         .name = "BookingPriceUpgradePrices",
         .target = Manager::BookingPriceUpgradePrices,
         .key = "BookingPriceUpgradePrices",
         .read = 31,
         .unit = "money"},

        {.owner = "ConfigurableProductData",
         .name = "RoomProcessTime",
         .target = &Product::RoomProcessTime,
         .key = "RoomProcessTime",
         .read = 14,
         .unit = "s"},
        {.owner = "ConfigurableProductData",
         .name = "DayDuration",
         .target = &Product::DayDuration,
         .key = "DayDuration",
         .read = 15,
         .unit = "s"},
        {.owner = "ConfigurableProductData",
         .name = "BottleProcessTime",
         .target = &Product::BottleProcessTime,
         .key = "BottleProcessTime",
         .read = 16,
         .unit = "s"},
        {.owner = "ConfigurableProductData",
         .name = "StoneProcessTime",
         .target = &Product::StoneProcessTime,
         .key = "StoneProcessTime",
         .read = 17,
         .unit = "s"},
        {.owner = "ConfigurableProductData",
         .name = "FoodProcessTime",
         .target = &Product::FoodProcessTime,
         .key = "FoodProcessTime",
         .read = 18,
         .unit = "s"},
        {.owner = "ConfigurableProductData",
         .name = "TowelProcessTime",
         .target = &Product::TowelProcessTime,
         .key = "TowelProcessTime",
         .read = 19,
         .unit = "s"},
        {.owner = "ConfigurableProductData",
         .name = "BaseRoomValue",
         .target = &Product::BaseRoomValue,
         .key = "BaseRoomValue",
         .read = 22,
         .unit = "money/day"},
        {.owner = "ConfigurableProductData",
         .name = "KingSuiteValue",
         .target = &Product::KingSuiteValue,
         .key = "KingSuiteValue",
         .read = 20,
         .unit = "money/day"},
        {.owner = "ConfigurableProductData",
         .name = "HoneyMoonSuiteValue",
         .target = &Product::HoneyMoonSuiteValue,
         .key = "HoneyMoonSuiteValue",
         .read = 21,
         .remoteDefault = 20,
         .unit = "money/day"},
        {.owner = "ConfigurableProductData",
         .name = "BaseBottleValue",
         .target = &Product::BaseBottleValue,
         .key = "BaseBottleValue",
         .read = 23,
         .unit = "money"},
        {.owner = "ConfigurableProductData",
         .name = "BaseStoneValue",
         .target = &Product::BaseStoneValue,
         .key = "BaseStoneValue",
         .read = 24,
         .unit = "money"},
        {.owner = "ConfigurableProductData",
         .name = "BaseFoodValue",
         .target = &Product::BaseFoodValue,
         .key = "BaseFoodValue",
         .read = 25,
         .unit = "money"},
        {.owner = "ConfigurableProductData",
         .name = "BaseTowelValue",
         .target = &Product::BaseTowelValue,
         .key = "BaseTowelValue",
         .read = 26,
         .unit = "money"},
        {.owner = "ConfigurableProductData",
         .name = "SourceProduceInterval",
         .target = &Product::SourceProduceInterval,
         .key = "SourceProduceInterval",
         .read = 27,
         .unit = "s"},

        {.owner = "ConfigurableHelperData",
         .name = "UtilityHelperSpeed",
         .target = &Helper::UtilityHelperSpeed,
         .key = "UtilityHelperSpeed",
         .read = 47,
         .unit = "units/s"},
        {.owner = "ConfigurableHelperData",
         .name = "UtilityProductLoadDelay",
         .target = &Helper::UtilityProductLoadDelay,
         .key = "UtilityProductLoadDelay",
         .read = 45,
         .unit = "s"},
        {.owner = "ConfigurableHelperData",
         .name = "UtilityStateEnterDelay",
         .target = &Helper::UtilityStateEnterDelay,
         .key = "UtilityStateEnterDelay",
         .read = 46,
         .unit = "s"},

        {.owner = "UserJourneyReporter",
         .name = "RateUsTimerDuration",
         .target = &UserJourneyReporter::RateUsTimerDuration,
         .key = "RateUsTimerDuration",
         .read = 1,
         .remoteDefault = 120,
         .unit = "s"},
        {.owner = "UserJourneyReporter",
         .name = "FirstInterTimerDuration",
         .target = &UserJourneyReporter::FirstInterTimerDuration,
         .key = "FirstInterTimerDuration",
         .read = 2,
         .unit = "s"},
        {.owner = "UserJourneyReporter",
         .name = "RegularInterTimerDuration",
         .target = &UserJourneyReporter::RegularInterTimerDuration,
         .key = "RegularInterTimerDuration",
         .read = 3,
         .unit = "s"},

        {.owner = "NoAdsUtilities",
         .name = "targetPrice",
         .target = kNoAdsPrice,
         .key = "no_ads_price",
         .read = 4},
        {.owner = "NoAdsUtilities",
         .name = "ShowFrequency",
         .target = &NoAdsUtilities::ShowFrequency,
         .key = "OfferPromptFrequency",
         .read = 5,
         .unit = "journeys"},

        {.owner = "RemoteConfigManager",
         .name = "IsDebugMode",
         .target = &RemoteConfigManager::IsDebugMode,
         .key = "EnableDebugButtons",
         .read = 6},
    };
    return table;
}

using BuiltIn = std::variant<int, float, bool, std::vector<int>, std::vector<float>>;

// Copies the value behind a target into a variant that owns it, so later writes to the field
// cannot reach the copy. The alternative chosen follows the target's kind: int for a choice, the
// pointee's own type for a pointer, a vector for a table. Restore depends on exactly this mapping.
BuiltIn Current(const EconomyTarget& target) {
    return std::visit(
        [](const auto& t) -> BuiltIn {
            using T = std::decay_t<decltype(t)>;
            // Has to be tested apart from the tables, since a choice is neither a pointer nor a
            // range; its current number stands for it in the snapshot.
            if constexpr (std::is_same_v<T, EconomyChoice>) {
                return t.read();
            } else if constexpr (std::is_pointer_v<T>) {
                return *t;
            } else {
                // The target only views the field's array, so the entries themselves are copied;
                // keeping the view would make the snapshot follow each override.
                return std::vector<typename T::value_type>(t.begin(), t.end());
            }
        },
        target);
}

// The inverse of Current. `value` must have been taken from the same target: std::get throws
// std::bad_variant_access when the stored type is a different one.
void Restore(const EconomyTarget& target, const BuiltIn& value) {
    std::visit(
        [&value](const auto& t) {
            using T = std::decay_t<decltype(t)>;
            if constexpr (std::is_same_v<T, EconomyChoice>) {
                t.write(std::get<int>(value));
            } else if constexpr (std::is_pointer_v<T>) {
                *t = std::get<std::remove_pointer_t<T>>(value);
            } else {
                // `t` is const here, yet the copy changes the field, because constness of the view
                // does not extend to the entries it refers to. The copy has no length check of its
                // own; it relies on the snapshot having been taken from this very table, whose
                // length is fixed.
                const auto& entries = std::get<std::vector<typename T::value_type>>(value);
                std::copy(entries.begin(), entries.end(), t.begin());
            }
        },
        target);
}

// The fields are constant-initialised with their built-in values, before any dynamic
// initialisation of the program; this copy is taken during it, so it holds them whatever
// runs later.
const std::vector<BuiltIn> kBuiltIns = [] {
    // Entry i belongs to line i of Table(), and ResetToBuiltIn and MissingKeyValue pair them by
    // that index. Leaving out a line here would shift every later value onto the wrong field.
    std::vector<BuiltIn> values;
    for (const EconomyValue& value : Table()) values.push_back(Current(value.target));
    return values;
}();

// Two parallel lists: keys[i] is the key of values[i]. The pointers lead into the static vector of
// Table(), which outlives them and does not grow.
struct KeyOrder {
    std::vector<const EconomyValue*> values;
    std::vector<std::string_view> keys;
};

const KeyOrder& Order() {
    // Computed once, on first use, and then shared by ReadingOrder() and Keys(), so the two cannot
    // disagree about the order.
    static const KeyOrder order = [] {
        KeyOrder o;
        // Four lines have no key and drop out here: the three office costs and
        // FloorSelectorPrices.
        for (const EconomyValue& value : Table())
            if (!value.key.empty()) o.values.push_back(&value);
        // Numbered lines first, by number; the rest keep their table order.
        std::stable_sort(o.values.begin(), o.values.end(), [](const EconomyValue* a, const EconomyValue* b) {
            // A number that is not above zero counts as the largest int and so sorts behind the
            // numbered lines. Equal numbers compare as neither less, which leaves them to the
            // stable sort. For example, RateUsTimerDuration (1) moves from a late section to the
            // front, and GymFloorPrices (42) comes before DinerFloorPrices (43) and
            // PoolFloorPrices (44), the reverse of their table order.
            const int ra = a->read > 0 ? a->read : INT_MAX;
            const int rb = b->read > 0 ? b->read : INT_MAX;
            return ra < rb;
        });
        // Filled only after the sort, otherwise the keys would keep the table order and no longer
        // match `values`.
        for (const EconomyValue* value : o.values) o.keys.push_back(value->key);
        return o;
    }();
    return order;
}

// Without a precision argument, to_chars writes the shortest text that reads back as the same
// float, so 0.95f appears as 0.95 and 10.0f as 10. That form fits easily into 32 characters for
// any float, hence no check of the error code. The text is not null-terminated; its end comes from
// the returned pointer.
std::string Text(float value) {
    char buffer[32];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}
std::string Text(int value) {
    return std::to_string(value);
}
// Without this overload a bool would be promoted to int and flags would print as 1 or 0.
std::string Text(bool value) {
    return value ? "true" : "false";
}

}  // namespace

// The span views the function-local static list, so it stays valid after the call and callers may
// keep the addresses of its elements. MissingKeyValue requires such an element.
std::span<const EconomyValue> EconomyTable::Values() {
    return Table();
}

std::span<const EconomyValue* const> EconomyTable::ReadingOrder() {
    return Order().values;
}

std::span<const std::string_view> EconomyTable::Keys() {
    return Order().keys;
}

// Writes back each line in the list, with or without a remote key, and takes the built-in value
// even where a `remoteDefault` differs: HoneyMoonSuiteValue returns to 40, not 20.
void EconomyTable::ResetToBuiltIn() {
    const auto& table = Table();
    // Before this file's dynamic initialisation has run, kBuiltIns is still empty while Table()
    // builds itself on demand. The sizes then differ, and the loop below would index past the end
    // of the snapshot.
    assert(kBuiltIns.size() == table.size() && "reset during the program's static initialisation");
    for (std::size_t i = 0; i < table.size(); ++i) Restore(table[i].target, kBuiltIns[i]);
}

// Gives the value that stands in for a key the remote document lacks. An explicit remote default
// comes first, so HoneyMoonSuiteValue yields 20 and RateUsTimerDuration 120. Otherwise the
// snapshot answers, not the live field, so an override applied earlier has no influence:
// KingSuiteValue yields 20 whatever it holds now. For the no-ads price the answer is the number
// given by the choice's `read`.
EconomyScalar EconomyTable::MissingKeyValue(const EconomyValue& value) {
    if (value.remoteDefault) return *value.remoteDefault;
    const auto& table = Table();
    // The index below is found from the address, so `value` must be an element of the list itself;
    // an equal copy of a line would not do.
    assert(&value >= table.data() && &value < table.data() + table.size());
    return std::visit(
        [](const auto& builtIn) -> EconomyScalar {
            using T = std::decay_t<decltype(builtIn)>;
            if constexpr (std::is_same_v<T, int> || std::is_same_v<T, float> || std::is_same_v<T, bool>) {
                return builtIn;
            } else {
                // Only lines with a single value may be asked about. A table's snapshot is a
                // vector, which EconomyScalar has no form for; the 0 merely completes the branch
                // where asserts are compiled out.
                assert(false && "a table has no missing-key value");
                return 0;
            }
        },
        kBuiltIns[static_cast<std::size_t>(&value - table.data())]);
}

// Formats the live field, so a call after an override shows the overridden value. A choice gives
// its descriptive name instead of its number, and a table gives its entries in index order.
std::string EconomyTable::Shown(const EconomyValue& value) {
    return std::visit(
        [](const auto& t) -> std::string {
            using T = std::decay_t<decltype(t)>;
            if constexpr (std::is_same_v<T, EconomyChoice>) {
                return t.show();
            } else if constexpr (std::is_pointer_v<T>) {
                return Text(*t);
            } else {
                std::string out;
                // The separator goes before each entry except the first, so none trails: the
                // built-in CustomRoomPrices become "0, 40, 50, 65, 100". The entry type selects
                // the Text overload.
                for (std::size_t i = 0; i < t.size(); ++i) out += (i > 0 ? ", " : "") + Text(t[i]);
                return out;
            }
        },
        value.target);
}

// The once flag lets several callers ask for registration while each field is registered a single
// time; later calls do nothing.
void EconomyTable::RegisterInspectFields() {
    static std::once_flag once;
    std::call_once(once, [] {
        for (const EconomyValue& value : Table()) {
            // The getter captures the line by reference, which holds up after this function
            // returns because the line lives in the static list. It reads the field each time it
            // is called, so the inspector sees current values rather than those at registration.
            Engine::Inspector::RegisterVirtual(value.owner, value.name, [&value]() -> Engine::InspectValue {
                // get_if yields a pointer to the variant's own pointer, hence two dereferences:
                // the first reaches the stored address, the second the field. Single values keep
                // their type this way.
                if (const auto* i = std::get_if<int*>(&value.target)) return **i;
                if (const auto* f = std::get_if<float*>(&value.target)) return **f;
                if (const auto* b = std::get_if<bool*>(&value.target)) return **b;
                // Tables and the choice have no single number to hand over, so they appear as the
                // same text the report prints.
                return Shown(value);
            });
        }
    });
}

}  // namespace Halcyra::RemoteSet
