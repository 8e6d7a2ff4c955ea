/*
 * Forwards the raised Transform pointer unchanged to its response, so handlers must allow for null
 * if raisers send it.
 */
#pragma once

#include "engine/core/Event.h"
#include "framework/events/BaseGameEventListener.h"
#include "framework/events/TransformEvent.h"

namespace ZemberOstrin::GameEvents {

class TransformListener final
    : public BaseGameEventListener<Engine::Transform*, TransformEvent, Engine::Event<Engine::Transform*>> {};

}  // namespace ZemberOstrin::GameEvents
