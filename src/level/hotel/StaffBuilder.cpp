/*
 * Builds the hotel's workers and the places they work at: bellboys in the lobby and, for the
 * utility floors the level describes, a source station, process stations with customers, and a
 * helper. Each station hangs under an unlock zone, which hangs under a site of the storey's
 * candidate. Zones stand on the load point, so positions below them are the site's positions minus
 * that point. Helpers, source stations and process stations are left switched off in different
 * ways, described where it happens. Layers are set last, since the recursive call can reach only
 * children that already exist.
 */
#include "level/hotel/StaffBuilder.h"

#include <memory>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/math/Quaternion.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "framework/core/SceneObjectExtension.h"
#include "game/agents/CharacterAnimationController.h"
#include "game/carrying/LimitedMultiTypeStack.h"
#include "game/carrying/MoneyDropZone.h"
#include "game/carrying/MultiTypeStack.h"
#include "game/carrying/ProductData.h"
#include "game/carrying/ProductStack.h"
#include "game/carrying/StackMaxText.h"
#include "game/config/ConfigurableHrData.h"
#include "game/core/StoreyLayers.h"
#include "game/staff/HelperAgent.h"
#include "game/staff/HelperData.h"
#include "game/staff/HelperIdleState.h"
#include "game/staff/HelperStateMachine.h"
#include "game/staff/OnWayToGuestStation.h"
#include "game/staff/OnWayToProcessStation.h"
#include "game/staff/OnWayToRoom.h"
#include "game/staff/OnWayToSourceStation.h"
#include "game/staff/ProcessStation.h"
#include "game/staff/SourceStation.h"
#include "game/unlocks/ColorSwitcher.h"
#include "game/unlocks/RewardedUnlockable.h"
#include "game/unlocks/Unlockable.h"
#include "level/hotel/AdZoneBuilder.h"
#include "level/hotel/FullStackLabel.h"
#include "level/hotel/GuestPose.h"
#include "level/hotel/MoneyLanding.h"
#include "level/hotel/MoneyPileBuilder.h"
#include "level/hotel/SceneKit.h"
#include "level/hotel/StationCustomer.h"
#include "level/hotel/UnlockZoneBuilder.h"

namespace Halcyra::Level {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::MaterialHandle;
using Engine::PrimitiveShape;
using Engine::Vector3;
using GamePlay::FloorSystem::FloorType;
namespace Staff = GamePlay::Staff;

constexpr float kStationTriggerHeight = 2.0f;  // the porter's capsule fits inside (units)
constexpr float kExitStep = 1.7f;              // an opened zone puts the porter this far in front (units)

// Holds the world, level and hotel by reference, so all three must outlive it. The constructor
// makes the materials that the characters and stations share, Build does the rest, and the Make
// and Build methods pass plain pointers to scene objects among themselves. A second Build on the
// same builder would add a second set of staff.
class StaffBuilder {
public:
    StaffBuilder(Engine::World& world, const LevelFile& level, const HotelFrame& hotel)
        : world_(world), level_(level), hotel_(hotel), s_(level.staff) {
        // Made once here and passed on by handle, so all helpers share one uniform and one skin.
        // The legs material also serves the customers; only a customer's clothes get a material of
        // their own, in BuildCustomer.
        uniform_ = Engine::Material::Create("StaffUniform", s_.staffColor);
        skin_ = Engine::Material::Create("StaffSkin", {0.96f, 0.80f, 0.66f});
        trim_ = Engine::Material::Create("StaffTrim", {0.98f, 0.84f, 0.30f});
        legs_ = Engine::Material::Create("StaffLegs", {0.20f, 0.20f, 0.28f});
        shadow_ = Engine::Material::Create("BlobShadow", {0.05f, 0.05f, 0.08f, 0.35f}, true);
        grey_ = Engine::Material::Create("Locked Grey", {0.70f, 0.71f, 0.74f, 1.0f});
        customerSkin_ = Engine::Material::Create("CustomerSkin", {0.96f, 0.80f, 0.66f});
    }

    StaffParts Build() {
        StaffParts parts;
        // A level without staff gets an empty result and no stations. When there is staff, the
        // result still lists only the bellboys; stations and utility helpers are tied to their
        // zones in the scene instead.
        if (!s_.present) return parts;
        BuildBellboys(parts);
        // A candidate has to pass two tests: its type is a utility floor, and the level describes
        // a kind for that type. One without a description is passed over and its sites stay
        // unfurnished. Every candidate of a storey is built, not just a chosen one.
        for (const HotelFrame::Storey& storey : hotel_.storeys)
            for (const HotelFrame::Candidate& c : storey.candidates)
                if (GamePlay::FloorSystem::IsUtilityFloor(c.type))
                    if (const LevelUtilityKind* kind = s_.KindOf(c.type)) BuildStorey(storey, c, *kind);
        return parts;
    }

private:
    // ---- characters

