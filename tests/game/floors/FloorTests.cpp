/*
 * Builds a small hotel scene and checks what opening storeys, walking into floor volumes and
 * collecting money do to the floor registry, the porter's carry limit, the facade and the player's
 * balance. The fixture keeps raw pointers to what it builds, and the tests act on them by calling
 * the volumes' enter and leave methods directly, so no character has to move. Several hooks and
 * events used here are static and outlive a fixture. A test that sets one therefore clears it
 * again before its captured locals go away.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"
#include "framework/economy/GameEconomy.h"
#include "framework/ui/CurrencyUI.h"
#include "game/agents/CharacterAnimationController.h"
#include "game/carrying/LimitedMultiTypeStack.h"
#include "game/carrying/Money.h"
#include "game/carrying/MultiTypeStack.h"
#include "game/core/StoreyLayers.h"
#include "game/floors/CurrentFloorTrigger.h"
#include "game/floors/FacadeHeightController.h"
#include "game/floors/Floor.h"
#include "game/floors/FloorManager.h"
#include "game/floors/RoomFloor.h"
#include "game/floors/UtilityFloor.h"
#include "game/player/Player.h"

namespace Halcyra::GamePlay::FloorSystem {
namespace {

using Engine::GameObject;

// A hotel of storeys 0 … 25 in the shape the level builder makes: storey N's root carries
// its Floor (storey 2 a spa, the others rooms), a wall number, an inactive stair blocker and
// a floor volume; storeys 0 and 1 are active, the others closed. A porter with a carry
// stack of limit 5 and a facade complete the scene.
class FloorTest : public ::testing::Test {
protected:
    // Build is registered as the scene's builder rather than called directly, so the objects come
    // into being through a scene load. The step afterwards means a test body sees the hotel after
    // its first frame, for example with the lobby and storey 1 registered.
    void SetUp() override {
        world.RegisterScene("Hotel", [this](Engine::Scene&) { Build(); });
        world.LoadScene("Hotel");
        world.Step();
    }

    void Build() {
        GameObject::Create("FloorManager")->AddComponent<FloorManager>();
        GameObject::Create("CurrencyUI")->AddComponent<Zember::Ostrin::UI::Currency::CurrencyUI>();
        for (int n = 0; n < 26; ++n) {
            GameObject* root = GameObject::Create("Storey " + std::to_string(n));
            // The casts give both arms of the conditional the same type. Pointers to two sibling
            // classes have no common type the compiler would pick by itself.
            Floor* floor = n == 2 ? static_cast<Floor*>(root->AddComponent<UtilityFloor>())
                                  : static_cast<Floor*>(root->AddComponent<RoomFloor>());
            floor->floorId = n;
            floor->floorType = n == 2 ? FloorType::SPA : FloorType::ROOMS;
            GameObject* blocker = GameObject::Create("Stair Blocker", root->transform());
            blocker->SetActive(false);
            floor->stairBlocker = blocker;
            floor->floorWallNumber =
                GameObject::Create("Floor Number", root->transform())->AddComponent<Engine::WorldText>();
            // Each point encodes its own index and storey in its position: x is the index and y is
            // 3.5 times the storey. Point 8 of storey 1 is thus (8, 3.5, 0), which the fresh-start
            // test reads back.
            for (int i = 0; i < Floor::kPathPointCount; ++i) {
                GameObject* point = GameObject::Create("Path Point", root->transform());
                point->transform()->setPosition({static_cast<float>(i), 3.5f * static_cast<float>(n), 0});
                floor->doPathPoints.emplace_back(point->transform());
            }
            volumes.push_back(
                GameObject::Create("Floor Trigger", root->transform())->AddComponent<CurrentFloorTrigger>());
            volumes.back()->floor = floor;
            // Runs after the storey's fields and children are in place, so a closed storey is
            // complete and a test needs nothing but OpenFloor to bring it in.
            root->SetActive(n <= 1);
            floors.push_back(floor);
        }
        porter = GameObject::Create("Player");
        porter->AddComponent<Player>();
        GameObject* stackObject = GameObject::Create("Carry Stack", porter->transform());
        stackObject->AddComponent<MultiTypeStack>();
        stack = stackObject->AddComponent<LimitedMultiTypeStack>();
        stack->user = StackUser::Player;
        stack->stackLimit = 5;

        facade = GameObject::Create("Facade");
        // The x and z values are not zero, so a height update that overwrote them would show up.
        // The renderer starts switched off so that the first entry into a high storey has
        // something to change.
        facade->transform()->setPosition({1, -30.5f, 2});
        GameObject* mesh = GameObject::Create("Facade Mesh", facade->transform());
        facadeRenderer = mesh->AddComponent<Engine::MeshRenderer>();
        facadeRenderer->setEnabled(false);
        facade->AddComponent<FacadeHeightController>();
    }

    FloorManager& Manager() { return *FloorManager::Instance(); }
    void Enter(int n) { volumes[static_cast<std::size_t>(n)]->OnInteractEnter(); }
    void Exit(int n) { volumes[static_cast<std::size_t>(n)]->OnInteractExit(); }
    // Puts a bundle on a storey the way the totals expect it: the list entry and the increase by
    // the same value belong together, or the storey's sum would no longer match its bundles. The
    // returned pointer does not keep the bundle alive, so a test that collects it holds an
    // Engine::Handle instead.
    Money* Bundle(Floor& floor, int value) {
        auto* money = GameObject::Create("Money", floor.transform())->AddComponent<Money>();
        money->Value = value;
        floor.moneys.emplace_back(money);
        floor.IncreaseTotalAccumulatedMoney(value);
        return money;
    }

    // The clock advances by a fixed step and not by real time, so timed checks give the same
    // result on a slow machine. The raw pointers below own nothing.
    Engine::World world{std::make_unique<Engine::FixedStepClock>(0.02)};
    std::vector<Floor*> floors;
    std::vector<CurrentFloorTrigger*> volumes;
    GameObject* porter = nullptr;
    LimitedMultiTypeStack* stack = nullptr;
    GameObject* facade = nullptr;
    Engine::MeshRenderer* facadeRenderer = nullptr;
};

TEST_F(FloorTest, OnAFreshStartTheLobbyAndStoreyOneAreOpen) {
    const auto& open = Manager().Floors();
    ASSERT_EQ(open.size(), 2u);
    EXPECT_EQ(Manager().GetFloor(0), floors[0]);
    EXPECT_EQ(Manager().GetFloor(1), floors[1]);
    EXPECT_EQ(Manager().currentFloor, 0);
    const Engine::WorldText* number = floors[1]->floorWallNumber.get();
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->text, "<size=9>FLOOR 1");
    // Storey 2 exists in the scene but has not been opened, so a lookup gives null although the
    // object is there.
    EXPECT_EQ(Manager().GetFloor(2), nullptr);
    EXPECT_FALSE(floors[2]->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(floors[1]->DoPathPositions()[8].x, 8.0f);
    EXPECT_FLOAT_EQ(floors[1]->DoPathPositions()[8].y, 3.5f);
}

TEST_F(FloorTest, OnlyTheTopStoreyClosesTheWayUp) {
    int elevators = 0;
    Floor::AppendElevator = [&](Floor&) { ++elevators; };
    // Storeys 24 and 25 sit on either side of the boundary. Both must activate and register, but
    // the stair blocker may appear on 25 alone, as the hotel ends there.
    for (int n : {24, 25}) {
        Floor* floor = floors[static_cast<std::size_t>(n)];
        floor->OpenFloor();
        EXPECT_TRUE(floor->gameObject()->activeSelf());
        const GameObject* blocker = floor->stairBlocker.get();
        ASSERT_NE(blocker, nullptr);
        EXPECT_EQ(blocker->activeSelf(), n == 25) << n;
        EXPECT_EQ(Manager().GetFloor(n), floor);
    }
    EXPECT_EQ(elevators, 2);
    // The hook refers to the local counter, so it is cleared before the counter goes out of scope.
    Floor::AppendElevator = nullptr;
}

TEST_F(FloorTest, OpeningAStoreyTwiceIsRefusedAndSkipsTheRest) {
    int elevators = 0;
    Floor::AppendElevator = [&](Floor&) { ++elevators; };
    Engine::LogCapture log;
    // Storey 1 was registered at the start, so this call is the second opening. The zero elevator
    // count below shows that the refusal comes before the elevator step, and the size of two that
    // no duplicate entry was made.
    floors[1]->OpenFloor();
    EXPECT_TRUE(log.Contains("Floor 1 is already registered"));
    EXPECT_EQ(elevators, 0);
    EXPECT_EQ(Manager().Floors().size(), 2u);
    Floor::AppendElevator = nullptr;
}

TEST_F(FloorTest, AUtilityStoreyDoublesThePortersCapacityUpToTwelveWhileHeIsOnIt) {
    floors[2]->OpenFloor();
    const struct {
        // The expected value is twice the limit, capped at 12: 5 gives 10, while 7 would give 14
        // and is cut to 12. The cap also applies to a limit already above it, so 15 drops to 12
        // during the visit.
        int limit, onUtility;
    } cases[] = {{5, 10}, {7, 12}, {6, 12}, {0, 0}, {1, 2}, {12, 12}, {15, 12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.limit);
        EXPECT_EQ(CurrentFloorTrigger::UtilityCapacity(c.limit), c.onUtility);
        stack->stackLimit = c.limit;
        Enter(2);
        EXPECT_EQ(stack->stackLimit, c.onUtility);
        Exit(2);
        // Limits of 6, 7, 12 and 15 all become 12 on the storey, so the old value cannot be worked
        // out from the raised one. Leaving has to bring back the limit held on entry.
        EXPECT_EQ(stack->stackLimit, c.limit);
    }
    // Rooms storeys leave the capacity alone.
    stack->stackLimit = 5;
    Enter(1);
    EXPECT_EQ(stack->stackLimit, 5);
    Exit(1);
    EXPECT_EQ(stack->stackLimit, 5);
}

TEST_F(FloorTest, EnteringAVolumeAnnouncesTheChangeAndTheFacadeFollows) {
    std::vector<FloorInfo> announced;
    FloorManager::OnFloorChanged.Add(this, [&](FloorInfo f) { announced.push_back(f); });
    int volumeEvents = 0;
    volumes[3]->OnFloorChanged.Add(this, [&] { ++volumeEvents; });

    Enter(3);
    ASSERT_EQ(announced.size(), 1u);
    // The pair holds the storey left and the storey entered. The first entry therefore reports 0
    // as its origin, the storey that is current at the start.
    EXPECT_EQ(announced[0], (FloorInfo{0, 3}));
    EXPECT_EQ(volumes[3]->floorInfo, (FloorInfo{0, 3}));
    EXPECT_EQ(volumeEvents, 1);
    EXPECT_EQ(Manager().currentFloor, 3);
    EXPECT_TRUE(facadeRenderer->enabled());
    EXPECT_FLOAT_EQ(facade->transform()->position().y, -30.5f);
    EXPECT_FLOAT_EQ(facade->transform()->position().x, 1.0f) << "x and z stay";

    // From storey 3 to 25 the facade rises evenly from -30.5 to 90, a span of 120.5 over 22
    // storeys. Storey 14 is 11 storeys up, so it gets -30.5 + 60.25 = 29.75. Below storey 3 the
    // facade is hidden, and its height is then not checked.
    const struct {
        int floor;
        float height;
        bool shown;
    } steps[] = {
        {14, -30.5f + 11 * 120.5f / 22, true}, {25, 90.0f, true}, {2, -30.5f, false}, {0, -30.5f, false}};
    int previous = 3;
    for (const auto& s : steps) {
        SCOPED_TRACE(s.floor);
        Enter(s.floor);
        EXPECT_EQ(announced.back(), (FloorInfo{previous, s.floor}));
        EXPECT_EQ(facadeRenderer->enabled(), s.shown);
        if (s.shown) {
            EXPECT_NEAR(facade->transform()->position().y, s.height, 1e-3f);
        }
        previous = s.floor;
    }
    EXPECT_NEAR(FacadeHeightController::HeightFor(14), 29.75f, 0.01f);
    // A storey above 25 is held at the top height instead of being extrapolated.
    EXPECT_FLOAT_EQ(FacadeHeightController::HeightFor(40), 90.0f);
    // The listener writes to a local vector, so it is detached from the static event before the
    // test returns.
    FloorManager::OnFloorChanged.RemoveAllOf(this);
    // Leaving changes nothing: the storey changes only on the next entry.
    Exit(0);
    EXPECT_EQ(Manager().currentFloor, 0);
}

TEST_F(FloorTest, CollectAllCreditsEveryStoreysMoneyOnce) {
    floors[2]->OpenFloor();
    // The balance is read first so that the test checks the gain of 165 and does not depend on
    // what the player starts with.
    const int before = Zember::Ostrin::Economy::GameEconomy::PlayerMoney();
    Engine::Handle<Money> a = Bundle(*floors[0], 100);
    Engine::Handle<Money> b = Bundle(*floors[0], 20);
    Engine::Handle<Money> c = Bundle(*floors[2], 45);
    EXPECT_EQ(Manager().TotalMoneyOnHotel, 165);
    // Starting at -1 tells a hook that was never called apart from one called with an amount of
    // zero.
    int logged = -1, collectedEvents = 0;
    FloorManager::LogCollectAllEvent = [&](int amount) { logged = amount; };
    FloorManager::AllMoneyCollected.Add(this, [&] { ++collectedEvents; });
    Manager().CollectAllMoneys();
    world.RunFor(2.0);  // the counter counts up over frames
    EXPECT_EQ(logged, 165);
    EXPECT_EQ(collectedEvents, 1);
    EXPECT_EQ(Zember::Ostrin::Economy::GameEconomy::PlayerMoney(), before + 165);
    EXPECT_EQ(Manager().TotalMoneyOnHotel, 0);
    // Storey 1 is open but never had a bundle, so the loop also covers a storey with nothing to
    // collect.
    for (int n : {0, 1, 2}) {
        EXPECT_EQ(floors[static_cast<std::size_t>(n)]->TotalAccumulatedMoneyOnFloor(), 0) << n;
        EXPECT_TRUE(floors[static_cast<std::size_t>(n)]->moneys.empty()) << n;
    }
    // A handle turns false once its object is destroyed, so these checks show that the bundles
    // themselves are gone and not merely dropped from the lists.
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    EXPECT_FALSE(c);
    FloorManager::LogCollectAllEvent = nullptr;
    FloorManager::AllMoneyCollected.RemoveAllOf(this);
}

TEST_F(FloorTest, PickingUpOneBundleLowersItsStoreyAndTheHotel) {
    Bundle(*floors[1], 15);
    Money* picked = Bundle(*floors[1], 5);
    Bundle(*floors[0], 7);
    std::vector<int> totals;
    // Listening starts after the bundles are placed, so the vector records the removal alone. The
    // storey falls from 20 to 15 and the hotel from 27 to 22.
    floors[1]->OnAccumulatedMoneyOnFloorChanged.Add(this, [&](int t) { totals.push_back(t); });
    std::vector<int> panel;
    FloorManager::FinancePanelUpdate = [&](int id, int total, int hotel) { panel = {id, total, hotel}; };
    floors[1]->RemoveMoney(picked);
    EXPECT_EQ(totals, (std::vector<int>{15}));
    EXPECT_EQ(Manager().TotalMoneyOnHotel, 22);
    EXPECT_EQ(floors[1]->moneys.size(), 1u);
    EXPECT_EQ(panel, (std::vector<int>{1, 15, 22}));
    FloorManager::FinancePanelUpdate = nullptr;
}

TEST_F(FloorTest, CharactersAnimateOnlyNearThePortersStorey) {
    auto* guest = GameObject::Create("Guest");
    // The layer tells the controller which storey the guest is on; its position is never set here.
    guest->setLayer(StoreyLayers::LayerOf(3));
    auto* animator = guest->AddComponent<Engine::Animator>();
    guest->AddComponent<Agents::CharacterAnimationController>();
    auto* porterModel = GameObject::Create("Model", porter->transform());
    auto* porterAnimator = porterModel->AddComponent<Engine::Animator>();
    porterModel->AddComponent<Agents::CharacterAnimationController>()->characterType =
        Agents::CharacterType::Player;
    // The guest on storey 3 animates while the porter is at most one storey away, so 2, 3 and 4
    // count as near and 5, 1 and 0 do not. The porter's own model is marked as a player and must
    // stay animated on every storey in the list.
    const struct {
        int floor;
        bool animated;
    } cases[] = {{3, true}, {2, true}, {4, true}, {5, false}, {1, false}, {0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.floor);
        Enter(c.floor);
        EXPECT_EQ(animator->enabled(), c.animated);
        EXPECT_TRUE(porterAnimator->enabled());
    }
}

TEST(StoreyLayersTest, CameraShowsSharedLayersTheStoreyAndTheOneBelow) {
    // Bits 0 to 5 are the shared layers (0x3F) and storey N uses bit 6 + N. Storey 0 has nothing
    // below it, so its mask is 0x3F plus bit 6, or 0x7F. Storey 5 adds bits 10 and 11. Storey 25
    // reaches bit 31, so the 26 storeys exactly fill a 32-bit mask.
    EXPECT_EQ(StoreyLayers::CameraMask(0), 0x7Fu);
    EXPECT_EQ(StoreyLayers::CameraMask(1), 0xFFu);
    EXPECT_EQ(StoreyLayers::CameraMask(5), 0x3Fu | (1u << 10) | (1u << 11));
    EXPECT_EQ(StoreyLayers::CameraMask(25), 0x3Fu | (1u << 30) | (1u << 31));
    EXPECT_TRUE(IsUtilityFloor(FloorType::SPA));
    EXPECT_TRUE(IsUtilityFloor(FloorType::GYM));
    EXPECT_FALSE(IsUtilityFloor(FloorType::ROOMS));
}

}  // namespace
}  // namespace Halcyra::GamePlay::FloorSystem
