/*
 * Passes the empty Void on to its response, so handlers take one argument they can ignore.
 */
#pragma once

#include "engine/core/Event.h"
#include "framework/events/BaseGameEventListener.h"
#include "framework/events/VoidEvent.h"

namespace ZemberOstrin::GameEvents {

class VoidListener final : public BaseGameEventListener<Void, VoidEvent, Engine::Event<Void>> {};

}  // namespace ZemberOstrin::GameEvents
