/*
 * Checks the money rules from the stored integers up to the text on screen. Balance, running
 * total, levels and flags live in PlayerPrefs; GameEconomy and PlayerPrefKeys read them with
 * defaults and limits, and each balance change is reported through one shared event. The
 * PlayerMoney front passes its changes on with or without a CurrencyUI, which shows them one frame
 * later. Tests often write the stored values directly to reach edge cases, and those that check
 * defaults need the keys to be absent at the start. The text helpers are checked from tables of
 * input and expected output.
 */
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/World.h"
#include "framework/economy/ExtensionFunctions.h"
#include "framework/economy/GameEconomy.h"
#include "framework/economy/PlayerMoney.h"
#include "framework/economy/PlayerPrefKeys.h"
#include "framework/ui/CurrencyUI.h"
#include "game/core/FloorType.h"

namespace Zember::Ostrin::Economy {
namespace {

using Engine::GameObject;
using Engine::PlayerPrefs;
using UI::Currency::CurrencyUI;
using Key = PlayerPrefKeys::Key;

class EconomyTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameEconomy::OnPlayerMoneyUpdate.Add(
            this, [this](int balance, bool increased) { reports.emplace_back(balance, increased); });
    }
    // The event is static and outlives the fixture, while the listener writes into this object's
    // vector, so it has to go before the fixture does.
    void TearDown() override { GameEconomy::OnPlayerMoneyUpdate.RemoveAllOf(this); }
    // Writes the preference itself, past GameEconomy's limits and without a report, so a test can
    // prepare a balance and still count the reports of the change alone.
    static void SetBalance(int balance) { PlayerPrefs::SetInt(Key::PlayerMoney, balance); }

    // One entry per report, in order: the new balance and whether it counts as an increase.
    std::vector<std::pair<int, bool>> reports;
};

TEST_F(EconomyTest, AbsentBalanceReadsAsSecondRoomPricePlusBonus) {
    // With nothing stored and no provider set, the default is 340. The provider below gives 100
    // plus the bonus and reads as 400, so the bonus is 300 and the built-in price 40.
    EXPECT_EQ(GameEconomy::PlayerMoney(), 340);
    EXPECT_EQ(GameEconomy::CumulativeMoney(), 0);
    // The game's table says 100 for the second room: the provider follows it.
    GameEconomy::SetDefaultBalanceProvider([] { return 100 + GameEconomy::DefaultBalanceBonus; });
    EXPECT_EQ(GameEconomy::PlayerMoney(), 400);
    EXPECT_FALSE(PlayerPrefs::HasKey(Key::PlayerMoney)) << "reading must not store the default";
    // The first change stores default + change.
    GameEconomy::AdjustPlayerMoney(200);
    EXPECT_EQ(PlayerPrefs::GetInt(Key::PlayerMoney, -1), 600);
    // The provider is shared by the whole process, so it is cleared here rather than left for
    // later tests.
    GameEconomy::SetDefaultBalanceProvider(nullptr);
    EXPECT_EQ(GameEconomy::PlayerMoney(), 600) << "a stored balance wins over every default";
}

TEST_F(EconomyTest, AdjustPlayerMoneyClampsAtZeroAndOnlyGrowsTheTotalForIncome) {
    struct Case {
        const char* name;
        int balance;
        int amount;
        int expectedBalance;
        bool expectedIncrease;
        int expectedTotal;  // starting from 1000
    };
    // The expected balance is held between 0 and INT_MAX, but the total follows the requested
    // income: in the saturating case only 10 fits into the balance, yet the total grows by the
    // full 100, from 1000 to 1100. Spending never lowers the total.
    const Case cases[] = {
        {"overdraft ends at zero, unrecorded", 300, -1000, 0, false, 1000},
        {"zero change reports no increase", 300, 0, 300, false, 1000},
        {"exact spend", 300, -300, 0, false, 1000},
        {"income", 300, 200, 500, true, 1200},
        {"spend from zero", 0, -1, 0, false, 1000},
        {"income saturates instead of wrapping", INT_MAX - 10, 100, INT_MAX, true, 1100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reports.clear();
        SetBalance(c.balance);
        GameEconomy::SetCumulativeMoney(1000);
        GameEconomy::AdjustPlayerMoney(c.amount);
        EXPECT_EQ(GameEconomy::PlayerMoney(), c.expectedBalance);
        EXPECT_EQ(PlayerPrefs::GetInt(Key::PlayerMoney, -1), c.expectedBalance);
        EXPECT_EQ(GameEconomy::CumulativeMoney(), c.expectedTotal);
        // Every adjustment reports exactly once, even one of zero, and the report carries the
        // balance after clamping.
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0], std::make_pair(c.expectedBalance, c.expectedIncrease));
    }
}

