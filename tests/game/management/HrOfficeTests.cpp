/*
 * Drives the HR office by button clicks, direct controller calls and video results, and reads the
 * outcome from five bellboys, the balance and the stored levels. A purchase passed false is paid
 * for, while one passed true or granted by a video costs nothing. Hiring puts the bellboys to work
 * in list order, whereas speed and capacity levels apply to all five, hired or not. OpenOffice
 * must come first; calling it again stands for a restart, because the preferences outlast the
 * scene.
 */
#include <gtest/gtest.h>

#include "engine/navigation/NavMeshAgent.h"
#include "engine/scene/GameObject.h"
#include "game/management/HrController.h"
#include "game/management/HrControllerUI.h"
#include "game/management/OfficeFixture.h"
#include "game/staff/HelperAgent.h"
#include "game/staff/HelperData.h"

namespace Halcyra::GamePlay::HotelManagement::HrOffice {
namespace {

using Engine::GameObject;

// The HR office with its three rows and five bare bellboy records, each over an inactive
// bellboy with a navigation agent and a carry stack.
class HrOfficeTest : public Testing::OfficeFixture {
protected:
    void OpenOffice() {
        // Some tests open the office more than once; without clearing, the low indexes would still
        // refer to the bellboys of the earlier scene.
        bellboys.clear();
        Open([this] {
            GameObject* office = GameObject::Create("HrOffice");
            GameObject* logic = GameObject::Create("Controller", office->transform());
            controller = logic->AddComponent<HrController>();
            controller->speedUpgradeList = MakeList("Speed", 3, logic->transform());
            controller->capacityUpgradeList = MakeList("Capacity", 3, logic->transform());
            for (int i = 0; i < 5; ++i) {
                GameObject* go = GameObject::Create("Bellboy");
                go->SetActive(false);
                // The speed of 1 here and the stack limit of 1 below differ from the 3.5 and 3
                // that the first test expects, so that test proves the office applies its own
                // defaults.
                go->AddComponent<Engine::NavMeshAgent>()->setSpeed(1.0f);
                auto* agent = go->AddComponent<Staff::HelperAgent>();
                GameObject* stack = GameObject::Create("Stack", go->transform());
                stack->AddComponent<MultiTypeStack>();
                stack->AddComponent<LimitedMultiTypeStack>()->stackLimit = 1;
                auto* record =
                    GameObject::Create("Record", logic->transform())->AddComponent<Staff::HelperData>();
                record->helperAgent = agent;
                // Both lists are filled in the same order, so Bellboy(i) is the one behind record
                // i and the order of hiring can be checked by index.
                controller->agents.push_back(record);
                bellboys.push_back(agent);
            }
            panel = office->AddComponent<HrControllerUI>();
            panel->hrController = controller;
            GameObject* holder = GameObject::Create("Panel", office->transform());
            holder->SetActive(false);
            panel->panelHolder = holder;
            // The counts match the steps each line can climb: five bellboys to hire, and three
            // levels each for capacity and speed.
            hireRow = MakeRow(ActionType::HireHelper, 5, holder->transform());
            capacityRow = MakeRow(ActionType::IncreaseHelperCapacity, 3, holder->transform());
            speedRow = MakeRow(ActionType::IncreaseHelperSpeed, 3, holder->transform());
            panel->upgradeButtons = {hireRow, capacityRow, speedRow};
        });
        // The panel comes back after a hire only while this is true; a later test clears it to
        // keep the panel closed.
        panel->IsInside = true;
    }
    // Fires the click event directly instead of going through input, so whether a button can be
    // pressed is asserted separately with interactable().
    static void Click(const Engine::Handle<Engine::Button>& button) { Ref(button).onClick.Invoke(); }
    Staff::HelperAgent& Bellboy(int i) { return Ref(bellboys[static_cast<std::size_t>(i)]); }
    float Speed(int i) { return Bellboy(i).NavigationAgent()->speed(); }
    int Limit(int i) { return Bellboy(i).HelperStack()->stackLimit; }
    // Needs the hired flag and an active object together, so a bellboy with just one of the two
    // does not count as working.
    bool Working(int i) { return Bellboy(i).IsHired && Bellboy(i).gameObject()->activeSelf(); }

