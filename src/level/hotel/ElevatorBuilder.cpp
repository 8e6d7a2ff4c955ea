/*
 * Builds the hotel's elevator objects from level data in two passes. The first makes a shell for
 * each storey, with doors, volumes, points and shaft, plus one cabin floor shared by them; the
 * second runs when the level lists elevator stops and attaches the components that make the shells
 * work. The Stop struct carries plain pointers from the first pass to the second, so nothing has
 * to be searched for by name. Camera and screen fader are created once, after the stops. The full
 * entry point also installs a static stair callback before it builds.
 */
#include "level/hotel/ElevatorBuilder.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/ScreenFader.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuild.h"
#include "engine/ui/UIImage.h"
#include "framework/core/SceneObjectExtension.h"
#include "game/elevators/Elevator.h"
#include "game/elevators/ElevatorCamera.h"
#include "game/elevators/ElevatorContactCountTrigger.h"
#include "game/elevators/ElevatorDoorTrigger.h"
#include "game/elevators/ElevatorManager.h"
#include "game/elevators/ElevatorResetTrigger.h"
#include "game/floors/Floor.h"
#include "game/floors/FloorManager.h"
#include "game/stairs/Stair.h"
#include "game/stairs/StairFader.h"
#include "game/unlocks/RewardedUnlockable.h"
#include "game/unlocks/RwUnlockableTrigger.h"
#include "game/unlocks/WorldSpinnerButton.h"
#include "level/HudBuilder.h"
#include "level/hotel/SceneKit.h"
#include "level/hotel/StructurePalette.h"
#include "level/hotel/UnlockZoneBuilder.h"
#include "level/hotel/ZoneParts.h"

namespace Halcyra::Level {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::RectTransform;
using Engine::Vector2;
using Engine::Vector3;
using Engine::UIBuild::Element;
using Engine::UIBuild::Paint;
using Engine::UIBuild::PaintFill;
using Engine::UIBuild::WorldCanvas;
using namespace ElevatorSystem;
using GamePlay::UnlockSystem::RewardedUnlockable;

/// Above the follow camera (10) and the unlock camera (15): a cabin is framed while the
/// panel is open, whatever else asks for the view.
constexpr int kElevatorCameraPriority = 20;
// Also the key of the two custom blends in BuildCamera, so the camera object and the blends must
// keep using this one constant.
constexpr const char* kElevatorCameraName = "CM vcam Elevator";
constexpr float kZoneCanvasHeight = 2.9f;     // the video pill floats above the doors (units)
constexpr int kZoneCanvasSortingOrder = -10;  // under the HUD
constexpr Color kVideoBlue{0.20f, 0.55f, 0.96f, 1.0f};

// An element with its image; none stops touches, the joystick takes them over the zone.
Engine::UIImage* Image(Engine::Transform* parent, const char* name, Vector2 anchor, Vector2 position,
                       Vector2 size, Color color, float radius) {
    return Paint(Element(parent, name, anchor, position, size), color, radius, false);
}

// A storey's stop as the building has it, with or without the elevators' workings.
struct Stop {
    GameObject* root = nullptr;  ///< "Elevator"
    Engine::Transform *leftDoor = nullptr, *rightDoor = nullptr;
    GameObject* triggers = nullptr;  ///< "Triggers", off until the stop is unlocked.
    GameObject *doorTrigger = nullptr, *resetTrigger = nullptr, *cabinTrigger = nullptr;
    // Empty groups that only mark places; Elevator takes their transforms.
    Engine::Transform *cameraTarget = nullptr, *cabinFloorPoint = nullptr;
};

class Builder {
public:
    // The world, level and hotel are kept as references, so they must outlive the builder; both
    // entry points use it as a temporary within one call.
    Builder(Engine::World& world, const LevelFile& level, const HotelFrame& hotel)
        : world_(world),
          level_(level),
          hotel_(hotel),
          parts_(world, {Engine::Material::Create("Zone Patch", UnlockZoneLook::patch, true),
                         Engine::Material::Create("Zone Outline", UnlockZoneLook::outline, true),
                         {}}) {}

    // The stops and the cabin's floor, which the building has whether or not its elevators work.
    std::pair<std::vector<Stop>, GameObject*> BuildStops() {
        std::vector<Stop> stops;
        // The list keeps the order of hotel_.storeys, and Build later pairs entry n with elevator
        // stop n.
        for (const HotelFrame::Storey& storey : hotel_.storeys) stops.push_back(BuildStopShell(storey));
        // Has to follow the loop, because the cabin floor is placed at the first stop's floor
        // point.
        GameObject* cabin = BuildCabinFloor(stops);
        return {std::move(stops), cabin};
    }

