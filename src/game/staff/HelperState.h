#pragma once

#include "engine/scene/Handle.h"
#include "game/agents/State.h"
#include "game/core/ProductType.h"
#include "game/staff/HelperAgent.h"

namespace Halcyra::GamePlay::Agents {

/// Base of every helper state.
class HelperState : public State {
public:
    /// Never set: reads Luggage.
    ProductType productType = ProductType::Luggage;

    Staff::HelperAgent* HelperAgent() const { return helper_.get(); }
    /// Stores the reference; an empty argument is ignored.
    void SetExecutingHelper(Staff::HelperAgent* helper) {
        if (helper) helper_ = helper;
    }

private:
    Engine::Handle<Staff::HelperAgent> helper_;
};

}  // namespace Halcyra::GamePlay::Agents
