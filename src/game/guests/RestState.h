#pragma once

#include "game/guests/GuestState.h"

namespace Halcyra::GamePlay::Guests {

/// Walks to the ordered rest place; within 2.5 units the guest is put exactly on it, its
/// agent switched off, and it takes the place's pose until the next order.
class RestState : public Agents::GuestState {
public:
    static constexpr float kArrivalDistance = 2.5f;

    Engine::Routine EnterState() override;
    void UpdateState() override;
    /// Switches the agent back on.
    Engine::Routine ExitState() override;

private:
    void Arrive();
};

}  // namespace Halcyra::GamePlay::Guests
