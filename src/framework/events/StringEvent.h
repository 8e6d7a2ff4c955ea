/*
 * Carries text; each listener call receives its own string copy.
 */
#pragma once

#include <string>

#include "framework/events/BaseGameEvent.h"

namespace ZemberOstrin::GameEvents {

class StringEvent : public BaseGameEvent<std::string> {};

}  // namespace ZemberOstrin::GameEvents
