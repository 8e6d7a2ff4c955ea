/*
 * Makes the base channel carry an int to each registered listener.
 */
#pragma once

#include "framework/events/BaseGameEvent.h"

namespace ZemberOstrin::GameEvents {

class IntEvent : public BaseGameEvent<int> {};

}  // namespace ZemberOstrin::GameEvents
