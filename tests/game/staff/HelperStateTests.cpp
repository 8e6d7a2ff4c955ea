/*
 * Runs helpers through their state machines in small simulated worlds and checks where they go,
 * what they carry and when they move on. The first tests call the choosing methods directly and
 * compare many seeded picks with the expected weights. The fixtures then build a storey for a
 * utility helper, who shuttles between source and process stations, and a lobby for a bellboy, who
 * takes luggage to rooms. Both get their helper from the same builder, which leaves him inactive
 * and without a state to follow idling, so each fixture has to link that state itself. Tests
 * advance the world frame by frame and read the current state, the stacks and the clock.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "engine/navigation/NavTestWorld.h"
#include "engine/time/Time.h"
#include "game/agents/CharacterAnimationController.h"
#include "game/carrying/LimitedMultiTypeStack.h"
#include "game/carrying/Luggage.h"
#include "game/carrying/MultiTypeStack.h"
#include "game/carrying/ProductStack.h"
#include "game/config/ConfigurableProductData.h"
#include "game/floors/Floor.h"
#include "game/floors/FloorManager.h"
#include "game/floors/UtilityFloor.h"
#include "game/guests/FollowStaff.h"
#include "game/guests/Guest.h"
#include "game/guests/GuestAgent.h"
#include "game/guests/GuestGroup.h"
#include "game/guests/GuestIdleState.h"
#include "game/guests/GuestManager.h"
#include "game/guests/GuestSpawner.h"
#include "game/guests/GuestStateMachine.h"
#include "game/guests/LuggageLoader.h"
#include "game/guests/RestState.h"
#include "game/guests/WaitingRoomManager.h"
#include "game/guests/WalkToPoint.h"
#include "game/player/Player.h"
#include "game/rooms/LuggageDropZone.h"
#include "game/rooms/Room.h"
#include "game/rooms/RoomManager.h"
#include "game/staff/HelperAgent.h"
#include "game/staff/HelperIdleState.h"
#include "game/staff/HelperStateMachine.h"
#include "game/staff/OnWayToGuestStation.h"
#include "game/staff/OnWayToProcessStation.h"
#include "game/staff/OnWayToRoom.h"
#include "game/staff/OnWayToSourceStation.h"
#include "game/staff/ProcessStation.h"
#include "game/staff/SourceStation.h"

namespace Halcyra::GamePlay::Staff {
namespace {

using Engine::GameObject;
using Engine::NavMeshAgent;
using Engine::Vector3;

// A helper character: agent, animation, machine and the given states; its carry stack of
// `capacity` on its back. Inactive until the test hires it.
struct HelperParts {
    // Plain pointers to components of the test's world; nothing here deletes them, so they are of
    // use only while that world and the helper exist.
    HelperAgent* agent = nullptr;
    Agents::HelperStateMachine* machine = nullptr;
    LimitedMultiTypeStack* stack = nullptr;
    Engine::Animator* animator = nullptr;
};

// What a test expects to exist; a missing one ends the test instead of dereferencing null.
template <class T>
T& Ref(T* p) {
    // GoogleTest by default reports an exception as a failure of the current test and goes on with
    // the next one, whereas a null dereference could end the whole run.
    if (!p) throw std::runtime_error("missing object");
    return *p;
}
template <class T>
T& Ref(const Engine::Handle<T>& h) {
    // Unwraps the handle and leaves the null check to the pointer overload above.
    return Ref(h.get());
}

// The caller names the states beyond idling, and a fold expression adds one component for each.
// The idle state is added in any case because the machine starts in it; its `nextState` is left
// for the caller to set.
template <class... States>
HelperParts MakeHelper(Engine::Transform* parent, Vector3 at, int capacity, float speed) {
    HelperParts h;
    GameObject* go = GameObject::Create("Helper", parent);
    go->SetActive(false);
    go->transform()->setPosition(at);
    Engine::NavMeshAgentSettings nav;
    nav.radius = 0.35f;
    nav.speed = speed;
    go->AddComponent<NavMeshAgent>(nav);
    h.animator = go->AddComponent<Engine::Animator>();
    go->AddComponent<Agents::CharacterAnimationController>()->characterType = Agents::CharacterType::Helper;
    h.agent = go->AddComponent<HelperAgent>();
    auto* idle = go->AddComponent<HelperIdleState>();
    (go->AddComponent<States>(), ...);
    GameObject* carry = GameObject::Create("Carry Stack", go->transform());
    GameObject* anchor = GameObject::Create("Anchor", carry->transform());
    carry->AddComponent<MultiTypeStack>()->stackWorldPos = anchor->transform();
    h.stack = carry->AddComponent<LimitedMultiTypeStack>();
    h.stack->stackLimit = capacity;
    h.machine = go->AddComponent<Agents::HelperStateMachine>();
    // Set while the object is still inactive, so the machine has its first state before a test
    // switches the helper on.
    h.machine->startingState = idle;
    return h;
}

template <class S>
bool In(const HelperParts& h) {
    // A machine without a current state gives false here, since a dynamic_cast of null yields
    // null; callers may therefore ask before the first state has been set.
    return dynamic_cast<S*>(h.machine->currentState.get()) != nullptr;
}

// ---- weighted choice

TEST(HelperChoice, EmptierStationsAndFullerCountersAreChosenInProportionToTheirWeight) {
    Engine::World world;
    GameObject* storeyObject = GameObject::Create("Storey");
    auto* storey = storeyObject->AddComponent<FloorSystem::UtilityFloor>();
    auto kind = std::make_shared<ProductData>();
    kind->type = ProductType::Stone;
    std::vector<ProcessStation*> stations;
    // The grids stay empty, so width times a height of 1 is the free room: 6, 2 and 0 places.
    // These are the weights the choice should follow.
    for (int freeSpace : {6, 2, 0}) {
        GameObject* go = GameObject::Create("Station", storeyObject->transform());
        auto* grid = go->AddComponent<ProductStack>();
        grid->productData = kind;
        grid->stackLimitX = freeSpace;
        grid->stackLimitY = 1;
        auto* station = go->AddComponent<ProcessStation>();
        station->customerStack = grid;
        // The station is entered in the storey's list by hand; the helper is created under the
        // same storey and chooses among its stations.
        storey->AppendToFloorStations(station);
        stations.push_back(station);
    }
    GameObject* helper = GameObject::Create("Helper", storeyObject->transform());
    auto* toStation = helper->AddComponent<OnWayToProcessStation>();
    // A fixed seed repeats the same sequence of picks on each run, so the tolerance below cannot
    // fail by chance from one run to the next.
    Engine::Random::Seed(7);
    int picks[3] = {0, 0, 0};
    for (int i = 0; i < 4000; ++i) {
        ProcessStation* s = toStation->PickProcessStation();
        for (int k = 0; k < 3; ++k)
            if (s == stations[static_cast<std::size_t>(k)]) ++picks[k];
    }
    EXPECT_EQ(picks[2], 0) << "a full station is not chosen while another has room";
    // Weights of 6 and 2 make about 3000 and 1000 of the 4000 picks, a ratio of 3. The cast keeps
    // the division from dropping the fraction.
    EXPECT_NEAR(static_cast<double>(picks[0]) / picks[1], 3.0, 0.3);

    // With every station full the first one is chosen.
    Ref(stations[0]->customerStack).stackLimitX = 0;
    // A width of 0 leaves no place even in an empty grid, so all three weights are now zero and a
    // weighted draw has nothing to go by.
    Ref(stations[1]->customerStack).stackLimitX = 0;
    EXPECT_EQ(toStation->PickProcessStation(), stations[0]);
}

TEST(HelperChoice, ACounterWithFourLuggageIsChosenFourTimesAsOftenAsOneWithOne) {
    Engine::World world;
    auto* guests = GameObject::Create("GuestManager")->AddComponent<Guests::GuestManager>();
    auto kind = std::make_shared<ProductData>();
    std::vector<Guests::LuggageLoader*> counters;
    // The order matters below: `counters[0]` holds one piece and `counters[1]` holds four.
    for (int pieces : {1, 4}) {
        GameObject* go = GameObject::Create("Counter");
        auto* grid = go->AddComponent<ProductStack>();
        grid->productData = kind;
        for (int i = 0; i < pieces; ++i)
            grid->Push(GameObject::Create("Bag", go->transform())->AddComponent<Luggage>());
        auto* counter = go->AddComponent<Guests::LuggageLoader>();
        counter->productStack = grid;
        counters.push_back(counter);
    }
    // Nothing here adds the counters to the guest manager; they register themselves by the end of
    // this step, which the size check confirms before any pick is made.
    world.Step();
    ASSERT_EQ(guests->luggageLoaders.size(), 2u);
    auto* toCounter = GameObject::Create("Bellboy")->AddComponent<OnWayToGuestStation>();
    Engine::Random::Seed(11);
    int first = 0, second = 0;
    // Whatever is not the first counter is counted as the second, which is sound only because
    // exactly two are registered. Weights of 1 and 4 should split the 5000 picks into about 1000
    // and 4000.
    for (int i = 0; i < 5000; ++i) (toCounter->PickLuggageLoader() == counters[0] ? first : second)++;
    EXPECT_NEAR(static_cast<double>(second) / first, 4.0, 0.4);
}

TEST(HelperDelays, UtilityStatesKeepTheDelaysTheyWereBuiltWith) {
    Engine::World world;
    auto* before = GameObject::Create("A")->AddComponent<OnWayToSourceStation>();
    // The settings are shared by all helpers, so the order is the point: `before` is built ahead
    // of the change and `after` between change and restoration. Each must keep the values in force
    // when it was built, 0.2 and 0.25 or 0.5 and 0.75. Restoring them ahead of the checks also
    // keeps the change from reaching later tests.
    RemoteSet::ConfigurableHelperData::UtilityProductLoadDelay = 0.5f;
    RemoteSet::ConfigurableHelperData::UtilityStateEnterDelay = 0.75f;
    auto* after = GameObject::Create("B")->AddComponent<OnWayToProcessStation>();
    RemoteSet::ConfigurableHelperData::UtilityProductLoadDelay = 0.2f;
    RemoteSet::ConfigurableHelperData::UtilityStateEnterDelay = 0.25f;
    EXPECT_FLOAT_EQ(before->productLoadDelay, 0.2f);
    EXPECT_FLOAT_EQ(before->enterDelay, 0.25f);
    EXPECT_FLOAT_EQ(after->productUnloadDelay, 0.5f);
    EXPECT_FLOAT_EQ(after->enterDelay, 0.75f);
}

// ---- utility helper

// Storey 0 of the box hotel as a pool: a source of towels at x = 5 whose grid the test
// fills, two process stations at x = 20 and x = 30, and a utility helper of capacity 4 under
// the source.
class UtilityHelperTest : public Engine::NavTest::NavWorldTest {
protected:
    void SetUp() override {
        Build(1);
        storey = storeys_[0]->AddComponent<FloorSystem::UtilityFloor>();
        storey->floorId = 0;
        storey->floorType = FloorSystem::FloorType::POOL;
        towels = std::make_shared<ProductData>();
        // `towels` points to const data, so the type and template are filled in through a second
        // pointer to the same object. The object was created non-const, which makes the cast
        // legal, and later changes show through both pointers.
        auto kind = std::const_pointer_cast<ProductData>(towels);
        kind->type = ProductType::Towel;
        GameObject* towel = world.CreateTemplate("Towel");
        towel->AddComponent<StackableProduct>()->productData = towels;
        kind->productTemplate = towel;

        GameObject* sourceObject = GameObject::Create("Source", storeys_[0]->transform());
        sourceObject->transform()->setPosition(Floor(0, 5, 10));
        auto* grid = sourceObject->AddComponent<ProductStack>();
        grid->productData = towels;
        source = sourceObject->AddComponent<SourceStation>();
        source->productSource = grid;
        source->stackLoadPoint = sourceObject->transform();
        source->setEnabled(false);  // the test fills the grid itself
        for (float x : {20.0f, 30.0f}) {
            GameObject* go = GameObject::Create("Station", storeys_[0]->transform());
            go->transform()->setPosition(Floor(0, x, 10));
            auto* stationGrid = go->AddComponent<ProductStack>();
            stationGrid->productData = towels;
            // Three by two gives each station six places, so either one can take the helper's full
            // load of four.
            stationGrid->stackLimitX = 3;
            stationGrid->stackLimitY = 2;
            auto* station = go->AddComponent<ProcessStation>();
            station->customerStack = stationGrid;
            station->stackLoadPoint = go->transform();
            station->productType = ProductType::Towel;
            stations.push_back(station);
        }
        // Placed under the source station, which makes him a utility helper of that source.
        helper = MakeHelper<OnWayToSourceStation, OnWayToProcessStation>(sourceObject->transform(),
                                                                         Floor(0, 8, 4), 4, 3.5f);
        Ref(helper.agent->GetComponent<HelperIdleState>()).nextState =
            helper.agent->GetComponent<OnWayToSourceStation>();
        // Delivered towels stay on the stations' grids.
        RemoteSet::ConfigurableProductData::TowelProcessTime = 1000.0f;
        world.Step();
    }
    // The process time is static and outlives the fixture, so it is put back for the tests that
    // follow.
    void TearDown() override { RemoteSet::ConfigurableProductData::TowelProcessTime = 1.0f; }

    // Adds fresh copies of the towel template to the source's grid on top of what is there, so a
    // test can call it again to refill.
    void Fill(int n) {
        for (int i = 0; i < n; ++i)
            source->productSource->Push(
                world.Instantiate(*towels->productTemplate)->GetComponent<StackableProduct>());
    }
    // Converts seconds to frames at 60 a second. Adding 0.5 before the cast rounds to the nearest
    // frame, so a product just below a whole number does not lose one: 0.3 s gives 18 frames.
    void Wait(double seconds) { world.RunFrames(static_cast<int>(seconds * 60.0 + 0.5)); }
    // Counts the towels lying on both grids at this moment. It equals the number delivered only
    // because the long process time keeps any from being used up.
    int Delivered() const {
        int n = 0;
        for (const auto* s : stations) n += Ref(s->customerStack).CurrentObjCount();
        return n;
    }

    FloorSystem::UtilityFloor* storey = nullptr;
    ProductDataPtr towels;
    SourceStation* source = nullptr;
    std::vector<ProcessStation*> stations;
    HelperParts helper;
};

TEST_F(UtilityHelperTest, AnActiveButUnhiredHelperStaysIdle) {
    // Activated directly rather than through `InstantUnlock`, so `IsHired` stays false. Towels and
    // an open station are ready, and eight seconds exceed the three of idling, which leaves the
    // missing hire as the one thing holding him back.
    helper.agent->gameObject()->SetActive(true);
    Fill(10);
    stations[0]->InstantUnlock();
    Wait(8);
    EXPECT_TRUE(In<HelperIdleState>(helper));
    EXPECT_EQ(Ref(source->productSource).CurrentObjCount(), 10);
}

TEST_F(UtilityHelperTest, AnUnlockedHelperCarriesFromTheSourceToTheStationsOnItsOwn) {
    Fill(10);
    stations[0]->InstantUnlock();
    stations[1]->InstantUnlock();
    helper.agent->InstantUnlock();
    EXPECT_TRUE(helper.agent->IsHired);
    // The two waits enclose the end of the idle time: after 2.9 s he must still be idle, after 3.4
    // s he must have left.
    Wait(2.9);
    EXPECT_TRUE(In<HelperIdleState>(helper)) << "three seconds after being unlocked";
    Wait(0.5);
    EXPECT_TRUE(In<OnWayToSourceStation>(helper));
    EXPECT_FLOAT_EQ(helper.agent->NavigationAgent()->speed(), 3.5f);

    // At the source: a towel every 0.2 s until four are carried.
    while (helper.stack->ObjCount() == 0 && Engine::Time::time() < 30) world.Step();
    // The clock starts with the first towel, so the walk is left out. Four towels have three gaps
    // between them: 3 x 0.2 = 0.6 s. The time limits in these loops turn a stuck helper into a
    // failed check instead of an endless run.
    const double firstAt = Engine::Time::time();
    while (!helper.stack->IsFull() && Engine::Time::time() < 30) world.Step();
    EXPECT_NEAR(Engine::Time::time() - firstAt, 0.6, 0.05);
    EXPECT_FALSE(helper.animator->GetBool("HandsEmpty"));
    Wait(0.3);  // the next loading step finds the stack full
    EXPECT_TRUE(In<OnWayToProcessStation>(helper));

    while (Delivered() < 4 && Engine::Time::time() < 40) world.Step();
    EXPECT_EQ(Delivered(), 4);
    EXPECT_TRUE(helper.stack->IsEmpty());
    // The loop above stops in the frame of the last drop; the change of state may come a little
    // later, so he is given time for it.
    Wait(0.3);
    EXPECT_TRUE(In<OnWayToSourceStation>(helper)) << "straight back, never idle again";
    EXPECT_TRUE(helper.animator->GetBool("HandsEmpty"));
}

TEST_F(UtilityHelperTest, AnEmptySourceOrAFullStationKeepsTheHelperWaitingThere) {
    stations[0]->InstantUnlock();
    // One by one leaves a single place. The second station stays locked, so the remaining towels
    // have nowhere else to go.
    Ref(stations[0]->customerStack).stackLimitX = 1;
    Ref(stations[0]->customerStack).stackLimitY = 1;
    Fill(2);
    helper.agent->InstantUnlock();
    Wait(20);
    EXPECT_TRUE(In<OnWayToSourceStation>(helper)) << "two towels do not fill a stack of four";
    EXPECT_EQ(helper.stack->ObjCount(), 2);
    // Tops up his two towels to four, which lets him leave. The station accepts one and is then
    // full, so he stands there with 4 - 1 = 3.
    Fill(2);
    Wait(20);
    EXPECT_TRUE(In<OnWayToProcessStation>(helper)) << "the station holds one and is full";
    EXPECT_EQ(helper.stack->ObjCount(), 3);
    EXPECT_EQ(Delivered(), 1);
}

// ---- bellboy

// The box hotel's lobby with one counter, its spawner and seats, rooms along the back wall
// of the lobby, and one bellboy of capacity 3.
class BellboyTest : public Engine::NavTest::NavWorldTest {
protected:
    void SetUp() override {
        Build(1);
        storeys_[0]->AddComponent<FloorSystem::Floor>()->floorId = 0;
        GameObject::Create("FloorManager")->AddComponent<FloorSystem::FloorManager>();
        GameObject::Create("GuestManager")->AddComponent<Guests::GuestManager>();
        rooms = GameObject::Create("RoomManager")->AddComponent<RoomSystem::RoomManager>();
        auto* seats = GameObject::Create("Seats")->AddComponent<Guests::WaitingRoomManager>();
        for (int i = 0; i < 10; ++i) {
            GameObject* seat = GameObject::Create("Seat");
            seat->transform()->setPosition(Floor(0, 2.0f + static_cast<float>(i) * 1.2f, 2));
            seats->waitingPlaces.push_back({seat->transform(), Agents::AnimationType::Sit, {}});
        }
        // Assigned after the loop so that the free places include all ten seats; done earlier, the
        // list would miss those added afterwards.
        seats->availableWaitingPlaces = seats->waitingPlaces;
        auto kind = std::make_shared<ProductData>();
        kind->type = ProductType::Luggage;
        kind->productWeight = 10;
        luggageKind = kind;
        GameObject* counterObject = GameObject::Create("Counter");
        counterObject->transform()->setPosition(Floor(0, 20, 6));
        counter = counterObject->AddComponent<ProductStack>();
        counter->productData = luggageKind;
        // Six places, enough for the five pieces the delivery test lets pile up.
        counter->stackLimitX = 3;
        counter->stackLimitY = 2;
        loader = counterObject->AddComponent<Guests::LuggageLoader>();
        loader->productStack = counter;
        loader->stackLoadPoint = counterObject->transform();

        GameObject* spawnerObject = GameObject::Create("Spawner");
        GameObject* spawnPoint = GameObject::Create("Guest Spawn");
        spawnPoint->transform()->setPosition(Floor(0, 20, 1));
        // Kept inactive so that no guests arrive before a test has opened its rooms and switches
        // the spawner on.
        spawnerObject->SetActive(false);
        spawner = spawnerObject->AddComponent<Guests::GuestSpawner>();
        spawner->spawnPoint = spawnPoint->transform();
        spawner->luggageLoader = loader;
        for (int i = 0; i < 2; ++i) {
            GameObject* point = GameObject::Create("Walk Point");
            point->transform()->setPosition(Floor(0, 19.0f + 2.0f * static_cast<float>(i), 5));
            spawner->guestWalkPoints.emplace_back(point->transform());
        }
        // This is the sole kind of group: one guest with one suitcase. The bellboy tests rely on
        // it, since a piece of luggage, a guest and a group then come to the same number.
        spawner->guestGroupList.emplace_back(GroupTemplate());
        bellboy = MakeHelper<OnWayToGuestStation, OnWayToRoom>(nullptr, Floor(0, 30, 8), 3, 3.5f);
        // Links idling to the walk to the counter; the builder leaves this open because it does
        // not know which states it was given.
        Ref(bellboy.agent->GetComponent<HelperIdleState>()).nextState =
            bellboy.agent->GetComponent<OnWayToGuestStation>();
        world.Step();
    }

    // Reads `luggageKind`, so SetUp has to fill that in first; the suitcase then shares its
    // product data with the counter's grid.
    GameObject* GroupTemplate() {
        GameObject* group = world.CreateTemplate("Group");
        group->setLayer(6);
        GameObject* guest = GameObject::Create("Guest", group->transform());
        guest->setLayer(6);
        Engine::NavMeshAgentSettings nav;
        nav.radius = 0.35f;
        guest->AddComponent<NavMeshAgent>(nav);
        guest->AddComponent<Engine::Animator>();
        guest->AddComponent<Agents::CharacterAnimationController>();
        guest->AddComponent<Guests::GuestAgent>();
        auto* idle = guest->AddComponent<Guests::GuestIdleState>();
        guest->AddComponent<Guests::WalkToPoint>();
        guest->AddComponent<Guests::FollowStaff>();
        guest->AddComponent<Guests::RestState>();
        guest->AddComponent<Agents::GuestStateMachine>()->startingState = idle;
        // The suitcase hangs below the hold point, and the guest is handed that point rather than
        // the suitcase itself.
        GameObject* hold = GameObject::Create("Hold Point", guest->transform());
        GameObject* bag = GameObject::Create("Suitcase", hold->transform());
        bag->AddComponent<Luggage>()->productData = luggageKind;
        guest->AddComponent<Guests::Guest>()->luggageHoldPoint = hold->transform();
        group->AddComponent<Guests::GuestGroup>();
        return group;
    }

    // Adds a room with one bed, enough for a group of one, and a drop zone for the luggage. It
    // does not advance the world, so callers step once afterwards before guests are let in.
    RoomSystem::Room* OpenRoom(const std::string& number, float x) {
        GameObject* roomObject = GameObject::Create("Room " + number, storeys_[0]->transform());
        roomObject->transform()->setPosition(Floor(0, x, 16));
        auto* room = roomObject->AddComponent<RoomSystem::Room>();
        room->roomNo = number;
        GameObject* bed = GameObject::Create("Bed", roomObject->transform());
        bed->transform()->setPosition(Floor(0, x, 18));
        room->restPlaces.push_back({bed->transform(), Agents::AnimationType::Lay, {}});
        GameObject::Create("Drop Zone", roomObject->transform())->AddComponent<RoomSystem::LuggageDropZone>();
        return room;
    }

    void Wait(double seconds) { world.RunFrames(static_cast<int>(seconds * 60.0 + 0.5)); }

    RoomSystem::RoomManager* rooms = nullptr;
    ProductStack* counter = nullptr;
    Guests::LuggageLoader* loader = nullptr;
    Guests::GuestSpawner* spawner = nullptr;
    ProductDataPtr luggageKind;
    HelperParts bellboy;
};

TEST_F(BellboyTest, TakesHisCapacityTenthsOfASecondApartAndDeliversEachGroupToItsRoom) {
    std::vector<RoomSystem::Room*> opened;
    for (int i = 1; i <= 5; ++i)
        opened.push_back(OpenRoom("0" + std::to_string(i), 4.0f * static_cast<float>(i)));
    world.Step();
    spawner->gameObject()->SetActive(true);
    while (counter->CurrentObjCount() < 5 && Engine::Time::time() < 60) world.Step();
    // The later counts start from exactly five pieces, so the test ends here if the guests did not
    // bring them in time.
    ASSERT_EQ(counter->CurrentObjCount(), 5);

    // Hired by hand in two parts, since being active is not enough: a helper whose `IsHired` is
    // false stays idle.
    bellboy.agent->gameObject()->SetActive(true);
    bellboy.agent->IsHired = true;
    std::vector<double> takenAt;
    int last = 0;
    while (Engine::Time::time() < 90 && !In<OnWayToRoom>(bellboy)) {
        world.Step();
        // A time is noted for each frame in which the stack has grown. Two pieces taken in one
        // frame would leave a single entry, so the check for three entries also catches pieces
        // taken together.
        if (bellboy.stack->ObjCount() > last) {
            takenAt.push_back(Engine::Time::time());
            last = bellboy.stack->ObjCount();
        }
    }
    ASSERT_EQ(takenAt.size(), 3u);
    // The tolerance of 0.02 s is slightly more than one frame at 60 a second, as a piece can only
    // be seen on a frame boundary.
    EXPECT_NEAR(takenAt[1] - takenAt[0], 0.1, 0.02);
    EXPECT_NEAR(takenAt[2] - takenAt[1], 0.1, 0.02);
    EXPECT_EQ(counter->CurrentObjCount(), 2);
    int following = 0;
    // Every guest owns a `FollowStaff` component, so finding one proves nothing; a guest counts
    // only while his machine has that very component as its current state.
    for (auto* guest : world.FindObjectsByType<Guests::FollowStaff>())
        if (Ref(guest->GetStateMachine()).currentState.get() == guest) ++following;
    EXPECT_EQ(following, 3);

    // Each delivery settles one group; the last sends him back to wait.
    while (Engine::Time::time() < 150 && bellboy.stack->ObjCount() > 0) world.Step();
    EXPECT_TRUE(bellboy.stack->IsEmpty());
    // Eight frames, about 0.13 s, for the change of state after the last delivery. He goes back to
    // idling rather than straight to the counter.
    world.RunFrames(8);
    EXPECT_TRUE(In<HelperIdleState>(bellboy));
    int occupied = 0;
    for (auto* room : opened) occupied += room->IsOccupied ? 1 : 0;
    // Three pieces came from three groups, so three of the five rooms are taken; a group sent to
    // an occupied room would lower the count.
    EXPECT_EQ(occupied, 3);
}

class BellboyOneLuggageTest : public BellboyTest {
protected:
    // One group waits with its luggage; the bellboy is hired.
    void OneWaiting() {
        OpenRoom("01", 4);
        world.Step();
        spawner->gameObject()->SetActive(true);
        while (counter->CurrentObjCount() < 1 && Engine::Time::time() < 60) world.Step();
        // Switched off as soon as the first piece is on the counter, so that no second group adds
        // another while the test runs.
        spawner->gameObject()->SetActive(false);
        bellboy.agent->gameObject()->SetActive(true);
        bellboy.agent->IsHired = true;
    }
};

TEST_F(BellboyOneLuggageTest, TakesTheOnlyLuggageAndLeavesWhenTheCounterIsEmpty) {
    // Waits for him to set off with less than his capacity of three: an empty counter ends the
    // loading, unlike the utility helper, who waits at the source until his stack is full.
    OneWaiting();
    while (!In<OnWayToRoom>(bellboy) && Engine::Time::time() < 90) world.Step();
    EXPECT_EQ(bellboy.stack->ObjCount(), 1);
}

TEST_F(BellboyOneLuggageTest, LuggageTakenBySomeoneElseOnHisWaySendsHimBackToWait) {
    OneWaiting();
    // Being in the state is not enough, because it can be current while `EnteredState` is still
    // false, as when there is no luggage to fetch. The state test comes first and fails on a null
    // state, which guards the access after it.
    while (!(In<OnWayToGuestStation>(bellboy) && bellboy.machine->currentState->EnteredState) &&
           Engine::Time::time() < 90)
        world.Step();
    ASSERT_EQ(counter->CurrentObjCount(), 1);
    // Popping takes the piece off the counter but leaves its object in the world, so it is
    // destroyed separately.
    Luggage* taken = loader->PopLuggage();  // the porter was quicker
    ASSERT_NE(taken, nullptr);
    world.Destroy(taken->gameObject());
    // The limit of 30 s runs from the moment the luggage vanished, however long the guests and the
    // bellboy took before.
    const double gone = Engine::Time::time();
    while (!In<HelperIdleState>(bellboy) && Engine::Time::time() - gone < 30) world.Step();
    EXPECT_TRUE(In<HelperIdleState>(bellboy));
    EXPECT_TRUE(bellboy.stack->IsEmpty());
}

TEST_F(BellboyTest, WithNoLuggageAnywhereAHiredBellboyWaitsAfterHisIdleTime) {
    bellboy.agent->gameObject()->SetActive(true);
    bellboy.agent->IsHired = true;
    Wait(3.5);
    EXPECT_TRUE(In<OnWayToGuestStation>(bellboy));
    // Sampled after he has left the idle state. At 3.5 units a second he would cover 17.5 in the
    // next five seconds, so a shift under 0.1 means that he stood still.
    const Vector3 at = bellboy.agent->transform()->position();
    Wait(5);
    EXPECT_LT(Vector3::Distance(at, bellboy.agent->transform()->position()), 0.1f);
    EXPECT_FALSE(Ref(bellboy.machine->currentState).EnteredState);
}

// Every wait in the idle state used to release one reference to the helper too many, until his
// handles read freed memory some minutes into a run (a crash in the bot's long runs).
TEST_F(BellboyTest, EnteringTheIdleStateAgainAndAgainKeepsTheHelpersReferencesCounted) {
    bellboy.agent->gameObject()->SetActive(true);
    bellboy.agent->IsHired = true;
    auto* idle = bellboy.agent->GetComponent<HelperIdleState>();
    Wait(3.5);
    // Taken after the first idle wait, so that wait and the start-up are already part of the
    // baseline.
    const long references = bellboy.agent->liveness().use_count();
    for (int i = 0; i < 5; ++i) {
        bellboy.machine->ChangeState(idle);
        // Longer than the three seconds of idling, so each round runs the wait to its end. One
        // reference lost per round would leave the count five lower.
        Wait(3.5);
    }
    EXPECT_EQ(bellboy.agent->liveness().use_count(), references);
    // The state's own handle must still lead to the same helper, which a correct count alone would
    // not show.
    EXPECT_EQ(idle->HelperAgent(), bellboy.agent);
}

}  // namespace
}  // namespace Halcyra::GamePlay::Staff