    struct Character {
        // What MakeHelper hands back for the caller to finish, such as the helperId, which differs
        // between bellboys and utility helpers. These pointers are for use during the build and
        // own nothing.
        GameObject* root = nullptr;
        Staff::HelperAgent* agent = nullptr;
        GamePlay::LimitedMultiTypeStack* stack = nullptr;
    };

    // A helper in the staff uniform with a gold cap band, feet at the origin, facing +z; its
    // carry stack on its back and a "MAX" label over its head while the stack is full. The
    // idle state hands over to `Next`, the first of the kind's two working states.
    template <class Next, class Other>
    Character MakeHelper(GameObject* parent, const std::string& name, Vector3 at, float yaw, int capacity,
                         float speed) {
        Character c;
        GameObject* go = AddGroup(world_, parent, name, at, yaw);
        // Switched off before the components go on, so that the helper does not start work half
        // wired. MakeHelper returns it still inactive, and putting the helper to work includes
        // activating this root.
        go->SetActive(false);
        c.root = go;
        Engine::NavMeshAgentSettings nav;
        // Only the speed is the caller's; size and acceleration follow the guests' settings, so
        // helpers fit wherever guests do.
        nav.speed = speed;
        nav.radius = level_.guests.agentRadius;
        nav.height = level_.guests.agentHeight;
        nav.acceleration = level_.guests.acceleration;
        nav.angularSpeed = 720.0f;
        go->AddComponent<Engine::NavMeshAgent>(nav);
        // Hangs on the root and not on the model, so that moving the model alone leaves the shadow
        // on the floor.
        AddShape(world_, go, "Shadow", PrimitiveShape::Cylinder, {0, 0.02f, 0}, {0.85f, 0.01f, 0.85f},
                 shadow_);
        GameObject* model = GameObject::Create("Model", go->transform());
        AddShape(world_, model, "Legs", PrimitiveShape::Capsule, {0, 0.42f, 0}, {0.42f, 0.42f, 0.36f}, legs_);
        AddShape(world_, model, "Body", PrimitiveShape::Capsule, {0, 0.98f, 0}, {0.66f, 0.52f, 0.54f},
                 uniform_);
        AddShape(world_, model, "Head", PrimitiveShape::Sphere, {0, 1.62f, 0}, {0.48f, 0.48f, 0.48f}, skin_);
        AddShape(world_, model, "Cap", PrimitiveShape::Cylinder, {0, 1.86f, 0}, {0.44f, 0.14f, 0.44f},
                 uniform_);
        AddShape(world_, model, "Cap Band", PrimitiveShape::Cylinder, {0, 1.80f, 0}, {0.46f, 0.04f, 0.46f},
                 trim_);
        for (const auto& [arm, x] : {std::pair{"Arm L", -0.38f}, std::pair{"Arm R", 0.38f}}) {
            // The pivot sits at the shoulder, 1.25 up, and the arm's centre hangs 0.28 below it at
            // 0.97. Turning the pivot therefore swings the arm from the shoulder instead of
            // spinning it about its middle.
            GameObject* pivot = AddGroup(world_, model, arm, {x, 1.25f, 0});
            AddShape(world_, pivot, "Arm", PrimitiveShape::Capsule, {0, -0.28f, 0}, {0.16f, 0.3f, 0.16f},
                     uniform_);
        }
        model->AddComponent<Engine::Animator>();
        auto* pose = model->AddComponent<GuestPose>();
        pose->fullSpeed = 1.0f;  // helpers report their speed as a share of their full speed
        go->AddComponent<GamePlay::Agents::CharacterAnimationController>()->characterType =
            GamePlay::Agents::CharacterType::Helper;
        c.agent = go->AddComponent<Staff::HelperAgent>();
        auto* idle = go->AddComponent<Staff::HelperIdleState>();
        // The machine starts in idle, and idle leads to Next; these are the two links set here.
        // Other is added to the same object without a link, so the order of the template arguments
        // decides which job comes first.
        idle->nextState = go->AddComponent<Next>();
        go->AddComponent<Other>();
        go->AddComponent<GamePlay::Agents::HelperStateMachine>()->startingState = idle;

        GameObject* stackObject = AddGroup(world_, model, "Helper Stack", level_.carry.anchor);
        // The helper faces +z, so half a turn makes the stack's own forward axis point away from
        // its back.
        stackObject->transform()->setLocalRotation(Engine::Quaternion::Euler(0, 180, 0));
        GameObject* anchor = AddGroup(world_, stackObject, "Stack Anchor");
        auto* stack = stackObject->AddComponent<GamePlay::MultiTypeStack>();
        stack->stackWorldPos = anchor->transform();
        stack->columnWeight = level_.carry.columnWeight;
        c.stack = stackObject->AddComponent<GamePlay::LimitedMultiTypeStack>();
        // The limit comes from the caller: the default capacity for bellboys, the level's
        // helperCapacity for utility helpers.
        c.stack->stackLimit = capacity;
        GameObject* label = AddGroup(world_, go, "MAX", {0, 2.5f, 0});
        auto* text = label->AddComponent<Engine::WorldText>();
        text->text = GamePlay::StackMaxText::kText;
        text->size = 0.6f;
        text->bold = true;
        text->color = {1.0f, 0.30f, 0.22f, 1};
        label->AddComponent<GamePlay::StackMaxText>();
        label->SetActive(false);
        // The watcher sits on the root rather than on the label, because the label is inactive
        // while hidden and could not switch itself on.
        auto* full = go->AddComponent<FullStackLabel>();
        full->stack = c.stack;
        full->label = label;
        return c;
    }

