/*
 * Adds a Raise without arguments; the using-declaration keeps Raise(Void) callable, which that
 * overload would otherwise hide.
 */
#pragma once

#include "framework/events/BaseGameEvent.h"
#include "framework/events/Void.h"

namespace ZemberOstrin::GameEvents {

class VoidEvent : public BaseGameEvent<Void> {
public:
    void Raise() { BaseGameEvent<Void>::Raise(Void{}); }
    using BaseGameEvent<Void>::Raise;
};

}  // namespace ZemberOstrin::GameEvents