TEST_F(EconomyTest, TotalSaturatesAtIntMax) {
    // One below the limit, so adding 5 would overflow an int if the sum were not held at INT_MAX.
    GameEconomy::SetCumulativeMoney(INT_MAX - 1);
    GameEconomy::AdjustPlayerMoney(5);
    EXPECT_EQ(GameEconomy::CumulativeMoney(), INT_MAX);
}

// Stored figures edited past their range read as its nearest end: a negative balance would let a payment
// step go the wrong way, and a level at INT_MAX would overflow when the next one is stored.
TEST_F(EconomyTest, StoredFiguresOutsideTheirRangeReadAsItsNearestEnd) {
    // The ranges differ by key: balance, total and league start at 0, levels at 1. A balance may
    // be INT_MAX itself, while the current level stops at INT_MAX - 1 so that adding one still
    // fits.
    const struct {
        const char* key;
        int stored;
        int (*read)();
        int expected;
    } cases[] = {
        {Key::PlayerMoney, INT_MIN, &GameEconomy::PlayerMoney, 0},
        {Key::PlayerMoney, -1, &GameEconomy::PlayerMoney, 0},
        {Key::PlayerMoney, INT_MAX, &GameEconomy::PlayerMoney, INT_MAX},
        {Key::CumulativeMoney, -7, &GameEconomy::CumulativeMoney, 0},
        {Key::CurrentLevel, 0, &PlayerPrefKeys::CurrentLevel, 1},
        {Key::CurrentLevel, INT_MAX, &PlayerPrefKeys::CurrentLevel, INT_MAX - 1},
        {Key::ReachedLevel, INT_MIN, &PlayerPrefKeys::ReachedLevel, 1},
        {Key::CurrentLeague, -1, &PlayerPrefKeys::CurrentLeague, 0},
        {Key::CurrentLevel, 7, &PlayerPrefKeys::CurrentLevel, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.stored));
        PlayerPrefs::SetInt(c.key, c.stored);
        EXPECT_EQ(c.read(), c.expected);
    }
}

TEST_F(EconomyTest, HasPlayerEnoughMoneyIncludesTheBalanceItself) {
    SetBalance(300);
    EXPECT_TRUE(GameEconomy::HasPlayerEnoughMoney(300));
    EXPECT_FALSE(GameEconomy::HasPlayerEnoughMoney(301));
    // A negative price is covered by any balance, since the test is simply balance against amount.
    EXPECT_TRUE(GameEconomy::HasPlayerEnoughMoney(-5));
}

TEST(ExtensionFunctionsTest, FormatMoney) {
    struct Case {
        int money;
        const char* expected;
    };
    // The amount is divided by 1000 per suffix step, rounded to two decimals and stripped of
    // trailing zeros, so 12340 becomes 12.34 and 1001 becomes 1. Below 1000 the suffix is a blank,
    // which is why those texts end in a space. The suffix is chosen before rounding. INT_MIN is
    // listed because its magnitude does not fit into an int.
    const Case cases[] = {
        {0, "$0 "},
        {500, "$500 "},
        {999, "$999 "},
        {1000, "$1K"},
        {1500, "$1.5K"},
        {12340, "$12.34K"},
        {999999, "$1000K"},  // 999.999 rounds up at two decimals
                             // without moving to "M"
        {1000000, "$1M"},
        {1234567, "$1.23M"},
        {2147483647, "$2.15B"},
        {-500, "$-500 "},
        {-1500, "$-1.5K"},
        {INT_MIN, "$-2.15B"},
        {1125, "$1.13K"},  // an exact binary tie rounds away from
                           // zero
        {1005, "$1.01K"},  // 1.005 is below the tie in binary, but not in 15 digits
        {1001, "$1K"},
        {100000, "$100K"},
    };
    for (const Case& c : cases) EXPECT_EQ(ExtensionFunctions::FormatMoney(c.money), c.expected) << c.money;
}

