/*
 * Checks the save rules by changing one known-good hotel and comparing the result with an exact
 * amount or fault text. The tables cover the money balance, the counters and ledger inside one
 * state, and the step from an earlier state to a later one. Each row starts from a new copy of the
 * hotel, so rows do not affect each other. The last two tests cover purchase records and the
 * condition for restarting the tutorial.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "level/soak/SaveInvariants.h"

namespace Halcyra::Level::Soak {
namespace {

// A hotel saved whole: rooms 102 and 103 bought (40 + 50), a spa built on storey 2 (the first
// storey, 1000), one bellboy hired (1000), 500 in hand. The first balance is 340, so
// 340 + earned - 500 = 2090 spent.
SaveState Hotel() {
    SaveState s;
    // The amounts agree with each other: 40 + 50 + 1000 + 1000 = 2090 owned. Changing a price, a
    // payment or a balance here shifts the expected results of the money table too.
    s.keys = {{"PlayerMoney", 500},
              {"CumulativeMoney", 2250},
              {"ReachedLevel", 3},
              {"1_Room_02isUnlocked", 1},
              {"1_Room_02spent_0", 40},
              {"1_Room_02met_0", 1},
              {"1_Room_03isUnlocked", 1},
              {"1_Room_03spent_0", 50},
              {"1_Room_04spent_0", 0},
              {"2isUnlocked", 1},
              {"2selected", 1},
              {"2selectedIndex", 1},
              {"SPA SelectedCount", 1},
              {"selectedFloorIndex", 1},
              {"HrControllerhiredCount", 1},
              {"IsLuggageFirstTimeCollected", 1},
              {"IsManagersShowed", 1}};
    return s;
}

// Adds the key when the hotel lacks it and overwrites it otherwise.
void Set(SaveState& s, const std::string& key, int value) {
    s.keys[key] = value;
}

// Only the money: what a payment that lost its purchase, or a purchase without its payment, leaves.
TEST(SaveInvariants, MoneySpentMustMatchWhatIsOwned) {
    struct Case {
        const char* name;
        std::function<void(SaveState&)> change;
        // Spent minus owned: positive when money left without a purchase to show for it, negative
        // when something is owned that was not paid for.
        std::int64_t unaccounted;
    };
    const Case cases[] = {
        {"whole", [](SaveState&) {}, 0},
        {"a zone paid in part",
         [](SaveState& s) {
             // The 30 moves from the balance into the zone: 340 + 2250 - 470 = 2120 spent, against
             // 2090 + 30 owned. A zone still locked therefore counts for what was paid into it.
             Set(s, "1_Room_04spent_0", 30);
             Set(s, "PlayerMoney", 470);
         },
         0},
        {"a hire paid and lost", [](SaveState& s) { Set(s, "HrControllerhiredCount", 0); }, 1000},
        {"a zone's payment lost", [](SaveState& s) { Set(s, "1_Room_03spent_0", 0); }, 50},
        {"a storey granted unpaid",
         [](SaveState& s) {
             // The storey, its type count and the taken count move together, so only the missing
             // payment of 2000 is left to find.
             Set(s, "3selected", 1);
             Set(s, "SPA SelectedCount", 2);
             Set(s, "selectedFloorIndex", 2);
         },
         -2000},
        {"a manager level granted unpaid",
         [](SaveState& s) { Set(s, "ManagerControllercurrentCapacityLevel", 1); }, -1000},
        {"a fresh start", [](SaveState& s) { s.keys.clear(); }, 0},
        {"the tutorial's first storey paid",
         [](SaveState& s) {
             // The balance falls by 300, from 500 to 200, which pays for the 300 this flag adds to
             // what is owned. The last row sets the flag alone and ends at -300.
             Set(s, "IsFirstFloorBuilded", 1);
             Set(s, "PlayerMoney", 200);
         },
         0},
        {"the tutorial's first storey granted unpaid", [](SaveState& s) { Set(s, "IsFirstFloorBuilded", 1); },
         -300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveState s = Hotel();
        c.change(s);
        EXPECT_EQ(SaveInvariants::Unaccounted(s), c.unaccounted);
    }
    // Pins the spent side by itself, since a difference of 0 would also come out if both sides
    // were wrong by the same amount.
    EXPECT_EQ(SaveInvariants::MoneySpent(Hotel()), 2090);
}

TEST(SaveInvariants, CountersAndLedgerOfOneState) {
    struct Case {
        const char* name;
        std::function<void(SaveState&)> change;
        const char* fault;  // empty: none
    };
    const Case cases[] = {
        {"whole", [](SaveState&) {}, ""},
        {"a type counted twice", [](SaveState& s) { Set(s, "SPA SelectedCount", 2); },
         "1 storeys built but the floor types count 2"},
        {"the taken count behind", [](SaveState& s) { Set(s, "selectedFloorIndex", 0); },
         "1 storeys built but selectedFloorIndex is 0"},
        {"no-ads bought and granted",
         [](SaveState& s) {
             s.transactions = {{"t1", "noads", true}};
             Set(s, "IsAdsEnable", 0);
         },
         ""},
        {"no-ads closed but not granted",
         [](SaveState& s) {
             // The hotel has no IsAdsEnable key, and a missing one counts as adverts on, hence the
             // fault.
             s.transactions = {{"t1", "noads", true}};
         },
         "the ledger closed t1 but the adverts are still on"},
        {"charged twice",
         [](SaveState& s) {
             // Both transactions are still open, so the closed-but-not-granted rule stays quiet
             // and the double charge is the single fault.
             s.transactions = {{"t1", "noads", false}, {"t2", "noads", false}};
         },
         "the ledger charged noads twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveState s = Hotel();
        c.change(s);
        const auto faults = SaveInvariants::Check(s);
        // The streamed front() is evaluated only when the expectation fails, so an empty list is
        // not read. In the other branch the ASSERT stops the test before front() if the count is
        // wrong.
        if (*c.fault == '\0') {
            EXPECT_TRUE(faults.empty()) << faults.front();
        } else {
            ASSERT_EQ(faults.size(), 1u);
            EXPECT_EQ(faults.front(), c.fault);
        }
    }
}

// A later state of the same folder against the hotel: nothing bought, paid or flagged goes back.
TEST(SaveInvariants, NothingGoesBackFromOneRunToTheNext) {
    struct Case {
        const char* name;
        std::function<void(SaveState&)> change;
        const char* fault;  // empty: none
    };
    const Case cases[] = {
        {"the same", [](SaveState&) {}, ""},
        {"more of everything",
         [](SaveState& s) {
             Set(s, "CumulativeMoney", 9000);
             Set(s, "1_Room_04spent_0", 20);
             Set(s, "HrControllerhiredCount", 2);
             Set(s, "IsFTUECompleted", 1);
             // The type count stays at 1 here: Compare looks at what went back between two states,
             // while agreement between counters is left to Check.
             Set(s, "3selected", 1);
         },
         ""},
        {"money earned lost", [](SaveState& s) { Set(s, "CumulativeMoney", 2000); },
         "CumulativeMoney went from 2250 to 2000"},
        {"a zone closed again", [](SaveState& s) { s.keys.erase("1_Room_02isUnlocked"); },
         "1_Room_02isUnlocked went from 1 to 0"},
        {"a part payment lost", [](SaveState& s) { Set(s, "1_Room_03spent_0", 10); },
         "1_Room_03spent_0 went from 50 to 10"},
        {"a storey unbuilt", [](SaveState& s) { Set(s, "2selected", 0); }, "2selected went from 1 to 0"},
        {"a storey of another type", [](SaveState& s) { Set(s, "2selectedIndex", 2); },
         "2selectedIndex went from 1 to 2"},
        {"a hire lost", [](SaveState& s) { Set(s, "HrControllerhiredCount", 0); },
         "HrControllerhiredCount went from 1 to 0"},
        {"a tutorial flag back", [](SaveState& s) { Set(s, "IsLuggageFirstTimeCollected", 0); },
         "IsLuggageFirstTimeCollected went from 1 to 0"},
        {"a level lost", [](SaveState& s) { Set(s, "ReachedLevel", 2); }, "ReachedLevel went from 3 to 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveState after = Hotel();
        c.change(after);
        // The earlier state is the untouched hotel. An erased key reads as its default, so the
        // closed zone is reported as going from 1 to 0, and a type index must stay equal, as even
        // 1 to 2 is a fault.
        const auto faults = SaveInvariants::Compare(Hotel(), after);
        if (*c.fault == '\0') {
            EXPECT_TRUE(faults.empty()) << faults.front();
        } else {
            ASSERT_EQ(faults.size(), 1u);
            EXPECT_EQ(faults.front(), c.fault);
        }
    }
}

TEST(SaveInvariants, PurchasesStayOwnedAndClosed) {
    SaveState before = Hotel(), after = Hotel();
    before.transactions = {{"t1", "noads", true}};
    Set(before, "IsAdsEnable", 0);
    // The later state has neither the key nor the transaction, so both losses are reported, in
    // this order.
    EXPECT_EQ(SaveInvariants::Compare(before, after),
              (std::vector<std::string>{"IsAdsEnable went from 0 to 1", "the ledger lost t1"}));
    after.transactions = {{"t1", "noads", false}};
    // With the adverts off in both states, the reopened transaction is the one difference left.
    Set(after, "IsAdsEnable", 0);
    EXPECT_EQ(SaveInvariants::Compare(before, after), std::vector<std::string>{"the ledger reopened t1"});
}

TEST(SaveInvariants, OnlyATutorialUnderWayMayStartAgain) {
    SaveState s = Hotel();
    EXPECT_FALSE(SaveInvariants::TutorialMayRestart(s)) << "past the manager rooms";
    // The luggage flag is still set, so a tutorial has begun but has not reached the manager
    // rooms.
    s.keys.erase("IsManagersShowed");
    EXPECT_TRUE(SaveInvariants::TutorialMayRestart(s));
    s.keys.erase("IsLuggageFirstTimeCollected");
    // Without the luggage flag, a built utility alone does not count as a tutorial under way.
    Set(s, "HasUtilityBuilt", 1);
    EXPECT_FALSE(SaveInvariants::TutorialMayRestart(s)) << "no tutorial in the hotel";
}

}  // namespace
}  // namespace Halcyra::Level::Soak
