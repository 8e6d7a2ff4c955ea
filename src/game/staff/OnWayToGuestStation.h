#pragma once

#include "engine/routines/Routine.h"
#include "engine/scene/Handle.h"
#include "game/staff/HelperState.h"

namespace Halcyra::GamePlay::Guests {
class LuggageLoader;
}

namespace Halcyra::GamePlay::Staff {

/// A bellboy's way to a reception counter that holds luggage, and the loading there: each
/// group whose luggage he takes follows him.
class OnWayToGuestStation : public Agents::HelperState {
public:
    static constexpr float kArrivalDistance = 1.25f;  ///< Remaining path at the counter (units).

    Engine::Handle<Guests::LuggageLoader> luggageLoader;  ///< The chosen counter.
    float guestCollectDelay = 0.1f;  ///< Between luggage checks and between pieces (s). [> 0]

    /// Waits until some counter holds luggage, then walks to one chosen by its weight.
    Engine::Routine EnterState() override;
    void UpdateState() override;
    /// Leaves avoidance at high quality: the loading may have left it off.
    Engine::Routine ExitState() override;

    /// Loads one piece every guestCollectDelay until full, the counter is empty or every room
    /// is serviced; then on to the rooms (or back to idle if someone else took the luggage).
    Engine::Routine GetGuests();
    /// A counter by weighted choice (more luggage, more likely); null without counters.
    Guests::LuggageLoader* PickLuggageLoader();

private:
    Engine::RoutineHandle getGuests_;
};

}  // namespace Halcyra::GamePlay::Staff
