#include "level/hotel/HotelStructureBuilder.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/math/Quaternion.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "framework/core/SceneObjectExtension.h"
#include "game/core/StoreyLayers.h"
#include "game/floors/CurrentFloorTrigger.h"
#include "game/floors/FacadeHeightController.h"
#include "game/floors/Floor.h"
#include "game/floors/FloorManager.h"
#include "game/floors/RoomFloor.h"
#include "game/floors/UtilityFloor.h"
#include "game/stairs/LayerChecker.h"
#include "game/stairs/OpenDoorTrigger.h"
#include "game/stairs/SliderDoorTrigger.h"
#include "game/stairs/Stair.h"
#include "game/stairs/StairFader.h"
#include "game/stairs/StairTrigger.h"
#include "level/hotel/FollowPorter.h"
#include "level/hotel/HotelLevel.h"
#include "level/hotel/StairLayout.h"
#include "level/hotel/StoreyCanvasMask.h"

namespace Halcyra::Level {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Quaternion;
using Engine::Vector3;

/// What a box piece takes part in.
enum Piece : unsigned {
    Render = 1u << 0,
    Solid = 1u << 1,     ///< Static collider for the mover.
    Trigger = 1u << 2,   ///< Trigger volume.
    Walkable = 1u << 3,  ///< Its top adds navigation floor.
    Blocking = 1u << 4,  ///< Cuts navigation floor under it.
};

enum class Role {
    Slab,
    OuterWall,
    InnerWall,
    Step,
    Carpet,
    Rail,
    Landing,
    Shaft,
    Door,
    Facade,
    CabinFloor,
    Ground,
    None
};

class Builder {
public:
    Builder(Engine::World& world, const LevelFile& level) : world_(world), level_(level) {
        const LevelPalette& p = level.palette;
        const std::pair<Role, std::pair<const char*, Color>> roles[] = {
            {Role::Slab, {"Slab", p.slab}},
            {Role::OuterWall, {"Outer Wall", p.outerWall}},
            {Role::InnerWall, {"Inner Wall", p.innerWall}},
            {Role::Step, {"Step", p.step}},
            {Role::Carpet, {"Carpet", p.carpet}},
            {Role::Rail, {"Rail", p.rail}},
            {Role::Landing, {"Landing", p.landing}},
            {Role::Shaft, {"Shaft", p.shaft}},
            {Role::Door, {"Door", p.door}},
            {Role::Facade, {"Facade", p.facade}},
            {Role::CabinFloor, {"Cabin Floor", p.cabinFloor}},
            {Role::Ground, {"Ground", p.ground}}};
        for (const auto& [role, look] : roles)
            materials_[static_cast<int>(role)] = Engine::Material::Create(look.first, look.second);
    }

    void Build() {
        floorManager_ = Group(nullptr, "FloorManager")->AddComponent<GamePlay::FloorSystem::FloorManager>();
        for (std::size_t n = 0; n < level_.storeys.size(); ++n) BuildStorey(static_cast<int>(n));
        BuildShared();
        BuildCameraRig();
    }

private:
    GameObject* Group(GameObject* parent, const std::string& name, Vector3 position = {}, float yaw = 0) {
        GameObject* go = world_.CreateGameObject(name, parent ? parent->transform() : nullptr);
        go->transform()->setLocalPosition(position);
        if (yaw != 0) go->transform()->setLocalRotation(Quaternion::Euler(0, yaw, 0));
        return go;
    }

    GameObject* Marker(GameObject* parent, const std::string& name, const LevelPoint& p) {
        return Group(parent, name, p.position, p.yaw);
    }

