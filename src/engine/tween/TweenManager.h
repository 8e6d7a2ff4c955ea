#pragma once

#include <memory>

#include "engine/scene/SystemSlot.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace Engine {

class Object;
class World;

namespace Detail {
class TweenDriver;
class TweenStore;
}  // namespace Detail

/// The running tweens of one World. Made on first use (`Of`, or World::System), it is the
/// world's system in SystemSlot::Tweens and is destroyed with the world (without calling
/// any callback: the run is over).
///
/// Per update, root tweens advance in creation order by the frame's game time (or real
/// time with SetUpdate(true)) times their speed. Tweens made during the update start with
/// the next one; removed tweens are recycled at the end of an update, so handles and
/// callbacks never see reused storage.
///
/// Id and target operations act on root tweens (sequences, not what they hold) and return
/// how many tweens they matched; a tween whose completion callbacks are running no longer
/// counts. Main thread only, like the frame loop.
class TweenManager {
public:
    static constexpr SystemSlot kSystemSlot = SystemSlot::Tweens;
    /// Makes the manager of `world` into its slot; use Of() or World::System<TweenManager>().
    static TweenManager& CreateIn(World& world);
    /// The world's manager, made (and hooked into its frame loop) on first use.
    static TweenManager& Of(World& world);
    /// The world's manager if one has been made, else null.
    static TweenManager* Find(const World& world);

    struct ConstructionKey {
        explicit ConstructionKey() = default;
    };
    TweenManager(ConstructionKey, World& world);  ///< Use Of().
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    /// Removes every tween with this id; with `complete` each first jumps to its end.
    int Kill(int id, bool complete = false);
    /// Jumps every tween with this id to its end (OnComplete once each), then removes it.
    int Complete(int id) { return Kill(id, true); }
    /// The same for the tweens of one target (a transform, component or any identity).
    int KillTarget(const void* target, bool complete = false);
    int CompleteTarget(const void* target) { return KillTarget(target, true); }
    int KillAll(bool complete = false);
    /// Some tween with this id exists (playing, delayed or paused).
    bool IsTweening(int id) const;
    bool IsTweeningTarget(const void* target) const;
    /// Root tweens that exist now.
    int RunningCount() const;

    /// Ease of new tweens; OutQuad unless changed (a soft stop reads better than a linear
    /// one; ask for Linear explicitly where constant speed matters).
    Ease defaultEase() const;
    void setDefaultEase(Ease ease);

    /// One frame of playback; the world's tween phase calls it. Public for tools and
    /// benchmarks that drive a manager by hand.
    void Update(float deltaTime, float unscaledDeltaTime);

    /// A new tween driven by `driver` (see Tweens.h for the ready-made ones). `subject`
    /// (may be null) is the object the driver writes to: the tween dies with it, and it is
    /// the tween's initial target.
    Tween Create(std::unique_ptr<Detail::TweenDriver> driver, float duration, const Object* subject);
    Sequence CreateSequence();

    World& world() const { return world_; }

private:
    World& world_;
    std::unique_ptr<Detail::TweenStore> store_;
};

}  // namespace Engine
