/*
 * Fixes the base channel's payload to float, passed by value.
 */
#pragma once

#include "framework/events/BaseGameEvent.h"

namespace ZemberOstrin::GameEvents {

class FloatEvent : public BaseGameEvent<float> {};

}  // namespace ZemberOstrin::GameEvents
