/*
 * Needs its IntEvent set before it is enabled, because registration happens in OnEnable alone.
 */
#pragma once

#include "engine/core/Event.h"
#include "framework/events/BaseGameEventListener.h"
#include "framework/events/IntEvent.h"

namespace ZemberOstrin::GameEvents {

class IntListener final : public BaseGameEventListener<int, IntEvent, Engine::Event<int>> {};

}  // namespace ZemberOstrin::GameEvents