TEST(ExtensionFunctionsTest, FormatMoneyWithOwnSuffixesSignAndStep) {
    // Only the suffix stops at the last entry; the division goes on, so 2000000000 is still
    // brought down to 2 and then shown with the k.
    const std::array<char, 2> two{' ', 'k'};
    // Past the last suffix the last one is reused.
    EXPECT_EQ(ExtensionFunctions::FormatMoney(2000000000, two), "$2k");
    EXPECT_EQ(ExtensionFunctions::FormatMoney(1500, two, '#'), "#1.5k");
    // With 6 digits per step, 123456 stays whole, where the usual 3 would give 123.46 with a K. A
    // step of 0 cannot divide the number into groups and gives the text Error.
    EXPECT_EQ(ExtensionFunctions::FormatMoney(123456, {}, '$', 6), "$123456 ");
    EXPECT_EQ(ExtensionFunctions::FormatMoney(5, {}, '$', 0), "Error");
}

TEST(ExtensionFunctionsTest, GetDigitCountsDigitsWithoutTheSign) {
    // The second argument is added to the digit count: 12345 has 5 digits, and 2 more makes 7;
    // INT_MIN has 10, and -1 makes 9. Zero counts as one digit.
    const std::array<std::array<int, 3>, 7> cases{{
        // amount, count, expected
        {0, 0, 1},
        {9, 0, 1},
        {10, 0, 2},
        {-123, 0, 3},
        {12345, 2, 7},
        {INT_MAX, 0, 10},
        {INT_MIN, -1, 9},
    }};
    for (const auto& c : cases) EXPECT_EQ(ExtensionFunctions::GetDigit(c[0], c[1]), c[2]) << c[0];
}

TEST(ExtensionFunctionsTest, NumberSuffix) {
    // The last digit decides unless the last two are 11, 12 or 13, so 101 takes st but 111 takes
    // th. The sign plays no part, and INT_MIN ends in 48, hence th.
    const std::pair<int, const char*> cases[] = {
        {1, "st"},  {2, "nd"},  {3, "rd"},   {4, "th"},       {11, "th"},  {12, "th"},
        {13, "th"}, {21, "st"}, {22, "nd"},  {111, "th"},     {112, "th"}, {101, "st"},
        {0, "th"},  {-1, "st"}, {-11, "th"}, {INT_MIN, "th"},
    };
    for (const auto& [number, expected] : cases)
        EXPECT_EQ(ExtensionFunctions::NumberSuffix(number), expected) << number;
}

TEST(GameEconomyCurrencyTest, SymbolOfTheFirstCultureUsingTheCode) {
    // An empty result has two causes: the text holds no three capitals in a row, or no culture
    // uses the first such run. The search does not move on to a later run, even one that would
    // match.
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"USD", "$"},
        {"price in USD", "$"},  // the first run of three capitals counts
        {"EUR", "\u20AC"},
        {"GBP", "\u00A3"},
        {"usd", std::nullopt},
        {"US", std::nullopt},
        {"", std::nullopt},
        {"U$D", std::nullopt},
        {"XYZ", std::nullopt},     // no culture uses it
        {"XYZUSD", std::nullopt},  // the first run is XYZ, not USD
    };
    for (const auto& [input, expected] : cases)
        EXPECT_EQ(GameEconomy::CultureInfoFromCurrencyIso(input), expected) << '"' << input << '"';
}

// ---- preference keys

