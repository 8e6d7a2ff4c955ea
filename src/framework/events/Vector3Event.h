/*
 * Carries a Vector3 by value, so listeners cannot alter each other's copy.
 */
#pragma once

#include "engine/math/Vector3.h"
#include "framework/events/BaseGameEvent.h"

namespace ZemberOstrin::GameEvents {

class Vector3Event : public BaseGameEvent<Engine::Vector3> {};

}  // namespace ZemberOstrin::GameEvents
