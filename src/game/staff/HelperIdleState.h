#pragma once

#include "engine/scene/Handle.h"
#include "game/staff/HelperState.h"

namespace Halcyra::GamePlay::Staff {

/// A helper's waiting state: it waits until the helper is hired, then `waitDuration`, then
/// hands over to `nextState` (a bellboy's way to a counter, a utility helper's to its source).
class HelperIdleState : public Agents::HelperState {
public:
    float waitDuration = 3.0f;                      ///< After being hired (s). [>= 0]
    Engine::Handle<Agents::HelperState> nextState;  ///< May be empty: the helper then stays here.

    Engine::Routine EnterState() override;
    void UpdateState() override;
};

}  // namespace Halcyra::GamePlay::Staff