    // The piece's own transform stays at scale 1; the unit mesh sits on a child scaled to the
    // box, and the collider and navigation box carry the size.
    GameObject* Box(GameObject* parent, const std::string& name, Vector3 center, Vector3 size, Role role,
                    unsigned flags, const std::optional<Color>& color = std::nullopt,
                    Quaternion rotation = {}) {
        GameObject* go = Group(parent, name, center);
        go->transform()->setLocalRotation(rotation);
        GameObject* model = nullptr;
        if (flags & Render) {
            model = Group(go, "Model");
            model->transform()->setLocalScale(size);
        }
        if (model) {
            auto* mesh = model->AddComponent<Engine::MeshRenderer>();
            mesh->shape = Engine::PrimitiveShape::Box;
            mesh->material = materials_[static_cast<int>(role)];
            mesh->colorOverride = color;
        }
        if (flags & (Solid | Trigger)) {
            auto* collider = go->AddComponent<Engine::BoxCollider>();
            collider->setSize(size);
            collider->setIsTrigger((flags & Trigger) != 0);
        }
        if (flags & (Walkable | Blocking)) {
            auto* source = go->AddComponent<Engine::NavMeshSource>();
            source->SetBox({}, size);
            source->setWalkable((flags & Walkable) != 0);
        }
        return go;
    }

    GameObject* Box(GameObject* parent, const LevelBox& box, const std::string& fallbackName, Role role,
                    unsigned flags) {
        return Box(parent, box.name.empty() ? fallbackName : box.name, box.center, box.size, role, flags,
                   box.color);
    }

    void Boxes(GameObject* parent, const std::vector<LevelBox>& boxes, const std::string& prefix, Role role,
               unsigned flags) {
        for (std::size_t i = 0; i < boxes.size(); ++i)
            Box(parent, boxes[i], prefix + " " + std::to_string(i), role, flags);
    }

    static float YawOf(Vector3 direction) {
        return std::atan2(direction.x, direction.z) * 57.29577951308232f;
    }

    // One flight in its own frame: it climbs along +z from the origin; the divider lies on
    // the side of `dividerSide` (-1: local -x, +1: local +x).
    // The steps are solid for the porter's mover but not walkable: a flight fades in and out,
    // and the guests' walkway over it is the ramp of the stair's volumes (BuildStairWay).
    GamePlay::StairSystem::StairFader* Flight(GameObject* half, const LevelStair& s, float dividerSide) {
        const float h = s.stepHeight, d = s.stepDepth, w = s.width;
        const int n = s.steps;
        auto* fader = half->AddComponent<GamePlay::StairSystem::StairFader>();
        for (int i = 0; i < n; ++i) {
            const StairStep step =
                StairStepLayout(i, n, w, static_cast<float>(n) * h, static_cast<float>(n) * d);
            fader->stairs.emplace_back(Box(half, "Step " + std::to_string(i), step.localPosition, step.size,
                                           Role::Step, Render | Solid)
                                           ->transform());
        }
        // Carpet and rail follow the line through the step noses, from the first to the last.
        const float run = static_cast<float>(n - 1) * d, rise = static_cast<float>(n - 1) * h;
        const float length = std::max(std::sqrt(run * run + rise * rise), d);
        const Quaternion slope = Quaternion::Euler(-std::atan2(h, d) * 57.29577951308232f, 0, 0);
        const float thickness = 0.04f;
        fader->carpet = Box(half, "Carpet", {0, h + rise / 2 + thickness / 2, run / 2},
                            {s.carpetWidth, thickness, length}, Role::Carpet, Render, std::nullopt, slope)
                            ->transform();
        const float railX = dividerSide * (w / 2 - 0.1f);
        fader->rail = Box(half, "Rail", {railX, h + rise / 2 + s.railHeight, run / 2},
                          {0.08f, 0.08f, length + d}, Role::Rail, Render, std::nullopt, slope)
                          ->transform();
        return fader;
    }

