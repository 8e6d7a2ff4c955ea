/*
 * Exercises the finance panel against a hotel of twenty-six storeys, following money from the
 * storey where it is made to the row figures, the grand total and the player's balance. Each test
 * calls OpenOffice first, since it fills the pointers that the other helpers dereference, then
 * adds money with Produce and reads the panel back as strings. Storeys and rows are matched by
 * index, so row n is expected to show storey n. Collecting is driven by video results rather than
 * by pressing the collect button.
 */
#include <gtest/gtest.h>

#include "engine/render/WorldText.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/CurrencyUI.h"
#include "game/carrying/Money.h"
#include "game/floors/Floor.h"
#include "game/floors/FloorManager.h"
#include "game/floors/RoomFloor.h"
#include "game/management/FinanceController.h"
#include "game/management/FinanceControllerUI.h"
#include "game/management/FinanceFloorUI.h"
#include "game/management/OfficeFixture.h"

namespace Halcyra::GamePlay::HotelManagement::FinanceOffice {
namespace {

using Engine::GameObject;
using FloorSystem::Floor;
using FloorSystem::FloorManager;

// Storeys 0 … 25 with storeys 0 … 4 open, the money counter, and the finance panel with
// one row per storey.
class FinanceOfficeTest : public Testing::OfficeFixture {
protected:
    // Call this once per test: floors is appended to and not cleared here, so an index equals a
    // storey number only after a single call.
    void OpenOffice() {
        Open([this] {
            GameObject::Create("FloorManager")->AddComponent<FloorManager>();
            GameObject::Create("CurrencyUI")->AddComponent<Zember::Ostrin::UI::Currency::CurrencyUI>();
            for (int n = 0; n < 26; ++n) {
                GameObject* root = GameObject::Create("Storey " + std::to_string(n));
                auto* floor = root->AddComponent<FloorSystem::RoomFloor>();
                floor->floorId = n;
                GameObject* blocker = GameObject::Create("Stair Blocker", root->transform());
                blocker->SetActive(false);
                floor->stairBlocker = blocker;
                floor->floorWallNumber =
                    GameObject::Create("Floor Number", root->transform())->AddComponent<Engine::WorldText>();
                root->SetActive(n <= 4);
                floors.push_back(floor);
            }
            GameObject* office = GameObject::Create("FinanceOffice");
            panel = office->AddComponent<FinanceControllerUI>();
            GameObject* holder = GameObject::Create("Panel", office->transform());
            // The holder starts inactive so that the panel begins closed, which lets a test read
            // the figures before OpenPanel.
            holder->SetActive(false);
            panel->panelHolder = holder;
            panel->floorsParent =
                GameObject::Create("Column", holder->transform())->AddComponent<Engine::RectTransform>();
            panel->allMoney = GameObject::Create("Total", holder->transform())->AddComponent<Engine::Text>();
            panel->collectAllButton =
                GameObject::Create("Collect", holder->transform())->AddComponent<Engine::Button>();
            panel->closeButton =
                GameObject::Create("Close", holder->transform())->AddComponent<Engine::Button>();
            for (int n = 0; n < 26; ++n) {
                // Rows are pushed in storey order, because Row(n) and the tests index them by
                // storey number.
                GameObject* r = GameObject::Create("Row", panel->floorsParent->transform());
                auto* row = r->AddComponent<FinanceFloorUI>();
                row->floorNumberTMP =
                    GameObject::Create("Label", r->transform())->AddComponent<Engine::Text>();
                row->floorMoneyAmount =
                    GameObject::Create("Money", r->transform())->AddComponent<Engine::Text>();
                row->lockedImage = GameObject::Create("Padlock", r->transform());
                panel->financeUIFloors.push_back(row);
            }
        });
        // Storeys open in play here, as the first-start storeys of the hotel do.
        for (int n = 2; n <= 4; ++n) floors[static_cast<std::size_t>(n)]->OpenFloor();
        panel->IsInside = true;
    }
    // Does by hand the two things that must agree: the money object goes into the storey's list,
    // and its value is added to the storey's accumulated total. Produce(2, 45) followed by
    // Produce(2, 5) leaves two objects on storey 2 and adds 50.
    void Produce(int storey, int value) {
        Floor& floor = *floors[static_cast<std::size_t>(storey)];
        auto* money = GameObject::Create("Money", floor.transform())->AddComponent<Money>();
        money->Value = value;
        floor.moneys.emplace_back(money);
        floor.IncreaseTotalAccumulatedMoney(value);
    }
    // The index is not checked, so n must lie between 0 and 25 and the office must have been
    // opened.
    FinanceFloorUI& Row(int n) { return Ref(panel->financeUIFloors[static_cast<std::size_t>(n)]); }
    std::string Figure(int n) { return Ref(Row(n).floorMoneyAmount).text(); }
    bool Locked(int n) { return Ref(Row(n).lockedImage).activeSelf(); }
    std::string Total() { return Ref(panel->allMoney).text(); }

