/*
 * Makes the entered storey current in the FloorManager, then announces the change through the
 * volume's own event and the manager's static one. On a utility storey, entering saves the
 * porter's stack limit and raises it, and leaving puts the saved limit back.
 */
#include "game/floors/CurrentFloorTrigger.h"

#include "engine/log/Log.h"
#include "game/carrying/LimitedMultiTypeStack.h"
#include "game/floors/Floor.h"
#include "game/floors/FloorManager.h"
#include "game/player/Player.h"

namespace Halcyra::GamePlay::FloorSystem {
namespace {

LimitedMultiTypeStack* PorterStack() {
    Player* porter = Player::Instance();
    return porter ? porter->LimitedMultiTypeStack() : nullptr;
}

}  // namespace

int CurrentFloorTrigger::UtilityCapacity(int capacity) {
    const int doubled = 2 * capacity;
    // Catches a negative limit: -3 doubles to -6, so -3 comes back unchanged. Otherwise 5 gives
    // 10, and 8 gives 12 instead of 16.
    if (doubled < capacity) return capacity;
    if (doubled > kUtilityCapacityCap) return kUtilityCapacityCap;
    return doubled;
}

void CurrentFloorTrigger::OnInteractEnter() {
    const Floor* covered = floor.get();
    FloorManager* manager = FloorManager::Instance();
    if (!covered || !manager) {
        Engine::Log::Error(covered ? "FloorManager missing !" : "Floor missing !", this);
        return;
    }
    const int previous = manager->currentFloor;
    // Written before both events, since listeners such as the facade read currentFloor from the
    // manager.
    manager->currentFloor = covered->floorId;
    OnFloorChanged.Invoke();
    floorInfo = {previous, covered->floorId};
    FloorManager::OnFloorChanged.Invoke(floorInfo);
    if (IsUtilityFloor(covered->floorType))
        if (LimitedMultiTypeStack* stack = PorterStack()) {
            playerCapacity = stack->stackLimit;
            stack->stackLimit = UtilityCapacity(playerCapacity);
        }
}

void CurrentFloorTrigger::OnInteractExit() {
    const Floor* covered = floor.get();
    if (!covered || !IsUtilityFloor(covered->floorType)) return;
    if (LimitedMultiTypeStack* stack = PorterStack()) stack->stackLimit = playerCapacity;
}

}  // namespace Halcyra::GamePlay::FloorSystem