    // Lines the bellboys up along x from the level's spot: with a spacing of 1.5 they stand at 0,
    // 1.5 and 3. The yaw goes to each bellboy and not to the group, so turning them does not turn
    // the row. Without a lobby, its root or a bellboy count, nothing is made and the list stays
    // empty.
    void BuildBellboys(StaffParts& parts) {
        const HotelFrame::Storey* lobby = hotel_.StoreyAt(0);
        if (!lobby || !lobby->root || s_.bellboyCount == 0) return;
        GameObject* group = AddGroup(world_, lobby->root.get(), "Bellboys", s_.bellboySpot.position);
        for (int i = 0; i < s_.bellboyCount; ++i) {
            const Vector3 at{s_.bellboySpacing * static_cast<float>(i), 0, 0};
            Character c = MakeHelper<Staff::OnWayToGuestStation, Staff::OnWayToRoom>(
                group, "Bellboy " + std::to_string(i), at, s_.bellboySpot.yaw,
                RemoteSet::ConfigurableHrData::DefaultCapacityAmount,
                RemoteSet::ConfigurableHrData::DefaultSpeedAmount);
            c.agent->helperId = i;
            // The record goes on the group, which is active, so it can be used while its bellboy
            // is not. The group carries one record per bellboy, and the list keeps them in
            // helperId order.
            auto* record = group->AddComponent<Staff::HelperData>();
            record->helperAgent = c.agent;
            parts.bellboys.emplace_back(record);
        }
        // Comes after the loop so that every bellboy and all its parts are reached; anything added
        // to the group later needs its layer set separately.
        Zember::Ostrin::SceneObjectExtension::SetLayerRecursively(*group, lobby->layer);
    }

    // ---- stations

    // One kind per floor type, made on first use: its items are the level's piece over a
    // pale base, squashing as they land on a grid.
    GamePlay::ProductDataPtr KindOf(const LevelUtilityKind& k) {
        // A reference to the slot and not a copy, so that the assignment at the end fills the
        // table and the next call for this floor type returns early. Source and process grids of
        // one type thus share one kind, across storeys too.
        auto& kind = kinds_[static_cast<std::size_t>(k.type)];
        if (kind) return kind;
        auto data = std::make_shared<GamePlay::ProductData>();
        const Vector3 size = k.item.box.size;
        data->type = k.product;
        data->productWeight = 10;
        // Items stand 0.06 apart sideways and rest directly on each other: a box of 0.5 by 0.2 by
        // 0.4 gives steps of 0.56, 0.2 and 0.46.
        data->xOffset = size.x + 0.06f;
        data->yOffset = size.y;
        data->zOffset = size.z + 0.06f;
        GameObject* item = world_.CreateTemplate(std::string(GamePlay::ToString(k.product)));
        GameObject* model = AddGroup(world_, item, "Model");
        LevelPiece piece = k.item;
        // Lifts the box by half its height so that its underside is at the item's origin; a height
        // of 0.2 puts the centre at 0.1. The centre written in the level is dropped, and working
        // on a copy keeps the level unchanged.
        piece.box.center = {0, size.y / 2, 0};
        AddLevelPiece(world_, model, piece, 0);
        item->AddComponent<GamePlay::StackableProduct>()->productData = data;
        item->AddComponent<MoneyLanding>()->model = model->transform();
        // The link runs both ways: the item knows its kind, and the kind knows its template. Both
        // ends must be set before the kind is stored for others to use.
        data->productTemplate = item;
        kind = data;
        return kind;
    }

