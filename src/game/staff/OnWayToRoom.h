#pragma once

#include "game/staff/HelperState.h"

namespace Halcyra::GamePlay::Staff {

/// A bellboy's deliveries: to the room of each luggage he carries in turn, the one the
/// stack's look-up by kind returns; at its drop zone the group settles in.
class OnWayToRoom : public Agents::HelperState {
public:
    static constexpr float kArrivalDistance = 1.25f;  ///< Remaining path at the drop zone (units).

    /// Picks the next luggage and walks to its room's drop zone.
    Engine::Routine EnterState() override;
    void UpdateState() override;
    /// Starts the room's settling with the bellboy's stack, on his machine.
    void SettleGuests();
};

}  // namespace Halcyra::GamePlay::Staff
