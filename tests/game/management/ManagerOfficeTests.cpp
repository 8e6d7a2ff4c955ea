/*
 * Checks the manager office, which sells levels of player capacity and booking price and leads to
 * the rename panel, and checks how a remote configuration combines with levels already bought.
 * Levels are gained by clicks, direct controller calls or video results, then read back from the
 * porter's limit, the balance and the room values. Those room values are static and outlive the
 * scene, so loading has to work them out afresh from the level instead of adding to what is there.
 * OpenOffice comes before any use of the pointers, and DeliverRemoteConfig is called with the
 * office already open.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "engine/scene/GameObject.h"
#include "engine/sdk/RemoteConfigService.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "game/config/ConfigurableProductData.h"
#include "game/config/RemoteConfigManager.h"
#include "game/management/HotelNameUI.h"
#include "game/management/ManagerController.h"
#include "game/management/ManagerControllerUI.h"
#include "game/management/OfficeFixture.h"

namespace Halcyra::GamePlay::HotelManagement::ManagerOffice {
namespace {

using Engine::GameObject;
using Product = RemoteSet::ConfigurableProductData;
using namespace std::chrono_literals;

// The manager office with its three rows, the rename panel, and a remote configuration
// service that serves a local file.
class ManagerOfficeTest : public Testing::OfficeFixture {
protected:
    // The configuration service is shared by all tests in the process, so it is ended and given
    // blank settings before the next test can meet it. The folder goes last, because the settings
    // pointed at a file inside it. A test that delivered no configuration leaves folder_ empty,
    // and nothing is removed.
    void TearDown() override {
        Engine::RemoteConfigService::Instance().End();
        Engine::RemoteConfigService::Instance().Configure({});
        OfficeFixture::TearDown();
        std::filesystem::remove_all(folder_);
    }
    // May be called again within a test to stand for a restart: every scene pointer is assigned
    // anew, while preferences and room values carry over.
    void OpenOffice() {
        Open([this] {
            GameObject* office = GameObject::Create("ManagerOffice");
            GameObject* logic = GameObject::Create("Controller", office->transform());
            controller = logic->AddComponent<ManagerController>();
            controller->playerCapacityUpgradeList = MakeList("Capacity", 3, logic->transform());
            controller->bookingPriceUpgradeList = MakeList("Booking", 3, logic->transform());
            panel = office->AddComponent<ManagerControllerUI>();
            panel->managerController = controller;
            GameObject* holder = GameObject::Create("Panel", office->transform());
            holder->SetActive(false);
            panel->panelHolder = holder;
            capacityRow = MakeRow(ActionType::PlayerCapacity, 3, holder->transform());
            bookingRow = MakeRow(ActionType::IncreaseBookingPrice, 3, holder->transform());
            // The name row is built with 0 where the others have 3, as it has no levels to climb.
            nameRow = MakeRow(ActionType::ChangeHotelName, 0, holder->transform());
            panel->upgradeButtons = {capacityRow, bookingRow, nameRow};

            GameObject* renameRoot = GameObject::Create("Rename");
            auto* root = renameRoot->AddComponent<Engine::RectTransform>();
            rename = renameRoot->AddComponent<HotelNameUI>();
            rename->inputPanel = root;
            rename->inputField =
                GameObject::Create("Field", renameRoot->transform())->AddComponent<Engine::InputField>();
            panel->hotelNameUI = rename;
            // Has to be in the scene for a delivered configuration to count: the remote test waits
            // one step and then checks this component's loaded flag.
            GameObject::Create("RemoteConfigManager")->AddComponent<RemoteSet::RemoteConfigManager>();
        });
        panel->IsInside = true;
    }
    // Runs a whole fetch against a local file: writes the JSON, points the service at it, waits up
    // to five seconds and polls once for the result. The folder name joins process id and test
    // name, so runs side by side do not share a file. A failed ASSERT leaves only this function,
    // not the test that called it.
    void DeliverRemoteConfig(const std::string& json) {
        folder_ = std::filesystem::temp_directory_path() /
                  ("halcyra-manager-office-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
        const auto path = folder_ / "config.json";
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the fetch can read it.
        std::ofstream(path) << json;
        Engine::RemoteConfigServiceSettings settings;
        settings.filePath = path;
        Engine::RemoteConfigService& service = Engine::RemoteConfigService::Instance();
        service.Configure(settings);
        service.Begin();
        ASSERT_TRUE(service.WaitForFetch(5s));
        service.Poll();
    }
    static void Click(const Engine::Handle<Engine::Button>& button) { Ref(button).onClick.Invoke(); }
    // Returns the newest event with that name, or null when there is none. The events are copied
    // into a static vector so that the pointer stays valid after the return, but the next call
    // replaces the copy, so finish with one result before asking for another.
    static const Engine::AnalyticsEvent* LastEvent(const std::string& name) {
        static std::vector<Engine::AnalyticsEvent> events;
        events = Engine::PublisherSdk::Events();
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->name == name) return &*it;
        return nullptr;
    }

    ManagerController* controller = nullptr;
    ManagerControllerUI* panel = nullptr;
    UpgradeButton* capacityRow = nullptr;
    UpgradeButton* bookingRow = nullptr;
    UpgradeButton* nameRow = nullptr;
    HotelNameUI* rename = nullptr;
    std::filesystem::path folder_;
};

TEST_F(ManagerOfficeTest, LevelsCarryThePricesAndAmountsOfTheTables) {
    OpenOffice();
    const auto& capacity = controller->playerCapacityUpgradeList->upgradeList;
    const auto& booking = controller->bookingPriceUpgradeList->upgradeList;
    const int capacityPrices[] = {1000, 2500, 4500}, capacityAmounts[] = {5, 7, 9};
    const int bookingPrices[] = {5000, 9000, 15000}, bookingAmounts[] = {7, 9, 11};
    // Entry 0 of each list is the start entry, so level k sits at index k and its expected figures
    // at k - 1.
    for (std::size_t k = 1; k <= 3; ++k) {
        EXPECT_EQ(capacity[k].price, capacityPrices[k - 1]);
        EXPECT_FLOAT_EQ(capacity[k].amount, static_cast<float>(capacityAmounts[k - 1]));
        EXPECT_EQ(booking[k].price, bookingPrices[k - 1]);
        EXPECT_FLOAT_EQ(booking[k].amount, static_cast<float>(bookingAmounts[k - 1]));
    }
    EXPECT_EQ(capacity[0].price, 100) << "the start entry keeps its own values";
}

// Capacity amounts are the limit itself, not an increase: level 1 gives 5 and level 3 gives 9.
// Paying 1000 out of 1200 leaves 200, too little for level 2, so the money button must go dead
// while videos can still raise the level.
TEST_F(ManagerOfficeTest, CapacityBoughtWithMoneyChargesAndAVideoDoesNot) {
    OpenOffice();
    SetBalance(1200);
    panel->OpenPanel();
    ASSERT_TRUE(Ref(capacityRow->moneyButton).interactable());
    Click(capacityRow->moneyButton);
    EXPECT_EQ(Balance(), 200);
    EXPECT_EQ(PorterLimit(), 5);
    EXPECT_EQ(controller->currentCapacityLevel, 1);
    EXPECT_EQ(PipsShown(*capacityRow), 1);
    EXPECT_FALSE(Ref(capacityRow->moneyButton).interactable()) << "level 2 costs 2500";
    const Engine::AnalyticsEvent* event = LastEvent("player_capacity_upgraded");
    ASSERT_NE(event, nullptr);
    // The event is expected to say "0" although the controller already stands at level 1, and the
    // level is sent as text, not as a number.
    EXPECT_EQ(std::get<std::string>(*event->params.Find("upgradeLevel")), "0");
    EXPECT_EQ(std::get<std::string>(*event->params.Find("unlockType")), "Currency");

    // Two videos climb from level 1 to level 3 and must leave the 200 untouched.
    for (int i = 0; i < 2; ++i) Reward(RwCallback::Finished, ManagerControllerUI::kCapacityEventId);
    EXPECT_EQ(Balance(), 200);
    EXPECT_EQ(PorterLimit(), 9);
    EXPECT_TRUE(ShowsMax(*capacityRow));
    EXPECT_EQ(PipsShown(*capacityRow), 3);
    Reward(RwCallback::Finished, ManagerControllerUI::kCapacityEventId);
    EXPECT_EQ(controller->currentCapacityLevel, 3) << "nothing beyond the top";
}

// A purchase is announced once per line bought with money; the same levels for a video, and
// the name row, are not purchases.
TEST_F(ManagerOfficeTest, OnlyLinesBoughtWithMoneyAreAnnouncedAsPurchases) {
    OpenOffice();
    SetBalance(100000);
    panel->OpenPanel();
    Testing::Purchases purchases;
    Click(capacityRow->moneyButton);
    Click(bookingRow->moneyButton);
    EXPECT_EQ(purchases.bought, (std::vector{ActionType::PlayerCapacity, ActionType::IncreaseBookingPrice}));
    Reward(RwCallback::Finished, ManagerControllerUI::kCapacityEventId);
    Reward(RwCallback::Finished, ManagerControllerUI::kBookingPriceEventId);
    // Each line gained one level by money and one by video. Reaching level 2 shows that the videos
    // were granted, so the list of two purchases is not short merely because they were ignored.
    EXPECT_EQ(controller->currentCapacityLevel, 2);
    EXPECT_EQ(controller->bookingPriceLevel, 2);
    Click(nameRow->rewardedButton);
    EXPECT_EQ(purchases.bought.size(), 2u);
}

// Unlike capacity, booking amounts add up: a base room goes from 5 to 5 + 7 = 12, then 12 + 9 = 21
// and 21 + 11 = 32. The two suites rise by the same amounts from 20 and 40.
TEST_F(ManagerOfficeTest, BookingLevelsAddToEveryRoomValue) {
    OpenOffice();
    const int room[] = {5, 12, 21, 32}, king[] = {20, 27, 36, 47}, honeymoon[] = {40, 47, 56, 67};
    // The values are checked before each increase, so the first pass covers the built-in ones. The
    // last pass asks for a fourth level, which must change nothing.
    for (int level = 0; level <= 3; ++level) {
        SCOPED_TRACE(level);
        EXPECT_EQ(Product::BaseRoomValue, room[level]);
        EXPECT_EQ(Product::KingSuiteValue, king[level]);
        EXPECT_EQ(Product::HoneyMoonSuiteValue, honeymoon[level]);
        controller->IncreaseBookingPrice(true);
    }
    EXPECT_EQ(Product::BaseRoomValue, 32) << "nothing beyond the top";
}

// The balance reaches the store at once; a kill before the next save point must find the
// level bought beside it.
TEST_F(ManagerOfficeTest, APaidLevelIsStoredWithItsPaymentBeforeAnySavePoint) {
    struct Case {
        const char* name;
        // Lets both lines share the loop below; calling with false makes it a paid purchase.
        void (ManagerController::*buy)(bool);
        const char* key;
        int price;
    };
    const Case cases[] = {
        {"capacity", &ManagerController::IncreaseCapacity, "ManagerControllercurrentCapacityLevel", 1000},
        {"booking", &ManagerController::IncreaseBookingPrice, "ManagerControllercurrentBookingPriceLevel",
         5000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both resets are needed: the levels are kept in the preferences, while the product values
        // are static and would carry over from the case before.
        Engine::PlayerPrefs::DeleteAll();
        RemoteSet::EconomyReport::ResetAllToBuiltIn();
        OpenOffice();
        SetBalance(6000);
        (controller->*c.buy)(false);
        EXPECT_EQ(Balance(), 6000 - c.price);
        // No Save comes before this read, so a purchase that waited for the next save point would
        // leave 0 here.
        EXPECT_EQ(Engine::PlayerPrefs::GetInt(c.key), 1);
    }
}

// The three purchases cost 1000 + 5000 + 9000 and leave 5000 of the 20000. Two booking levels make
// a base room 5 + 7 + 9 = 21; replaying them on top of the 21 left by the first scene would give
// 37.
TEST_F(ManagerOfficeTest, ARestartReplaysTheLevelsWithoutCharging) {
    OpenOffice();
    SetBalance(20000);
    controller->IncreaseCapacity(false);
    controller->IncreaseBookingPrice(false);
    controller->IncreaseBookingPrice(false);
    EXPECT_EQ(Balance(), 20000 - 1000 - 5000 - 9000);
    Save();

    OpenOffice();  // same process: the room values outlived the scene
    EXPECT_EQ(controller->currentCapacityLevel, 1);
    EXPECT_EQ(controller->bookingPriceLevel, 2);
    EXPECT_EQ(PorterLimit(), 5);
    EXPECT_EQ(Product::BaseRoomValue, 21) << "replayed once, not on top of the last scene's";
    EXPECT_EQ(Balance(), 5000);

    controller->Load();  // a second load gives the same result
    EXPECT_EQ(controller->bookingPriceLevel, 2);
    EXPECT_EQ(Product::BaseRoomValue, 21);
}

// The level is stored before the office opens, so 7 + 9 is already part of the 21 when the
// configuration arrives. The configuration raises the base from 5 to 6, and the bought amounts
// must be added to the new base, giving 22. The suites are sent with the bases they had, so they
// stay at 36 and 56.
TEST_F(ManagerOfficeTest, ALateRemoteConfigurationKeepsTheBookingLevelsBought) {
    Engine::PlayerPrefs::SetInt("ManagerControllercurrentBookingPriceLevel", 2);
    OpenOffice();
    ASSERT_EQ(Product::BaseRoomValue, 21);
    DeliverRemoteConfig(R"({"BaseRoomValue": 6, "KingSuiteValue": 20, "HoneyMoonSuiteValue": 40})");
    Steps(1);
    ASSERT_TRUE(RemoteSet::RemoteConfigManager::isRemoteConfigLoaded);
    EXPECT_EQ(Product::BaseRoomValue, 6 + 7 + 9);
    EXPECT_EQ(Product::KingSuiteValue, 36);
    EXPECT_EQ(Product::HoneyMoonSuiteValue, 56);

    // A level bought afterwards must build on the configured value as well: 22 + 11 = 33.
    controller->IncreaseBookingPrice(true);
    EXPECT_EQ(Product::BaseRoomValue, 6 + 7 + 9 + 11);
}

TEST_F(ManagerOfficeTest, AFailedVideoGrantsNothingButReleasesBothVideoButtons) {
    OpenOffice();
    // Clearing both flags puts the panel in the state of waiting for a video, so a further request
    // must log no event at all.
    panel->canWatchCapacityAd = panel->canWatchCollectSpeedAd = false;
    panel->WatchCapacityAd();  // ignored while a video is asked for
    EXPECT_TRUE(EventNames().empty());
    for (const char* id :
         {ManagerControllerUI::kCapacityEventId, ManagerControllerUI::kBookingPriceEventId, "FloorBuild"}) {
        // Cleared again for each id, because the result before it has just released them. A
        // failure that carries another system's id must release both as well.
        panel->canWatchCapacityAd = panel->canWatchCollectSpeedAd = false;
        Reward(RwCallback::Failed, id);
        EXPECT_TRUE(panel->canWatchCapacityAd) << id;
        EXPECT_TRUE(panel->canWatchCollectSpeedAd) << id;
    }
    Reward(RwCallback::Finished, "FloorBuild");  // another system's video
    // These checks cover the whole test: neither the failed results nor the finished one with a
    // foreign id may have raised a level, so the porter keeps his starting limit of 3.
    EXPECT_EQ(controller->currentCapacityLevel, 0);
    EXPECT_EQ(controller->bookingPriceLevel, 0);
    EXPECT_EQ(PorterLimit(), 3);
}

// The name row is reached through its video button, yet no video result is sent here: the click
// alone must close this panel, open the rename panel and log its event. The video comes later,
// when the new name is to be stored.
TEST_F(ManagerOfficeTest, TheNameRowOpensTheRenamePanelAndClosesThisOne) {
    OpenOffice();
    panel->OpenPanel();
    ASSERT_TRUE(panel->IsOpen());
    Click(nameRow->rewardedButton);
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_TRUE(rename->IsOpen());
    EXPECT_NE(LastEvent("hotel_name_clicked"), nullptr);
    EXPECT_NE(LastEvent("entered_department"), nullptr);
}

}  // namespace
}  // namespace Halcyra::GamePlay::HotelManagement::ManagerOffice
