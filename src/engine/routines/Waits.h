#pragma once

#include <functional>
#include <utility>

namespace Engine {

/// A wait object asked once when yielded on and then once every frame whether to keep
/// waiting; the routine goes on the first time the answer is no.
class IWait {
public:
    virtual ~IWait() = default;
    virtual bool KeepWaiting() = 0;
};

/// Resume in the next frame's routine step.
struct NextFrame {};

/// Resume in the first routine step at which the game clock has moved `seconds` on. [>= 0]
struct WaitForSeconds {
    float seconds = 0.0f;
};

/// The same on the real clock, unaffected by the time scale.
struct WaitForSecondsRealtime {
    float seconds = 0.0f;
};

/// Resume as soon as `predicate` returns true (asked at once, then every frame).
struct WaitUntil {
    // A constructor, not an aggregate: g++ 12 copies braced aggregates with non-trivial
    // members bitwise into a suspended routine's frame and later destroys both copies.
    template <class F>
    explicit WaitUntil(F&& f) : predicate(std::forward<F>(f)) {}
    std::function<bool()> predicate;
};

/// Resume as soon as `predicate` returns false.
struct WaitWhile {
    template <class F>
    explicit WaitWhile(F&& f) : predicate(std::forward<F>(f)) {}
    std::function<bool()> predicate;
};

}  // namespace Engine
