#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/floors/CurrentFloorTrigger.h"
#include "game/floors/FacadeHeightController.h"
#include "game/floors/Floor.h"
#include "game/floors/FloorManager.h"
#include "game/player/PlayerMovement.h"
#include "game/stairs/LayerChecker.h"
#include "game/stairs/Stair.h"
#include "level/hotel/CameraRigBuilder.h"
#include "level/hotel/CandidateBuilder.h"
#include "level/hotel/HotelLevel.h"
#include "level/hotel/HotelStructureBuilder.h"
#include "level/hotel/LevelFileLoader.h"
#include "level/script/PorterWalk.h"
#include "support/HotelFixture.h"

namespace Halcyra::Level {
namespace {

using Engine::GameObject;

class HotelStructure : public Testing::HotelFixture {
protected:
    void SetUp() override {
        HotelFixture::SetUp();
        Open([this] { hotel = BuildHotelStructure(world, level); });
    }
    GameObject* Root(int n) {
        for (GameObject* go : world.GetActiveScene()->GetRootGameObjects())
            if (go->name() == "Storey " + std::to_string(n)) return go;
        return nullptr;
    }
    /// Path under storey n's root of the top step of its stair's upper flight.
    std::string TopStep(int n) const {
        return "Stair/Upper Stair/Step " +
               std::to_string(level.storeys[static_cast<std::size_t>(n)].stair.steps - 1);
    }
    static void Walk(GameObject& go, const std::function<void(GameObject&)>& visit) {
        visit(go);
        for (const auto& c : go.children()) Walk(*c, visit);
    }
    HotelFrame hotel;
};

// Where a handle's object stands in the scene; null for an empty handle.
template <class T>
const Engine::Transform* Place(const Engine::Handle<T>& handle) {
    const T* target = handle.get();
    return target ? target->transform() : nullptr;
}

// Later builders add to the hotel through its frame alone: each handle must be the very
// object the scene holds under its name, for every storey and candidate.
TEST_F(HotelStructure, TheFrameHandsOnWhatWasBuiltUnderItsNames) {
    using GamePlay::FloorSystem::Floor;
    using GamePlay::FloorSystem::FloorType;
    ASSERT_EQ(hotel.storeys.size(), static_cast<std::size_t>(LevelFile::kStoreyCount));
    EXPECT_EQ(hotel.StoreyAt(-1), nullptr);
    EXPECT_EQ(hotel.StoreyAt(LevelFile::kStoreyCount), nullptr);
    for (int n = 0; n < LevelFile::kStoreyCount; ++n) {
        const HotelFrame::Storey* storey = hotel.StoreyAt(n);
        ASSERT_NE(storey, nullptr) << n;
        Engine::Transform* root = Root(n)->transform();
        EXPECT_EQ(storey->number, n);
        EXPECT_EQ(storey->layer, Root(n)->layer()) << n;
        EXPECT_EQ(storey->root.get(), Root(n)) << n;
        EXPECT_EQ(Place(storey->stair), root->Find("Stair")) << n;
        EXPECT_EQ(Place(storey->stairWay), root->Find("Stair/Stair Way")) << n;
        const LevelStorey& s = level.storeys[static_cast<std::size_t>(n)];
        if (n <= 1) {
            EXPECT_EQ(storey->floor.get(), Root(n)->GetComponent<Floor>()) << n;
            EXPECT_TRUE(storey->candidates.empty()) << n;
            EXPECT_EQ(storey->Floors().size(), 1u) << n;
            continue;
        }
        EXPECT_FALSE(storey->floor) << n;
        ASSERT_EQ(storey->candidates.size(), s.candidates.size()) << n;
        EXPECT_EQ(storey->Floors().size(), s.candidates.size()) << n;
        for (FloorType type : s.candidates) {
            const HotelFrame::Candidate* c = storey->CandidateOf(type);
            ASSERT_NE(c, nullptr) << n << " " << CandidateName(type);
            Engine::Transform* owner = root->Find(CandidateName(type));
            ASSERT_NE(owner, nullptr);
            EXPECT_EQ(Place(c->owner), owner);
            EXPECT_EQ(c->floor.get(), owner->gameObject()->GetComponent<Floor>());
            const LevelCandidate* described = level.floorBuilding.CandidateOf(type);
            ASSERT_NE(described, nullptr);
            const LevelCandidate& kind = *described;
            EXPECT_EQ(c->doors.size(), kind.doors.size());
            if (type == FloorType::ROOMS) {
                EXPECT_EQ(Place(c->rooms), owner->Find(kRoomsGroup)) << n;
            } else {
                EXPECT_FALSE(c->rooms);
                ASSERT_EQ(c->sourceStations.size(), kind.sourceStations.size());
                ASSERT_EQ(c->processStations.size(), kind.processStations.size());
                if (!kind.sourceStations.empty()) {
                    EXPECT_EQ(c->sourceStations.front().get(), owner->Find("Station Sites/Source Station 0"));
                }
            }
        }
    }
    Engine::Transform* lobby = Root(0)->transform()->Find("Lobby");
    ASSERT_NE(lobby, nullptr);
    EXPECT_EQ(Place(hotel.lobby.root), lobby);
    EXPECT_EQ(hotel.lobby.receptionCounter.get(), lobby->Find("Reception Counter"));
    EXPECT_EQ(hotel.lobby.guestSpawn.get(), lobby->Find("Guest Spawn"));
    EXPECT_EQ(hotel.lobby.playerSpawn.get(), world.Find("PlayerSpawn")->transform());
    ASSERT_EQ(hotel.lobby.walkPoints.size(), level.lobby.walkPoints.size());
    EXPECT_EQ(hotel.lobby.walkPoints.back().get(),
              lobby->Find("Walk Point " + std::to_string(level.lobby.walkPoints.size() - 1)));
    ASSERT_EQ(hotel.lobby.seats.size(), level.lobby.seats.size());
    EXPECT_EQ(hotel.lobby.seats.front().get(), lobby->Find("Seat 0"));
    EXPECT_EQ(hotel.mainCamera.get(), Engine::Camera::main());
    EXPECT_EQ(hotel.floorManager.get(), GamePlay::FloorSystem::FloorManager::Instance());
}

TEST_F(HotelStructure, EveryStoreyLivesOnItsOwnLayerAndOnlyTheFirstTwoAreOpen) {
    for (int n = 0; n < LevelFile::kStoreyCount; ++n) {
        GameObject* root = Root(n);
        ASSERT_NE(root, nullptr) << n;
        EXPECT_EQ(root->activeSelf(), n <= 1) << n;
        EXPECT_FLOAT_EQ(root->transform()->position().y, level.Elevation(n));
        int objects = 0;
        Walk(*root, [&](GameObject& go) {
            ++objects;
            EXPECT_EQ(go.layer(), n + 6) << go.name() << " of storey " << n;
        });
        EXPECT_GT(objects, 50) << n;
    }
    EXPECT_EQ(Root(26), nullptr);
}

// Storeys 0 and 1 have one floor; every higher storey one closed candidate per kind it may
// become, each with its own volume, so that only the chosen one ever reports the storey.
TEST_F(HotelStructure, OneFloorTriggerPerStoreyNamingItsStorey) {
    using GamePlay::FloorSystem::CurrentFloorTrigger;
    const auto volumes = world.FindObjectsByType<CurrentFloorTrigger>(true);
    std::size_t expected = 2;
    for (int n = 2; n < 26; ++n) expected += level.storeys[static_cast<std::size_t>(n)].candidates.size();
    ASSERT_EQ(volumes.size(), expected);
    for (int n = 0; n < 26; ++n) {
        std::vector<std::pair<std::string, GameObject*>> owners;
        if (n <= 1)
            owners.emplace_back("Floor Trigger", Root(n));
        else
            for (auto type : level.storeys[static_cast<std::size_t>(n)].candidates) {
                Engine::Transform* owner = Root(n)->transform()->Find(CandidateName(type));
                ASSERT_NE(owner, nullptr) << n;
                EXPECT_FALSE(owner->gameObject()->activeSelf());
                owners.emplace_back(CandidateName(type) + "/Floor Trigger", owner->gameObject());
                const auto* floor = owner->gameObject()->GetComponent<GamePlay::FloorSystem::Floor>();
                ASSERT_NE(floor, nullptr);
                EXPECT_EQ(floor->floorType, type);
            }
        for (const auto& [path, owner] : owners) {
            const Engine::Transform* t = Root(n)->transform()->Find(path);
            ASSERT_NE(t, nullptr) << n << " " << path;
            const auto* v = t->gameObject()->GetComponent<CurrentFloorTrigger>();
            ASSERT_NE(v, nullptr);
            const GamePlay::FloorSystem::Floor* floor = v->floor.get();
            ASSERT_NE(floor, nullptr);
            EXPECT_EQ(floor->floorId, n);
            EXPECT_EQ(floor->gameObject(), owner);
        }
    }
}

// The upper flight must end exactly on the next storey's floor and every step must be low
// enough for the porter's mover; both follow from the level file's numbers.
TEST_F(HotelStructure, StairsClimbOneStoreyInStepsThePorterCanTake) {
    for (int n = 0; n < 26; ++n) {
        Engine::Transform* stair = Root(n)->transform()->Find("Stair");
        ASSERT_NE(stair, nullptr);
        // The way up from the lobby stands; the flight up from storey 1 leads to a closed storey.
        const bool lowerShown = n <= 1, upperShown = n == 0;
        EXPECT_EQ(level.storeys[static_cast<std::size_t>(n)].stair.lowerShown, lowerShown);
        EXPECT_EQ(level.storeys[static_cast<std::size_t>(n)].stair.upperShown, upperShown);
        const LevelStair& s = level.storeys[static_cast<std::size_t>(n)].stair;
        for (const char* half : {"Lower Stair", "Upper Stair"}) {
            Engine::Transform* flight = stair->Find(half);
            ASSERT_NE(flight, nullptr) << half;
            const bool shown = std::string(half) == "Lower Stair" ? lowerShown : upperShown;
            // Exactly the level's steps: one more would stand above the next storey's floor.
            EXPECT_EQ(flight->Find("Step " + std::to_string(s.steps)), nullptr) << half;
            for (int i = 0; i < s.steps; ++i) {
                Engine::Transform* step = flight->Find("Step " + std::to_string(i));
                ASSERT_NE(step, nullptr) << half << " " << i;
                EXPECT_EQ(step->localScale(), shown ? Engine::Vector3::One() : Engine::Vector3::Zero());
                const Engine::Transform* model = step->Find("Model");
                ASSERT_NE(model, nullptr);
                EXPECT_LE(model->localScale().y, 0.3f);
            }
        }
        Engine::Transform* top = Root(n)->transform()->Find(TopStep(n));
        const float topY = top->position().y + top->Find("Model")->localScale().y / 2;
        EXPECT_NEAR(topY, level.Elevation(n + 1), 1e-4f) << n;
        // The top step ends on the stair's front line, next to the storey above's floor.
        EXPECT_NEAR(top->position().z - top->Find("Model")->localScale().z / 2, 0.0f, 1e-4f);
        EXPECT_NEAR(top->position().x, 8.3f, 1e-4f);
        const Engine::Transform* landing = stair->Find("Lower Stair/Landing");
        ASSERT_NE(landing, nullptr);
        EXPECT_NEAR(landing->position().y + s.stepHeight / 2, level.Elevation(n) + level.storeyHeight / 2,
                    1e-4f);
        EXPECT_FALSE(stair->Find("Stair Blocker")->gameObject()->activeSelf());
    }
}

// The facade stands for the hidden storeys below the porter's, at the fixed heights of its
// controller. On every storey from 3 up its top must lie inside the slab of the storey below
// him: above the floor it would cover that storey, below the slab a seam would show.
TEST_F(HotelStructure, TheFacadeTopSitsInTheSlabOfTheStoreyBelowThePorterOnEveryStorey) {
    using GamePlay::FloorSystem::FacadeHeightController;
    const Engine::Transform* mesh = world.Find("Facade/Facade Mesh")->transform();
    const Engine::Vector3 size = mesh->Find("Model")->localScale();
    const float top = mesh->localPosition().y + size.y / 2, bottom = mesh->localPosition().y - size.y / 2;
    EXPECT_GE(size.x, level.footprintWidth);
    EXPECT_GE(size.z, level.footprintDepth);
    for (int n = FacadeHeightController::kFirstShownFloor; n <= FacadeHeightController::kTopFloor; ++n) {
        const LevelStorey& below = level.storeys[static_cast<std::size_t>(n - 1)];
        float slabBottom = -1e9f;  // the thinnest piece decides
        for (const LevelBox& b : below.slab) slabBottom = std::max(slabBottom, b.center.y - b.size.y / 2);
        const float y = FacadeHeightController::HeightFor(n) + top - level.Elevation(n - 1);
        EXPECT_LT(y, -0.01f) << "on storey " << n << " the facade covers the floor of storey " << n - 1;
        EXPECT_GE(y, slabBottom) << "on storey " << n << " a seam shows under storey " << n - 1;
    }
    // Where it first shows, it reaches down into the ground.
    EXPECT_LE(FacadeHeightController::HeightFor(FacadeHeightController::kFirstShownFloor) + bottom, 0.0f);
}

TEST_F(HotelStructure, CameraShowsTheSharedLayersAndTheCurrentStoreyAndTheOneBelow) {
    EXPECT_EQ(StoreyCullingMask(0), 0x7Fu);  // 0-6
    EXPECT_EQ(StoreyCullingMask(1), 0xFFu);  // 0-7
    EXPECT_EQ(StoreyCullingMask(5), 0x3Fu | (1u << 10) | (1u << 11));
    EXPECT_EQ(StoreyCullingMask(25), 0x3Fu | (1u << 30) | (1u << 31));

    // The stair's layer switches change the view: arriving on storey 1 and back at the landing.
    Engine::Camera* camera = Engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->settings.cullingMask, 0x7Fu);
    Engine::Transform* way = Root(0)->transform()->Find("Stair/Stair Way");
    ASSERT_NE(way, nullptr);
    EXPECT_TRUE(way->gameObject()->activeInHierarchy()) << "storey 1 is open";
    auto* up = way->Find("Layer Up")->gameObject()->GetComponent<GamePlay::StairSystem::LayerChecker>();
    auto* down = way->Find("Layer Down")->gameObject()->GetComponent<GamePlay::StairSystem::LayerChecker>();
    ASSERT_TRUE(up && down);
    up->OnInteractEnter();
    EXPECT_EQ(camera->settings.cullingMask, StoreyCullingMask(1));
    down->OnInteractEnter();
    EXPECT_EQ(camera->settings.cullingMask, StoreyCullingMask(0));
    // The way up from storey 1 waits for storey 2.
    EXPECT_FALSE(Root(1)->transform()->Find("Stair/Stair Way")->gameObject()->activeInHierarchy());
}

TEST_F(HotelStructure, LobbyMarkersAndTheCameraRigFollowTheSpawnPoint) {
    GameObject* spawn = world.Find("PlayerSpawn");
    ASSERT_NE(spawn, nullptr);
    EXPECT_EQ(spawn->layer(), 6);
    EXPECT_EQ(spawn->transform()->position(), level.lobby.playerSpawn.position);
    for (const char* marker :
         {"Lobby/Reception Counter", "Lobby/Guest Spawn", "Lobby/Walk Point 3", "Lobby/Seat 0"})
        EXPECT_NE(Root(0)->transform()->Find(marker), nullptr) << marker;
    EXPECT_EQ(Root(1)->transform()->Find("Lobby"), nullptr);

    auto* vcam = world.FindFirstObjectByType<Engine::VirtualCamera>();
    ASSERT_NE(vcam, nullptr);
    // It follows a point that trails the spawn inside the storey's bounds.
    ASSERT_NE(vcam->follow.get(), nullptr);
    EXPECT_EQ(vcam->followOffset, level.camera.followOffset);
    world.RunFrames(2);
    const Engine::Vector3 at = spawn->transform()->position();
    const Engine::Vector3 point{std::clamp(at.x, level.camera.followMinX, level.camera.followMaxX), at.y,
                                std::clamp(at.z, level.camera.followMinZ, level.camera.followMaxZ)};
    EXPECT_EQ(vcam->follow->position(), point);
    const Engine::Vector3 expected = point + level.camera.followOffset;
    EXPECT_NEAR(Engine::Vector3::Distance(Engine::Camera::main()->transform()->position(), expected), 0,
                1e-3f);
}

// Every solid piece of a storey must leave the arrival of the stair from below free: the
// porter steps off the upper flight onto the storey at the stair's front line.
TEST_F(HotelStructure, NothingSolidStandsWhereTheStairFromBelowArrives) {
    for (int n = 1; n < 26; ++n) {
        const Engine::Transform* below = Root(n - 1)->transform()->Find(TopStep(n - 1));
        const Engine::Vector3 top = below->position();
        // The column above the top step, as high as the porter.
        const Engine::Vector3 lo{top.x - 0.9f, top.y + 0.2f, top.z - 0.2f},
            hi{top.x + 0.9f, top.y + 2.0f, top.z + 0.2f};
        for (auto* collider : Root(n)->GetComponentsInChildren<Engine::BoxCollider>(true)) {
            if (collider->isTrigger()) continue;
            const auto b = collider->bounds();
            const bool overlaps = b.min.x < hi.x && b.max.x > lo.x && b.min.y < hi.y && b.max.y > lo.y &&
                                  b.min.z < hi.z && b.max.z > lo.z;
            EXPECT_FALSE(overlaps) << collider->gameObject()->name() << " of storey " << n;
        }
    }
}

TEST_F(HotelStructure, TheNavigationSurfaceJoinsTheLobbyAndStoreyOneOverTheStair) {
    auto* surface = world.FindFirstObjectByType<Engine::NavMeshSurface>();
    ASSERT_NE(surface, nullptr);
    ASSERT_GE(surface->buildCount(), 1);
    ASSERT_TRUE(surface->lastBuildStatus()) << surface->lastBuildStatus().error();
    const Engine::Vector3 spawn = world.Find("PlayerSpawn")->transform()->position();
    const Engine::Vector3 up = Root(1)->transform()->Find("Path Points/Path Point 0")->position();
    auto path = Script::PorterWalk::NavigationPath(spawn, up);
    ASSERT_TRUE(path) << path.error();
    ASSERT_GE(path.value().size(), 3u);
    EXPECT_NEAR(path.value().back().y, level.Elevation(1), 0.2f);
    // The way leads over the stair's landing, half a storey up.
    bool landing = false;
    for (const auto& corner : path.value())
        landing = landing || std::abs(corner.y - level.storeyHeight / 2) < 0.2f;
    EXPECT_TRUE(landing);
    // Storey 2 is closed, so nothing leads there.
    const Engine::Vector3 closed = Root(2)->transform()->Find("Path Points/Path Point 0")->position();
    EXPECT_FALSE(Script::PorterWalk::NavigationPath(spawn, closed));
    // Nor up the hidden flight of storey 1 to where storey 2 will be.
    const Engine::Vector3 hiddenTop = Root(1)->transform()->Find(TopStep(1))->position();
    const float stepHeight = level.storeys[1].stair.stepHeight;
    EXPECT_FALSE(
        Script::PorterWalk::NavigationPath(spawn, hiddenTop + Engine::Vector3{0, stepHeight / 2, 0}));
}

// The porter's own mover, held in one direction for several seconds from the spawn and from
// the middle of storey 1, never leaves the hotel: it stays inside the footprint and above
// the lobby's floor (a hole in the shell would drop it into the void below).
TEST_F(HotelStructure, ThePorterCannotWalkOutOfTheHotelInAnyDirection) {
    GameObject* porter = world.CreateGameObject("Walker");
    porter->AddComponent<Engine::CharacterController>()->setCenter({0, 1, 0});
    porter->AddComponent<Engine::Rigidbody>()->setIsKinematic(true);
    auto* movement = porter->AddComponent<GamePlay::PlayerMovement>();
    const Engine::Vector3 starts[] = {world.Find("PlayerSpawn")->transform()->position(),
                                      {0, level.Elevation(1), -3}};
    const float halfW = level.footprintWidth / 2, halfD = level.footprintDepth / 2;
    constexpr int kDirections = 24;
    for (const Engine::Vector3& start : starts)
        for (int i = 0; i < kDirections; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / kDirections;
            const Engine::Vector3 direction{std::sin(a), 0, std::cos(a)};
            movement->SetPosition(start);
            for (int frame = 0; frame < 6 * 60; ++frame) {
                movement->Move(direction);
                world.Step();
            }
            const Engine::Vector3 p = porter->transform()->position();
            SCOPED_TRACE("from (" + std::to_string(start.x) + ", " + std::to_string(start.y) + ", " +
                         std::to_string(start.z) + ") towards " + std::to_string(i * 360 / kDirections) +
                         " deg");
            EXPECT_GT(Engine::Vector3::Distance(p, start), 1.0f) << "it walked";
            EXPECT_GT(p.y, -1.0f);
            EXPECT_LT(std::abs(p.x), halfW);
            EXPECT_LT(std::abs(p.z), halfD);
        }
}

}  // namespace
}  // namespace Halcyra::Level