    GameObject* BuildStair(GameObject* storeyRoot, const LevelStorey& storey, GameObject** blockerOut) {
        const LevelStair& s = storey.stair;
        const float H = level_.storeyHeight, half = static_cast<float>(s.steps) * s.stepHeight;
        const float run = static_cast<float>(s.steps) * s.stepDepth, offset = s.gap / 2 + s.width / 2;
        const float lowerX = s.lowerOnRight ? offset : -offset;
        GameObject* stair = Group(storeyRoot, "Stair", s.position, YawOf(s.direction));

        GameObject* lower = Group(stair, "Lower Stair", {lowerX, 0, 0});
        GamePlay::StairSystem::StairFader* lowerFader = Flight(lower, s, lowerX > 0 ? -1.0f : 1.0f);
        // The landing belongs to the lower half: it appears with the flight that leads to it.
        const float landingWidth = 2 * s.width + s.gap;
        lowerFader->middleFloor =
            Box(lower, "Landing", {-lowerX, half - s.stepHeight / 2, run + s.landingDepth / 2},
                {landingWidth, s.stepHeight, s.landingDepth}, Role::Landing, Render | Solid)
                ->transform();
        lowerFader->middleCarpet =
            Box(lower, "Landing Carpet", {-lowerX, half + 0.02f, run + s.landingDepth / 2},
                {std::max(landingWidth - 0.4f, 0.1f), 0.04f, std::max(s.landingDepth - 0.4f, 0.1f)},
                Role::Carpet, Render)
                ->transform();

        // The upper half turns back: its frame starts at the landing and faces the other way.
        GameObject* upper = Group(stair, "Upper Stair", {-lowerX, half, run}, 180);
        GamePlay::StairSystem::StairFader* upperFader = Flight(upper, s, -lowerX > 0 ? 1.0f : -1.0f);
        lowerFader->isOpen = s.lowerShown;
        upperFader->isOpen = s.upperShown;
        if (!s.lowerShown) HidePieces(*lower);
        if (!s.upperShown) HidePieces(*upper);

        Box(stair, "Divider", {0, H / 2, run / 2}, {s.gap, H, run}, Role::InnerWall,
            Render | Solid | Blocking);
        GameObject* blocker =
            Box(stair, storey.stairBlocker, "Stair Blocker", Role::InnerWall, Render | Solid | Blocking);
        blocker->SetActive(false);
        *blockerOut = blocker;
        auto* component = stair->AddComponent<GamePlay::StairSystem::Stair>();
        component->lowerStairFader = lowerFader;
        component->upperStairFader = upperFader;
        component->stairBlocker = blocker;
        return stair;
    }

