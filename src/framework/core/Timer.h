#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace Zember::Ostrin {

/// A frame-driven callback timer. Each timer owns a hook object in the scene it was made
/// in whose per-frame call drives it; the timer therefore stops with that scene.
class Timer : public std::enable_shared_from_this<Timer> {
public:
    /// Calls `OnUpdate` once every frame while it is set.
    class UpdateHook final : public Engine::Component {
    public:
        std::function<void()> OnUpdate;
        void Update() override {
            if (OnUpdate) OnUpdate();
        }
    };

    using Action = std::function<void()>;

    static std::shared_ptr<Timer> Create(Action action, float interval, int iteration,
                                         bool triggerImmediately);
    static std::shared_ptr<Timer> Create(Action action, float interval, const std::string& functionID,
                                         int iteration, bool triggerImmediately);
    static std::shared_ptr<Timer> Create(Action action, float interval, bool useUnscaledTime,
                                         const std::string& functionID, int iteration,
                                         bool triggerImmediately);
    static std::shared_ptr<Timer> Create(Action action, float interval, const std::string& functionID,
                                         bool stopAllWithSameID, int iteration, bool triggerImmediately);
    static std::shared_ptr<Timer> Create(Action action, float interval, const std::string& functionID,
                                         bool stopAllWithSameID, bool useUnscaledDeltaTime, int iteration,
                                         bool triggerImmediately);

    /// Takes the timer out of the list only; its hook keeps driving it.
    static void RemoveTimer(const std::shared_ptr<Timer>& timer);
    /// Destroys the first listed timer with this id.
    static void StopTimer(const std::string& name);
    static void StopAllTimers(const std::string& name);
    static bool IsFuncActive(const std::string& name);
    /// Forgets every timer, as at the start of a run (their hooks stay inert).
    static void ClearAll();

    void SkipIntervalTo(float seconds) { interval = seconds; }
    void SetBaseInterval(float seconds) { baseInterval = seconds; }
    float GetBaseInterval() const { return baseInterval; }
    /// Removes the timer from the list and destroys its hook object if it still exists.
    void DestroySelf();

    const std::string& id() const { return functionID; }
    int remainingIterations() const { return iteration; }
    float secondsLeft() const { return interval; }

private:
    void Step();

    Engine::Handle<Engine::GameObject> hookObject;
    float interval = 0;      ///< Seconds left until the next expiry.
    float baseInterval = 0;  ///< Period added after each call (s).
    bool useUnscaledDeltaTime = false;
    int iteration = 0;  ///< Calls still to make; negative repeats without end.
    std::string functionID;
    Action action;
    bool destroyed = false;

    static std::vector<std::shared_ptr<Timer>>& Timers();
    static inline bool _isInited = false;
};

}  // namespace Zember::Ostrin
