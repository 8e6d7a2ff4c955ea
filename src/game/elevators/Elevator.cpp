/*
 * Runs one elevator stop: it slides the two doors, works out which storey the stop belongs to and
 * carries out the unlock. Door movement depends on tween ids made in Awake and on closed positions
 * measured once, before the first slide. The storey number ties the stop to the rest, as the
 * elevator manager, the panel entry, the analytics event and the event id all use it. Both unlock
 * calls end in the same private step and differ only in whether the event is logged.
 */
#include "game/elevators/Elevator.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/analytics/ParametricAnalyticsManager.h"
#include "game/elevators/ElevatorManager.h"
#include "game/elevators/ElevatorUI.h"
#include "game/elevators/ElevatorUIFloor.h"
#include "game/floors/Floor.h"
#include "game/floors/FloorManager.h"
#include "game/unlocks/RewardedUnlockable.h"

namespace Halcyra::ElevatorSystem {

void Elevator::Awake() {
    GenerateTweenIds();
}

void Elevator::Start() {
    TakeDoorPositions();
}

// The instance id keeps the ids of different stops apart, so killing one stop's slide leaves the
// others running.
void Elevator::GenerateTweenIds() {
    leftDoorTweenId = MakeTweenId("left", GetInstanceID());
    rightDoorTweenId = MakeTweenId("right", GetInstanceID());
}

// The stop's component stays disabled until its unlock, so its doors are measured the first
// time it runs after that; a ride may reach a stop unlocked this very frame, before its Start.
void Elevator::TakeDoorPositions() {
    // Measuring again later could catch a door half open and take that as its closed place, so the
    // first measurement stands.
    if (doorPositionsTaken_) return;
    doorPositionsTaken_ = true;
    if (const Engine::Transform* left = leftDoor.get()) defaultLeftDoorPos = left->localPosition();
    if (const Engine::Transform* right = rightDoor.get()) defaultRightDoorPos = right->localPosition();
    // The leaves move in opposite directions along local x: a left door closed at x = -0.5 opens
    // to 0.5, a right door closed at 0.5 opens to -0.5.
    openLeftDoorPos = defaultLeftDoorPos + Engine::Vector3{kDoorTravel, 0, 0};
    openRightDoorPos = defaultRightDoorPos + Engine::Vector3{-kDoorTravel, 0, 0};
}

// Only a floor that was found is cached; while there is none, the next call searches again. The
// hierarchy comes first, and the manager is asked only when a storey number was set.
GamePlay::FloorSystem::Floor* Elevator::GetFloor() {
    if (!floor_) floor_ = gameObject()->GetComponentInParent<GamePlay::FloorSystem::Floor>(true);
    if (!floor_ && storeyNumber >= 0)
        if (auto* manager = GamePlay::FloorSystem::FloorManager::Instance())
            floor_ = manager->GetFloor(storeyNumber);
    return floor_.get();
}

// A floor's own id wins over storeyNumber, which serves only while no floor can be found.
int Elevator::FloorNumber() {
    if (const GamePlay::FloorSystem::Floor* f = GetFloor()) return f->floorId;
    return storeyNumber;
}

std::string Elevator::EventId() const {
    // Called through the interface on a const stop; the floor lookup only caches.
    return std::to_string(const_cast<Elevator*>(this)->FloorNumber()) + kEventIdSuffix;
}

void Elevator::OpenDoor() {
    TakeDoorPositions();
    // Opening and closing share these ids, so a slide still under way is stopped before the new
    // one starts; otherwise two tweens would pull the same door.
    Engine::Tweens::Kill(leftDoorTweenId);
    Engine::Tweens::Kill(rightDoorTweenId);
    if (ElevatorManager* manager = ElevatorManager::Instance()) manager->SetElevatorGround(FloorNumber());
    if (Engine::Transform* left = leftDoor.get())
        Engine::Tweens::LocalMove(left, openLeftDoorPos, kDoorTime).SetId(leftDoorTweenId);
    if (Engine::Transform* right = rightDoor.get())
        Engine::Tweens::LocalMove(right, openRightDoorPos, kDoorTime).SetId(rightDoorTweenId);
}

// Unlike opening, this does not touch the elevator manager's ground.
void Elevator::CloseDoor() {
    TakeDoorPositions();
    Engine::Tweens::Kill(leftDoorTweenId);
    Engine::Tweens::Kill(rightDoorTweenId);
    if (Engine::Transform* left = leftDoor.get())
        Engine::Tweens::LocalMove(left, defaultLeftDoorPos, kDoorTime).SetId(leftDoorTweenId);
    if (Engine::Transform* right = rightDoor.get())
        Engine::Tweens::LocalMove(right, defaultRightDoorPos, kDoorTime).SetId(rightDoorTweenId);
}

void Elevator::DisplayUI() {
    if (ElevatorUI* ui = ElevatorUI::Instance())
        ui->Display();
    else
        Engine::Log::Error("ElevatorUI missing !", this);
}

void Elevator::CoolUnlock() {
    Unlock(true);
}

void Elevator::InstantUnlock() {
    Unlock(false);
}

void Elevator::Unlock(bool logEvent) {
    unlocked_ = true;
    // The component is enabled whether or not a panel or a zone exists; those steps are skipped
    // when their object is missing.
    setEnabled(true);
    const int number = FloorNumber();
    if (ElevatorUI* ui = ElevatorUI::Instance())
        if (ElevatorUIFloor* entry = ui->GetFloor(number)) entry->SetUnlocked();
    if (logEvent) Analytics::ParametricAnalyticsManager::LogElevatorUnlock(number, "fromFloor");
    if (Engine::GameObject* volumes = triggers.get()) volumes->SetActive(true);
    // The zone and the stop can each open the other. Checking IsUnlocked keeps a stop from calling
    // back into a zone that is already open.
    if (auto* zone = rewardedUnlockable.get(); zone && !zone->IsUnlocked) zone->Unlock(true);
}

}  // namespace Halcyra::ElevatorSystem