    // What makes storey n's stair usable once the storey above is open (inactive until then):
    // the walkway over both flights and the landing, the volumes that show a flight ahead of
    // the porter and hide it behind him, and the two layer switches.
    //   ascending:  "Leave" (hide upper) → "Foot" (show lower) → "Landing" (show both)
    //               → "Top" (hide lower, show upper)
    // Descending passes them the other way round, so each flight vanishes behind him.
    GameObject* BuildStairWay(GameObject* stair, const LevelStair& s) {
        using GamePlay::StairSystem::StairTrigger;
        auto* component = stair->GetComponent<GamePlay::StairSystem::Stair>();
        const float H = level_.storeyHeight, h = s.stepHeight, half = static_cast<float>(s.steps) * h;
        const float run = static_cast<float>(s.steps) * s.stepDepth, offset = s.gap / 2 + s.width / 2;
        const float lowerX = s.lowerOnRight ? offset : -offset, landingWidth = 2 * s.width + s.gap;
        GameObject* way = Group(stair, "Stair Way");

        const float slope = std::atan2(half, run), length = std::sqrt(half * half + run * run);
        const float t = 0.1f;
        const Quaternion up = Quaternion::Euler(-slope * 57.29577951308232f, 0, 0);
        // Top faces on the lines from the foot to the landing and from the landing to the top.
        const Vector3 sink{0, -t / 2 * std::cos(slope), t / 2 * std::sin(slope)};
        Box(way, "Walkway Lower", Vector3{lowerX, half / 2, run / 2} + sink, {s.width, t, length}, Role::None,
            Walkable, std::nullopt, up);
        const Quaternion down = Quaternion::Euler(slope * 57.29577951308232f, 0, 0);
        const Vector3 sinkDown{0, -t / 2 * std::cos(slope), -t / 2 * std::sin(slope)};
        Box(way, "Walkway Upper", Vector3{-lowerX, half + half / 2, run / 2} + sinkDown, {s.width, t, length},
            Role::None, Walkable, std::nullopt, down);
        Box(way, "Walkway Landing", {0, half - t / 2, run + s.landingDepth / 2},
            {landingWidth, t, s.landingDepth}, Role::None, Walkable);

        const Vector3 volume{s.width, 2.0f, 1.5f};
        const auto stairTrigger = [&](const std::string& name, Vector3 at, Vector3 size,
                                      GamePlay::StairSystem::StairFader* fader, bool show) {
            auto* trigger = Box(way, name, at, size, Role::None, Trigger)->AddComponent<StairTrigger>();
            trigger->stairFader = fader;
            trigger->value = show;
        };
        GamePlay::StairSystem::StairFader* lower = component->lowerStairFader.get();
        GamePlay::StairSystem::StairFader* upper = component->upperStairFader.get();
        // In front of the foot and on the open side of it, so that the porter crosses one
        // whichever way he walks off.
        const float side = lowerX > 0 ? 1.0f : -1.0f;
        stairTrigger("Leave", {0, 1.0f, -2.5f}, {landingWidth + 8.0f, 2.0f, 2.0f}, upper, false);
        stairTrigger("Leave Side", {-side * 3.05f, 1.0f, -0.25f}, {6.1f, 2.0f, 2.5f}, upper, false);
        stairTrigger("Foot", {lowerX, 1.0f, -0.75f}, volume, lower, true);
        const Vector3 landingVolume{landingWidth, 2.0f, s.landingDepth};
        const Vector3 landingAt{0, half + 1.0f, run + s.landingDepth / 2};
        stairTrigger("Landing Upper", landingAt, landingVolume, upper, true);
        // Coming down, the lower flight fades in from its foot while he heads for its top; so
        // its volume reaches half a flight up the way down, and the flight stands before he
        // steps on it at walking pace (a long flight takes longer to fade in).
        const float ahead = run / 2, aheadRise = half / 2;
        stairTrigger("Landing Lower", {0, half + (2.0f + aheadRise) / 2, run + (s.landingDepth - ahead) / 2},
                     {landingWidth, 2.0f + aheadRise, s.landingDepth + ahead}, lower, true);
        stairTrigger("Top Lower", {-lowerX, H + 1.0f, -0.75f}, volume, lower, false);
        stairTrigger("Top Upper", {-lowerX, H + 1.0f, -0.75f}, volume, upper, true);
        // Downward at the landing (still this storey's view), upward on arrival above.
        Box(way, "Layer Down", landingAt, landingVolume, Role::None, Trigger)
            ->AddComponent<GamePlay::StairSystem::LayerChecker>()
            ->hide = true;
        Box(way, "Layer Up", {-lowerX, H + 1.0f, -0.75f}, volume, Role::None, Trigger)
            ->AddComponent<GamePlay::StairSystem::LayerChecker>()
            ->hide = false;
        way->SetActive(false);
        return way;
    }

