#pragma once

#include "engine/routines/Routine.h"
#include "game/config/ConfigurableHelperData.h"
#include "game/staff/HelperState.h"

namespace Halcyra::GamePlay::Staff {

/// A utility helper's way to its source station, and the loading there until its stack
/// is full.
class OnWayToSourceStation : public Agents::HelperState {
public:
    static constexpr float kArrivalDistance = 1.5f;  ///< Remaining path at the source (units).

    /// Read when the state is built: a remote value that arrives later does not change them.
    float productLoadDelay = RemoteSet::ConfigurableHelperData::UtilityProductLoadDelay;  ///< (s)
    float enterDelay = RemoteSet::ConfigurableHelperData::UtilityStateEnterDelay;         ///< (s)

    Engine::Routine EnterState() override;
    void UpdateState() override;
    /// Takes one product every productLoadDelay while the source has any, until full.
    Engine::Routine GetProducts();

private:
    Engine::RoutineHandle getProducts_;
};

}  // namespace Halcyra::GamePlay::Staff
