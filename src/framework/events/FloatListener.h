/*
 * Joins a FloatEvent channel to an Engine::Event<float> response; enabling the component registers
 * it, disabling removes it.
 */
#pragma once

#include "engine/core/Event.h"
#include "framework/events/BaseGameEventListener.h"
#include "framework/events/FloatEvent.h"

namespace ZemberOstrin::GameEvents {

class FloatListener final : public BaseGameEventListener<float, FloatEvent, Engine::Event<float>> {};

}  // namespace ZemberOstrin::GameEvents
