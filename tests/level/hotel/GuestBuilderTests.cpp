/*
 * These tests check how guests are built into the hotel's lobby and how a guest's model is posed
 * from its animator. The hotel tests go through a fixture whose Load builds the structure, porter,
 * carry parts and guests in order, then adds rooms on storey 1; after some frames they read the
 * result back from the scene by object name. Frames must run before groups can be looked up, as
 * they arrive while the world steps. The pose tests need no hotel: they put an animator and a pose
 * on a bare model in a world of their own and drive it through triggers and the Speed value.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <stdexcept>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/camera/Camera.h"
#include "engine/log/Log.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"
#include "game/floors/Floor.h"
#include "game/guests/Guest.h"
#include "game/guests/GuestAgent.h"
#include "game/guests/GuestGroup.h"
#include "game/guests/GuestSpawner.h"
#include "game/guests/LuggageLoader.h"
#include "game/guests/WaitingRoomManager.h"
#include "game/rooms/Room.h"
#include "game/rooms/RoomManager.h"
#include "level/PorterBuilder.h"
#include "level/hotel/CarryBuilder.h"
#include "level/hotel/CounterHandOff.h"
#include "level/hotel/GuestBuilder.h"
#include "level/hotel/GuestPose.h"
#include "level/hotel/HotelLevel.h"
#include "level/hotel/HotelStructureBuilder.h"
#include "level/hotel/LevelFileLoader.h"
#include "support/HotelFixture.h"

namespace Halcyra::Level {
namespace {

using Engine::GameObject;
namespace Guests = GamePlay::Guests;

// Turns a null pointer into an exception, which gtest reports as a failure of the running test
// while the other tests still run. It can stand inside a nested expression, where an ASSERT macro
// cannot.
template <class T>
T& Ref(T* p) {
    if (!p) throw std::runtime_error("missing object");
    return *p;
}

// The shipped lobby with the porter, the counter and the guests; `rooms` bought rooms on storey 1.
class GuestBuilder : public Testing::HotelFixture {
protected:
    // BuildGuests is called whatever `withGuests` says; the flag reaches it through the level, so
    // it has to be set before Open. The callback keeps `rooms` by value and the level through
    // `this`.
    void Load(int rooms, bool withGuests = true) {
        level.guests.present = withGuests;
        Open(
            [this, rooms] {
                const HotelFrame hotel = BuildHotelStructure(world, level);
                // The order is fixed by what each step hands on: the carry parts need the lobby
                // and the porter, and the guests need the lobby and the carry parts.
                const CarryParts carry =
                    BuildCarry(world, level, hotel.lobby, *BuildPorter(level.lobby.playerSpawn.position));
                BuildGuests(world, level, hotel.lobby, carry);
                GameObject::Create("RoomManager")->AddComponent<GamePlay::RoomSystem::RoomManager>();
                // The rooms hang under the root named "Storey 1". If no root has that name, no
                // room is added and nothing reports it here.
                for (GameObject* root : world.AdoptionScene()->GetRootGameObjects())
                    if (root->name() == "Storey 1")
                        for (int i = 1; i <= rooms; ++i) {
                            GameObject* r =
                                GameObject::Create("Room " + std::to_string(i), root->transform());
                            // Rooms stand three units apart along x: rooms 1, 2 and 3 land at x =
                            // -3, 0 and 3, all at z = 5.
                            r->transform()->setLocalPosition({-6.0f + 3.0f * static_cast<float>(i), 0, 5});
                            auto* room = r->AddComponent<GamePlay::RoomSystem::Room>();
                            // The prefix is a plain "0", so room 3 becomes "03"; a tenth room
                            // would become "010".
                            room->roomNo = "0" + std::to_string(i);
                            room->restPlaces.push_back(
                                {r->transform(), GamePlay::Agents::AnimationType::Lay, {}});
                        }
            },
            2);
    }
    // Searches the roots of the active scene, so it is meant for use after Load. A null result
    // means that the storey or its lobby was not found.
    Engine::Transform* Lobby() const {
        for (GameObject* go : world.GetActiveScene()->GetRootGameObjects())
            if (go->name() == "Storey 0") return go->transform()->Find("Lobby");
        return nullptr;
    }
    // Arrived groups are looked up beneath the spawn point, so the lobby and its "Guest Spawn"
    // must exist before this is called.
    std::vector<Guests::GuestGroup*> Groups() const {
        Engine::Transform* spawn = Lobby()->Find("Guest Spawn");
        return spawn->gameObject()->GetComponentsInChildren<Guests::GuestGroup>();
    }
};

TEST_F(GuestBuilder, TheLobbyGetsTheSpawnerTheSeatsAndACounterThatGuestsFill) {
    Load(0);
    Engine::Transform* lobby = Lobby();
    ASSERT_NE(lobby, nullptr);
    auto* spawner = lobby->gameObject()->GetComponent<Guests::GuestSpawner>();
    ASSERT_NE(spawner, nullptr);
    EXPECT_EQ(spawner->guestGroupList.size(), level.guests.groupSizes.size());
    // Asserted rather than expected, because the next line reads index 1.
    ASSERT_GE(spawner->guestWalkPoints.size(), 2u);
    EXPECT_EQ(spawner->guestWalkPoints[1].get(), lobby->Find("Walk Point 1"));
    EXPECT_EQ(spawner->spawnPoint.get(), lobby->Find("Guest Spawn"));
    EXPECT_NE(lobby->Find("Guest Spawn/Entrance Door"), nullptr);

    auto* seats = world.FindFirstObjectByType<Guests::WaitingRoomManager>();
    ASSERT_NE(seats, nullptr);
    ASSERT_EQ(seats->waitingPlaces.size(), level.lobby.seats.size());
    EXPECT_EQ(seats->availableWaitingPlaces.size(), level.lobby.seats.size());
    EXPECT_EQ(seats->standingSpots.size(), level.lobby.standingSpots.size());
    EXPECT_GE(seats->standingSpots.size(), seats->waitingPlaces.size())
        << "a spot for each seated leader's company";
    for (const auto& seat : seats->waitingPlaces) {
        ASSERT_TRUE(seat.restPosition);
        EXPECT_NE(seat.restPosition->Find("Armchair"), nullptr);
        EXPECT_EQ(seat.animationType, GamePlay::Agents::AnimationType::Sit);
    }

    Engine::Transform* zone = lobby->Find("Reception Counter/Pickup Zone");
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(zone->gameObject()->GetComponent<CounterHandOff>(), nullptr) << "the stand-in is gone";
    auto* loader = zone->gameObject()->GetComponent<Guests::LuggageLoader>();
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->collectCountForOnce, level.guests.collectCountForOnce);
    // The spawner gets 30 frames to act, so that the empty stack and the empty group list show
    // that it holds back without rooms.
    world.RunFrames(30);
    EXPECT_TRUE(Ref(loader->productStack.get()).IsEmpty()) << "no room, no guest, no luggage";
    EXPECT_TRUE(Groups().empty());
}

TEST_F(GuestBuilder, WithoutTheSectionTheCounterKeepsItsStandIn) {
    Load(1, false);
    Engine::Transform* zone = Lobby()->Find("Reception Counter/Pickup Zone");
    EXPECT_NE(zone->gameObject()->GetComponent<CounterHandOff>(), nullptr);
    EXPECT_EQ(world.FindFirstObjectByType<Guests::GuestSpawner>(), nullptr);
}

// Three rooms are loaded and three groups are expected after 40 frames. That is also early enough
// for the first leader to be still walking, which the checks on speed, lean and luggage rely on.
TEST_F(GuestBuilder, EachArrivingGroupWearsOneColourOnTheLobbyLayerAndWalksWithABobAndALean) {
    Load(3);
    world.RunFrames(40);
    const auto groups = Groups();
    ASSERT_EQ(groups.size(), 3u);
    for (Guests::GuestGroup* group : groups) {
        std::set<std::string> clothes;
        for (const auto& handle : group->guests) {
            Guests::Guest& guest = Ref(handle.get());
            // Layer 6 is the layer of storey 0, since each storey n uses layer n + 6.
            EXPECT_EQ(guest.gameObject()->layer(), 6);
            auto& body = Ref(Ref(guest.transform()->Find("Model/Body"))
                                 .gameObject()
                                 ->GetComponent<Engine::MeshRenderer>());
            // The assertion leaves the test if no colour is set, so the fallback colour in the
            // next line is never compared.
            ASSERT_TRUE(body.colorOverride.has_value());
            const Engine::Color c = body.colorOverride.value_or(Engine::Color{});
            // Each colour becomes a text key in a set, so equal colours collapse into one entry. A
            // group of three in one colour gives size 1, a second colour gives 2, and a group
            // without guests gives 0 and fails as well.
            clothes.insert(std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b));
            // Both conditions must hold for a colour to be rejected: red 0.9 with green 0.1 fails,
            // while red 0.9 with green 0.5 passes.
            EXPECT_FALSE(c.r > 0.8f && c.g < 0.2f) << "never the porter's red";
            EXPECT_NE(guest.transform()->Find("Shadow"), nullptr);
        }
        EXPECT_EQ(clothes.size(), 1u) << "one colour per group";
    }
    Guests::Guest* leader = groups.front()->leader.get();
    auto* pose = leader->transform()->Find("Model")->gameObject()->GetComponent<GuestPose>();
    ASSERT_NE(pose, nullptr);
    auto* animator = pose->gameObject()->GetComponent<Engine::Animator>();
    EXPECT_GT(animator->GetFloat("Speed"), 1.0f) << "on its way to the counter";
    EXPECT_GT(pose->walkPhase(), 0.0f);
    EXPECT_GT(pose->transform()->localEulerAngles().x, 1.0f) << "leaning into the walk";
    EXPECT_FALSE(animator->GetBool("HandsEmpty")) << "carrying the group's suitcase";
}

TEST_F(GuestBuilder, ARebuildOfTheHotelsSurfaceWhileGuestsWalkPutsThemBackOnTheirWay) {
    Load(3);
    world.RunFrames(40);
    ASSERT_EQ(Groups().size(), 3u);
    auto* surface = world.FindFirstObjectByType<Engine::NavMeshSurface>();
    ASSERT_NE(surface, nullptr);
    // Taken before the rebuild, so the later check counts just the one build requested here,
    // however many came with loading.
    const int builds = surface->buildCount();
    // Capturing starts after loading, so the final check for errors covers the rebuild and the
    // walk that follows.
    Engine::LogCapture log;
    surface->RebuildAsync();
    world.Step();
    // Waiting for the job between the two steps keeps the test independent of how fast the rebuild
    // runs; the build count is compared after the second step.
    Engine::NavigationSystem::Current()->WaitForRebuildJob();
    world.Step();
    ASSERT_EQ(surface->buildCount(), builds + 1);
    for (Guests::GuestGroup* group : Groups())
        for (const auto& guest : group->guests) {
            const auto* agent = Ref(guest.get()).GetComponent<Engine::NavMeshAgent>();
            EXPECT_TRUE(agent->isOnNavMesh()) << guest->gameObject()->name();
            // Either state will do, because a newly requested path may not have been worked out
            // yet.
            EXPECT_TRUE(agent->hasPath() || agent->pathPending()) << "asked for its destination again";
        }
    auto* loader = world.FindFirstObjectByType<Guests::LuggageLoader>();
    // The loop ends as soon as three pieces lie on the counter. The limit of 600 steps turns a
    // stuck guest into a failed check below instead of an endless loop.
    for (int i = 0; i < 600 && Ref(loader->productStack.get()).CurrentObjCount() < 3; ++i) world.Step();
    EXPECT_EQ(loader->productStack->CurrentObjCount(), 3) << "every leader still reached the counter";
    for (const auto& r : log.Records()) EXPECT_NE(r.level, Engine::LogLevel::Error) << r.message;
}

TEST(GuestPoseTest, SitsOnSitStandsOnIdleAndFreezesWithItsAnimator) {
    // At 60 steps a second, each run of 30 frames below gives the pose half a second to settle.
    Engine::World world{std::make_unique<Engine::FixedStepClock>(1.0 / 60.0)};
    GameObject* model = GameObject::Create("Model");
    for (const char* arm : {"Arm L", "Arm R"}) GameObject::Create(arm, model->transform());
    auto* animator = model->AddComponent<Engine::Animator>();
    auto* pose = model->AddComponent<GuestPose>();
    world.Step();
    animator->SetTrigger("Sit");
    world.RunFrames(30);
    EXPECT_EQ(pose->pose(), GuestPose::Pose::Sitting);
    EXPECT_NEAR(model->transform()->localPosition().y, -pose->sitDrop, 1e-4f);
    animator->SetTrigger("Idle");
    world.RunFrames(30);
    EXPECT_EQ(pose->pose(), GuestPose::Pose::Standing);
    EXPECT_NEAR(model->transform()->localPosition().y, 0.0f, 1e-4f);

    animator->SetFloat("Speed", 5.0f);
    world.RunFrames(10);
    // Kept for comparison: with the animator disabled the phase must stay exactly here, although
    // Speed is still 5.
    const float phase = pose->walkPhase();
    EXPECT_GT(phase, 0.0f);
    animator->setEnabled(false);
    animator->SetTrigger("Lay");
    world.RunFrames(10);
    EXPECT_FLOAT_EQ(pose->walkPhase(), phase) << "culled: frozen";
    EXPECT_EQ(pose->pose(), GuestPose::Pose::Standing);
    // Speed is still 5 when the animator comes back, so the Lay trigger set meanwhile must not
    // leave the model lying.
    animator->setEnabled(true);
    world.RunFrames(30);
    EXPECT_EQ(pose->pose(), GuestPose::Pose::Standing) << "walking off stands it up again";
    // Speed has to drop to zero first, as a walking model stands up again; after that the same
    // trigger leads to Lying.
    animator->SetFloat("Speed", 0.0f);
    animator->SetTrigger("Lay");
    world.RunFrames(30);
    EXPECT_EQ(pose->pose(), GuestPose::Pose::Lying);
}

// Out of the camera's view the pose runs on unwritten; back in view it is written at once,
// even when it has settled meanwhile.
TEST(GuestPoseTest, OutOfViewKeepsItsCourseWithoutWritingAndIsWrittenBackInView) {
    Engine::World world{std::make_unique<Engine::FixedStepClock>(1.0 / 60.0)};
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->setTag(Engine::Camera::kMainCameraTag);
    auto* camera = cameraObject->AddComponent<Engine::Camera>();
    GameObject* model = GameObject::Create("Model");
    model->setLayer(9);
    // The arms share layer 9 with the model, so switching that one layer hides the whole figure
    // from the camera.
    for (const char* arm : {"Arm L", "Arm R"}) GameObject::Create(arm, model->transform())->setLayer(9);
    auto* animator = model->AddComponent<Engine::Animator>();
    auto* pose = model->AddComponent<GuestPose>();
    world.Step();
    camera->SetLayerVisible(9, false);
    animator->SetTrigger("Sit");
    world.RunFrames(30);
    EXPECT_EQ(pose->pose(), GuestPose::Pose::Sitting);
    // Compared exactly, without a tolerance: the height must be the untouched zero, even though
    // the pose already counts as sitting.
    EXPECT_EQ(model->transform()->localPosition().y, 0.0f) << "nothing written out of view";
    camera->SetLayerVisible(9, true);
    // A single step has to be enough. The pose settled while hidden, so waiting for its next
    // change before writing would leave the model at standing height.
    world.Step();
    EXPECT_NEAR(model->transform()->localPosition().y, -pose->sitDrop, 1e-4f) << "the settled pose, written";
}

}  // namespace
}  // namespace Halcyra::Level
