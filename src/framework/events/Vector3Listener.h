/*
 * Connects a Vector3Event channel to an Engine::Event<Engine::Vector3> response; without a
 * channel, enabling it does nothing.
 */
#pragma once

#include "engine/core/Event.h"
#include "framework/events/BaseGameEventListener.h"
#include "framework/events/Vector3Event.h"

namespace ZemberOstrin::GameEvents {

class Vector3Listener final
    : public BaseGameEventListener<Engine::Vector3, Vector3Event, Engine::Event<Engine::Vector3>> {};

}  // namespace ZemberOstrin::GameEvents
