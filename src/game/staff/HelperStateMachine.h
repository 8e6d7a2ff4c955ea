#pragma once

#include <vector>

#include "engine/scene/Handle.h"
#include "game/agents/StateMachine.h"
#include "game/staff/HelperState.h"

namespace Halcyra::GamePlay::Agents {

/// A helper's machine: registers the helper states on the character and updates them every
/// 3 to 6 frames (drawn once per machine), which spreads many helpers over frames.
class HelperStateMachine : public StateMachine {
public:
    static constexpr int kMinFrameLimit = 3;
    static constexpr int kMaxFrameLimit = 6;

    std::vector<Engine::Handle<HelperState>> validStates;
    void Awake() override;
};

}  // namespace Halcyra::GamePlay::Agents
