#pragma once

#include <vector>

#include "engine/scene/Handle.h"
#include "game/agents/StateMachine.h"
#include "game/guests/GuestState.h"

namespace Halcyra::GamePlay::Agents {

/// A guest's machine: registers the guest states on the character and updates every frame.
class GuestStateMachine : public StateMachine {
public:
    std::vector<Engine::Handle<GuestState>> validStates;
    void Awake() override;
};

}  // namespace Halcyra::GamePlay::Agents
