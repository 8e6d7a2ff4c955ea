/*
 * Checks saved games for states that play should not produce. Check looks at one save and Compare
 * at an earlier and a later one, and both return a list of readable faults, empty when nothing is
 * wrong. The money side is separate: MoneySpent works out the spending from the balance,
 * PriceOfWhatIsOwned prices the purchases, and Unaccounted is the difference. Check doesn't call
 * Unaccounted, so a caller who wants the money tested has to ask for it.
 */
#include "level/soak/SaveInvariants.h"

#include <algorithm>
#include <array>
#include <set>

#include "framework/economy/GameEconomy.h"
#include "framework/economy/PlayerPrefKeys.h"
#include "game/config/ConfigurableFloorPriceData.h"
#include "game/config/ConfigurableHrData.h"
#include "game/config/ConfigurableManagerData.h"
#include "game/config/ConfigurableUnlockableData.h"
#include "game/core/FloorType.h"
#include "game/tutorial/AddFloorFTUE.h"

namespace Halcyra::Level::Soak {
namespace {

using Key = Zember::Ostrin::PlayerPrefKeys::Key;
using GamePlay::FloorSystem::FloorType;

constexpr int kFirstStorey = 2;  // storey 1 is there from the start
constexpr int kLastStorey = 26;
constexpr std::array kFloorTypes{FloorType::ROOMS, FloorType::SPA, FloorType::POOL, FloorType::DINER,
                                 FloorType::GYM};
// Levels that Compare allows to rise or stay, but not to fall. PriceOfWhatIsOwned has to price
// each of them too, so a new level needs a line there as well.
constexpr std::array kOfficeLevels{Key::HrControllerHiredCount, Key::HrControllerSpeedLevel,
                                   Key::HrControllerCapacityLevel, Key::ManagerControllerCurrentCapacityLevel,
                                   Key::ManagerControllerCurrentBookingPriceLevel};
// Flags that may go from zero to non-zero but not back; TutorialMayRestart also searches them for
// signs of a tutorial under way.
constexpr std::array kTutorialFlags{Key::IsFloorBuildShowed,
                                    Key::IsLuggageFirstTimeCollected,
                                    Key::IsLuggageSecondTimeCollected,
                                    Key::IsAnyRoomUnlocked,
                                    Key::IsGuestAccompanied,
                                    Key::CanManagersShow,
                                    Key::IsElevatorCamShowed,
                                    Key::IsManagersShowed,
                                    Key::IsFirstFloorBuilded,
                                    Key::IsAchievedSecondFloor,
                                    Key::IsFTUEFirstSequenceCompleted,
                                    Key::IsFTUECompleted,
                                    Key::HasUtilityBuilt};

bool EndsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// "spent_0", "met_12": the field word followed by a requirement index.
bool IsIndexed(const std::string& key, const std::string& word) {
    // A key that ends with the word itself is turned down here, because all_of over no characters
    // would return true. So "spent_0" passes, while "spent_" and "spent_0x" don't.
    const std::size_t at = key.rfind(word);
    if (at == std::string::npos || at + word.size() == key.size()) return false;
    return std::all_of(key.begin() + static_cast<std::ptrdiff_t>(at + word.size()), key.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

template <std::size_t N>
std::int64_t SumOfFirst(const std::array<int, N>& prices, int count) {
    // The count is a level, so level 2 of prices 10, 20, 30 costs 10 + 20 = 30. A count beyond the
    // table is cut to its size, and zero or less gives 0. The sum is 64-bit although the prices
    // are int.
    std::int64_t sum = 0;
    for (int i = 0; i < std::min(count, static_cast<int>(N)); ++i) sum += prices[static_cast<std::size_t>(i)];
    return sum;
}

int StoreysBuilt(const SaveState& s) {
    int built = 0;
    // Both ends are included, so the result runs from 0 to 25 and leaves out storey 1.
    for (int storey = kFirstStorey; storey <= kLastStorey; ++storey)
        built += s.Int(Key::FloorSelected(storey)) != 0 ? 1 : 0;
    return built;
}

std::string Was(const std::string& key, std::int64_t before, std::int64_t after) {
    return key + " went from " + std::to_string(before) + " to " + std::to_string(after);
}

}  // namespace

std::int64_t SaveInvariants::MoneySpent(const SaveState& s) {
    using Zember::Ostrin::Economy::GameEconomy;
    // The money a new game starts with. Spending is this plus everything earned minus what is
    // left: with a start of 100, 500 earned and a balance of 250, 350 was spent.
    const std::int64_t first =
        RemoteSet::ConfigurableUnlockableData::CustomRoomPrices[1] + GameEconomy::DefaultBalanceBonus;
    // A save without a balance is taken to hold the starting money still, so the spending comes
    // out equal to the cumulative money alone.
    const std::int64_t balance = s.Has(Key::PlayerMoney) ? s.Int(Key::PlayerMoney) : first;
    return first + s.Int(Key::CumulativeMoney) - balance;
}

std::int64_t SaveInvariants::PriceOfWhatIsOwned(const SaveState& s) {
    using Floors = RemoteSet::ConfigurableFloorPriceData;
    using Hr = RemoteSet::ConfigurableHrData;
    using Manager = RemoteSet::ConfigurableManagerData;
    std::int64_t price = 0;
    // A zone keeps what was paid into it, opened or not: its share of the spending as it stands.
    for (const auto& [key, value] : s.keys)
        if (IsIndexed(key, "spent_")) price += s.Int(key);
    if (Floors::IsFloorPriceEqual) {
        // Under equal pricing only the number of storeys already taken sets the price, whatever
        // their type. Three built storeys cost the prices for 0, 1 and 2 taken.
        for (int taken = 0; taken < StoreysBuilt(s); ++taken)
            price += Floors::Price(FloorType::ROOMS, 0, taken);
    } else {
        // Otherwise each type has its own price ladder: a type selected twice adds its prices for
        // levels 0 and 1.
        for (FloorType type : kFloorTypes)
            for (int level = 0; level < s.Int(Key::SelectedCount(ToString(type))); ++level)
                price += Floors::Price(type, level, 0);
    }
    // The tutorial's building site sells the first rooms storey at its own price.
    if (s.Int(Key::IsFirstFloorBuilded) != 0) price += Tutorial::AddFloorFTUE::kFirstFloorPrice;
    price += SumOfFirst(Hr::HirePrices, s.Int(Key::HrControllerHiredCount));
    price += SumOfFirst(Hr::SpeedUpgradePrices, s.Int(Key::HrControllerSpeedLevel));
    price += SumOfFirst(Hr::CapacityUpgradePrices, s.Int(Key::HrControllerCapacityLevel));
    price +=
        SumOfFirst(Manager::PlayerCapacityUpgradePrices, s.Int(Key::ManagerControllerCurrentCapacityLevel));
    price +=
        SumOfFirst(Manager::BookingPriceUpgradePrices, s.Int(Key::ManagerControllerCurrentBookingPriceLevel));
    return price;
}

std::int64_t SaveInvariants::Unaccounted(const SaveState& s) {
    // Zero means the books balance. Above zero, more was paid than the owned things cost; below
    // zero, something is owned that wasn't paid for.
    return MoneySpent(s) - PriceOfWhatIsOwned(s);
}

// Words the gap for a report. Anything not above zero gets the "granted unpaid" text, so the
// message only fits when Unaccounted is known to differ from zero.
std::string SaveInvariants::UnaccountedFault(const SaveState& s) {
    const std::int64_t gap = Unaccounted(s);
    return "money spent " + std::to_string(MoneySpent(s)) + " but what is owned costs " +
           std::to_string(PriceOfWhatIsOwned(s)) +
           (gap > 0 ? ": a paid purchase was lost" : ": a purchase was granted unpaid");
}

std::vector<std::string> SaveInvariants::Check(const SaveState& s) {
    std::vector<std::string> faults;

    // The same number of storeys is stored in several ways: a flag per storey, a count per type
    // and an index. The per-storey flags are the yardstick for the other two.
    const int built = StoreysBuilt(s);
    int counted = 0;
    for (FloorType type : kFloorTypes) counted += s.Int(Key::SelectedCount(ToString(type)));
    if (counted != built)
        faults.push_back(std::to_string(built) + " storeys built but the floor types count " +
                         std::to_string(counted));
    // The index is compared only if the save has it, so a save without that key isn't faulted for
    // it.
    if (s.Has(Key::SelectedFloorIndex) && s.Int(Key::SelectedFloorIndex) != built)
        faults.push_back(std::to_string(built) + " storeys built but " +
                         std::string(Key::SelectedFloorIndex) + " is " +
                         std::to_string(s.Int(Key::SelectedFloorIndex)));

    std::set<std::string> products;
    for (const SaveState::Transaction& t : s.transactions) {
        // insert reports false for a product already in the set, so each charge after the first
        // adds a fault of its own.
        if (!products.insert(t.product).second)
            faults.push_back("the ledger charged " + t.product + " twice");
        // A missing key reads as 1, adverts on, so a finished transaction needs the key to be
        // present and zero.
        if (t.finished && s.Int(Key::IsAdsEnable, 1) != 0)
            faults.push_back("the ledger closed " + t.id + " but the adverts are still on");
    }
    return faults;
}

std::vector<std::string> SaveInvariants::Compare(const SaveState& before, const SaveState& after) {
    std::vector<std::string> faults;
    // Adds a fault only when the caller's test found a step back. The fallback has to be the one
    // used in that test, or the message would show other numbers than those compared.
    const auto never = [&](const std::string& key, bool wentBack, std::int32_t fallback = 0) {
        if (wentBack) faults.push_back(Was(key, before.Int(key, fallback), after.Int(key, fallback)));
    };
    never(Key::CumulativeMoney, after.Int(Key::CumulativeMoney) < before.Int(Key::CumulativeMoney));
    // A save without a level counts as level 1, so gaining the key at level 1 is no change.
    never(Key::ReachedLevel, after.Int(Key::ReachedLevel, 1) < before.Int(Key::ReachedLevel, 1), 1);
    for (const char* key : kOfficeLevels) never(key, after.Int(key) < before.Int(key));
    for (const char* key : kTutorialFlags) never(key, before.Int(key) != 0 && after.Int(key) == 0);
    // Adverts once bought off stay off.
    never(Key::IsAdsEnable, before.Int(Key::IsAdsEnable, 1) == 0 && after.Int(Key::IsAdsEnable, 1) != 0, 1);
    for (FloorType type : kFloorTypes) {
        const std::string key = Key::SelectedCount(ToString(type));
        never(key, after.Int(key) < before.Int(key));
    }
    for (int storey = kFirstStorey; storey <= kLastStorey; ++storey) {
        // A storey not yet built may become anything. Once built it must stay built and keep its
        // type; -1 stands for a missing type, so losing the type key is a fault unless it read -1
        // before.
        if (before.Int(Key::FloorSelected(storey)) == 0) continue;
        never(Key::FloorSelected(storey), after.Int(Key::FloorSelected(storey)) == 0);
        const std::string type = Key::FloorSelectedIndex(storey);
        never(type, after.Int(type, -1) != before.Int(type, -1), -1);
    }
    // Only keys of the earlier save are walked, so zones that first appear in the later one are
    // accepted. Paid amounts may not shrink, and unlocked or met marks may not return to zero.
    for (const auto& [key, value] : before.keys) {
        if (IsIndexed(key, "spent_"))
            never(key, after.Int(key) < before.Int(key));
        else if (EndsWith(key, "isUnlocked") || IsIndexed(key, "met_"))
            never(key, before.Int(key) != 0 && after.Int(key) == 0);
    }
    // Entries are matched by id, not by position. An open transaction may become finished and new
    // ones may be added, but none may vanish or go from finished back to open.
    for (const SaveState::Transaction& t : before.transactions) {
        const auto same = std::find_if(after.transactions.begin(), after.transactions.end(),
                                       [&](const SaveState::Transaction& a) { return a.id == t.id; });
        if (same == after.transactions.end())
            faults.push_back("the ledger lost " + t.id);
        else if (t.finished && !same->finished)
            faults.push_back("the ledger reopened " + t.id);
    }
    return faults;
}

bool SaveInvariants::TutorialMayRestart(const SaveState& before) {
    // From either of these flags on, a restart of the tutorial is no longer acceptable.
    if (before.Int(Key::IsManagersShowed) != 0 || before.Int(Key::IsFTUECompleted) != 0) return false;
    // Without any flag of its own the tutorial is not in the hotel at all.
    return std::any_of(kTutorialFlags.begin(), kTutorialFlags.end(), [&](const char* key) {
        // The key is compared as text, since two const char pointers would compare by address.
        // HasUtilityBuilt doesn't count as a sign of the tutorial: alone it gives false, while
        // IsGuestAccompanied alone gives true.
        return key != std::string(Key::HasUtilityBuilt) && before.Int(key) != 0;
    });
}

}  // namespace Halcyra::Level::Soak
