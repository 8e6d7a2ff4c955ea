/*
 * Plays the journey of guest groups through a simulated hotel with a navigation mesh, from
 * spawning to settling in a room. The spawner pairs a group with an empty room, and the leader's
 * suitcase carries that room's id to the counter, onto the porter's stack and into the room's drop
 * zone, where the matching group is sent to rest. A test builds the hotel first, then usually
 * opens rooms, steps the world and starts the spawner, or it instantiates a group by hand. It
 * plays the porter by calling the enter and leave methods of the counter and the drop zone, and
 * runs frames until a condition holds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/log/Log.h"
#include "engine/navigation/NavTestWorld.h"
#include "engine/time/Time.h"
#include "game/agents/CharacterAnimationController.h"
#include "game/carrying/LimitedMultiTypeStack.h"
#include "game/carrying/Luggage.h"
#include "game/carrying/MultiTypeStack.h"
#include "game/carrying/ProductStack.h"
#include "game/core/FloorInfo.h"
#include "game/floors/Floor.h"
#include "game/floors/FloorManager.h"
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

namespace Halcyra::GamePlay::Guests {
namespace {

using Engine::GameObject;
using Engine::NavMeshAgent;
using Engine::Vector3;
using RoomSystem::Room;
using RoomSystem::RoomManager;

// What a test expects to exist; a missing one ends the test instead of dereferencing null.
template <class T>
T& Ref(T* p) {
    // GoogleTest reports an exception thrown from a test body as a failure of that test and goes
    // on with the next one. The ASSERT macros cannot be used here, because they return without a
    // value and this function has to return a reference.
    if (!p) throw std::runtime_error("missing object");
    return *p;
}

// The box hotel's lobby with one reception counter, its spawner and its seats, a porter with a
// carry stack, and rooms on storey 1 that the test opens by activating them.
class GuestTest : public Engine::NavTest::NavWorldTest {
protected:
    // Tests override single fields with designated initializers, which must follow the order of
    // declaration, so moving a field can stop a test from compiling. The counter holds counterX
    // times counterY pieces, six by default, and with no standing spots the members wait around
    // their leader's walk point.
    struct Options {
        int storeys = 2;
        std::vector<int> groupSizes{2};
        int counterX = 3, counterY = 2;
        int seats = 12;
        int walkPoints = 3;
        int porterLimit = 5;
        int standingSpots = 0;
    };

    // Must run before OpenRoom and StartSpawning, which use the storeys and the spawner it
    // creates. It needs at least two storeys because it puts a floor component on storey 1. The
    // closing step gives the new objects one frame before the test goes on.
    void SetUpHotel(const Options& o) {
        Build(o.storeys);
        storeys_[1]->AddComponent<FloorSystem::Floor>()->floorId = 1;
        GameObject::Create("FloorManager")->AddComponent<FloorSystem::FloorManager>();
        manager = GameObject::Create("GuestManager")->AddComponent<GuestManager>();
        rooms = GameObject::Create("RoomManager")->AddComponent<RoomManager>();
        GameObject* lobby = GameObject::Create("WaitingRoomManager");
        seats = lobby->AddComponent<WaitingRoomManager>();
        for (int i = 0; i < o.seats; ++i) {
            GameObject* seat = GameObject::Create("Seat " + std::to_string(i));
            // Seats stand in rows of ten. The division i / 10 is an integer division on purpose:
            // seat 11 gets column 1 and row 1, so it stands at x = 3.2 and z = 3.5.
            seat->transform()->setPosition(
                Floor(0, 2.0f + static_cast<float>(i % 10) * 1.2f, 2.0f + 1.5f * (i / 10)));
            seats->waitingPlaces.push_back({seat->transform(), Agents::AnimationType::Sit, {}});
        }
        // The free list starts as a copy of the full one. Seats are taken from the copy and handed
        // back to it, while the full list keeps its order and serves the tests as the reference.
        seats->availableWaitingPlaces = seats->waitingPlaces;
        for (int i = 0; i < o.standingSpots; ++i) {
            GameObject* spot = GameObject::Create("Standing Spot " + std::to_string(i));
            spot->transform()->setPosition(Floor(0, 2.0f + static_cast<float>(i) * 1.0f, 6.0f));
            seats->standingSpots.emplace_back(spot->transform());
        }
        seats->availableStandingSpots = seats->standingSpots;

        // One luggage kind is shared by the counter and every suitcase. It has to exist before the
        // group templates are made at the end of the set-up, as they copy the pointer into their
        // suitcases.
        auto kind = std::make_shared<ProductData>();
        kind->type = ProductType::Luggage;
        kind->productWeight = 10;
        kind->yOffset = 0.4f;
        luggageKind = kind;
        GameObject* counterObject = GameObject::Create("Counter");
        counterObject->transform()->setPosition(Floor(0, 20, 10));
        counter = counterObject->AddComponent<ProductStack>();
        counter->productData = luggageKind;
        counter->stackLimitX = o.counterX;
        counter->stackLimitY = o.counterY;
        loader = counterObject->AddComponent<LuggageLoader>();
        loader->productStack = counter;

        GameObject* porterObject = GameObject::Create("Player");
        porterObject->transform()->setPosition(Floor(0, 30, 4));
        porter = porterObject->AddComponent<Player>();
        GameObject* carry = GameObject::Create("Carry Stack", porterObject->transform());
        GameObject* anchor = GameObject::Create("Anchor", carry->transform());
        carry->AddComponent<MultiTypeStack>()->stackWorldPos = anchor->transform();
        carried = carry->AddComponent<LimitedMultiTypeStack>();
        carried->user = StackUser::Player;
        carried->stackLimit = o.porterLimit;

        GameObject* spawnerObject = GameObject::Create("Spawner");
        GameObject* spawnPoint = GameObject::Create("Guest Spawn");
        spawnPoint->transform()->setPosition(Floor(0, 20, 1));
        spawnerObject->SetActive(false);  // starts spawning when the test says so
        // The object is already inactive when the component is added, so the spawn point, walk
        // points and group templates can be filled in before the spawner first runs.
        spawner = spawnerObject->AddComponent<GuestSpawner>();
        spawner->spawnPoint = spawnPoint->transform();
        spawner->luggageLoader = loader;
        for (int i = 0; i < o.walkPoints; ++i) {
            GameObject* point = GameObject::Create("Walk Point " + std::to_string(i));
            // The points lie in a row just in front of the counter, at x = 17, 20 and 23 for the
            // default three.
            point->transform()->setPosition(Floor(0, 17.0f + 3.0f * static_cast<float>(i), 8));
            walkPoints.push_back(point->transform());
            spawner->guestWalkPoints.emplace_back(point->transform());
        }
        for (int size : o.groupSizes) spawner->guestGroupList.emplace_back(GroupTemplate(size));
        world.Step();
    }

    // A group template: each guest with its agent, animator, machine and states (idle to
    // start with), and a hidden suitcase.
    GameObject* GroupTemplate(int size) {
        // The result is a prototype that the spawner, or a test through Instantiate, copies; the
        // guests in it are not meant to walk themselves. The suitcase hangs from the hold point
        // and the hold point from the guest, so both move with their owner. Size zero is not used
        // for the empty-group test, which builds its own bare template.
        GameObject* group = world.CreateTemplate("Group of " + std::to_string(size));
        group->setLayer(6);
        for (int i = 0; i < size; ++i) {
            GameObject* guest = GameObject::Create("Guest " + std::to_string(i), group->transform());
            guest->setLayer(6);
            // Guests stand 0.8 apart while each agent is 0.7 wide, so the members of a fresh group
            // do not overlap.
            guest->transform()->setLocalPosition({static_cast<float>(i) * 0.8f, 0, 0});
            Engine::NavMeshAgentSettings nav;
            nav.radius = 0.35f;
            nav.height = 1.8f;
            guest->AddComponent<NavMeshAgent>(nav);
            guest->AddComponent<Engine::Animator>();
            guest->AddComponent<Agents::CharacterAnimationController>();
            guest->AddComponent<GuestAgent>();
            auto* idle = guest->AddComponent<GuestIdleState>();
            guest->AddComponent<Guests::WalkToPoint>();
            guest->AddComponent<FollowStaff>();
            guest->AddComponent<RestState>();
            // The machine is given the idle state of the same guest, so the state component has to
            // be added first.
            guest->AddComponent<Agents::GuestStateMachine>()->startingState = idle;
            GameObject* hold = GameObject::Create("Hold Point", guest->transform());
            hold->transform()->setLocalPosition({0, 1, 0.5f});
            GameObject* bag = GameObject::Create("Suitcase", hold->transform());
            bag->AddComponent<Luggage>()->productData = luggageKind;
            guest->AddComponent<Guest>()->luggageHoldPoint = hold->transform();
        }
        group->AddComponent<GuestGroup>();
        return group;
    }

    // A bought room on storey 1: number, drop zone, three rest places.
    Room* OpenRoom(const std::string& number, float x) {
        // The room goes in as an active object under storey 1, so there is no separate call to
        // open it. Its number, beds and drop zone are filled in after the component is added,
        // which is why callers let at least one frame pass before they rely on the room. The
        // storey and the number together form the room id: "01" on storey 1 becomes "101".
        GameObject* roomObject = GameObject::Create("Room " + number, storeys_[1]->transform());
        roomObject->setLayer(7);
        roomObject->transform()->setPosition(Floor(1, x, 6));
        auto* room = roomObject->AddComponent<Room>();
        room->roomNo = number;
        for (int i = 0; i < 3; ++i) {
            GameObject* place = GameObject::Create("Bed " + std::to_string(i), roomObject->transform());
            place->transform()->setPosition(Floor(1, x + static_cast<float>(i), 4));
            room->restPlaces.push_back({place->transform(), Agents::AnimationType::Lay, {}});
        }
        GameObject::Create("Drop Zone", roomObject->transform())->AddComponent<RoomSystem::LuggageDropZone>();
        return room;
    }

    void StartSpawning() { spawner->gameObject()->SetActive(true); }
    // Turns seconds into whole frames at 60 per second, rounding to the nearest. A wait of 0.07 is
    // 4.2 frames and runs 4; without the added half, a product just below a whole number would
    // lose a frame.
    void Wait(double seconds) { world.RunFrames(static_cast<int>(seconds * 60.0 + 0.5)); }

    // Groups are looked up afresh under the spawn point on each call. A test that instantiates a
    // group itself keeps the pointer it gets, as that group is not placed there.
    std::vector<GuestGroup*> Groups() const {
        std::vector<GuestGroup*> out;
        for (auto* g : spawner->spawnPoint->gameObject()->GetComponentsInChildren<GuestGroup>())
            out.push_back(g);
        return out;
    }
    // Index 0 is the leader, so a call without an index gives the leader's agent. An index beyond
    // the group throws and fails the test instead of reading past the list.
    static GuestAgent* Agent(GuestGroup* group, std::size_t i = 0) {
        return group->guests.at(i)->GuestAgent();
    }
    static bool Animated(GuestAgent* agent, const char* name) {
        const Engine::Animator* a = agent->GetComponent<Engine::Animator>();
        return a->GetBool(name);
    }
    static Vector3 Where(const Engine::Component* c) { return c->transform()->position(); }

    GuestManager* manager = nullptr;
    RoomManager* rooms = nullptr;
    WaitingRoomManager* seats = nullptr;
    ProductStack* counter = nullptr;
    LuggageLoader* loader = nullptr;
    Player* porter = nullptr;
    LimitedMultiTypeStack* carried = nullptr;
    GuestSpawner* spawner = nullptr;
    ProductDataPtr luggageKind;
    std::vector<Engine::Transform*> walkPoints;
};

// ---- spawning

TEST_F(GuestTest, NoEmptyRoomNoGroupAndARoomBoughtWhileWaitingIsMatchedAtTheNextSpawn) {
    SetUpHotel({});
    StartSpawning();
    // Three seconds is many times the quarter second between spawns, so an empty list means that
    // spawning is held back and not merely late.
    Wait(3);
    EXPECT_TRUE(Groups().empty()) << "the counter has room, but the hotel has no empty room";
    Room* room = OpenRoom("01", 4);
    world.RunFrames(2);
    ASSERT_EQ(Groups().size(), 1u);
    GuestGroup* group = Groups().front();
    EXPECT_EQ(group->targetRoom.get(), room);
    // Matching moves the room from the empty list to the reserved one, so the next spawn cannot
    // pick it again.
    EXPECT_TRUE(rooms->emptyRooms.empty());
    ASSERT_EQ(rooms->reservedRooms.size(), 1u);
    for (const auto& guest : group->guests) EXPECT_EQ(Ref(Ref(guest.get()).luggage.get()).roomId, "101");
    // The group of two makes a single entry here, whereas the list of collected guests counts
    // every member.
    EXPECT_EQ(manager->availableGuests.size(), 1u);
    Wait(3);
    EXPECT_EQ(Groups().size(), 1u) << "its only room is reserved now";
}

TEST_F(GuestTest, TheCounterCapacityBoundsTheGroupsOnTheirWayAndSpawnsComeAQuarterSecondApart) {
    SetUpHotel({.counterX = 2, .counterY = 2});
    // Six rooms against a counter of four makes the counter the limit; with fewer rooms the test
    // would not show which of the two stopped the spawning.
    for (int i = 1; i <= 6; ++i) OpenRoom("0" + std::to_string(i), 2.0f + 4.0f * static_cast<float>(i));
    world.Step();
    StartSpawning();
    std::vector<double> spawnTimes;
    // Six seconds are stepped one frame at a time so that the time of each new group can be noted.
    // The small tolerance below absorbs rounding in the summed frame times.
    for (int frame = 0; frame < 60 * 6; ++frame) {
        const std::size_t before = Groups().size();
        world.Step();
        if (Groups().size() > before) spawnTimes.push_back(Engine::Time::time());
    }
    ASSERT_EQ(spawnTimes.size(), 4u) << "a counter of four takes four groups";
    for (std::size_t i = 1; i < spawnTimes.size(); ++i)
        EXPECT_GE(spawnTimes[i] - spawnTimes[i - 1], 0.25 - 1e-6);
    EXPECT_TRUE(loader->IsFull());
    EXPECT_EQ(counter->CurrentObjCount(), 4) << "all four leaders left their luggage";
    EXPECT_EQ(loader->Weight(), 800);

    loader->OnInteractEnter();
    loader->OnInteractExit();
    EXPECT_EQ(carried->ObjCount(), 1);
    // Taking one piece lowers the count from 4 to 3, which opens one place. The half second that
    // follows is longer than the spawn gap, yet no more than one group comes, because it fills the
    // count again.
    EXPECT_EQ(loader->luggageSpawned, 3);
    Wait(0.5);
    EXPECT_EQ(Groups().size(), 5u) << "a taken luggage makes room for the fifth group";
}

TEST_F(GuestTest, LeadersAlternateBetweenTheFirstTwoWalkPoints) {
    SetUpHotel({.counterX = 3, .counterY = 2, .walkPoints = 3});
    for (int i = 1; i <= 5; ++i) OpenRoom("0" + std::to_string(i), 2.0f + 4.0f * static_cast<float>(i));
    world.Step();
    StartSpawning();
    // Five groups need four gaps of a quarter second, so two seconds is ample. The default counter
    // of six would take one more, but the rooms run out at five.
    Wait(2);
    const auto groups = Groups();
    ASSERT_EQ(groups.size(), 5u);
    // Leaders 0, 2 and 4 head for the first point and leaders 1 and 3 for the second. The third
    // point exists to show that the rotation does not reach it.
    for (std::size_t i = 0; i < groups.size(); ++i)
        EXPECT_TRUE(Near(Agent(groups[i])->TargetPos, walkPoints[i % 2]->position(), 0.01f))
            << "leader " << i;
}

TEST_F(GuestTest, ATemplateWithoutGuestsStaysInertAndACollectionWithoutARoomIsLogged) {
    SetUpHotel({});
    Engine::LogCapture log;
    GameObject* empty = world.CreateTemplate("Nobody");
    empty->AddComponent<GuestGroup>();
    GameObject* made = world.Instantiate(*empty);
    world.Step();
    EXPECT_TRUE(log.Contains("There is no guest in the group."));
    EXPECT_FALSE(Ref(made->GetComponent<GuestGroup>()).leader);

    // A group instantiated by hand has not gone through the spawner, so it never received a target
    // room. Collecting it must log the problem and leave its state as it was, not switch it to
    // following.
    GameObject* lonely = world.Instantiate(*spawner->guestGroupList.front(), Floor(0, 5, 5), {});
    world.Step();
    auto* group = lonely->GetComponent<GuestGroup>();
    group->CollectGuests(porter->transform(), StackUser::Player);
    EXPECT_TRUE(log.Contains("TargetRoom Null"));
    EXPECT_EQ(Agent(group)->CurrentStateName(), std::string("WalkToPoint")) << "the group is not sent off";
}

// ---- the journey

TEST_F(GuestTest, TheLeaderLeavesTheLuggageOneSecondAfterArrivingAndSitsDownOnTheFirstFreeSeat) {
    SetUpHotel({});
    OpenRoom("01", 4);
    world.Step();
    StartSpawning();
    world.RunFrames(2);
    GuestGroup* group = Groups().at(0);
    GuestAgent* leader = Agent(group);
    EXPECT_FALSE(Animated(leader, "HandsEmpty")) << "the leader holds the luggage from the start";
    ASSERT_TRUE(RunUntil([&] { return leader->reachedTargetPoint; }, 5));
    // Arrival counts from 2.5 units away, so the leader need not stand on the point itself; the
    // extra 0.2 allows for movement within a frame.
    EXPECT_LE(Vector3::Distance(Where(leader), walkPoints[0]->position()), 2.5f + 0.2f);
    // The two waits close in on the one-second delay: 54 frames must be too few and 63 in all must
    // be enough.
    Wait(0.9);
    EXPECT_EQ(counter->CurrentObjCount(), 0) << "not before a second has passed";
    Wait(0.15);
    EXPECT_EQ(counter->CurrentObjCount(), 1);
    EXPECT_TRUE(manager->HasLuggage);
    EXPECT_TRUE(Animated(leader, "HandsEmpty"));
    // The seat is assigned at the moment the luggage is put down, before the leader has walked to
    // it.
    const Engine::Transform* seat = seats->waitingPlaces.front().restPosition.get();
    EXPECT_EQ(leader->RestPlace.restPosition.get(), seat);
    // A resting guest has its navigation agent switched off so that it can be placed exactly on
    // the seat. The tests use this as the sign that a guest is seated.
    ASSERT_TRUE(RunUntil([&] { return !leader->NavigationAgent()->enabled(); }, 6)) << "seated, agent off";
    EXPECT_TRUE(Near(Where(leader), seat->position(), 1e-3f));
    EXPECT_TRUE(leader->GetComponent<Engine::Animator>()->IsTriggerSet("Sit"));
    EXPECT_EQ(seats->availableWaitingPlaces.size(), 11u);
    EXPECT_EQ(Agent(group, 1)->CurrentStateName(), std::string("WalkToPoint"))
        << "the others wait where told";
    // Around the leader's walk point, not at the world origin.
    for (std::size_t m = 1; m < group->guests.size(); ++m)
        EXPECT_LE(Vector3::Distance(Agent(group, m)->TargetPos, walkPoints[0]->position()),
                  GuestSpawner::kWaitRingRadius + 1e-3f)
            << "member " << m;
}

// The leader is seated first, because the point is that a collection has to undo a rest: the agent
// comes back on and the seat is returned. The checks after the counter call run without a frame in
// between, so the whole hand-over must happen inside that call.
TEST_F(GuestTest, TakingTheLuggageStandsTheGroupUpBehindThePorterAndFreesTheSeatLast) {
    SetUpHotel({});
    Room* room = OpenRoom("01", 4);
    world.Step();
    StartSpawning();
    world.RunFrames(2);
    GuestGroup* group = Groups().at(0);
    GuestAgent* leader = Agent(group);
    ASSERT_TRUE(RunUntil([&] { return !leader->NavigationAgent()->enabled(); }, 8));
    const Engine::Transform* seat = leader->RestPlace.restPosition.get();

    loader->OnInteractEnter();
    EXPECT_EQ(carried->ObjCount(), 1) << "the first step comes at once";
    EXPECT_EQ(loader->luggageSpawned, 0);
    EXPECT_FALSE(manager->HasLuggage) << "the only counter is empty";
    EXPECT_TRUE(manager->availableGuests.empty());
    EXPECT_EQ(manager->guestsCollectedByPlayers.size(), group->guests.size());
    // The room moves on from reserved to serviced once its guests are on their way with the
    // porter.
    ASSERT_EQ(rooms->servicedRooms.size(), 1u);
    EXPECT_EQ(rooms->servicedRooms.front().get(), room);
    EXPECT_EQ(seats->availableWaitingPlaces.back().restPosition.get(), seat)
        << "freed seats queue at the back";
    for (const auto& guest : group->guests) {
        GuestAgent* agent = guest->GuestAgent();
        EXPECT_EQ(agent->CurrentStateName(), std::string("FollowStaff"));
        EXPECT_EQ(agent->FollowTarget.get(), porter->transform());
        EXPECT_FLOAT_EQ(agent->AgentSpeed, 7.0f);
        EXPECT_TRUE(agent->NavigationAgent()->enabled()) << "standing up re-enables the agent";
        EXPECT_TRUE(Animated(agent, "HandsEmpty"));
    }
    loader->OnInteractExit();
    // The porter has left the counter by now, so this shows that the group keeps following without
    // him standing there.
    EXPECT_TRUE(RunUntil(
        [&] { return Vector3::Distance(Where(leader), Where(porter)) <= FollowStaff::kStopDistance + 0.3f; },
        6));
}

TEST_F(GuestTest, AFullPorterTakesNothingAndSeesTheLabelUntilHeLeaves) {
    // A limit of zero makes the porter full while he carries nothing, so the test needs no earlier
    // pick-up.
    SetUpHotel({.porterLimit = 0});
    GameObject* label = GameObject::Create("MAX", carried->transform());
    label->SetActive(false);
    carried->maxText = label;
    OpenRoom("01", 4);
    world.Step();
    StartSpawning();
    ASSERT_TRUE(RunUntil([&] { return counter->CurrentObjCount() == 1; }, 8));
    loader->OnInteractEnter();
    // Half a second leaves time for several pick-up steps, so an unchanged counter means that they
    // are refused and not just pending.
    Wait(0.5);
    EXPECT_EQ(counter->CurrentObjCount(), 1);
    EXPECT_TRUE(label->activeSelf());
    loader->OnInteractExit();
    EXPECT_FALSE(label->activeSelf());
}

TEST_F(GuestTest, WithOnePiecePerStepThePorterTakesOneEveryTenthOfASecond) {
    // A counter one piece high hands over one piece per step, which makes the steps countable.
    SetUpHotel({.counterX = 3, .counterY = 1});
    for (int i = 1; i <= 3; ++i) OpenRoom("0" + std::to_string(i), 2.0f + 4.0f * static_cast<float>(i));
    world.Step();
    StartSpawning();
    ASSERT_TRUE(RunUntil([&] { return counter->CurrentObjCount() == 3; }, 10));
    loader->OnInteractEnter();
    EXPECT_EQ(carried->ObjCount(), 1);
    // The first piece comes at 0 and the next are due at 0.1 and 0.2. The waits end after 3, 7 and
    // 13 frames, or about 0.05, 0.12 and 0.22 seconds, so each check falls clearly between two
    // steps.
    Wait(0.05);
    EXPECT_EQ(carried->ObjCount(), 1);
    Wait(0.07);
    EXPECT_EQ(carried->ObjCount(), 2);
    Wait(0.1);
    EXPECT_EQ(carried->ObjCount(), 3);
    loader->OnInteractExit();
}

TEST_F(GuestTest, TheCounterHandsOutTheLuggageOfTheGroupsThatWaitedLongestFirst) {
    // More suitcases on the counter than the porter carries: each pick-up takes the oldest,
    // so no group is left waiting behind later arrivals.
    SetUpHotel({.counterX = 3, .counterY = 2, .porterLimit = 2});
    for (int i = 1; i <= 5; ++i) OpenRoom("0" + std::to_string(i), 2.0f + 4.0f * static_cast<float>(i));
    world.Step();
    StartSpawning();
    ASSERT_TRUE(RunUntil([&] { return counter->CurrentObjCount() == 5; }, 20));
    // The counter's items are read while it is still untouched, which gives the order of arrival
    // to compare with. The cast to a reference throws if an item is not luggage, so a wrong item
    // fails the test.
    std::vector<std::string> arrival;
    for (const auto& item : counter->Items())
        arrival.push_back(dynamic_cast<Luggage&>(Ref(item.get())).roomId);
    // Both sides are sorted before they are compared. The question is which suitcases were taken,
    // not how the carry stack arranges them in its columns.
    const auto carriedRooms = [&] {
        std::vector<std::string> out;
        for (const auto& column : carried->MultiTypeStack()->Columns())
            for (const auto& item : column.Items())
                out.push_back(dynamic_cast<Luggage&>(Ref(item.get())).roomId);
        std::sort(out.begin(), out.end());
        return out;
    };
    const auto sorted = [](std::vector<std::string> v) {
        std::sort(v.begin(), v.end());
        return v;
    };
    loader->OnInteractEnter();
    Wait(0.5);
    loader->OnInteractExit();
    EXPECT_EQ(carriedRooms(), sorted({arrival[0], arrival[1]}));
    // Delivered, the next pick-up takes the next two in arrival order.
    carried->ClearStack();
    loader->OnInteractEnter();
    Wait(0.5);
    loader->OnInteractExit();
    EXPECT_EQ(carriedRooms(), sorted({arrival[2], arrival[3]}));
    EXPECT_EQ(counter->CurrentObjCount(), 1);
}

TEST_F(GuestTest, MembersWaitOnStandingSpotsOfTheirOwnAndFreeThemWhenCollected) {
    // Two groups of three: four members for three spots. The first group's two take the first
    // two spots side by side, the next one the last spot, and the fourth, with none left, waits
    // by its leader's walk point; collecting the first group frees its spots for later groups.
    SetUpHotel({.groupSizes = {3}, .standingSpots = 3});
    for (int i = 1; i <= 2; ++i) OpenRoom("0" + std::to_string(i), 2.0f + 4.0f * static_cast<float>(i));
    world.Step();
    StartSpawning();
    ASSERT_TRUE(RunUntil([&] { return counter->CurrentObjCount() == 2; }, 20));
    // The luggage on the counter shows that both leaders have arrived; the members need a little
    // longer to reach their spots.
    Wait(2);
    std::vector<GuestGroup*> groups = Groups();
    ASSERT_EQ(groups.size(), 2u);
    const auto spotOf = [](GuestGroup* g, std::size_t i) { return Agent(g, i)->standingSpot.get(); };
    // Height is left out, so a difference between an agent's position and the marker's level does
    // not count as distance.
    const auto distance = [](Engine::Vector3 a, Engine::Vector3 b) {
        return std::hypot(a.x - b.x, a.z - b.z);
    };
    EXPECT_EQ(spotOf(groups[0], 1), seats->standingSpots[0].get());
    EXPECT_EQ(spotOf(groups[0], 2), seats->standingSpots[1].get());
    EXPECT_EQ(spotOf(groups[1], 1), seats->standingSpots[2].get());
    EXPECT_EQ(spotOf(groups[1], 2), nullptr) << "no spot left";
    for (std::size_t i = 1; i < 3; ++i)
        EXPECT_LT(distance(Where(Agent(groups[0], i)), seats->standingSpots[i - 1]->position()), 1.0f);
    // The second leader uses the second walk point, so the member without a spot is expected near
    // that one.
    EXPECT_LT(distance(Where(Agent(groups[1], 2)), walkPoints[1]->position()), 2.0f);
    EXPECT_TRUE(seats->availableStandingSpots.empty());
    // The group is collected directly and not through the counter, so the second group stays put.
    // Two of the three spots come back, and the third remains with the second group's member.
    groups[0]->CollectGuests(porter->transform(), StackUser::Player);
    EXPECT_EQ(seats->availableStandingSpots.size(), 2u);
    EXPECT_EQ(spotOf(groups[0], 1), nullptr);
}

// ---- following

TEST_F(GuestTest, AFollowerHaltsNearTheStandingCarrierAndSetsOffAsSoonAsHeWalksAway) {
    SetUpHotel({.groupSizes = {1}});
    GameObject* made = world.Instantiate(*spawner->guestGroupList.front(), Floor(0, 27, 4), {});
    world.Step();
    GuestAgent* guest = Agent(&Ref(made->GetComponent<GuestGroup>()));
    // The guest stands at x = 27 and the porter at x = 30, which is already near enough to stop.
    // Moving the porter to x = 32 makes the gap 5 and must set the guest off again within three
    // frames.
    guest->Follow(porter->transform(), 7);
    world.RunFrames(10);
    NavMeshAgent* agent = guest->NavigationAgent();
    EXPECT_TRUE(agent->isStopped()) << "3 units from the porter";
    EXPECT_TRUE(guest->reachedTargetPoint);
    porter->transform()->setPosition(Floor(0, 32, 4));
    world.RunFrames(3);
    EXPECT_FALSE(agent->isStopped());
    EXPECT_TRUE(guest->reachedTargetPoint) << "only leaving a walk clears it";
    EXPECT_TRUE(RunUntil([&] { return agent->isStopped(); }, 3));
}

TEST_F(GuestTest, ThePorterWalkingUpstairsWithTheLuggageTakesTheGroupToTheNextStorey) {
    SetUpHotel({});
    OpenRoom("01", 4);
    world.Step();
    StartSpawning();
    ASSERT_TRUE(RunUntil([&] { return counter->CurrentObjCount() == 1; }, 8));
    loader->OnInteractEnter();
    loader->OnInteractExit();
    GuestGroup* group = Groups().at(0);
    // He climbs the stair along +x to storey 1 in a few hops and waits at its top.
    for (float x : {8.0f, 12.0f, 15.0f, 19.0f, 24.0f}) {
        // The stair runs from x = 10 to x = 18 and rises 3.5. At x = 12 the height is 2 / 8 * 3.5
        // = 0.875 and at x = 15 it is 2.1875; outside that stretch the porter stands on a storey
        // floor.
        porter->transform()->setPosition(x < 10 || x > 18 ? Floor(x > 18 ? 1 : 0, x, 18)
                                                          : Vector3{x, (x - 10) / 8 * 3.5f, 18});
        // The pause after each hop lets the group catch up, so that it follows him along the
        // stair.
        Wait(1.5);
    }
    EXPECT_TRUE(RunUntil(
        [&] {
            // Storey 1 lies at 3.5, so a height above 3.0 rules out a guest who is still on the
            // ground or lower on the stair. The distance check adds that the guest has also joined
            // the porter.
            return std::all_of(group->guests.begin(), group->guests.end(), [&](const auto& g) {
                return Where(g.get()).y > 3.0f && Vector3::Distance(Where(g.get()), Where(porter)) < 4.0f;
            });
        },
        10))
        << "leader at " << Where(group->leader.get()).y;
}

TEST_F(GuestTest, AJammedLeaderLosesItsAvoidanceAndGetsThroughToTheCounter) {
    SetUpHotel({.groupSizes = {1}});
    // A tight knot of idle guests stands round the first walk point.
    for (int i = 0; i < 8; ++i) {
        // Eight steps of 0.785 radians make one full circle. The ring has a radius of 1 and its
        // centre is 2 units short of the walk point in z, on the side from which the leader comes.
        const float a = static_cast<float>(i) * 0.785f;
        Spawn(walkPoints[0]->position() + Vector3{std::cos(a) * 1.0f, 0, std::sin(a) * 1.0f - 2.0f});
    }
    OpenRoom("01", 4);
    world.Step();
    StartSpawning();
    world.RunFrames(2);
    NavMeshAgent* leader = Agent(Groups().at(0))->NavigationAgent();
    bool lostAvoidance = false;
    EXPECT_TRUE(RunUntil(
        [&] {
            // The value is gathered over all the polls, because avoidance may be back on by the
            // time the luggage is delivered and a single check at the end could miss it.
            lostAvoidance |= leader->obstacleAvoidanceType() == Engine::ObstacleAvoidanceType::None;
            return counter->CurrentObjCount() == 1;
        },
        10));
    EXPECT_TRUE(lostAvoidance) << "the knot jams it for a while";
}

// ---- resting and the lobby's seats

TEST_F(GuestTest, ARestOrderWhileRestingStandsUpAndGoesToTheNewPlace) {
    SetUpHotel({.groupSizes = {1}});
    GameObject* made = world.Instantiate(*spawner->guestGroupList.front(), Floor(0, 4, 4), {});
    world.Step();
    GuestAgent* guest = Agent(&Ref(made->GetComponent<GuestGroup>()));
    guest->Rest(seats->waitingPlaces[0], 5);
    ASSERT_TRUE(RunUntil([&] { return !guest->NavigationAgent()->enabled(); }, 4));
    guest->Rest(seats->waitingPlaces[5], 5);
    // Checked before another frame runs: the new order itself has to make the guest stand up.
    // Otherwise the wait below would end at once on the agent still switched off from the first
    // rest.
    EXPECT_TRUE(guest->NavigationAgent()->enabled());
    ASSERT_TRUE(RunUntil([&] { return !guest->NavigationAgent()->enabled(); }, 6));
    EXPECT_TRUE(Near(Where(guest), seats->waitingPlaces[5].restPosition->position(), 1e-3f));
}

// A lobby size and the index range from which a seat may come once none is free. The two sizes
// that contain index 54 share seats 40 to 54, and the smaller ones fall back on all their seats.
struct SeatCase {
    int seats;
    int first, last;  // the fallback's range
};

TEST_F(GuestTest, SeatsAreHandedOutInOrderAndAFullLobbySharesOneOfTheGuaranteeSeats) {
    SetUpHotel({});
    for (const SeatCase c :
         {SeatCase{60, 40, 54}, SeatCase{55, 40, 54}, SeatCase{12, 0, 11}, SeatCase{3, 0, 2}}) {
        SCOPED_TRACE(c.seats);
        seats->waitingPlaces.clear();
        for (int i = 0; i < c.seats; ++i)
            seats->waitingPlaces.push_back(
                {GameObject::Create("S")->transform(), Agents::AnimationType::Sit, {}});
        seats->availableWaitingPlaces = seats->waitingPlaces;
        // Takes every seat once and in order, which leaves the free list empty, so each later
        // request has to use the fallback.
        for (int i = 0; i < c.seats; ++i)
            EXPECT_EQ(seats->GetAvailableRestPlace(), seats->waitingPlaces[static_cast<std::size_t>(i)]);
        Engine::LogCapture log;
        // The fallback may pick a different seat each time, so many draws are checked against the
        // range. A place that is not in the list would give an index equal to the list's size,
        // which lies above the upper bound in each case.
        for (int draw = 0; draw < 40; ++draw) {
            const RoomSystem::RestPlace shared = seats->GetAvailableRestPlace();
            const auto at = std::find(seats->waitingPlaces.begin(), seats->waitingPlaces.end(), shared) -
                            seats->waitingPlaces.begin();
            EXPECT_GE(at, c.first);
            EXPECT_LE(at, c.last);
        }
        EXPECT_EQ(log.Count("Entered Guarantee Block"), 40);
        // Two sharers of one seat give it back once.
        seats->EmptyLastRestPlace(seats->waitingPlaces[1]);
        // Seat 1 is returned twice and seat 0 once, yet two seats are free, so the repeated return
        // adds nothing. The next request gets seat 1, because seats are reused in the order in
        // which they were freed.
        seats->EmptyLastRestPlace(seats->waitingPlaces[1]);
        seats->EmptyLastRestPlace(seats->waitingPlaces[0]);
        EXPECT_EQ(seats->availableWaitingPlaces.size(), 2u);
        EXPECT_EQ(seats->GetAvailableRestPlace(), seats->waitingPlaces[1]);
    }
}

// ---- delivery, navigation and animation

TEST_F(GuestTest, DeliveringTheMiddleLuggageSettlesOnlyItsGroupTheOthersKeepFollowing) {
    SetUpHotel({.groupSizes = {2}});
    Room* rooms3[] = {OpenRoom("01", 4), OpenRoom("02", 14), OpenRoom("03", 24)};
    world.Step();
    StartSpawning();
    ASSERT_TRUE(RunUntil([&] { return counter->CurrentObjCount() == 3; }, 12));
    loader->OnInteractEnter();
    // A quarter second at the counter is enough for the porter to take all three pieces, which fit
    // within his limit of five.
    Wait(0.25);
    loader->OnInteractExit();
    ASSERT_EQ(carried->ObjCount(), 3);
    // The middle one of the three on his back.
    std::string middle;
    // Takes the room id from the second group's leader, so the delivered suitcase has others on
    // both sides of it. This covers removal from the middle of the stack and not just from its
    // end.
    int index = 0;
    for (GuestGroup* g : Groups())
        if (index++ == 1) middle = Ref(Ref(g->guests.front().get()).luggage.get()).roomId;
    Room* target = nullptr;
    for (Room* r : rooms3)
        if (r->RoomNo() == middle) target = r;
    ASSERT_NE(target, nullptr);
    target->LuggageDropZone()->OnInteractEnter();
    EXPECT_EQ(carried->ObjCount(), 2);
    for (GuestGroup* g : Groups()) {
        // A group is expected to settle exactly when its target room is the one delivered to.
        // Going by the room and not by the position in the list is what catches a mix-up between
        // groups.
        const bool settled = g->targetRoom.get() == target;
        for (const auto& guest : g->guests) {
            EXPECT_EQ(guest->GuestAgent()->CurrentStateName(),
                      std::string(settled ? "RestState" : "FollowStaff"));
            EXPECT_EQ(guest->GuestAgent()->IsSettling, settled);
        }
    }
    // Three groups of two make six collected guests, and the two who settled are taken off the
    // list.
    EXPECT_EQ(manager->guestsCollectedByPlayers.size(), 4u) << "the settled two no longer follow him";
    world.Step();
    EXPECT_TRUE(target->IsOccupied);
}

TEST_F(GuestTest, ARebuildWhileGuestsWalkRePlacesThemAndTheyStillArrive) {
    SetUpHotel({.groupSizes = {3}});
    OpenRoom("01", 4);
    world.Step();
    StartSpawning();
    Wait(0.5);
    GuestGroup* group = Groups().at(0);
    GuestAgent* leader = Agent(group);
    // The rebuild has to hit guests in mid-walk; if the leader had already arrived, the test would
    // prove nothing.
    ASSERT_FALSE(leader->reachedTargetPoint);
    // Capturing starts just before the rebuild, so the check at the end covers errors logged from
    // then on and not those of the set-up.
    Engine::LogCapture log;
    surface->RebuildAsync();
    CompleteRebuild();
    // The first build belongs to the set-up and the second is the one asked for here.
    EXPECT_EQ(surface->buildCount(), 2);
    for (const auto& guest : group->guests) {
        NavMeshAgent* agent = guest->GuestAgent()->NavigationAgent();
        // A rebuilt mesh must not leave an agent stranded: each one has to be on the new mesh,
        // with a path or a request for one, before any further frame runs.
        EXPECT_TRUE(agent->isOnNavMesh());
        EXPECT_TRUE(agent->hasPath() || agent->pathPending()) << "the destination is asked for again";
    }
    EXPECT_TRUE(RunUntil([&] { return counter->CurrentObjCount() == 1; }, 8));
    EXPECT_TRUE(RunUntil([&] { return !leader->NavigationAgent()->enabled(); }, 8)) << "seated";
    for (const auto& r : log.Records()) EXPECT_NE(r.level, Engine::LogLevel::Error) << r.message;
}

TEST_F(GuestTest, GuestsTwoStoreysAwayFromThePorterStopAnimatingButKeepWalking) {
    SetUpHotel({.storeys = 4, .groupSizes = {1}});
    GameObject* made = world.Instantiate(*spawner->guestGroupList.front(), Floor(0, 4, 4), {});
    world.Step();
    GuestAgent* guest = Agent(&Ref(made->GetComponent<GuestGroup>()));
    guest->WalkToPoint(Floor(0, 30, 4), 5);
    const Engine::Animator* animator = guest->GetComponent<Engine::Animator>();
    // The change of storey is announced through the static event, so the porter himself does not
    // have to move. The guest is on storey 0, so storey 2 is too far to animate it and storey 1 is
    // near enough again.
    FloorSystem::FloorManager::OnFloorChanged.Invoke(FloorSystem::FloorInfo{0, 2});
    EXPECT_FALSE(animator->enabled());
    const Vector3 before = Where(guest);
    Wait(1);
    // At speed 5 a second of walking covers well over 2 units, so passing this check means that
    // switching off the animator did not stop the movement.
    EXPECT_GT(Vector3::Distance(Where(guest), before), 2.0f);
    FloorSystem::FloorManager::OnFloorChanged.Invoke(FloorSystem::FloorInfo{2, 1});
    EXPECT_TRUE(animator->enabled());
    EXPECT_GT(animator->GetFloat("Speed"), 1.0f) << "the walk speed reaches the animator";
}

}  // namespace
}  // namespace Halcyra::GamePlay::Guests