    HrController* controller = nullptr;
    HrControllerUI* panel = nullptr;
    UpgradeButton* hireRow = nullptr;
    UpgradeButton* capacityRow = nullptr;
    UpgradeButton* speedRow = nullptr;
    std::vector<Engine::Handle<Staff::HelperAgent>> bellboys;
};

TEST_F(HrOfficeTest, AtStartEveryBellboyHasTheDefaultsAndNobodyWorks) {
    OpenOffice();
    for (int i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(Speed(i), 3.5f);
        EXPECT_EQ(Limit(i), 3);
        EXPECT_FALSE(Working(i));
    }
}

// The first hire takes 1000 of the 2500. The remaining 1500 is short of the 2000 for the second
// hire, so that button goes dead, but it covers the 1250 for the first capacity level. Before any
// hire the capacity row cannot be bought with money, although its video button stays usable.
TEST_F(HrOfficeTest, AHireChargesClosesThePanelAndReopensItAfterASecondOnTheDesk) {
    OpenOffice();
    SetBalance(2500);
    panel->OpenPanel();
    ASSERT_TRUE(panel->IsOpen());
    EXPECT_EQ(Ref(hireRow->priceText).text(), "$1K");
    EXPECT_TRUE(Ref(capacityRow->disabledColor).activeSelf()) << "nobody to upgrade yet";
    EXPECT_FALSE(Ref(capacityRow->moneyButton).interactable());
    EXPECT_TRUE(Ref(capacityRow->rewardedButton).interactable());

    Click(hireRow->moneyButton);
    EXPECT_EQ(Balance(), 1500);
    EXPECT_TRUE(Working(0));
    EXPECT_FALSE(Working(1));
    EXPECT_FALSE(panel->IsOpen());
    // The two waits bracket the delay: after 55 steps the panel must still be closed, and after 65
    // it must be open.
    Steps(55);
    EXPECT_FALSE(panel->IsOpen());
    Steps(10);
    EXPECT_TRUE(panel->IsOpen());
    EXPECT_EQ(Ref(hireRow->priceText).text(), "$2K");
    EXPECT_FALSE(Ref(hireRow->moneyButton).interactable());
    EXPECT_EQ(PipsShown(*hireRow), 1);
    EXPECT_FALSE(Ref(capacityRow->disabledColor).activeSelf());
    EXPECT_TRUE(Ref(capacityRow->moneyButton).interactable()) << "1250 of 1500";
}

// The player leaves right after the hire, before the delay has run out. The 70 steps go past the
// 65 by which a panel with the player still inside has reopened.
TEST_F(HrOfficeTest, APanelLeftDuringTheHireStaysClosed) {
    OpenOffice();
    SetBalance(2500);
    panel->OpenPanel();
    panel->Hire();
    panel->IsInside = false;
    Steps(70);
    EXPECT_FALSE(panel->IsOpen());
}

// A purchase is announced once per line bought with money, a hire included; the same lines for
// a video are not purchases.
TEST_F(HrOfficeTest, OnlyLinesBoughtWithMoneyAreAnnouncedAsPurchases) {
    OpenOffice();
    SetBalance(100000);
    panel->OpenPanel();
    // Collects the announced lines from here on, so it has to exist before the first click.
    Testing::Purchases purchases;
    Click(hireRow->moneyButton);
    Steps(70);  // the panel reopens after the hire
    Click(speedRow->moneyButton);
    Click(capacityRow->moneyButton);
    EXPECT_EQ(purchases.bought, (std::vector{ActionType::HireHelper, ActionType::IncreaseHelperSpeed,
                                             ActionType::IncreaseHelperCapacity}));
    for (const char* id :
         {HrControllerUI::kHireEventId, HrControllerUI::kSpeedEventId, HrControllerUI::kCapacityEventId})
        Reward(RwCallback::Finished, id);
    // One hire was paid for and one came from a video. The count of 2 proves that the video was
    // granted, so the unchanged list below means it was not announced, rather than that it was
    // ignored.
    EXPECT_EQ(controller->CurrentHireCount(), 2);
    EXPECT_EQ(purchases.bought.size(), 3u);
}

// Prices climb within each line: the hires cost 1000, 2000 and 4000, the speed levels 1000 and
// 3000. Two speed levels of 0.5 each lift 3.5 to 4.5, and the third bellboy must have that speed
// although he was hired after both.
TEST_F(HrOfficeTest, UpgradesBoughtEarlierReachBellboysHiredLater) {
    OpenOffice();
    SetBalance(100000);
    controller->Hire(false);
    controller->Hire(false);
    controller->IncreaseSpeedLevel(false);
    controller->IncreaseSpeedLevel(false);
    EXPECT_EQ(Balance(), 100000 - 1000 - 2000 - 1000 - 3000);
    controller->Hire(false);
    EXPECT_EQ(Balance(), 100000 - 1000 - 2000 - 1000 - 3000 - 4000);
    EXPECT_FLOAT_EQ(Speed(2), 4.5f);
    EXPECT_FLOAT_EQ(Speed(4), 4.5f) << "hired or not";
}

// The balance reaches the store at once; a kill before the next save point must find the
// level bought beside it.
TEST_F(HrOfficeTest, APaidHireOrUpgradeIsStoredWithItsPaymentBeforeAnySavePoint) {
    struct Case {
        const char* name;
        // A pointer to the controller's method lets the three lines share one loop; each is called
        // with false, the paid form.
        void (HrController::*buy)(bool);
        const char* key;
        int price;
    };
    const Case cases[] = {
        {"hire", &HrController::Hire, "HrControllerhiredCount", 1000},
        {"speed", &HrController::IncreaseSpeedLevel, "HrControllerspeedLevel", 1000},
        {"capacity", &HrController::IncreaseCapacityLevel, "HrControllercapacityLevel", 1250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has to begin at level 0, and OpenOffice would otherwise load what the case
        // before it had stored.
        Engine::PlayerPrefs::DeleteAll();
        OpenOffice();
        SetBalance(5000);
        (controller->*c.buy)(false);
        EXPECT_EQ(Balance(), 5000 - c.price);
        // Save is not called before this read, so the purchase itself must have written the level.
        EXPECT_EQ(Engine::PlayerPrefs::GetInt(c.key), 1);
    }
}

// Three hires, two capacity levels and one speed level are saved. After the restart the limit must
// be 3 + 2 = 5 and the speed 3.5 + 0.5 = 4.0 for all five bellboys, while only the first three
// work.
TEST_F(HrOfficeTest, ARestartRestoresTheHiredBellboysWithTheirUpgrades) {
    OpenOffice();
    SetBalance(100000);
    for (int i = 0; i < 3; ++i) controller->Hire(false);
    controller->IncreaseCapacityLevel(false);
    controller->IncreaseCapacityLevel(false);
    controller->IncreaseSpeedLevel(true);
    Save();
    // Taken before the office is reopened, so any charge made while restoring would show as a
    // difference.
    const int balance = Balance();

    OpenOffice();
    EXPECT_EQ(controller->CurrentHireCount(), 3);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Working(i), i < 3);
        EXPECT_EQ(Limit(i), 5);
        EXPECT_FLOAT_EQ(Speed(i), 4.0f);
    }
    EXPECT_EQ(Balance(), balance) << "the replay charges nothing";
    // Loading has to work from the starting values: adding the levels to what the bellboys already
    // have would give a limit of 7 and a speed of 4.5.
    controller->Load();  // a second load gives the same result
    EXPECT_EQ(Limit(0), 5);
    EXPECT_FLOAT_EQ(Speed(0), 4.0f);
}

TEST_F(HrOfficeTest, TheLastHireShowsMaxAndAStoredCountBeyondTheBellboysIsCut) {
    OpenOffice();
    for (int i = 0; i < 5; ++i) Reward(RwCallback::Finished, HrControllerUI::kHireEventId);
    Steps(70);
    EXPECT_EQ(controller->CurrentHireCount(), 5);
    EXPECT_TRUE(controller->MaxHiring());
    // Refreshes the rows explicitly, since this test never opens the panel itself.
    panel->SetAllButtonData();
    EXPECT_TRUE(ShowsMax(*hireRow));
    EXPECT_EQ(PipsShown(*hireRow), 5);
    controller->Hire(false);  // a stray call past the top
    EXPECT_EQ(controller->CurrentHireCount(), 5);

    // The stored count is far above the five bellboys; taken as it stands, it would lead past the
    // end of the agents list.
    Engine::PlayerPrefs::SetInt("HrControllerhiredCount", 40);
    OpenOffice();
    EXPECT_EQ(controller->CurrentHireCount(), 5);
}

TEST_F(HrOfficeTest, VideosGrantTheirOwnLineOnlyWhenFinished) {
    OpenOffice();
    const int balance = Balance();
    struct Case {
        const char* id;
        RwCallback result;
        int hired, speed, capacity;
    };
    const Case cases[] = {
        {HrControllerUI::kSpeedEventId, RwCallback::Failed, 0, 0, 0},
        {HrControllerUI::kSpeedEventId, RwCallback::Finished, 0, 1, 0},
        {HrControllerUI::kCapacityEventId, RwCallback::Finished, 0, 1, 1},
        {"IncreasePlayerCapacity", RwCallback::Finished, 0, 1, 1},
        {HrControllerUI::kHireEventId, RwCallback::Finished, 1, 1, 1},
    };
    // The cases run in order on one controller, so the expected numbers are running totals, and a
    // case that grants nothing repeats the numbers before it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Cleared before each result, so the check below proves that any of these results, failed
        // or from another reward, releases all three flags.
        panel->canWatchHireAd = panel->canWatchSpeedAd = panel->canWatchCapacityAd = false;
        Reward(c.result, c.id);
        EXPECT_TRUE(panel->canWatchHireAd && panel->canWatchSpeedAd && panel->canWatchCapacityAd);
        EXPECT_EQ(controller->CurrentHireCount(), c.hired);
        EXPECT_EQ(controller->CurrentSpeedLevel(), c.speed);
        EXPECT_EQ(controller->CurrentCapacityLevel(), c.capacity);
    }
    EXPECT_EQ(Balance(), balance) << "videos charge nothing";
}

}  // namespace
}  // namespace Halcyra::GamePlay::HotelManagement::HrOffice