    // Box pieces are solid and cut the walkway, so carriers walk round the furniture.
    void Furniture(GameObject* parent, const std::vector<LevelPiece>& pieces) {
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            const LevelPiece& p = pieces[i];
            if (p.shape == PrimitiveShape::Box) {
                // A box without a name is called after its index, such as "Piece 2", so reordering
                // the level's pieces renames it.
                AddBox(world_, parent, p.box.name.empty() ? "Piece " + std::to_string(i) : p.box.name,
                       p.box.center, p.box.size, BoxPart::Render | BoxPart::Solid | BoxPart::Blocking, {},
                       p.box.color);
            } else {
                AddLevelPiece(world_, parent, p, i);
            }
        }
    }

    // The grid's own transform is its start point, so `at` alone decides where the items lie. It
    // is relative to the parent: callers whose parent stands on the load point subtract that
    // point, so a start x of 2 with a load x of 0.5 is passed as 1.5.
    GamePlay::ProductStack* Grid(GameObject* parent, const LevelStationGrid& g, Vector3 at,
                                 const GamePlay::ProductDataPtr& kind) {
        GameObject* go = AddGroup(world_, parent, "Grid", at);
        auto* grid = go->AddComponent<GamePlay::ProductStack>();
        grid->productData = kind;
        grid->stackLimitX = g.limitX;
        grid->stackLimitY = g.limitY;
        grid->stackStartPoint = go->transform();
        return grid;
    }

    Engine::BoxCollider* LoadVolume(GameObject* station) {
        auto* box = station->AddComponent<Engine::BoxCollider>();
        box->setSize({s_.triggerSize, kStationTriggerHeight, s_.triggerSize});
        // A trigger and not a solid box, since the porter has to walk into it to load or unload.
        box->setIsTrigger(true);
        return box;
    }

    // A station's unlock zone on its load point, with the station's furniture under it, grey
    // until the zone is bought.
    GameObject* FurnishedZone(GameObject& site, const std::string& name, Vector3 loadPoint,
                              const std::vector<LevelPiece>& pieces) {
        LevelUnlockZone level;
        level.name = name;
        level.position = loadPoint;
        level.width = level.depth = s_.zoneSize;
        level.exitPoints.push_back({loadPoint + Vector3{0, 0, -kExitStep}, 0});
        level.fixture.position = {};
        GamePlay::UnlockSystem::Unlockable* zone = BuildUnlockZone(world_, site, level);
        // Takes back the zone's own offset so that furniture keeps the site's coordinates: with a
        // load point at x 1, a piece at x 3 ends at 1 - 1 + 3 = 3.
        GameObject* furniture = AddGroup(world_, zone->gameObject(), "Furniture", -loadPoint);
        Furniture(furniture, pieces);
        // Placed on the furniture group, apart from the zone's own parts; the zone reaches it
        // through colorSwitcher.
        auto* colours = furniture->AddComponent<GamePlay::UnlockSystem::ColorSwitcher>();
        colours->greyMaterial = grey_;
        zone->colorSwitcher = colours;
        return zone->gameObject();
    }

    // Only the first source site gets a station, while every process site that exists gets one. A
    // process station's number is its place in the list, so an empty entry leaves a gap: with the
    // middle one of three missing, the numbers are 0 and 2. The layer loops come last and cover
    // all source sites, including those without a station.
    void BuildStorey(const HotelFrame::Storey& storey, const HotelFrame::Candidate& c,
                     const LevelUtilityKind& k) {
        const GamePlay::ProductDataPtr kind = KindOf(k);
        if (!c.sourceStations.empty())
            if (Engine::Transform* site = c.sourceStations.front().get())
                BuildSource(*site->gameObject(), k, kind);
        for (std::size_t i = 0; i < c.processStations.size(); ++i)
            if (Engine::Transform* site = c.processStations[i].get())
                BuildProcess(*site->gameObject(), static_cast<int>(i), k, kind, storey.layer);
        for (const auto& site : c.sourceStations)
            if (site)
                Zember::Ostrin::SceneObjectExtension::SetLayerRecursively(*site->gameObject(), storey.layer);
        for (const auto& site : c.processStations)
            if (site)
                Zember::Ostrin::SceneObjectExtension::SetLayerRecursively(*site->gameObject(), storey.layer);
    }

