#pragma once

#include "game/guests/GuestState.h"

namespace Halcyra::GamePlay::Guests {

/// Walks to the guest's TargetPos at its own speed and reports arrival within 2.5 units; it
/// does not stop the agent, which finishes its path by itself.
class WalkToPoint : public Agents::GuestState {
public:
    static constexpr float kArrivalDistance = 2.5f;

    float walkSpeed = GuestAgent::kDefaultSpeed;  ///< Whatever speed the order passed (units/s).

    Engine::Routine EnterState() override;
    void UpdateState() override;
    /// Clears the arrival flag only: the entered flag and the stuck counter stay.
    Engine::Routine ExitState() override;
};

}  // namespace Halcyra::GamePlay::Guests
