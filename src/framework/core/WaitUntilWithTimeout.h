#pragma once

#include <functional>
#include <utility>

#include "engine/routines/Waits.h"
#include "engine/time/Time.h"

namespace Zember::Ostrin {

/// Waits until `predicate` holds, or until the game time spent asking passes `timeoutTime`.
class WaitUntilWithTimeout final : public Engine::IWait {
public:
    WaitUntilWithTimeout(std::function<bool()> predicate_, float timeoutTime_)
        : predicate(std::move(predicate_)), timeoutTime(timeoutTime_) {}

    std::function<bool()> predicate;
    float timeoutTime;         ///< Seconds of game time. [>= 0]
    float elapsedTime = 0.0f;  ///< Scaled frame time summed over the asks so far.

    bool KeepWaiting() override {
        elapsedTime += Engine::Time::deltaTime();
        if (elapsedTime > timeoutTime) return false;
        return !predicate();
    }
};

}  // namespace Zember::Ostrin
