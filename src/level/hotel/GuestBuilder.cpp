/*
 * Turns the guest settings, the lobby's points and the carry parts into everything guests need at
 * run time. BuildGuests first checks that its inputs exist, then puts the luggage loader on the
 * pickup zone, creates the managers, furnishes the seats, and finally sets up the spawner with one
 * group template per listed size. MakeGroup and MakeGuest assemble those templates, whose child
 * names are a contract with GuestPose and GuestGroupLook, which find parts by name. Layers are set
 * after the parts they cover have been attached.
 */
#include "level/hotel/GuestBuilder.h"

#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/log/Log.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "framework/core/SceneObjectExtension.h"
#include "game/agents/CharacterAnimationController.h"
#include "game/carrying/ProductStack.h"
#include "game/core/StoreyLayers.h"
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
#include "level/hotel/CarryBuilder.h"
#include "level/hotel/GuestGroupLook.h"
#include "level/hotel/GuestPose.h"
#include "level/hotel/SceneKit.h"

namespace Halcyra::Level {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::MaterialHandle;
using Engine::PrimitiveShape;
using Engine::Vector3;
namespace Guests = GamePlay::Guests;

// BuildGuests makes one instance and passes it to all the templates, so guests share these
// materials. GuestGroupLook colours a guest through the renderer's override, which leaves the
// shared material alone.
struct Materials {
    MaterialHandle clothes = Engine::Material::Create("GuestClothes", {0.8f, 0.8f, 0.8f});
    MaterialHandle skin = Engine::Material::Create("GuestSkin", {0.96f, 0.80f, 0.66f});
    MaterialHandle hair = Engine::Material::Create("GuestHair", {0.26f, 0.18f, 0.14f});
    MaterialHandle legs = Engine::Material::Create("GuestLegs", {0.22f, 0.24f, 0.32f});
    MaterialHandle shadow = Engine::Material::Create("BlobShadow", {0.05f, 0.05f, 0.08f, 0.35f}, true);
};

// One guest, feet at the origin, facing +z: narrower and shorter than the porter, no cap, and
// dressed by the group.
GameObject* MakeGuest(Engine::World& world, GameObject* group, int index, Vector3 at, const LevelGuests& g,
                      const Materials& m, const GameObject* suitcase) {
    GameObject* guest = AddGroup(world, group, "Guest " + std::to_string(index), at);

    // Speed comes from GuestAgent's constant, while size and acceleration come from the level
    // file.
    Engine::NavMeshAgentSettings nav;
    nav.speed = Guests::GuestAgent::kDefaultSpeed;
    nav.radius = g.agentRadius;
    nav.height = g.agentHeight;
    nav.acceleration = g.acceleration;
    nav.angularSpeed = 720.0f;
    guest->AddComponent<Engine::NavMeshAgent>(nav);

    // The shadow hangs from the guest and not from the model, so it stays on the floor when
    // GuestPose bobs, tilts or squashes the model.
    AddShape(world, guest, "Shadow", PrimitiveShape::Cylinder, {0, 0.02f, 0}, {0.85f, 0.01f, 0.85f},
             m.shadow);
    // GuestGroupLook looks for "Model" and, below it, "Body", "Head" and the "Arm" under either
    // pivot; GuestPose looks for "Arm L" and "Arm R". A renamed part raises no error there, it
    // just stops being painted or swung.
    GameObject* model = GameObject::Create("Model", guest->transform());
    AddShape(world, model, "Legs", PrimitiveShape::Capsule, {0, 0.42f, 0}, {0.42f, 0.42f, 0.36f}, m.legs);
    AddShape(world, model, "Body", PrimitiveShape::Capsule, {0, 0.95f, 0}, {0.62f, 0.5f, 0.5f}, m.clothes);
    AddShape(world, model, "Head", PrimitiveShape::Sphere, {0, 1.58f, 0}, {0.46f, 0.46f, 0.46f}, m.skin);
    AddShape(world, model, "Hair", PrimitiveShape::Sphere, {0, 1.68f, -0.05f}, {0.44f, 0.3f, 0.42f}, m.hair);
    for (const auto& [name, x] : {std::pair{"Arm L", -0.36f}, std::pair{"Arm R", 0.36f}}) {
        // The pivot sits at the shoulder and the arm hangs 0.28 below it, so turning the pivot
        // swings the arm from its upper end.
        GameObject* pivot = AddGroup(world, model, name, {x, 1.22f, 0});
        AddShape(world, pivot, "Arm", PrimitiveShape::Capsule, {0, -0.28f, 0}, {0.16f, 0.3f, 0.16f},
                 m.clothes);
    }
    // A child of the model, so what the guest holds moves with the pose.
    GameObject* hold = AddGroup(world, model, "Hold Point", {0, 0.75f, 0.5f});
    // Without a suitcase template the guest is built empty-handed.
    if (suitcase) Engine::World::Current().Instantiate(*suitcase, hold->transform());
    // GuestPose fetches the Animator from its own object and the arms from its children, so both
    // components belong on the model and not on the guest.
    model->AddComponent<Engine::Animator>();
    model->AddComponent<GuestPose>();
    GameObject* puff = AddGroup(world, guest, "Puff", {0, 1.0f, 0});
    puff->AddComponent<Engine::ParticleSystem>()->duration = 0.3f;

    guest->AddComponent<GamePlay::Agents::CharacterAnimationController>()->characterType =
        GamePlay::Agents::CharacterType::Guest;
    guest->AddComponent<Guests::GuestAgent>();
    // Kept in a variable because the state machine below needs it as its starting state.
    auto* idle = guest->AddComponent<Guests::GuestIdleState>();
    guest->AddComponent<Guests::WalkToPoint>();
    guest->AddComponent<Guests::FollowStaff>();
    guest->AddComponent<Guests::RestState>();
    guest->AddComponent<GamePlay::Agents::GuestStateMachine>()->startingState = idle;
    auto* component = guest->AddComponent<Guests::Guest>();
    // Guest is handed the hold point and the puff by pointer, so both have to exist by now.
    component->luggageHoldPoint = hold->transform();
    component->pufParticle = puff->GetComponent<Engine::ParticleSystem>();
    return guest;
}

// The group arrives in a small wedge: the leader in front, the others behind and beside.
GameObject* MakeGroup(Engine::World& world, int size, const LevelGuests& g, const Materials& m,
                      const GameObject* suitcase) {
    GameObject* group = world.CreateTemplate("Guest Group of " + std::to_string(size));
    for (int i = 0; i < size; ++i) {
        // Followers stand in pairs left and right of the middle, 0.8 further out per pair; the
        // integer division (i + 1) / 2 gives the pair. Guests 1 and 2 get x = -0.8 and 0.8, guests
        // 3 and 4 get -1.6 and 1.6. The leader stays at x = 0, and 0.9 ahead of that row.
        const float side = i == 0 ? 0.0f : (i % 2 == 1 ? -0.8f : 0.8f) * static_cast<float>((i + 1) / 2);
        MakeGuest(world, group, i, {side, 0, i == 0 ? 0.9f : 0.0f}, g, m, suitcase);
    }
    group->AddComponent<Guests::GuestGroup>();
    // Sits on the group, above the guests, because it collects them from its children.
    auto* look = group->AddComponent<GuestGroupLook>();
    look->clothingColors = g.clothingColors;
    look->skinColors = g.skinColors;
    // Guests belong to the lobby, storey 0. This comes after the members are attached, so that
    // they are covered too.
    Zember::Ostrin::SceneObjectExtension::SetLayerRecursively(
        *group, GamePlay::FloorSystem::StoreyLayers::LayerOf(0));
    return group;
}

// An armchair whose seat is the point, its back behind it: the guest sits facing `yaw`.
void MakeArmchair(Engine::World& world, GameObject* seat, const MaterialHandle& cloth,
                  const MaterialHandle& wood) {
    // A child of the seat, so the chair takes on the seat's place and yaw.
    GameObject* chair = GameObject::Create("Armchair", seat->transform());
    AddShape(world, chair, "Base", PrimitiveShape::Box, {0, 0.2f, -0.05f}, {0.85f, 0.4f, 0.85f}, wood);
    // The cushion spans heights 0.39 to 0.53 and the base ends at 0.4, so they overlap by 0.01 and
    // no gap shows.
    AddShape(world, chair, "Cushion", PrimitiveShape::Box, {0, 0.46f, 0}, {0.8f, 0.14f, 0.78f}, cloth);
    AddShape(world, chair, "Back", PrimitiveShape::Box, {0, 0.8f, -0.42f}, {0.85f, 0.8f, 0.2f}, cloth);
    AddShape(world, chair, "Arm L", PrimitiveShape::Box, {-0.38f, 0.62f, -0.05f}, {0.12f, 0.4f, 0.8f}, cloth);
    AddShape(world, chair, "Arm R", PrimitiveShape::Box, {0.38f, 0.62f, -0.05f}, {0.12f, 0.4f, 0.8f}, cloth);
}

// A door frame across the entrance behind the spawn point, with a mat in front of it.
void MakeDoor(Engine::World& world, GameObject* spawn, float width) {
    const auto frame = Engine::Material::Create("DoorFrame", {0.95f, 0.93f, 0.88f});
    const auto glass = Engine::Material::Create("DoorGlass", {0.70f, 0.86f, 0.95f, 0.45f});
    const auto mat = Engine::Material::Create("DoorMat", {0.62f, 0.22f, 0.20f});
    // The door is one unit behind the spawn point, along its -z.
    GameObject* door = AddGroup(world, spawn, "Entrance Door", {0, 0, -1.0f});
    const float half = width / 2;
    // Posts are 0.3 wide and centred 0.15 outside the opening, so their inner faces leave exactly
    // `width` between them. For a width of 3 they are centred at x = -1.65 and 1.65.
    AddShape(world, door, "Post L", PrimitiveShape::Box, {-half - 0.15f, 1.4f, 0}, {0.3f, 2.8f, 0.35f},
             frame);
    AddShape(world, door, "Post R", PrimitiveShape::Box, {half + 0.15f, 1.4f, 0}, {0.3f, 2.8f, 0.35f}, frame);
    // The extra 0.6 spans both posts, and the underside, 2.95 - 0.15 = 2.8, meets their tops.
    AddShape(world, door, "Lintel", PrimitiveShape::Box, {0, 2.95f, 0}, {width + 0.6f, 0.3f, 0.4f}, frame);
    // The panes take 0.4 from either side of the opening: a width of 3 leaves 2.2 free in the
    // middle.
    AddShape(world, door, "Glass L", PrimitiveShape::Box, {-half + 0.2f, 1.35f, 0}, {0.4f, 2.6f, 0.06f},
             glass);
    AddShape(world, door, "Glass R", PrimitiveShape::Box, {half - 0.2f, 1.35f, 0}, {0.4f, 2.6f, 0.06f},
             glass);
    // The door is 1 behind the spawn and the mat 0.9 ahead of the door, so the spawn point lies on
    // the mat.
    AddShape(world, door, "Mat", PrimitiveShape::Box, {0, 0.015f, 0.9f}, {width * 0.8f, 0.03f, 1.2f}, mat);
}

}  // namespace

