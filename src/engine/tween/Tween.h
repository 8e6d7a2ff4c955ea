#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "engine/tween/Ease.h"

namespace Engine {

class AnimationCurve;
class Object;
class Sequence;

namespace Detail {
class TweenStore;
struct TweenLink;
struct TweenRecord;
}  // namespace Detail

/// How a tween with several loops starts each loop after the first.
enum class LoopType {
    Restart,      ///< Jumps back to the start value.
    Yoyo,         ///< Plays backwards, then forwards again (one loop per direction).
    Incremental,  ///< Starts where the last loop ended, adding the change once more.
};

/// A small copyable handle to one running tween (or sequence) of a world's TweenManager.
///
/// It reads invalid once the tween is gone — completed, killed, its target freed, or its
/// world destroyed — and every call on an invalid handle does nothing, so callbacks and
/// owners may keep handles without tracking tween lifetimes.
///
/// Settings return the handle for chaining:
/// `Tweens::Move(t, to, 0.4f).SetEase(Ease::InOutSine).SetId(12310).OnComplete([] {...})`.
/// Set them right after creation: a tween starts at its owner's next tween update (the same
/// frame when it is made before the world's tween phase) and a sequence fixes the timing of
/// what it holds when it is added.
///
/// Time model: a tween waits `delay` seconds, then plays `loops` loops of `duration`
/// seconds each. It reads its start value when it starts (after the delay), so a delayed
/// tween begins from wherever the value is then.
///
/// Callbacks may kill, complete or start any tweens, including their own; the manager
/// finishes the step safely and recycles storage only between updates.
class Tween {
public:
    Tween() = default;  ///< An invalid handle.

    /// True while the tween exists (created, not yet completed or killed).
    bool IsValid() const;
    explicit operator bool() const { return IsValid(); }
    /// Valid and not paused.
    bool IsPlaying() const;
    /// The id set with SetId, if any.
    std::optional<int> id() const;
    /// Seconds of one loop, or of all loops with `includeLoops` (infinity when endless).
    /// Excludes the delay. 0 for an invalid handle.
    float Duration(bool includeLoops = true) const;
    /// Seconds played after the delay, over all loops so far. [>= 0]
    float Elapsed() const;
    /// Whole loops finished so far. [>= 0]
    int CompletedLoops() const;

    // ---- settings (chainable)
    Tween& SetEase(Ease ease);
    /// A custom ease: linear progress [0, 1] to eased progress (0 → start, 1 → end).
    Tween& SetEase(std::function<float(float)> ease);
    /// A drawn ease: the tween's progress runs over the curve's key time range and the
    /// curve's value is the eased progress. An empty curve means linear.
    Tween& SetEase(const AnimationCurve& curve);
    /// `loops` ≥ 1 plays that many loops (0 counts as 1); -1 (any negative) loops forever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    /// Seconds to wait before the first loop. [>= 0] Ignored (with a warning) once started.
    Tween& SetDelay(float seconds);
    /// An integer tag for Kill, Complete and IsTweening by id; several tweens may share one.
    Tween& SetId(int id);
    /// The object the tween belongs to, for KillTarget and CompleteTarget. Shortcuts on a
    /// transform set the transform. A tween whose target object is freed is killed at its
    /// next update without calling anything.
    Tween& SetTarget(const Object* target);
    /// An identity only (any pointer); no lifetime check.
    Tween& SetTarget(const void* identity);
    /// True: play on real time (unaffected by the world's time scale); false: game time.
    Tween& SetUpdate(bool unscaledTime);
    /// Time factor of this tween alone (2 plays twice as fast). [>= 0, finite]
    Tween& SetSpeed(float factor);
    Tween& Pause();
    Tween& Play();

    // ---- callbacks (chainable; each replaces the previous one of its kind)
    Tween& OnStart(std::function<void()> callback);         ///< When the delay is over.
    Tween& OnUpdate(std::function<void()> callback);        ///< After every update that moved it.
    Tween& OnStepComplete(std::function<void()> callback);  ///< At the end of every loop.
    Tween& OnComplete(std::function<void()> callback);      ///< Once, at the end (also on Complete).
    /// Once, when it is removed: after completing or when killed; not for a freed target,
    /// nor when its world ends.
    Tween& OnKill(std::function<void()> callback);
    /// Path tweens: called with the waypoint index whenever a new one is reached. The start
    /// position counts as waypoint 0 (reported when the tween starts); the given points are
    /// 1 … N, so the last call of a forward pass has index N = the number of given points.
    Tween& OnWaypoint(std::function<void(int)> callback);

    // ---- control
    /// Removes the tween; with `complete` it first jumps to the end (see Complete).
    void Kill(bool complete = false);
    /// Jumps to the end value and calls OnComplete once, then removes the tween. The jump
    /// passes every callback the rest of the play would have fired (waypoints, loop ends,
    /// sequence callbacks). An endless tween ends with its current loop.
    void Complete();

protected:
    friend class Detail::TweenStore;
    friend class Sequence;
    friend class TweenManager;

    Tween(std::shared_ptr<Detail::TweenLink> link, std::uint32_t slot, std::uint32_t generation);
    Detail::TweenRecord* Record() const;
    Detail::TweenStore* Store() const;

    std::shared_ptr<Detail::TweenLink> link_;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace Engine