    GameObject* BuildElevator(GameObject* storeyRoot, const LevelElevator& e, int storeyIndex) {
        GameObject* stop = Group(storeyRoot, "Elevator", e.position, e.yaw);
        Box(stop, "Left Door", e.leftDoor, e.doorSize, Role::Door, Render | Solid);
        Box(stop, "Right Door", e.rightDoor, e.doorSize, Role::Door, Render | Solid);
        // Locked stops keep their volumes off; unlocking activates them.
        GameObject* triggers = Group(stop, "Triggers");
        Box(triggers, e.doorTrigger, "Door Trigger", Role::None, Trigger);
        Box(triggers, e.resetTrigger, "Reset Trigger", Role::None, Trigger);
        triggers->SetActive(false);
        Box(stop, e.cabinTrigger, "Cabin Trigger", Role::None, Trigger);
        Group(stop, "Camera Target", e.cameraTarget);
        Group(stop, "Cabin Floor Point", e.cabinFloor);
        GameObject* shaft = Group(stop, "Shaft");
        Boxes(shaft, e.shaftWalls, "Shaft Wall", Role::Shaft, Render | Solid | Blocking);
        if (storeyIndex == 0) firstCabinFloor_ = stop->transform()->TransformPoint(e.cabinFloor);
        return stop;
    }

    void BuildStorey(int n) {
        const LevelStorey& s = level_.storeys[static_cast<std::size_t>(n)];
        GameObject* root = Group(nullptr, "Storey " + std::to_string(n), {0, level_.Elevation(n), 0});

        GameObject* slab = Group(root, "Slab");
        Boxes(slab, s.slab, "Slab", Role::Slab, Render | Solid | Walkable);
        GameObject* walls = Group(root, "Walls");
        Boxes(Group(walls, "Outer"), s.outerWalls, "Outer Wall", Role::OuterWall, Render | Solid | Blocking);
        Boxes(Group(walls, "Inner"), s.innerWalls, "Inner Wall", Role::InnerWall, Render | Solid | Blocking);
        Boxes(Group(walls, "Invisible"), s.invisibleWalls, "Invisible Wall", Role::None, Solid | Blocking);
        GameObject* blocker = nullptr;
        GameObject* stair = BuildStair(root, s, &blocker);
        ways_.push_back(BuildStairWay(stair, s.stair));
        GameObject* elevator = BuildElevator(root, s.elevator, n);

        GameObject* path = Group(root, "Path Points");
        std::vector<GameObject*> points;
        for (std::size_t i = 0; i < s.pathPoints.size(); ++i)
            points.push_back(Marker(path, "Path Point " + std::to_string(i), s.pathPoints[i]));
        GameObject* number = Marker(root, "Floor Number", s.wallNumber);
        auto* text = number->AddComponent<Engine::WorldText>();
        text->text = GamePlay::FloorSystem::Floor::kWallNumberPrefix + std::to_string(n);
        text->size = 0.8f;
        text->bold = true;

        // A storey with a kind of its own carries its floor on the root; a storey still to
        // build shares the shell above among one closed candidate per kind it may become.
        const auto wire = [&](GameObject& owner, GamePlay::FloorSystem::FloorType type) {
            GamePlay::FloorSystem::Floor* floor = AddFloor(owner, type);
            floor->floorId = n;
            floor->floorType = type;
            floor->stair = stair;
            floor->stairBlocker = blocker;
            floor->elevator = elevator;
            floor->floorWallNumber = text;
            if (n > 0) floor->stairFromBelow = ways_[static_cast<std::size_t>(n - 1)];
            for (GameObject* point : points) floor->doPathPoints.emplace_back(point->transform());
            GameObject* trigger = Box(&owner, s.floorTrigger, "Floor Trigger", Role::None, Trigger);
            trigger->AddComponent<GamePlay::FloorSystem::CurrentFloorTrigger>()->floor = floor;
            return floor;
        };
        if (n <= 1 || s.candidates.empty()) {
            wire(*root, s.type);
        } else {
            for (GamePlay::FloorSystem::FloorType type : s.candidates) {
                GameObject* owner = Group(root, CandidateName(type));
                GamePlay::FloorSystem::Floor* floor = wire(*owner, type);
                if (const LevelCandidate* c = level_.floorBuilding.CandidateOf(type))
                    BuildCandidate(*owner, *floor, *c);
                owner->SetActive(false);
            }
        }
        if (n == 0) {
            const LevelLobby& l = level_.lobby;
            GameObject* lobby = Group(root, "Lobby");
            Marker(lobby, "Reception Counter", l.receptionCounter);
            Marker(lobby, "Guest Spawn", l.guestSpawn);
            for (std::size_t i = 0; i < l.walkPoints.size(); ++i)
                Marker(lobby, "Walk Point " + std::to_string(i), l.walkPoints[i]);
            for (std::size_t i = 0; i < l.seats.size(); ++i)
                Marker(lobby, "Seat " + std::to_string(i), l.seats[i]);
            playerSpawn_ = Marker(root, "PlayerSpawn", l.playerSpawn);
        }
        Zember::Ostrin::SceneObjectExtension::SetLayerRecursively(
            *root, GamePlay::FloorSystem::StoreyLayers::LayerOf(n));
        // Storeys 0 and 1 are open from the start; the others wait for the floor building.
        root->SetActive(n <= 1);
    }

