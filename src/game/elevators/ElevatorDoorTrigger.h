#pragma once

#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/core/IInteractable.h"

namespace Halcyra::ElevatorSystem {

class Elevator;

/// The volume in front of a stop: stepping in opens the doors, takes the joystick, frames
/// the cabin and opens the panel a second later; stepping out closes the doors once the
/// cabin is empty. Does nothing while a ride is under way or just over.
class ElevatorDoorTrigger : public Engine::Component, public GamePlay::IInteractable {
public:
    Engine::Handle<Elevator> elevator;   ///< The stop among the parents, found when created.
    Engine::RoutineHandle doorCloseCor;  ///< The running door-close routine, if any.

    void Awake() override;
    void OnInteractEnter() override;
    void OnInteractExit() override;

private:
    Engine::Routine CloseWhenEmpty();
};

}  // namespace Halcyra::ElevatorSystem