    // Puts the grid, the MAX label and the helper's video zone under the "Source" object, which
    // stands on the load point inside the unlock zone. That is why each of their positions has
    // `load` subtracted.
    void BuildSource(GameObject& site, const LevelUtilityKind& k, const GamePlay::ProductDataPtr& kind) {
        const Vector3 load = s_.sourceLoadPoint;
        GameObject* zoneObject = FurnishedZone(site, "Source Zone", load, k.sourcePieces);

        // The station stands on its load point: its volume is where the porter takes products.
        GameObject* go = AddGroup(world_, zoneObject, "Source");
        auto* station = go->AddComponent<GamePlay::SourceStation>();
        station->stationNumber = 0;
        station->productSource = Grid(go, s_.sourceGrid, s_.sourceGrid.start - load, kind);
        station->stackLoadPoint = go->transform();
        station->sourceTrigger = LoadVolume(go);
        // The object stays active and only the trigger and the station component start disabled,
        // unlike a process station, whose whole object starts inactive. Opening the source means
        // enabling both.
        station->sourceTrigger->setEnabled(false);
        station->setEnabled(false);
        GameObject* label =
            AddGroup(world_, go, "MAX", s_.sourceGrid.start - load + Vector3{0.9f, 1.2f, -0.6f});
        auto* text = label->AddComponent<Engine::WorldText>();
        text->text = GamePlay::StackMaxText::kText;
        text->size = 0.8f;
        text->bold = true;
        text->color = {1.0f, 0.30f, 0.22f, 1};
        label->AddComponent<GamePlay::StackMaxText>();
        label->SetActive(false);
        station->maxText = label;

        LevelAdZone helperZone;
        helperZone.name = "Helper Zone";
        helperZone.requiredTime = s_.helperRequiredTime;
        helperZone.position = s_.helperZone - load;
        helperZone.width = helperZone.depth = s_.zoneSize;
        // Given in the same frame as the zone's position, relative to the load point, so the two
        // must be shifted together.
        helperZone.exitPoints.push_back({s_.helperZone - load + Vector3{0, 0, -kExitStep}, 0});
        GamePlay::UnlockSystem::RewardedUnlockable* video = BuildAdZone(world_, *go, helperZone);
        // Offered once the station is bought.
        video->UnlockableIsActive(false);
        station->utilityHelper = video;
        // The helper is a child of the video zone, 0.8 behind its centre and turned to face -z,
        // the side where the exit point puts the porter. It remains inactive after this call,
        // apart from the zone's own state.
        Character helper = MakeHelper<Staff::OnWayToSourceStation, Staff::OnWayToProcessStation>(
            video->gameObject(), "Utility Helper", {0, 0, 0.8f}, 180.0f, s_.helperCapacity,
            RemoteSet::ConfigurableHelperData::UtilityHelperSpeed);
        helper.agent->helperId = 0;
    }

    // Builds one place where products are used up: a grid for them, a load volume, a money pile
    // and a customer with a sleep marker. All hang under "Process", whose origin is the load
    // point, so level positions are shifted by `load` as in BuildSource.
    void BuildProcess(GameObject& site, int number, const LevelUtilityKind& k,
                      const GamePlay::ProductDataPtr& kind, int layer) {
        const Vector3 load = s_.processLoadPoint;
        GameObject* zoneObject = FurnishedZone(site, "Process Zone", load, k.processPieces);

        GameObject* go = AddGroup(world_, zoneObject, "Process");
        // Off before the station is added, so that station, trigger, pile and customer come to
        // life together once this object is activated.
        go->SetActive(false);
        auto* station = go->AddComponent<GamePlay::ProcessStation>();
        station->stationNumber = number;
        station->productType = k.product;
        station->customerStack = Grid(go, s_.processGrid, s_.processGrid.start - load, kind);
        station->stackLoadPoint = go->transform();
        LoadVolume(go);

        LevelMoneyPile pile;
        pile.name = "Money Pile";
        pile.point.position = s_.moneyPile - load;
        pile.limitX = s_.moneyColumns;
        pile.limitY = s_.moneyRows;
        pile.area = {1.2f, 2.0f, 1.2f};
        // The station keeps what MakeMoneyPile returns, so the pile has to be made under the
        // station's object first; the layer is passed along here as well as being set for the
        // whole site later.
        station->moneyBounds = MakeMoneyPile(*go, pile, level_.moneyPiles, layer);

        GameObject* marker =
            AddGroup(world_, go, "Zzz", k.customer.position - load + Vector3{0, s_.markerHeight, 0});
        auto* text = marker->AddComponent<Engine::WorldText>();
        text->text = "Zzz";
        text->size = 0.7f;
        text->bold = true;
        text->color = {0.55f, 0.65f, 0.95f, 1};
        marker->AddComponent<GamePlay::StackMaxText>();  // faces the camera like the labels
        // Left active, unlike the MAX labels, so the marker shows as soon as the station's object
        // does. It hangs markerHeight above the same point that BuildCustomer receives, which
        // keeps it over the customer.
        station->sleepingEmoji = marker;
        BuildCustomer(go, *station, k, k.customer.position - load);
    }