    void BuildShared() {
        // On the shared layer 0, so that every storey's camera sees it below and around.
        Boxes(Group(nullptr, "Surroundings"), level_.surroundings, "Ground", Role::Ground, Render);
        GameObject* facade = Group(nullptr, "Facade", level_.facade.position);
        GameObject* mesh = Box(facade, level_.facade.mesh, "Facade Mesh", Role::Facade, Render);
        // Hidden while the porter is on storey 2 or below.
        for (auto* r : mesh->GetComponentsInChildren<Engine::MeshRenderer>(true)) r->setEnabled(false);
        facade->AddComponent<GamePlay::FloorSystem::FacadeHeightController>();
        GameObject* cabin = Group(nullptr, "ElevatorFloor", firstCabinFloor_);
        Box(cabin, level_.cabinFloor, "Cabin Floor", Role::CabinFloor, Render);
        Zember::Ostrin::SceneObjectExtension::SetLayerRecursively(
            *cabin, GamePlay::FloorSystem::StoreyLayers::LayerOf(0));

        floorManager_->navigationMeshBuilder =
            Group(nullptr, "NavMeshSurface")->AddComponent<Engine::NavMeshSurface>();
    }

    void BuildCameraRig() {
        GameObject* cameraObject = nullptr;
        for (GameObject* go : world_.AdoptionScene() ? world_.AdoptionScene()->GetRootGameObjects()
                                                     : std::vector<GameObject*>{})
            if (go->CompareTag(Engine::Camera::kMainCameraTag)) cameraObject = go;
        if (!cameraObject) {
            cameraObject = Group(nullptr, "Main Camera");
            cameraObject->setTag(Engine::Camera::kMainCameraTag);
        }
        auto* camera = cameraObject->GetComponent<Engine::Camera>();
        if (!camera) camera = cameraObject->AddComponent<Engine::Camera>();
        camera->settings.cullingMask = StoreyCullingMask(0);
        camera->settings.fieldOfView = level_.camera.fieldOfView;
        if (!cameraObject->GetComponent<Engine::CameraBrain>())
            cameraObject->AddComponent<Engine::CameraBrain>();
        if (!cameraObject->GetComponent<StoreyCanvasMask>()) cameraObject->AddComponent<StoreyCanvasMask>();

        GameObject* rig = Group(nullptr, "CM vcam Main");
        auto* vcam = rig->AddComponent<Engine::VirtualCamera>();
        vcam->followOffset = level_.camera.followOffset;
        vcam->lookAtOffset = level_.camera.lookAtOffset;
        vcam->fieldOfView = level_.camera.fieldOfView;
        if (playerSpawn_) {
            vcam->follow = playerSpawn_->transform();
            vcam->lookAt = playerSpawn_->transform();
            // Start the camera where the rig will put it, so that the first frame needs no blend.
            const Vector3 target = playerSpawn_->transform()->position();
            cameraObject->transform()->setPosition(target + level_.camera.followOffset);
            cameraObject->transform()->LookAt(target + level_.camera.lookAtOffset);
        }
        rig->AddComponent<FollowPorter>();
    }

