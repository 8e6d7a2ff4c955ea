#pragma once

#include "game/agents/NPC.h"

namespace Halcyra::GamePlay::Guests {

/// A guest: the agent component its states act through.
class GuestAgent : public Agents::NPC {};

}  // namespace Halcyra::GamePlay::Guests
