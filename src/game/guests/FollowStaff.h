#pragma once

#include "game/guests/GuestState.h"

namespace Halcyra::GamePlay::Guests {

/// Walks behind the carrier of the group's luggage: re-targets him whenever no path is being
/// computed, halts within 3.5 units and sets off again when he walks away.
class FollowStaff : public Agents::GuestState {
public:
    static constexpr float kStopDistance = 3.5f;
    static constexpr float kAcceleration = 20.0f;

    Engine::Routine EnterState() override;
    void UpdateState() override;
};

}  // namespace Halcyra::GamePlay::Guests