    // The kind's furniture (growing from the floor when it opens), its figures, the sites of
    // the stations to come, its doors, and for rooms the group the room builder fills.
    void BuildCandidate(GameObject& owner, GamePlay::FloorSystem::Floor& floor, const LevelCandidate& c) {
        using GamePlay::FloorSystem::FloorType;
        GameObject* furniture = Group(&owner, "Furniture");
        for (std::size_t i = 0; i < c.pieces.size(); ++i) {
            const LevelPiece& p = c.pieces[i];
            const std::string name = p.box.name.empty() ? "Piece " + std::to_string(i) : p.box.name;
            // Grown from its foot: the piece's pivot sits on the floor, its model above it.
            GameObject* piece =
                Group(furniture, name, {p.box.center.x, p.box.center.y - p.box.size.y / 2, p.box.center.z});
            GameObject* model = Group(piece, "Model", {0, p.box.size.y / 2, 0});
            model->transform()->setLocalScale(p.box.size);
            auto* mesh = model->AddComponent<Engine::MeshRenderer>();
            mesh->shape = p.shape;
            mesh->material = materials_[static_cast<int>(Role::InnerWall)];
            mesh->colorOverride = p.box.color;
            if (p.shape == Engine::PrimitiveShape::Box) {
                model->AddComponent<Engine::BoxCollider>()->setSize({1, 1, 1});
                auto* source = model->AddComponent<Engine::NavMeshSource>();
                source->SetBox({}, {1, 1, 1});
                source->setWalkable(false);
            }
            floor.scaleObjects.emplace_back(piece->transform());
        }
        GameObject* figures = Group(&owner, "Figures");
        for (std::size_t i = 0; i < c.figures.size(); ++i) {
            GameObject* figure = Marker(figures, "Figure " + std::to_string(i), c.figures[i]);
            Shape(figure, "Body", Engine::PrimitiveShape::Capsule, {0, 0.7f, 0}, {0.6f, 0.7f, 0.6f},
                  FigureColour(i));
            Shape(figure, "Head", Engine::PrimitiveShape::Sphere, {0, 1.55f, 0}, {0.45f, 0.45f, 0.45f},
                  Color{0.96f, 0.80f, 0.66f, 1});
            floor.characters.emplace_back(figure->transform());
        }
        if (GamePlay::FloorSystem::IsUtilityFloor(c.type)) {
            GameObject* stations = Group(&owner, "Station Sites");
            for (std::size_t i = 0; i < c.sourceStations.size(); ++i)
                Marker(stations, "Source Station " + std::to_string(i), c.sourceStations[i]);
            for (std::size_t i = 0; i < c.processStations.size(); ++i)
                Marker(stations, "Process Station " + std::to_string(i), c.processStations[i]);
        } else {
            Group(&owner, kRoomsGroup);
        }
        for (std::size_t i = 0; i < c.doors.size(); ++i)
            BuildDoor(owner, c.doors[i], "Door " + std::to_string(i));
    }

    // The opening runs along the door's local z and is passed along its x; sliding leaves part
    // along z, a swinging leaf turns about its hinge at the opening's −z end.
    void BuildDoor(GameObject& owner, const LevelDoor& d, const std::string& name) {
        GameObject* door = Marker(&owner, name, d.position);
        GameObject* volume =
            Box(door, "Trigger", {0, 1.0f, 0}, {3.0f, 2.0f, d.width + 0.6f}, Role::None, Trigger);
        if (d.sliding) {
            const Vector3 leaf{0.1f, d.height, d.width / 2};
            GameObject* left =
                Box(door, "Left Door", {0, d.height / 2, d.width / 4}, leaf, Role::Door, Render | Solid);
            GameObject* right =
                Box(door, "Right Door", {0, d.height / 2, -d.width / 4}, leaf, Role::Door, Render | Solid);
            auto* slider = volume->AddComponent<GamePlay::StairSystem::SliderDoorTrigger>();
            slider->leftDoor = left->transform();
            slider->rightDoor = right->transform();
            slider->shouldBlock = d.shouldBlock;
        } else {
            GameObject* hinge = Group(door, "Hinge", {0, 0, -d.width / 2});
            Box(hinge, "Leaf", {0, d.height / 2, d.width / 2}, {0.08f, d.height, d.width}, Role::Door,
                Render);
            auto* swing = volume->AddComponent<GamePlay::StairSystem::OpenDoorTrigger>();
            swing->door = hinge->transform();
            swing->openInside = d.openInside;
        }
    }

