#pragma once

#include "engine/scene/Handle.h"
#include "game/agents/State.h"
#include "game/guests/GuestAgent.h"

namespace Halcyra::GamePlay::Agents {

/// Base of every guest state.
class GuestState : public State {
public:
    Guests::GuestAgent* GuestAgent() const { return guest_.get(); }
    /// Stores the reference; an empty argument is ignored.
    void SetExecutingGuest(Guests::GuestAgent* guest) {
        if (guest) guest_ = guest;
    }

private:
    Engine::Handle<Guests::GuestAgent> guest_;
};

}  // namespace Halcyra::GamePlay::Agents