TEST_F(EconomyTest, TruthPropertiesUseTheirKeysAndReadAnyNonZeroAsTrue) {
    struct Flag {
        bool (*get)();
        void (*set)(bool);
        const char* key;
    };
    // The keys are spelled out as literals because they name data already saved on a device: a
    // changed key would make the old value unreachable. The name of a property need not match its
    // key, as IsFirstRoomUnlocked is stored under IsAnyRoomUnlocked.
    const Flag flags[] = {
        {&PlayerPrefKeys::IsGameStarted, &PlayerPrefKeys::SetIsGameStarted, "IsGameStarted"},
        {&PlayerPrefKeys::IsFloorBuildShowed, &PlayerPrefKeys::SetIsFloorBuildShowed, "IsFloorBuildShowed"},
        {&PlayerPrefKeys::IsLuggageFirstTimeCollected, &PlayerPrefKeys::SetIsLuggageFirstTimeCollected,
         "IsLuggageFirstTimeCollected"},
        {&PlayerPrefKeys::IsLuggageSecondTimeCollected, &PlayerPrefKeys::SetIsLuggageSecondTimeCollected,
         "IsLuggageSecondTimeCollected"},
        {&PlayerPrefKeys::IsFirstRoomUnlocked, &PlayerPrefKeys::SetIsFirstRoomUnlocked, "IsAnyRoomUnlocked"},
        {&PlayerPrefKeys::IsGuestAccompanied, &PlayerPrefKeys::SetIsGuestAccompanied, "IsGuestAccompanied"},
        {&PlayerPrefKeys::CanManagersShow, &PlayerPrefKeys::SetCanManagersShow, "CanManagersShow"},
        {&PlayerPrefKeys::IsElevatorCamShowed, &PlayerPrefKeys::SetIsElevatorCamShowed,
         "IsElevatorCamShowed"},
        {&PlayerPrefKeys::IsManagersShowed, &PlayerPrefKeys::SetIsManagersShowed, "IsManagersShowed"},
        {&PlayerPrefKeys::IsFirstFloorBuilded, &PlayerPrefKeys::SetIsFirstFloorBuilded,
         "IsFirstFloorBuilded"},
        {&PlayerPrefKeys::HasUtilityBuilt, &PlayerPrefKeys::SetHasUtilityBuilt, "HasUtilityBuilt"},
        {&PlayerPrefKeys::IsAchievedSecondFloor, &PlayerPrefKeys::SetIsAchievedSecondFloor,
         "IsAchievedSecondFloor"},
        {&PlayerPrefKeys::IsFTUEFirstSequenceCompleted, &PlayerPrefKeys::SetIsFTUEFirstSequenceCompleted,
         "IsFTUEFirstSequenceCompleted"},
        {&PlayerPrefKeys::IsFTUECompleted, &PlayerPrefKeys::SetIsFTUECompleted, "IsFTUECompleted"},
    };
    for (const Flag& f : flags) {
        SCOPED_TRACE(f.key);
        // Read before anything is written, so this checks that an absent key counts as false.
        EXPECT_FALSE(f.get());
        f.set(true);
        EXPECT_EQ(PlayerPrefs::GetInt(f.key, -1), 1);
        f.set(false);
        EXPECT_EQ(PlayerPrefs::GetInt(f.key, -1), 0);
        EXPECT_FALSE(f.get());
        // The setter stores just 1 or 0, but reading treats every other non-zero number as true as
        // well, here 2 and -1.
        PlayerPrefs::SetInt(f.key, 2);
        EXPECT_TRUE(f.get());
        PlayerPrefs::SetInt(f.key, -1);
        EXPECT_TRUE(f.get());
    }
    EXPECT_TRUE(PlayerPrefKeys::GetBool(Key::IsHapticEnable, true)) << "defaults apply only to absent keys";
    // A stored 0 is a real answer and beats the default of true.
    PlayerPrefs::SetInt(Key::IsHapticEnable, 0);
    EXPECT_FALSE(PlayerPrefKeys::GetBool(Key::IsHapticEnable, true));
}

TEST_F(EconomyTest, LevelPropertiesDefaultAndLogTheirSetters) {
    EXPECT_EQ(PlayerPrefKeys::CurrentLevel(), 1);
    EXPECT_EQ(PlayerPrefKeys::ReachedLevel(), 1);
    EXPECT_EQ(PlayerPrefKeys::CurrentLeague(), 0);
    // Without a stored version the getter falls back to the running application's version.
    EXPECT_EQ(PlayerPrefKeys::GameVersion(), Engine::Application::version());

    // Has to exist before the setters run, since their log lines are what it collects.
    Engine::LogCapture log;
    PlayerPrefKeys::SetCurrentLevel(7);
    PlayerPrefKeys::SetReachedLevel(9);
    PlayerPrefKeys::SetCurrentLeague(2);
    PlayerPrefKeys::SetGameVersion("1.4.2");
    EXPECT_TRUE(log.Contains("-----> CurrentLevel Set : 7"));
    EXPECT_TRUE(log.Contains("-----> ReachedLevel Set : 9"));
    EXPECT_TRUE(log.Contains("-----> CurrentLeague Set : 2"));
    EXPECT_TRUE(log.Contains("-----> GameVersion Set : 1.4.2"));
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel"), 7);
    EXPECT_EQ(PlayerPrefs::GetInt("ReachedLevel"), 9);
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentLeague"), 2);
    EXPECT_EQ(PlayerPrefs::GetString("GameVersion"), "1.4.2");
}