    Engine::MaterialHandle FigureColour(std::size_t i) {
        static const Color colours[] = {{0.35f, 0.62f, 0.95f, 1},
                                        {0.95f, 0.45f, 0.55f, 1},
                                        {0.55f, 0.82f, 0.45f, 1},
                                        {0.98f, 0.75f, 0.30f, 1}};
        const std::size_t k = i % 4;
        if (!figureMaterials_[k]) figureMaterials_[k] = Engine::Material::Create("Figure", colours[k]);
        return figureMaterials_[k];
    }

    Engine::MeshRenderer* Shape(GameObject* parent, const std::string& name, Engine::PrimitiveShape shape,
                                Vector3 at, Vector3 size, const Engine::MaterialHandle& material) {
        GameObject* go = Group(parent, name, at);
        go->transform()->setLocalScale(size);
        auto* mesh = go->AddComponent<Engine::MeshRenderer>();
        mesh->shape = shape;
        mesh->material = material;
        return mesh;
    }
    void Shape(GameObject* parent, const std::string& name, Engine::PrimitiveShape shape, Vector3 at,
               Vector3 size, Color colour) {
        Shape(parent, name, shape, at, size, materials_[static_cast<int>(Role::InnerWall)])->colorOverride =
            colour;
    }

    // A hidden flight looks as a faded-out one does: every piece at scale 0.
    static void HidePieces(GameObject& half) {
        for (const auto& piece : half.children()) piece->transform()->setLocalScale(Vector3::Zero());
    }

    // Rooms and utility storeys have their own floor kinds; a storey still to build is a
    // plain floor until the floor building chooses.
    static GamePlay::FloorSystem::Floor* AddFloor(GameObject& root, GamePlay::FloorSystem::FloorType type) {
        using namespace GamePlay::FloorSystem;
        if (type == FloorType::ROOMS) return root.AddComponent<RoomFloor>();
        if (type == FloorType::NONE) return root.AddComponent<Floor>();
        return root.AddComponent<UtilityFloor>();
    }

    Engine::World& world_;
    const LevelFile& level_;
    GameObject* playerSpawn_ = nullptr;
    GamePlay::FloorSystem::FloorManager* floorManager_ = nullptr;
    Vector3 firstCabinFloor_{};
    std::vector<GameObject*> ways_;  ///< Per storey, its stair's way up (BuildStairWay).
    Engine::MaterialHandle figureMaterials_[4];
    Engine::MaterialHandle materials_[static_cast<int>(Role::None) + 1];
};

}  // namespace

std::string CandidateName(GamePlay::FloorSystem::FloorType type) {
    return "Floor " + GamePlay::FloorSystem::ToString(type);
}

unsigned int StoreyCullingMask(int storey) {
    return GamePlay::FloorSystem::StoreyLayers::CameraMask(storey);
}

void BuildHotelStructure(Engine::World& world, const LevelFile& level) {
    Builder(world, level).Build();
}

void BuildHotelStructure(Engine::World& world) {
    const std::shared_ptr<const LevelFile> level = HotelLevel::Current();
    BuildHotelStructure(world, *level);
}

}  // namespace Halcyra::Level
