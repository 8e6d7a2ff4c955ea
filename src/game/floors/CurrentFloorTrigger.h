#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/core/FloorInfo.h"
#include "game/core/IInteractable.h"

namespace Halcyra::GamePlay::FloorSystem {

class Floor;

/// The volume of one storey: entering it puts the porter on that storey. On a utility
/// storey he may carry twice as much (at most 12) while he is inside.
class CurrentFloorTrigger : public Engine::Component, public IInteractable {
public:
    static constexpr int kUtilityCapacityCap = 12;

    Engine::Handle<Floor> floor;     ///< The storey this volume covers.
    Engine::Event<> OnFloorChanged;  ///< The porter entered (the tutorial listens on storeys 0 and 1).
    FloorInfo floorInfo;             ///< The last change this volume announced.
    int playerCapacity = 0;          ///< The porter's stack limit when he entered a utility storey.

    /// The porter's stack limit on a utility storey for his limit `capacity`: twice as much,
    /// clamped to `capacity` … 12 with the lower bound checked first, so a limit above 12
    /// gives 12.
    static int UtilityCapacity(int capacity);

    void OnInteractEnter() override;
    void OnInteractExit() override;
};

}  // namespace Halcyra::GamePlay::FloorSystem