    void Build() {
        const auto [stops, cabin] = BuildStops();
        const LevelElevators& el = level_.elevators;
        // The shells already stand at this point, so a level without elevator stops keeps its
        // doors and shafts but gets no manager, camera or fader.
        if (el.stops.empty()) return;
        GameObject* managerObject = world_.CreateGameObject("ElevatorManager");
        auto* manager = managerObject->AddComponent<ElevatorManager>();
        // The cabin is null when the hotel has no storeys; the manager's field then keeps its
        // initial value.
        if (cabin) manager->elevatorFloor = cabin;
        // Ends at the shorter of the two lists: 26 level entries against 3 shells would wire only
        // indices 0, 1 and 2, so neither list is read past its end.
        for (std::size_t n = 0; n < el.stops.size() && n < stops.size(); ++n)
            BuildStop(stops[n], static_cast<int>(n));
        BuildCamera(el);
        if (Engine::Camera* main = hotel_.mainCamera.get()) manager->mainCam = main;
        GameObject* faderObject = world_.CreateGameObject("ScreenFader");
        auto* fader = faderObject->AddComponent<Engine::ScreenFader>();
        fader->color = el.fadeColor;
        fader->fadeTime = el.fadeTime;
        manager->fader = fader;
    }

private:
    // The stop's doors, volumes, points and shaft; every floor that may stand for the storey knows it.
    Stop BuildStopShell(const HotelFrame::Storey& storey) {
        namespace Part = BoxPart;
        using Role = StructurePalette::Role;
        // The level data is picked by the storey's own number, while BuildStop picks the zone by
        // list position. The two match only while the hotel lists its storeys in number order from
        // 0. The index is not range-checked here.
        const LevelElevator& e = level_.storeys[static_cast<std::size_t>(storey.number)].elevator;
        const StructurePalette& palette = hotel_.palette;
        Stop stop;
        // Position and yaw are applied once, on this root; everything added beneath it uses
        // coordinates local to the stop.
        stop.root = AddGroup(world_, storey.root.get(), "Elevator", e.position, e.yaw);
        const auto door = [&](const char* name, Vector3 at) {
            return AddBox(world_, stop.root, name, at, e.doorSize, Part::Render | Part::Solid,
                          palette[Role::Door])
                ->transform();
        };
        stop.leftDoor = door("Left Door", e.leftDoor);
        stop.rightDoor = door("Right Door", e.rightDoor);
        // Locked stops keep their volumes off; unlocking activates them.
        stop.triggers = AddGroup(world_, stop.root, "Triggers");
        stop.doorTrigger = AddLevelBox(world_, stop.triggers, e.doorTrigger, "Door Trigger", Part::Trigger);
        stop.resetTrigger =
            AddLevelBox(world_, stop.triggers, e.resetTrigger, "Reset Trigger", Part::Trigger);
        // Switched off as a group once both volumes hang from it, so a single SetActive covers the
        // door and reset triggers together.
        stop.triggers->SetActive(false);
        // Hangs from the stop's root and not from the Triggers group, so switching that group off
        // does not touch it.
        stop.cabinTrigger = AddLevelBox(world_, stop.root, e.cabinTrigger, "Cabin Trigger", Part::Trigger);
        stop.cameraTarget = AddGroup(world_, stop.root, "Camera Target", e.cameraTarget)->transform();
        stop.cabinFloorPoint = AddGroup(world_, stop.root, "Cabin Floor Point", e.cabinFloor)->transform();
        AddLevelBoxes(world_, AddGroup(world_, stop.root, "Shaft"), e.shaftWalls, "Shaft Wall",
                      Part::Render | Part::Solid | Part::Blocking, palette[Role::Shaft]);
        // Comes after the last child is added, since a recursive pass reaches only the objects
        // that exist when it runs. The ad zone is made later and therefore sets its own layer.
        Zember::Ostrin::SceneObjectExtension::SetLayerRecursively(*stop.root, storey.layer);
        for (GamePlay::FloorSystem::Floor* floor : storey.Floors()) floor->elevator = stop.root;
        return stop;
    }

    // The cabin's floor, shared by every stop: it waits at the lobby's.
    GameObject* BuildCabinFloor(const std::vector<Stop>& stops) {
        // Guards the front() calls below, which are undefined on an empty list.
        if (stops.empty()) return nullptr;
        // Created without a parent, so the cabin floor belongs to no single stop even though it
        // starts at the first one.
        GameObject* cabin =
            AddGroup(world_, nullptr, "ElevatorFloor", stops.front().cabinFloorPoint->position());
        AddLevelBox(world_, cabin, level_.cabinFloor, "Cabin Floor", BoxPart::Render,
                    hotel_.palette[StructurePalette::Role::CabinFloor]);
        Zember::Ostrin::SceneObjectExtension::SetLayerRecursively(*cabin, hotel_.storeys.front().layer);
        return cabin;
    }

