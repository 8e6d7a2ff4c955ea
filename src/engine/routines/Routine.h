#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "engine/routines/Waits.h"

namespace Engine {

class Component;
struct RoutineState;

/// A routine that runs over frames: a coroutine returning `Routine`, started with
/// `Component::StartRoutine`. It may `co_await` NextFrame, WaitForSeconds,
/// WaitForSecondsRealtime, WaitUntil, WaitWhile, an `IWait*` (not owned; must outlive the
/// wait), a `std::shared_ptr<IWait>`, another `Routine` (runs nested, at once, and the
/// caller goes on when it ends) or a `RoutineHandle` (waits for a routine started
/// separately to end).
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using CoHandle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(CoHandle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    CoHandle Release() { return std::exchange(handle_, {}); }

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    CoHandle handle_;
};

/// Refers to a started routine; reads as not running once it ended or was stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    const std::shared_ptr<RoutineState>& state() const { return state_; }
    void reset() { state_.reset(); }

private:
    std::shared_ptr<RoutineState> state_;
};

enum class WaitKind { None, NextFrame, GameTime, RealTime, Until, While, Custom, OtherRoutine };

/// Book-keeping of one started routine (its root coroutine and whatever it awaits).
struct RoutineState {
    Component* owner = nullptr;
    Routine::CoHandle root;     ///< Owned; destroyed when the routine ends or is stopped.
    Routine::CoHandle current;  ///< Innermost running coroutine (root or a nested one).
    WaitKind wait = WaitKind::None;
    double until = 0.0;
    int yieldFrame = 0;
    std::function<bool()> predicate;
    IWait* custom = nullptr;
    std::shared_ptr<IWait> ownedCustom;
    std::shared_ptr<RoutineState> other;
    bool finished = false;
    bool running = false;  ///< Inside resume(); a stop then only flags it.
    bool stopRequested = false;

    ~RoutineState();
    /// Clears the wait and frees the frames. Must not be called while running.
    void DestroyFrames();
};

struct Routine::promise_type {
    RoutineState* state = nullptr;
    std::coroutine_handle<promise_type> continuation;
    std::exception_ptr exception;

    Routine get_return_object() { return Routine(CoHandle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(CoHandle h) noexcept;
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { exception = std::current_exception(); }

    struct WaitAwaiter {
        bool ready;
        bool await_ready() const noexcept { return ready; }
        void await_suspend(CoHandle) noexcept {}
        void await_resume() noexcept {}
    };
    // Waits holding callables are taken by reference: a by-value parameter here is a second
    // object in the frame that g++ 12 destroys again when a suspended routine is freed.
    WaitAwaiter await_transform(NextFrame);
    WaitAwaiter await_transform(WaitForSeconds w);
    WaitAwaiter await_transform(WaitForSecondsRealtime w);
    WaitAwaiter await_transform(WaitUntil&& w);
    WaitAwaiter await_transform(WaitWhile&& w);
    WaitAwaiter await_transform(IWait* w);
    WaitAwaiter await_transform(const std::shared_ptr<IWait>& w);
    WaitAwaiter await_transform(const RoutineHandle& other);

    struct NestedAwaiter {
        Routine child;
        bool await_ready() const noexcept { return !child.valid(); }
        std::coroutine_handle<> await_suspend(CoHandle parent) noexcept;
        void await_resume();
    };
    NestedAwaiter await_transform(Routine&& child) { return NestedAwaiter{std::move(child)}; }
};

}  // namespace Engine
