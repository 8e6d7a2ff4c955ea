/*
 * Runs countdown callbacks from a per-frame hook component and keeps a static list of timers for
 * lookup by id. The short Create overloads forward to the longest one, which builds the hook and
 * lists the timer; the hook then calls Step each frame until the iterations run out and
 * DestroySelf removes both. The hook's closure and the list each hold a shared reference, so
 * leaving the list does not by itself end a timer.
 */
#include "framework/core/Timer.h"

#include <algorithm>

#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace Zember::Ostrin {

std::vector<std::shared_ptr<Timer>>& Timer::Timers() {
    // Built on the first call, so the list is ready whatever order other static objects are
    // initialised in.
    static std::vector<std::shared_ptr<Timer>> timers;
    _isInited = true;
    return timers;
}

std::shared_ptr<Timer> Timer::Create(Action action, float interval, int iteration, bool triggerImmediately) {
    return Create(std::move(action), interval, "", false, false, iteration, triggerImmediately);
}

std::shared_ptr<Timer> Timer::Create(Action action, float interval, const std::string& functionID,
                                     int iteration, bool triggerImmediately) {
    return Create(std::move(action), interval, functionID, false, false, iteration, triggerImmediately);
}

std::shared_ptr<Timer> Timer::Create(Action action, float interval, bool useUnscaledTime,
                                     const std::string& functionID, int iteration, bool triggerImmediately) {
    return Create(std::move(action), interval, functionID, false, useUnscaledTime, iteration,
                  triggerImmediately);
}

std::shared_ptr<Timer> Timer::Create(Action action, float interval, const std::string& functionID,
                                     bool stopAllWithSameID, int iteration, bool triggerImmediately) {
    return Create(std::move(action), interval, functionID, stopAllWithSameID, false, iteration,
                  triggerImmediately);
}

std::shared_ptr<Timer> Timer::Create(Action action, float interval, const std::string& functionID,
                                     bool stopAllWithSameID, bool useUnscaledDeltaTime, int iteration,
                                     bool triggerImmediately) {
    Timers();
    // Must come before the new timer is listed, or it would be stopped along with its namesakes.
    if (stopAllWithSameID) StopAllTimers(functionID);
    if (triggerImmediately) {
        if (action) action();
        // The immediate call uses up one iteration: 3 leaves two timed calls.
        --iteration;
    }
    auto* hookGo = Engine::World::Current().CreateGameObject("Timer Object " + functionID);
    auto* hook = hookGo->AddComponent<UpdateHook>();

    auto timer = std::make_shared<Timer>();
    timer->hookObject = hookGo;
    timer->interval = interval;
    timer->baseInterval = interval;
    timer->useUnscaledDeltaTime = useUnscaledDeltaTime;
    timer->iteration = iteration;
    timer->functionID = functionID;
    timer->action = std::move(action);
    // The hook keeps the timer alive for as long as it drives it.
    hook->OnUpdate = [timer] { timer->Step(); };
    Timers().push_back(timer);
    return timer;
}

void Timer::Step() {
    // ClearAll only sets this flag, so a hook left behind still calls in here each frame.
    if (destroyed) return;
    interval -= useUnscaledDeltaTime ? Engine::Time::unscaledDeltaTime() : Engine::Time::deltaTime();
    if (interval > 0) return;
    // Tested before the call, so a timer outlives its last call by one period: with interval 2 and
    // iteration 1 the action runs at about 2 s and the timer goes at about 4 s.
    if (iteration == 0) {
        DestroySelf();
        return;
    }
    // At most one call per frame: a 5 s frame on a fresh 2 s period leaves -1, and the next frame
    // calls again.
    if (action) action();
    --iteration;
    interval += baseInterval;  // carry this frame's overshoot: the period does not drift
}

void Timer::RemoveTimer(const std::shared_ptr<Timer>& timer) {
    auto& list = Timers();
    auto it = std::find(list.begin(), list.end(), timer);
    if (it != list.end()) list.erase(it);
}

void Timer::StopTimer(const std::string& name) {
    auto& list = Timers();
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& t) { return t->functionID == name; });
    if (it != list.end()) {
        // Copied out because DestroySelf erases the list entry that the iterator points at.
        auto keep = *it;
        keep->DestroySelf();
    }
}

void Timer::StopAllTimers(const std::string& name) {
    // Collected first because each DestroySelf erases from the list being walked.
    std::vector<std::shared_ptr<Timer>> doomed;
    for (const auto& t : Timers())
        if (t->functionID == name) doomed.push_back(t);
    for (auto& t : doomed) t->DestroySelf();
}

bool Timer::IsFuncActive(const std::string& name) {
    const auto& list = Timers();
    return std::any_of(list.begin(), list.end(), [&](const auto& t) { return t->functionID == name; });
}

void Timer::ClearAll() {
    for (auto& t : Timers()) t->destroyed = true;
    Timers().clear();
}

void Timer::DestroySelf() {
    auto self = shared_from_this();  // the list may hold the last reference
    destroyed = true;
    RemoveTimer(self);
    if (Engine::GameObject* go = hookObject.get()) {
        if (Engine::World* w = Engine::World::CurrentOrNull()) w->Destroy(go);
    }
}

}  // namespace Zember::Ostrin