    // Turns a shell into a working stop: the Elevator goes on the root, each volume gets its own
    // trigger component, and the shell's pointers are copied into the Elevator. The number n
    // serves both as the storey number and as the index of the zone data, so it must lie within
    // the level's stop list, which the loop in Build ensures.
    void BuildStop(const Stop& stop, int n) {
        auto* elevator = stop.root->AddComponent<Elevator>();
        elevator->storeyNumber = n;
        elevator->leftDoor = stop.leftDoor;
        elevator->rightDoor = stop.rightDoor;
        elevator->triggers = stop.triggers;
        elevator->camTargetPoint = stop.cameraTarget;
        elevator->groundObj = stop.cabinFloorPoint;
        // The one trigger component the Elevator is handed here; the door and reset triggers are
        // attached without being stored.
        elevator->elevatorContactCountTrigger =
            stop.cabinTrigger->AddComponent<ElevatorContactCountTrigger>();
        stop.doorTrigger->AddComponent<ElevatorDoorTrigger>();
        stop.resetTrigger->AddComponent<ElevatorResetTrigger>();
        // Locked until its video: the stop's zone enables it.
        elevator->setEnabled(false);
        elevator->rewardedUnlockable =
            BuildZone(stop.root, level_.elevators.stops[static_cast<std::size_t>(n)].zone);
    }

    // The ad-gated zone sits on the stop itself, so that it finds the stop as its thing: an
    // outlined patch in front of the doors, the video pill with its fill bar over them, the
    // spinner standing in for the icon while no video is ready, confetti and exit points.
    RewardedUnlockable* BuildZone(GameObject* stop, const LevelElevatorZone& z) {
        auto* zone = stop->AddComponent<RewardedUnlockable>();
        zone->requiredTime = z.requiredTime;
        zone->shouldSave = z.shouldSave;
        // Patch, canvas and confetti hang from this group and move with the zone's position. The
        // exit points do not: they are placed relative to the stop itself.
        GameObject* root = AddGroup(world_, stop, "Ad Zone", z.position);

        // One width and depth size both the trigger volume and the patch drawn on it, so the area
        // the player sees matches the area that reacts.
        GameObject* triggerObject = parts_.Volume(root, "Trigger", z.width, z.depth);
        auto* trigger = triggerObject->AddComponent<GamePlay::UnlockSystem::RwUnlockableTrigger>();
        // Zone and trigger point at each other, so both links have to be set.
        trigger->rewardedUnlockable = zone;
        zone->rwUnlockableTrigger = trigger;
        parts_.Patch(triggerObject, z.width, z.depth);

        GameObject* canvasObject = AddGroup(world_, root, "Canvas");
        zone->unlockableCanvas = WorldCanvas(*canvasObject, {300, 230}, kZoneCanvasSortingOrder,
                                             {0, kZoneCanvasHeight, 0}, HudLook::kWorldLabelDistance);
        // Throughout this canvas the corner radius is half the height, which rounds the ends
        // fully: 140 gives 70 here, 104 gives 52 for the icon, and the 96 by 96 spinner with 48
        // becomes a circle. Change both numbers together when resizing.
        Engine::UIImage* pill = Image(canvasObject->transform(), "Video", {0.5f, 1}, {0, -70}, {220, 140},
                                      UnlockZoneLook::pill, 70);
        // Icon and spinner are both centred on the pill and would overlap if shown together, which
        // is why the spinner's component is given the icon's object below.
        Engine::UIImage* icon =
            Image(pill->transform(), "Icon", {0.5f, 0.5f}, {}, {150, 104}, kVideoBlue, 52);
        auto* play = GameObject::Create("Play", icon->transform())->AddComponent<Engine::Text>();
        play->gameObject()->AddComponent<RectTransform>()->sizeDelta = {100, 90};
        play->setText("AD");
        play->font = HudLook::kFont;
        play->fontSize = play->fontSizeMax = 60;
        play->color = Color::White();
        // The zone holds this label as its remaining text, so "AD" is what it starts with.
        zone->remainingText = play;
        Engine::UIImage* spinner =
            Image(pill->transform(), "Spinner", {0.5f, 0.5f}, {}, {96, 96}, kVideoBlue, 48);
        // A small disc in the pill's own colour, which looks like a hole near the spinner's rim.
        // Without such a mark a plain disc would seem to stand still while turning.
        Image(spinner->transform(), "Gap", {0.5f, 1}, {0, -14}, {28, 28}, UnlockZoneLook::pill, 14);
        auto* spin = spinner->gameObject()->AddComponent<GamePlay::UnlockSystem::WorldSpinnerButton>();
        spin->adsIcon = icon->gameObject();
        spin->rewardedUnlockable = zone;
        zone->spinnerButton = spin;
        // The track is 260 by 44 and its fill 248 by 32, which leaves an even border of 6 on every
        // side: (260 - 248) / 2 and (44 - 32) / 2.
        Engine::UIImage* bar =
            Image(canvasObject->transform(), "Bar", {0.5f, 0}, {0, 36}, {260, 44}, UnlockZoneLook::track, 22);
        zone->fillBar = PaintFill(Element(bar->transform(), "Fill", {0.5f, 0.5f}, {}, {248, 32}),
                                  HudLook::money, 16, false);

        // Set at the canvas's height, and added before the layer pass below so that the pass can
        // reach it.
        parts_.Confetti(root, *zone, {0, kZoneCanvasHeight, 0});

        // Everything made here takes the storey's layer.
        Zember::Ostrin::SceneObjectExtension::SetLayerRecursively(*root, stop->layer());
        // These hang from the stop and are made after the recursive pass over the zone's group, so
        // each one is given the layer by hand.
        for (std::size_t i = 0; i < z.exitPoints.size(); ++i) {
            GameObject* exit =
                AddGroup(world_, stop, "Exit Point " + std::to_string(i), z.exitPoints[i].position);
            exit->setLayer(stop->layer());
            zone->exitPoints.push_back(exit->transform());
        }
        return zone;
    }

