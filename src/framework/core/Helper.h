#pragma once

#include <functional>

#include "engine/routines/Routine.h"

namespace Zember::Ostrin {

class Helper {
public:
    /// Waits `delay` seconds of game time, calls `action`, then ends on the next frame.
    /// Start it on a component: `StartRoutine(Helper::InvokeAction(f, 0.5f))`.
    static Engine::Routine InvokeAction(std::function<void()> action, float delay);
};

}  // namespace Zember::Ostrin
