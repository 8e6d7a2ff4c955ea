/*
 * Lets coroutines pause on waits and call one another. Each wait writes its kind and data into a
 * RoutineState shared by the root and its nested routines, whose `current` names the innermost
 * coroutine. Awaiting a child starts it at once; its end passes control straight back to the
 * parent, and only the root's end marks the state finished.
 */
#include "engine/routines/Routine.h"

#include "engine/time/FrameTime.h"

namespace Engine {

bool RoutineHandle::IsRunning() const {
    return state_ && !state_->finished;
}

RoutineState::~RoutineState() {
    // Destroying a coroutine that is not suspended is undefined behaviour, so the frames are left
    // alone while one is executing.
    if (!running) DestroyFrames();
}

void RoutineState::DestroyFrames() {
    predicate = nullptr;
    ownedCustom.reset();
    other.reset();
    custom = nullptr;
    // Destroying the root frees nested frames too: they are held by the root's awaiters.
    if (root) root.destroy();
    // Cleared handles make a second call do nothing instead of destroying the frame twice.
    root = {};
    current = {};
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(CoHandle h) noexcept {
    promise_type& p = h.promise();
    if (p.continuation) {
        // Must be set before the parent resumes, as the parent may wait again at once and is then
        // the one to continue.
        if (p.state) p.state->current = p.continuation;
        return p.continuation;
    }
    if (p.state) p.state->finished = true;
    return std::noop_coroutine();
}

namespace {
RoutineState& StateOf(Routine::promise_type& p) {
    // Needs a state attached before the body reaches its first wait; there is no null check.
    return *p.state;
}
}  // namespace

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(NextFrame) {
    RoutineState& s = StateOf(*this);
    s.wait = WaitKind::NextFrame;
    s.yieldFrame = FrameTime::Require().frameCount();
    return {false};
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitForSeconds w) {
    RoutineState& s = StateOf(*this);
    s.wait = WaitKind::GameTime;
    s.yieldFrame = FrameTime::Require().frameCount();
    // Stores an absolute deadline: at time 12.0, a wait of 1.5 seconds gives 13.5.
    s.until = FrameTime::Require().time() + static_cast<double>(w.seconds);
    return {false};
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    RoutineState& s = StateOf(*this);
    s.wait = WaitKind::RealTime;
    s.yieldFrame = FrameTime::Require().frameCount();
    s.until = FrameTime::Require().realtime() + static_cast<double>(w.seconds);
    return {false};
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitUntil&& w) {
    // Tested once right away; an empty predicate counts as met, and the state is left untouched.
    if (!w.predicate || w.predicate()) return {true};
    RoutineState& s = StateOf(*this);
    s.wait = WaitKind::Until;
    s.predicate = std::move(w.predicate);
    return {false};
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitWhile&& w) {
    if (!w.predicate || !w.predicate()) return {true};
    RoutineState& s = StateOf(*this);
    s.wait = WaitKind::While;
    s.predicate = std::move(w.predicate);
    return {false};
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(IWait* w) {
    if (!w || !w->KeepWaiting()) return {true};
    RoutineState& s = StateOf(*this);
    s.wait = WaitKind::Custom;
    // Only borrowed: the object must outlive the wait. The shared_ptr overload below also holds a
    // reference in ownedCustom.
    s.custom = w;
    return {false};
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(const std::shared_ptr<IWait>& w) {
    if (!w || !w->KeepWaiting()) return {true};
    RoutineState& s = StateOf(*this);
    s.wait = WaitKind::Custom;
    s.custom = w.get();
    s.ownedCustom = w;
    return {false};
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(const RoutineHandle& other) {
    if (!other.IsRunning()) return {true};
    RoutineState& s = StateOf(*this);
    s.wait = WaitKind::OtherRoutine;
    s.other = other.state();
    return {false};
}

std::coroutine_handle<> Routine::promise_type::NestedAwaiter::await_suspend(CoHandle parent) noexcept {
    CoHandle c = child.Release();
    child = Routine(c);  // keep owning it: the frame dies with this awaiter
    promise_type& cp = c.promise();
    // State and continuation must be in place before the child's handle is returned, since that
    // starts its body, whose waits write to the shared state.
    cp.state = parent.promise().state;
    cp.continuation = parent;
    cp.state->current = c;
    return c;
}

void Routine::promise_type::NestedAwaiter::await_resume() {
    // Release() above kept ownership in `child`; a failure inside it is the caller's now.
    Routine finished = std::move(child);
    CoHandle h = finished.Release();
    // The exception lives in the child's frame, so it is copied out first; rethrowing comes last
    // so that the frame is destroyed on that path too.
    std::exception_ptr e = h ? h.promise().exception : nullptr;
    if (h) h.destroy();
    if (e) std::rethrow_exception(e);
}

}  // namespace Engine