    // Makes the one camera that serves every stop. Without a camera brain the camera still exists,
    // but no blends are registered.
    void BuildCamera(const LevelElevators& el) {
        GameObject* go = world_.CreateGameObject(kElevatorCameraName);
        auto* vcam = go->AddComponent<Engine::VirtualCamera>();
        vcam->priority = kElevatorCameraPriority;
        vcam->followOffset = el.cameraFollowOffset;
        vcam->lookAtOffset = el.cameraLookAtOffset;
        vcam->fieldOfView = el.cameraFieldOfView;
        auto* camera = go->AddComponent<ElevatorCamera>();
        camera->virtualElevatorCam = vcam;
        if (Engine::CameraBrain* brain = hotel_.cameraBrain.get()) {
            camera->brain = brain;
            // The first custom blend is the way back from the cabin: a cut, except after
            // the panel's exit button, which makes it a short blend for a moment.
            auto& blends = brain->settings.customBlends;
            // Both entries go in front of the blends already present: leaving the cabin lands at
            // index 0 with a time of 0, entering at index 1 with the level's blend time, 0.6 s by
            // default. Inserting anything else at the front later would shift them. The list is
            // held by reference, as a copy would lose the insertion.
            blends.insert(blends.begin(), {Engine::CustomBlend{kElevatorCameraName, "*", 0.0f},
                                           Engine::CustomBlend{"*", kElevatorCameraName, el.cameraBlendIn}});
        }
    }

    Engine::World& world_;
    const LevelFile& level_;
    const HotelFrame& hotel_;
    ZoneParts parts_;
};

}  // namespace

// The callback is static, so a later call replaces it, and it is installed even when the level has
// no elevator stops.
void BuildElevators(Engine::World& world, const LevelFile& level, const HotelFrame& hotel) {
    // A ride shows and hides the stairs of the storeys it passes through their own faders.
    ElevatorManager::ShowStair = [](int floor, ElevatorManager::StairPart part, bool shown, bool instant) {
        // The lambda captures nothing and looks everything up when called, so it stays valid after
        // the builder is gone. A missing manager, floor, stair or fader ends the call without
        // effect.
        auto* floors = GamePlay::FloorSystem::FloorManager::Instance();
        GamePlay::FloorSystem::Floor* f = floors ? floors->GetFloor(floor) : nullptr;
        GameObject* stairObject = f ? f->stair.get() : nullptr;
        auto* stair = stairObject ? stairObject->GetComponent<GamePlay::StairSystem::Stair>() : nullptr;
        if (!stair) return;
        // Every part other than Lower selects the upper fader.
        GamePlay::StairSystem::StairFader* fader =
            (part == ElevatorManager::StairPart::Lower ? stair->lowerStairFader : stair->upperStairFader)
                .get();
        if (!fader) return;
        // One flag picks the direction and the other the speed: shown false with instant true
        // calls InstantFadeOut.
        if (shown)
            instant ? fader->InstantFadeIn() : fader->FadeIn();
        else
            instant ? fader->InstantFadeOut() : fader->FadeOut();
    };
    Builder(world, level, hotel).Build();
}

void BuildElevatorStops(Engine::World& world, const LevelFile& level, const HotelFrame& hotel) {
    // The returned pair can be dropped because it holds plain pointers; the objects stay in the
    // scene. The stair callback is left as it was.
    Builder(world, level, hotel).BuildStops();
}

}  // namespace Halcyra::Level