    // A customer in a colour of the kind, seated upright or lying along the furniture.
    void BuildCustomer(GameObject* station, GamePlay::ProcessStation& process, const LevelUtilityKind& k,
                       Vector3 at) {
        // Made anew for each customer, so stations of different kinds can differ in colour.
        const MaterialHandle clothes = Engine::Material::Create("Customer", k.customerColor);
        GameObject* go = AddGroup(world_, station, "Customer", at, k.customer.yaw);
        GameObject* body = AddGroup(world_, go, "Body");
        // Both branches must set the arm, because it is used after them without a check. Any pose
        // other than Lay is built seated, so a new pose value needs its own branch here.
        GameObject* arm = nullptr;
        if (k.pose == LevelCustomerPose::Lay) {
            // Lying along +x from the hips, head at −x; no turned parts, so the rest pose is
            // exactly what was built.
            AddShape(world_, body, "Torso", PrimitiveShape::Box, {-0.35f, 0.18f, 0}, {0.75f, 0.3f, 0.44f},
                     clothes);
            AddShape(world_, body, "Legs", PrimitiveShape::Box, {0.4f, 0.12f, 0}, {0.8f, 0.2f, 0.34f}, legs_);
            AddShape(world_, body, "Head", PrimitiveShape::Sphere, {-0.95f, 0.24f, 0}, {0.42f, 0.42f, 0.42f},
                     customerSkin_);
            arm = AddGroup(world_, body, "Arm", {-0.5f, 0.34f, -0.26f});
        } else {
            AddShape(world_, body, "Torso", PrimitiveShape::Capsule, {0, 0.45f, 0}, {0.6f, 0.48f, 0.48f},
                     clothes);
            AddShape(world_, body, "Thighs", PrimitiveShape::Box, {0, 0.05f, 0.3f}, {0.45f, 0.2f, 0.6f},
                     legs_);
            AddShape(world_, body, "Head", PrimitiveShape::Sphere, {0, 1.05f, 0}, {0.44f, 0.44f, 0.44f},
                     customerSkin_);
            arm = AddGroup(world_, body, "Arm", {0.36f, 0.72f, 0});
        }
        // The arm hangs 0.26 below its pivot in both poses: its centre is at 0.34 - 0.26 = 0.08
        // when lying and 0.72 - 0.26 = 0.46 when seated.
        AddShape(world_, arm, "Arm", PrimitiveShape::Capsule, {0, -0.26f, 0}, {0.15f, 0.28f, 0.15f}, clothes);
        auto* customer = go->AddComponent<StationCustomer>();
        // Customer and station live under the same "Process" object. The body and arm transforms
        // are the two parts handed over for movement, so shapes added under them move along.
        customer->station = &process;
        customer->body = body->transform();
        customer->arm = arm->transform();
    }

    Engine::World& world_;
    const LevelFile& level_;
    const HotelFrame& hotel_;
    const LevelStaff& s_;
    MaterialHandle uniform_, skin_, trim_, legs_, shadow_, grey_, customerSkin_;
    // Indexed by the number of the floor type, so it needs an entry for every type that reaches
    // KindOf: values 0 to 7 fit, and a larger one needs a longer array.
    GamePlay::ProductDataPtr kinds_[8];
};

}  // namespace

// The builder lasts for this one call. Its materials and product kinds are shared within the call,
// and another call makes new ones.
StaffParts BuildStaff(Engine::World& world, const LevelFile& level, const HotelFrame& hotel) {
    return StaffBuilder(world, level, hotel).Build();
}

}  // namespace Halcyra::Level
