/*
 * Hands the text of each StringEvent raise to its Engine::Event<std::string> response while
 * registered.
 */
#pragma once

#include "engine/core/Event.h"
#include "framework/events/BaseGameEventListener.h"
#include "framework/events/StringEvent.h"

namespace ZemberOstrin::GameEvents {

class StringListener final
    : public BaseGameEventListener<std::string, StringEvent, Engine::Event<std::string>> {};

}  // namespace ZemberOstrin::GameEvents