void BuildGuests(Engine::World& world, const LevelFile& level, const HotelFrame::Lobby& lobby,
                 const CarryParts& carry) {
    const LevelGuests& g = level.guests;
    // Without guests there is nobody to bring luggage, so the counter is kept filled by other
    // means and none of the guest objects are created.
    if (!g.present) {
        KeepCounterFilled(carry, level.carry);
        return;
    }
    GamePlay::ProductStack* stack = carry.counter.get();
    GameObject* lobbyObject = lobby.root.get();
    Engine::Transform* spawn = lobby.guestSpawn.get();
    // Checked before anything is created, so a failure leaves no half-built guests. The message is
    // the same whichever of the four is absent.
    if (!stack || !carry.pickupZone || !lobbyObject || !spawn) {
        Engine::Log::Error("Reception Counter missing !");
        return;
    }
    Engine::Transform* zone = carry.pickupZone->transform();
    const int layer = GamePlay::FloorSystem::StoreyLayers::LayerOf(0);

    // The counter fills with the guests' own luggage.
    auto* loader = zone->gameObject()->AddComponent<Guests::LuggageLoader>();
    loader->productStack = stack;
    loader->stackLoadPoint = zone;
    loader->collectCountForOnce = g.collectCountForOnce;

    GameObject::Create("GuestManager")->AddComponent<Guests::GuestManager>();
    GameObject* waiting = GameObject::Create("WaitingRoomManager");
    auto* seats = waiting->AddComponent<Guests::WaitingRoomManager>();
    const auto cloth = Engine::Material::Create("Armchair", g.seatColor);
    const auto wood = Engine::Material::Create("ArmchairBase", {0.45f, 0.30f, 0.22f});
    for (const Engine::Handle<Engine::Transform>& handle : lobby.seats) {
        Engine::Transform* seat = handle.get();
        // A seat whose handle is empty gets neither a waiting place nor a chair, so the two stay
        // matched.
        if (!seat) continue;
        seats->waitingPlaces.push_back({seat, GamePlay::Agents::AnimationType::Sit, {}});
        MakeArmchair(world, seat->gameObject(), cloth, wood);
        Zember::Ostrin::SceneObjectExtension::SetLayerRecursively(*seat->gameObject(), layer);
    }
    for (const Engine::Handle<Engine::Transform>& spot : lobby.standingSpots)
        seats->standingSpots.push_back(spot);

    const Materials materials;
    // Null when the carry parts have no suitcase; MakeGuest accepts that.
    const GameObject* suitcase = carry.suitcase ? carry.suitcase->productTemplate.get() : nullptr;
    auto* spawner = lobbyObject->AddComponent<Guests::GuestSpawner>();
    // Each entry gets its own template, so a size listed twice appears twice in the spawner's
    // list.
    for (int size : g.groupSizes)
        spawner->guestGroupList.emplace_back(MakeGroup(world, size, g, materials, suitcase));
    spawner->luggageLoader = loader;
    // The file's order is kept, because the first two points have a special role for leaders.
    for (const Engine::Handle<Engine::Transform>& point : lobby.walkPoints)
        spawner->guestWalkPoints.emplace_back(point.get());
    spawner->spawnPoint = spawn;
    MakeDoor(world, spawn->gameObject(), g.doorWidth);
    // Set after MakeDoor, since the door hangs from the spawn point and needs the lobby's layer as
    // well.
    Zember::Ostrin::SceneObjectExtension::SetLayerRecursively(*spawn->gameObject(), layer);
}

}  // namespace Halcyra::Level
