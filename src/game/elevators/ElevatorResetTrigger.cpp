#include "game/elevators/ElevatorResetTrigger.h"

#include "game/elevators/ElevatorManager.h"

namespace Halcyra::ElevatorSystem {

// Lowers the flag that MoveToAnotherFloor raises, so door volumes react to the porter again.
void ElevatorResetTrigger::OnInteractEnter() {
    if (ElevatorManager* manager = ElevatorManager::Instance()) manager->elevatorUsed = false;
}

}  // namespace Halcyra::ElevatorSystem