namespace Halcyra::Level {
namespace {

// Opening a candidate opens the storey's shell with it: its floor joins the navigation, and
// the stair below leads up to it; the other candidates stay closed.
TEST_F(HotelStructure, OpeningACandidateMakesItsStoreyWalkableFromBelow) {
    using GamePlay::FloorSystem::Floor;
    Engine::Transform* spa = Root(2)->transform()->Find("Floor SPA");
    ASSERT_NE(spa, nullptr);
    spa->gameObject()->GetComponent<Floor>()->OpenFloor();
    EXPECT_TRUE(Root(2)->activeSelf());
    EXPECT_FALSE(Root(2)->transform()->Find("Floor ROOMS")->gameObject()->activeSelf());
    EXPECT_TRUE(Root(1)->transform()->Find("Stair/Stair Way")->gameObject()->activeInHierarchy());
    auto* surface = world.FindFirstObjectByType<Engine::NavMeshSurface>();
    ASSERT_NE(surface, nullptr);
    ASSERT_TRUE(surface->BuildNavMesh());
    const Engine::Vector3 spawn = world.Find("PlayerSpawn")->transform()->position();
    const Engine::Vector3 up = Root(2)->transform()->Find("Path Points/Path Point 0")->position();
    auto path = Script::PorterWalk::NavigationPath(spawn, up);
    ASSERT_TRUE(path) << path.error();
    EXPECT_NEAR(path.value().back().y, level.Elevation(2), 0.2f);
}

}  // namespace
}  // namespace Halcyra::Level
