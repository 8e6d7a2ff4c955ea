/*
 * Delays a callback by running it inside a routine that first yields on a pooled wait.
 */
#include "framework/core/Helper.h"

#include "framework/core/BetterWaitForSeconds.h"

namespace Zember::Ostrin {

Engine::Routine Helper::InvokeAction(std::function<void()> action, float delay) {
    co_await BetterWaitForSeconds::Wait(delay);
    if (action) action();
    co_await Engine::NextFrame{};
}

}  // namespace Zember::Ostrin
