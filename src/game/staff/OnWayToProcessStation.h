#pragma once

#include "engine/routines/Routine.h"
#include "engine/scene/Handle.h"
#include "game/config/ConfigurableHelperData.h"
#include "game/staff/HelperState.h"

namespace Halcyra::GamePlay {
class ProcessStation;
}
namespace Halcyra::GamePlay::FloorSystem {
class UtilityFloor;
}

namespace Halcyra::GamePlay::Staff {

/// A utility helper's way to one of its storey's bought process stations, chosen by free
/// space, and the hand-in there until its stack is empty.
class OnWayToProcessStation : public Agents::HelperState {
public:
    static constexpr float kArrivalDistance = 1.25f;  ///< Remaining path at the station (units).

    Engine::Handle<ProcessStation> targetProcessStation;
    Engine::Handle<FloorSystem::UtilityFloor> currentFloor;  ///< Among the ancestors, found at creation.
    /// Read when the state is built: a remote value that arrives later does not change them.
    float productUnloadDelay = RemoteSet::ConfigurableHelperData::UtilityProductLoadDelay;  ///< (s)
    float enterDelay = RemoteSet::ConfigurableHelperData::UtilityStateEnterDelay;           ///< (s)

    void Awake() override;
    /// Chooses a station, waits enterDelay and walks there. With no station bought yet the
    /// helper waits where it is and chooses again after every enterDelay.
    Engine::Routine EnterState() override;
    void UpdateState() override;
    /// Gives one product every productUnloadDelay while the station has room, until empty.
    Engine::Routine GiveProducts();
    /// A bought station by weighted choice on free space; null when none is bought.
    ProcessStation* PickProcessStation();

private:
    Engine::RoutineHandle giveProducts_;
};

}  // namespace Halcyra::GamePlay::Staff
