#pragma once

#include "game/agents/NPC.h"

namespace Halcyra::GamePlay::Staff {

/// A hired helper: the agent component its states act through.
class HelperAgent : public Agents::NPC {};

}  // namespace Halcyra::GamePlay::Staff
