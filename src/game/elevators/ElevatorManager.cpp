/*
 * Keeps a map from storey number to elevator stop and carries the porter and his following guests
 * from one stop to another. Opening floors register through the static Floor::AppendElevator hook,
 * which is installed in Awake and removed in OnDestroy. MoveToAnotherFloor checks and prepares a
 * ride at once, then gives the screen fader Move as its first callback and the release of riding_
 * as its second; without a fader both run immediately. Move switches camera and stairs, places
 * everyone, and leaves the arrival doors to a delayed routine.
 */
#include "game/elevators/ElevatorManager.h"

#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/camera/ScreenFader.h"
#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "framework/core/Helper.h"
#include "framework/core/SceneObjectExtension.h"
#include "game/carrying/LimitedMultiTypeStack.h"
#include "game/core/StoreyLayers.h"
#include "game/elevators/Elevator.h"
#include "game/elevators/ElevatorCamera.h"
#include "game/elevators/ElevatorUI.h"
#include "game/elevators/ElevatorUIFloor.h"
#include "game/elevators/GuestOrders.h"
#include "game/floors/Floor.h"
#include "game/floors/FloorManager.h"
#include "game/player/Player.h"
#include "game/player/VariableJoystick.h"

namespace Halcyra::ElevatorSystem {

using GamePlay::FloorSystem::Floor;
using GamePlay::FloorSystem::FloorManager;
using GamePlay::FloorSystem::StoreyLayers;

void ElevatorManager::Awake() {
    mainCam = Engine::Camera::main();
    // The hook looks the manager up on each call instead of capturing this, so a floor that opens
    // while no instance exists is simply skipped.
    Floor::AppendElevator = [](Floor& floor) {
        if (ElevatorManager* manager = Instance()) manager->AppendElevator(floor);
    };
}

void ElevatorManager::OnDestroy() {
    // The hook is static and would outlive this object, so it has to be emptied here.
    Floor::AppendElevator = nullptr;
}

Elevator* ElevatorManager::GetElevator(int floor) const {
    // Uses find rather than operator[], so asking for an unknown storey adds no empty entry to the
    // map.
    const auto it = elevators_.find(floor);
    return it == elevators_.end() ? nullptr : it->second.get();
}

void ElevatorManager::AppendElevator(Floor& floor) {
    Engine::GameObject* stop = floor.elevator.get();
    Elevator* elevator = stop ? stop->GetComponent<Elevator>() : nullptr;
    if (!elevator) {
        Engine::Log::Error("Elevator Null", &floor);
        return;
    }
    // Plain assignment: a storey that registers again replaces its earlier stop.
    elevators_[floor.floorId] = elevator;
    if (ElevatorUI* ui = ElevatorUI::Instance())
        if (ElevatorUIFloor* entry = ui->GetFloor(floor.floorId)) entry->SetExisted();
}

Engine::Transform* ElevatorManager::TargetPosition(int floor) const {
    const Elevator* elevator = GetElevator(floor);
    return elevator ? elevator->groundObj.get() : nullptr;
}

void ElevatorManager::SetElevatorGround(int floor) {
    Engine::GameObject* cabin = elevatorFloor.get();
    const Engine::Transform* ground = TargetPosition(floor);
    if (cabin && ground) cabin->transform()->setPosition(ground->position());
}

void ElevatorManager::SetJoystickActive(bool active) {
    if (auto* joystick = Engine::World::Current().FindFirstObjectByType<GamePlay::VariableJoystick>(true))
        joystick->SetJoystickActive(active);
}

Engine::ScreenFader* ElevatorManager::Fader() const {
    if (Engine::ScreenFader* f = fader.get()) return f;
    return Engine::World::Current().FindFirstObjectByType<Engine::ScreenFader>();
}

void ElevatorManager::MoveToAnotherFloor(int targetFloor) {
    // The panel offers only registered stops; a second request while the screen is dark
    // would move everybody twice.
    const Engine::Transform* target = TargetPosition(targetFloor);
    // Both refusals come before any state changes, so a refused request leaves the panel open, the
    // guests where they are and elevatorUsed as it was.
    if (!target) {
        Engine::Log::Error("Elevator missing for floor " + std::to_string(targetFloor), this);
        return;
    }
    if (riding_) return;
    // Unlike riding_, this flag is not cleared when the fade ends, so the door volume at the
    // arrival stop stays idle while the porter still stands in it.
    elevatorUsed = true;
    FloorManager* floors = FloorManager::Instance();
    const int prevFloor = floors ? floors->currentFloor : 0;
    // Copied as a value, like prevFloor, because Move may run later from the fade and should not
    // depend on this pointer.
    const Engine::Vector3 targetPos = target->position();

    // Followers gather around the cabin floor being left, each keeping its own height. With the
    // centre at x 10 and z 4, a guest is sent to x 9.8 to 10.2 and z 4 to 5. Without a stop on the
    // old storey they get no walk order and are just warped in Move.
    if (const Engine::Transform* cabin = TargetPosition(prevFloor)) {
        const Engine::Vector3 centre = cabin->position();
        for (GuestOrders::Guest* guest : GuestOrders::Following()) {
            const Engine::Vector3 at = GuestOrders::Position(*guest);
            const Engine::Vector3 spot{centre.x + Engine::Random::Range(-kGatherSpreadX, kGatherSpreadX),
                                       at.y, centre.z + Engine::Random::Range(0.0f, kGatherDepth)};
            GuestOrders::WalkToPoint(*guest, spot, kGatherSpeed);
        }
    }
    if (ElevatorUI* ui = ElevatorUI::Instance()) ui->Hide();
    if (GamePlay::Player* player = GamePlay::Player::Instance())
        if (GamePlay::LimitedMultiTypeStack* stack = player->LimitedMultiTypeStack())
            Zember::Ostrin::SceneObjectExtension::SetLayerRecursively(*stack->gameObject(),
                                                                      StoreyLayers::LayerOf(targetFloor));

    // Must be set before the callbacks can run: without a fader done() clears it a few lines
    // below, and setting it afterwards would block every later ride.
    riding_ = true;
    Engine::Handle<ElevatorManager> self = this;
    auto move = [self, targetFloor, prevFloor, targetPos] {
        if (ElevatorManager* m = self.get()) m->Move(targetFloor, prevFloor, targetPos);
    };
    auto done = [self] {
        if (ElevatorManager* m = self.get()) m->riding_ = false;
    };
    if (Engine::ScreenFader* screen = Fader()) {
        screen->Fade(move, done);
    } else {
        move();
        done();
    }
}

// Runs once per ride. The porter is placed before the guests, and the guests are warped before
// they are told to follow again.
void ElevatorManager::Move(int targetFloor, int prevFloor, Engine::Vector3 targetPos) {
    ChangeCameraLayer(targetFloor, prevFloor);
    if (GamePlay::Player* player = GamePlay::Player::Instance()) {
        player->transform()->setPosition(targetPos);
        // The mover may still push the porter this frame; a second placement a frame later
        // settles him where the cabin floor is.
        Engine::Handle<GamePlay::Player> porter = player;
        StartRoutine(Zember::Ostrin::Helper::InvokeAction(
            [porter, targetPos] {
                if (GamePlay::Player* p = porter.get()) p->transform()->setPosition(targetPos);
            },
            0.0f));
    }
    SetJoystickActive(true);
    Engine::Handle<ElevatorManager> self = this;
    // The stop is looked up by number when the delay ends, so the routine holds no Elevator
    // pointer in the meantime.
    StartRoutine(Zember::Ostrin::Helper::InvokeAction(
        [self, targetFloor] {
            if (ElevatorManager* m = self.get())
                if (Elevator* e = m->GetElevator(targetFloor)) e->OpenDoor();
        },
        kArrivalDoorDelay));

    const int layer = StoreyLayers::LayerOf(targetFloor);
    // Guests land in front of the cabin floor at its height: a target z of 4 gives 4.5 to 5.5.
    // They take the target storey's layer because the camera mask was switched to that storey
    // above.
    for (GuestOrders::Guest* guest : GuestOrders::Following()) {
        const Engine::Vector3 spot{targetPos.x + Engine::Random::Range(-kArrivalSpreadX, kArrivalSpreadX),
                                   targetPos.y,
                                   targetPos.z + Engine::Random::Range(kArrivalNear, kArrivalFar)};
        GuestOrders::Warp(*guest, spot);
        Zember::Ostrin::SceneObjectExtension::SetLayerRecursively(*GuestOrders::Object(*guest), layer);
    }
    // Only the layer of the shared cabin floor changes here; its position is the business of
    // SetElevatorGround.
    if (Engine::GameObject* cabin = elevatorFloor.get())
        if (Elevator* target = GetElevator(targetFloor))
            Zember::Ostrin::SceneObjectExtension::SetLayerRecursively(*cabin, target->gameObject()->layer());
    if (Elevator* previous = GetElevator(prevFloor)) previous->CloseDoor();
    if (ElevatorCamera* camera = ElevatorCamera::Instance()) camera->CloseElevatorCam(false);
    // Following resumes once both sides are at the target, so no guest sets off from the old
    // storey.
    if (GamePlay::Player* player = GamePlay::Player::Instance())
        for (GuestOrders::Guest* guest : GuestOrders::Following())
            GuestOrders::Follow(*guest, player->transform(), kFollowSpeed);
}

// Shows every stair half below the target plus the target's lower half, then on a descent hides
// what lies above. Riding from 5 to 3 shows lower 0 to 3 and upper 0 to 2, and hides upper 3 to 5
// and lower 4 and 5. A ride up hides nothing.
void ElevatorManager::ChangeCameraLayer(int target, int prev) {
    if (Engine::Camera* camera = mainCam.get())
        camera->settings.cullingMask = StoreyLayers::CameraMask(target);
    // Calling an empty std::function throws, so the stairs are skipped until a handler is
    // installed.
    if (!ShowStair) return;
    for (int k = 0; k <= target; ++k) {
        ShowStair(k, StairPart::Lower, true, true);
        if (k < target) ShowStair(k, StairPart::Upper, true, true);
    }
    if (target < prev)
        for (int i = 0; target + i <= prev; ++i) {
            ShowStair(target + i, StairPart::Upper, false, true);
            if (i > 0) ShowStair(target + i, StairPart::Lower, false, true);
        }
}

}  // namespace Halcyra::ElevatorSystem