TEST_F(EconomyTest, FloorTypeFlagsAreKeyedByTheEnumerationName) {
    using Halcyra::GamePlay::FloorSystem::FloorType;
    using Halcyra::GamePlay::FloorSystem::ToString;
    // These names become the first part of stored keys, so changing one would lose the flags saved
    // under it. NONE is spelled NULL there.
    const std::pair<FloorType, const char*> names[] = {
        {FloorType::NONE, "NULL"}, {FloorType::ROOMS, "ROOMS"}, {FloorType::SPA, "SPA"},
        {FloorType::POOL, "POOL"}, {FloorType::DINER, "DINER"}, {FloorType::GYM, "GYM"},
    };
    for (const auto& [type, name] : names) EXPECT_EQ(ToString(type), name);
    // A number outside the enumeration becomes its digits instead of failing.
    EXPECT_EQ(ToString(static_cast<FloorType>(9)), "9");

    EXPECT_FALSE(PlayerPrefKeys::GetIsDropped(FloorType::SPA));
    // The setters take no value: a flag can be raised through them but not lowered, and 1 is what
    // gets stored.
    PlayerPrefKeys::SetIsDropped(FloorType::SPA);
    PlayerPrefKeys::SetIsCollected(FloorType::GYM);
    EXPECT_EQ(PlayerPrefs::GetInt("SPAIsDropped", -1), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("GYMIsCollected", -1), 1);
    EXPECT_TRUE(PlayerPrefKeys::GetIsDropped(FloorType::SPA));
    // The text overload reaches the same key as the enumerator, so a flag set through one is seen
    // through the other.
    EXPECT_TRUE(PlayerPrefKeys::GetIsCollected("GYM"));
    // Each floor type keeps its dropped and collected flags apart: SPA was dropped but not
    // collected, and GYM the other way round.
    EXPECT_FALSE(PlayerPrefKeys::GetIsDropped(FloorType::GYM));
    EXPECT_FALSE(PlayerPrefKeys::GetIsCollected(FloorType::SPA));
}

TEST(PlayerPrefKeysTest, CompositeKeysJoinPrefixAndFieldWithoutSeparator) {
    // The parts are joined as they are, and a blank or underscore appears only where the field's
    // own text contains it, as in "SPA SelectedCount" against "POOLIsDropped". Saved games depend
    // on the exact spelling, hence the literals.
    const std::pair<std::string, const char*> keys[] = {
        {Key::IsDropped("POOL"), "POOLIsDropped"},
        {Key::SelectedCount("SPA"), "SPA SelectedCount"},
        {Key::IndexCount("DINER"), "DINER IndexCount"},
        {Key::FloorPrompt(12, 3), "12prompt3"},
        {Key::FloorIsUnlocked(4), "4isUnlocked"},
        {Key::FloorSelected(4), "4selected"},
        {Key::FloorSelectedIndex(4), "4selectedIndex"},
        {Key::UnlockableIsUnlocked("Room_1_2"), "Room_1_2isUnlocked"},
        {Key::UnlockableSpent("Room_1_2", 0), "Room_1_2spent_0"},
        {Key::UnlockableMet("Room_1_2", 10), "Room_1_2met_10"},
        {Key::UnlockableShouldColorChange("Hr"), "HrshouldColorChange"},
        {Key::NotificationBadge("hat_3"), "hat_3_notificationBadge"},
        {Key::HrControllerSpeedLevel, "HrControllerspeedLevel"},
        {Key::ManagerControllerCurrentBookingPriceLevel, "ManagerControllercurrentBookingPriceLevel"},
        {Key::UserJourneyLatestReport, "User_Journey-Latest_Report"},
    };
    for (const auto& [built, expected] : keys) EXPECT_EQ(built, expected);
}

// ---- money front and counter

class MoneyFrontTest : public EconomyTest {
protected:
    // Must stay declared before the front, because members are initialized in order and the object
    // created for the front needs a world to live in.
    Engine::World world{std::make_unique<Engine::FixedStepClock>(0.25)};
    PlayerMoney* front = GameObject::Create("Player")->AddComponent<PlayerMoney>();

