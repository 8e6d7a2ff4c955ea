#include "game/staff/SourceStation.h"

#include "engine/scene/GameObject.h"
#include "game/floors/UtilityFloor.h"

namespace Halcyra::GamePlay {

FloorSystem::UtilityFloor* SourceStation::BelongingUtilityFloor() {
    if (!belongingUtilityFloor && gameObject())
        belongingUtilityFloor = gameObject()->GetComponentInParent<FloorSystem::UtilityFloor>(true);
    return belongingUtilityFloor.get();
}

}  // namespace Halcyra::GamePlay