    std::vector<Floor*> floors;
    FinanceControllerUI* panel = nullptr;
};

// The split falls after storey 4: an open storey's row shows its figure and hides the padlock, and
// a closed one does the reverse. Storey 0 is labelled L instead of with a number.
TEST_F(FinanceOfficeTest, OpenStoreysShowFiguresAndTheOthersPadlocks) {
    OpenOffice();
    panel->OpenPanel();
    ASSERT_TRUE(panel->IsOpen());
    for (int n = 0; n < 26; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(Row(n).floorNumber, n);
        EXPECT_EQ(Ref(Row(n).floorNumberTMP).text(), n == 0 ? "L" : std::to_string(n));
        EXPECT_EQ(Locked(n), n > 4);
        EXPECT_EQ(Ref(Row(n).floorMoneyAmount).gameObject()->activeSelf(), n <= 4);
    }
    EXPECT_FLOAT_EQ(Ref(panel->floorsParent).anchoredPosition.y, 858.91f);
}

// The figures are read both before and after OpenPanel, so updating while closed and opening are
// both covered. Storey 2 adds up 45 + 5 = 50, and the 100 on storey 0 brings the total to 150. The
// trailing space belongs to the expected text.
TEST_F(FinanceOfficeTest, MoneyMadeWhileClosedShowsPerStoreyAndInTheTotal) {
    OpenOffice();
    Produce(0, 100);
    Produce(2, 45);
    Produce(2, 5);
    EXPECT_EQ(Figure(2), "$50 ") << "kept up while the panel is closed";
    EXPECT_EQ(Total(), "$150 ");
    panel->OpenPanel();
    EXPECT_EQ(Figure(0), "$100 ");
    EXPECT_EQ(Figure(1), "$0 ");
    EXPECT_EQ(Figure(2), "$50 ");
}

TEST_F(FinanceOfficeTest, OnlyAFinishedCollectVideoCreditsTheTotalAndZeroesTheFigures) {
    OpenOffice();
    // Starting from 10 tells adding from overwriting: 100 + 20 + 45 = 165 must come on top and
    // give 175.
    SetBalance(10);
    Produce(0, 100);
    Produce(1, 20);
    Produce(2, 45);
    panel->OpenPanel();
    // Two near misses come first: the right id with a failed result, and a finished result with
    // another reward's id. The 60 steps after each give a delayed credit time to show up.
    for (const auto& [result, id] : {std::pair{RwCallback::Failed, "CollectAllMoney"},
                                     std::pair{RwCallback::Finished, "IncreasePlayerCapacity"}}) {
        Reward(result, id);
        Steps(60);
        EXPECT_EQ(Balance(), 10) << id;
        EXPECT_EQ(Total(), "$165 ") << id;
        EXPECT_EQ(FloorManager::Instance()->TotalMoneyOnHotel, 165) << id;
    }
    Reward(RwCallback::Finished, "CollectAllMoney");
    Steps(120);  // the counter counts up over frames
    EXPECT_EQ(Balance(), 175);
    EXPECT_EQ(Total(), "$0 ");
    // Storey 3 made no money and is listed to show that collecting leaves an empty storey at zero.
    for (int n : {0, 1, 2, 3}) EXPECT_EQ(Figure(n), "$0 ") << n;
    EXPECT_EQ(FloorManager::Instance()->TotalMoneyOnHotel, 0);
    bool logged = false;
    // The loop runs to the end, so logged reflects the last event of this name. The amount must be
    // stored as an int, because std::get throws for any other type.
    for (const auto& e : Engine::PublisherSdk::Events())
        if (e.name == "collect_all_money") logged = std::get<int>(*e.params.Find("moneyAmount")) == 165;
    EXPECT_TRUE(logged);
}

}  // namespace
}  // namespace Halcyra::GamePlay::HotelManagement::FinanceOffice
