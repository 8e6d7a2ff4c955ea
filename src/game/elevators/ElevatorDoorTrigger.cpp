/*
 * Runs a stop's doors, camera and panel from the porter's steps into and out of the volume.
 * Entering starts a delayed panel and cancels a pending close; leaving starts a routine that waits
 * for the cabin's contact count before closing the doors.
 */
#include "game/elevators/ElevatorDoorTrigger.h"

#include "engine/routines/Waits.h"
#include "engine/scene/GameObject.h"
#include "framework/core/Helper.h"
#include "game/carrying/StackVisualToggle.h"
#include "game/elevators/Elevator.h"
#include "game/elevators/ElevatorCamera.h"
#include "game/elevators/ElevatorContactCountTrigger.h"
#include "game/elevators/ElevatorManager.h"

namespace Halcyra::ElevatorSystem {

void ElevatorDoorTrigger::Awake() {
    elevator = gameObject()->GetComponentInParent<Elevator>(true);
}

void ElevatorDoorTrigger::OnInteractEnter() {
    ElevatorManager* manager = ElevatorManager::Instance();
    Elevator* stop = elevator.get();
    if (!manager || manager->elevatorUsed || !stop) return;
    stop->OpenDoor();
    ElevatorManager::SetJoystickActive(false);
    if (auto* stack = GamePlay::StackVisualToggle::Instance()) stack->SetVisualsOff();
    if (auto* camera = ElevatorCamera::Instance()) camera->OpenElevatorCam(stop->camTargetPoint.get());
    Engine::Handle<Elevator> target = stop;
    StartRoutine(Zember::Ostrin::Helper::InvokeAction(
        [target] {
            if (Elevator* e = target.get()) e->DisplayUI();
        },
        Elevator::kPanelDelay));
    // Without this, a close left waiting from an earlier exit could shut the doors on a porter who
    // has stepped back in.
    if (doorCloseCor.IsRunning()) StopRoutine(doorCloseCor);
}

void ElevatorDoorTrigger::OnInteractExit() {
    ElevatorManager* manager = ElevatorManager::Instance();
    if (!manager || manager->elevatorUsed) return;
    // The old routine is stopped before its handle is overwritten, so no more than one close is
    // pending.
    StopRoutine(doorCloseCor);
    doorCloseCor = StartRoutine(CloseWhenEmpty());
    if (auto* stack = GamePlay::StackVisualToggle::Instance()) stack->SetVisualsOn();
}

Engine::Routine ElevatorDoorTrigger::CloseWhenEmpty() {
    Engine::Handle<Elevator> stop = elevator;
    Engine::WaitUntil empty([stop] {
        const Elevator* e = stop.get();
        const ElevatorContactCountTrigger* cabin = e ? e->elevatorContactCountTrigger.get() : nullptr;
        // A missing stop or counter ends the wait at once, so the routine cannot hang on it.
        return !cabin || cabin->IsElevatorEmpty();
    });
    co_await std::move(empty);
    if (Elevator* e = stop.get()) e->CloseDoor();
}

}  // namespace Halcyra::ElevatorSystem