    // Left to each test, since the counter reads the balance on creation and one test needs it to
    // be missing.
    CurrencyUI* AddCounter() { return GameObject::Create("PlayerMoney")->AddComponent<CurrencyUI>(); }
};

TEST_F(MoneyFrontTest, CounterShowsTheStoredBalanceWhenCreated) {
    // Stored before the counter is made, because it takes its first text from the balance at that
    // moment. Setting the text by hand below shows at once, with no frame in between.
    SetBalance(1500);
    CurrencyUI* counter = AddCounter();
    EXPECT_EQ(counter->MoneyText(), "$1.5K");
    counter->SetMoneyText(540);
    EXPECT_EQ(counter->MoneyText(), "$540 ");
}

TEST_F(MoneyFrontTest, SpendClampsToTheBalanceAndNeverAddsMoney) {
    CurrencyUI* counter = AddCounter();
    struct Case {
        int balance;
        int spend;
        int expected;
        const char* text;
    };
    // Spending 500 out of 300 stops at 0, and spending -50 changes nothing instead of paying the
    // player 50. The total is set to 0 each time so that a negative spend counted as income would
    // show up.
    for (const Case& c :
         {Case{300, 500, 0, "$0 "}, Case{300, 120, 180, "$180 "}, Case{300, -50, 300, "$300 "}}) {
        SetBalance(c.balance);
        GameEconomy::SetCumulativeMoney(0);
        front->SpendMoney(c.spend);
        EXPECT_EQ(front->Money(), c.expected) << c.spend;
        world.Step();  // the counter writes its text one frame later
        EXPECT_EQ(counter->MoneyText(), c.text) << c.spend;
        EXPECT_EQ(GameEconomy::CumulativeMoney(), 0);
    }
}

TEST_F(MoneyFrontTest, AddAndResetGoThroughTheCounter) {
    CurrencyUI* counter = AddCounter();
    // The sums run through the whole test: 250 + 100 = 350, then + 1200 = 1550, shown as $1.55K.
    // The total counts the two incomes only, 100 + 1200 = 1300.
    SetBalance(250);
    front->AddMoney(100);
    EXPECT_EQ(front->Money(), 350);
    world.Step();
    EXPECT_EQ(counter->MoneyText(), "$350 ");
    EXPECT_TRUE(front->HasEnoughMoney(350));
    EXPECT_FALSE(front->HasEnoughMoney(351));

    reports.clear();
    // This overload returns before any report, unlike AdjustPlayerMoney, which reports a zero
    // change too.
    front->AddMoney(0, Engine::Vector3(1, 2, 3));
    EXPECT_TRUE(reports.empty()) << "the positioned add ignores an amount of 0";
    front->AddMoney(1200, Engine::Vector3(1, 2, 3));
    world.Step();
    EXPECT_EQ(counter->MoneyText(), "$1.55K");

    front->ResetMoney();
    EXPECT_EQ(front->Money(), 0);
    EXPECT_FALSE(front->HasMoney());
    world.Step();
    EXPECT_EQ(counter->MoneyText(), "$0 ");
    EXPECT_EQ(GameEconomy::CumulativeMoney(), 1300) << "a reset is not income";
}

TEST_F(MoneyFrontTest, WithoutCounterTheFrontLogsAndStillAppliesTheChange) {
    SetBalance(300);
    Engine::LogCapture log;
    front->SpendMoney(100);
    front->AddMoney(50, Engine::Vector3());
    // One message per call, from both the spend and the positioned add. The balance still moves
    // from 300 to 200 and then to 250.
    EXPECT_EQ(log.Count("CurrencyUI missing !"), 2);
    EXPECT_EQ(front->Money(), 250);
}

TEST_F(MoneyFrontTest, CounterListensOnlyWhileEnabled) {
    // The fixture's own listener is already in the event, so the counter is measured against this
    // count and not against zero.
    const std::size_t before = GameEconomy::OnPlayerMoneyUpdate.ListenerCount();
    CurrencyUI* counter = AddCounter();
    EXPECT_EQ(GameEconomy::OnPlayerMoneyUpdate.ListenerCount(), before + 1);
    counter->setEnabled(false);
    EXPECT_EQ(GameEconomy::OnPlayerMoneyUpdate.ListenerCount(), before);
}

}  // namespace
}  // namespace Zember::Ostrin::Economy
