/*
 * Carries a raw Transform pointer; listeners receive it as raised, null included.
 */
#pragma once

#include "engine/scene/Transform.h"
#include "framework/events/BaseGameEvent.h"

namespace ZemberOstrin::GameEvents {

class TransformEvent : public BaseGameEvent<Engine::Transform*> {};

}  // namespace ZemberOstrin::GameEvents
