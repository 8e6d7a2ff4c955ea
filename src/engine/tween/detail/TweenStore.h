#pragma once

// Internal to the tween module: the storage and playback shared by Tween, Sequence,
// TweenManager and the shortcut functions. Game code uses the public headers.

#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/scene/Handle.h"
#include "engine/scene/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace Engine::Detail {

class TweenStore;

inline constexpr std::uint32_t kNoSlot = std::numeric_limits<std::uint32_t>::max();

/// Shared by every handle of one store; cleared when the store goes, so that a handle
/// outliving its world reads invalid instead of dangling.
struct TweenLink {
    TweenStore* store = nullptr;
};

/// Writes one kind of value (a position, a rotation, a getter/setter pair …).
/// Drivers are stateless between calls apart from the start value read in Begin, so that
/// a tween can be positioned anywhere on its timeline (sequences, yoyo, Complete).
class TweenDriver {
public:
    virtual ~TweenDriver() = default;
    /// Reads the start value; called once, when the tween starts.
    virtual void Begin() = 0;
    /// Writes the value at eased progress `t` of a loop (may leave [0, 1] for overshooting
    /// eases), after `increments` whole changes added by incremental loops.
    virtual void Apply(float t, double increments) = 0;
    /// Path drivers: waypoint reached at progress `t` (0 = start; see Tween::OnWaypoint).
    virtual bool HasWaypoints() const { return false; }
    virtual int WaypointAt(float /*t*/, bool /*forward*/) const { return 0; }
};

struct SequenceItem {
    std::uint32_t slot = kNoSlot;  ///< The nested tween; kNoSlot for a callback.
    double start = 0;              ///< Seconds from the sequence's start.
    double length = 0;             ///< The nested tween's delay plus all its loops.
    std::function<void()> callback;
};

struct TweenRecord {
    // Hot fields first: every update reads these.
    std::uint32_t generation = 1;
    std::uint32_t self = kNoSlot;
    std::uint32_t parent = kNoSlot;  ///< The sequence holding it, if nested.
    bool inUse = false;
    bool killed = false;
    bool paused = false;
    bool begun = false;       ///< Start values read (the delay is over).
    bool endReached = false;  ///< OnComplete has fired for this pass.
    bool rewound = false;     ///< Put back to 0 by a restarting parent; the next pass starts afresh.
    bool unscaled = false;
    bool isSequence = false;
    bool hasSubject = false;
    bool hasTargetGuard = false;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Linear;
    int loops = 1;  ///< -1: endless.
    int lastWaypoint = -1;
    double position = 0;  ///< Seconds on the tween's own timeline, delay included.
    double delay = 0;
    double duration = 0;         ///< One loop; for a sequence the end of its timeline.
    double speed = 1;            ///< Time factor (SetSpeed): 2 plays twice as fast.
    long long cachedLoop = 0;    ///< Loop of the last position looked up …
    double cachedLoopStart = 0;  ///< … its start after the delay …
    double cachedDuration = -1;  ///< … for this loop length (a new length voids the cache).
    std::unique_ptr<TweenDriver> driver;
    std::function<float(float)> customEase;
    std::function<void()> onUpdate;
    Handle<const Object> subject;      ///< What the driver writes to.
    Handle<const Object> targetGuard;  ///< The SetTarget object.

    bool hasId = false;
    int id = 0;
    const void* target = nullptr;
    std::uint64_t serial = 0;  ///< Creation order, which id and target kills keep.
    std::vector<SequenceItem> items;
    double lastItemStart = 0;
    std::function<void()> onStart;
    std::function<void()> onStepComplete;
    std::function<void()> onComplete;
    std::function<void()> onKill;
    std::function<void(int)> onWaypoint;

    bool Finite() const { return loops >= 0; }
    double Total() const {
        return Finite() ? delay + duration * loops : std::numeric_limits<double>::infinity();
    }
    /// Its subject or target object has been freed.
    bool Detached() const { return (hasSubject && !subject) || (hasTargetGuard && !targetGuard); }
};

/// Records, the list of running tweens and the playback rules.
class TweenStore {
public:
    TweenStore();
    ~TweenStore();
    TweenStore(const TweenStore&) = delete;
    TweenStore& operator=(const TweenStore&) = delete;

    const std::shared_ptr<TweenLink>& link() const { return link_; }

    /// A new root tween; `subject` (may be null) is the object the driver writes to.
    std::uint32_t Create(std::unique_ptr<TweenDriver> driver, float duration, const Object* subject);
    std::uint32_t CreateSequence();
    /// The record of a live handle, else null.
    TweenRecord* Resolve(std::uint32_t slot, std::uint32_t generation);
    TweenRecord& At(std::uint32_t slot) { return records_[slot]; }

    void Update(float deltaTime, float unscaledDeltaTime);

    /// Handle operations on a root; nested tweens are refused with a warning.
    void Kill(TweenRecord& r, bool complete);
    void Complete(TweenRecord& r);

    /// Id and target are indexed, so that a kill by either touches only its own tweens.
    void SetId(TweenRecord& r, int id);
    void SetTarget(TweenRecord& r, const void* target);

    int KillById(int id, bool complete);
    int KillByTarget(const void* target, bool complete);
    int KillAll(bool complete);
    bool AnyById(int id) const;
    bool AnyByTarget(const void* target) const;
    int RunningCount() const;
    int CompletedLoops(const TweenRecord& r) const;

    bool AddToSequence(TweenRecord& sequence, TweenRecord& child, double at, const char* operation);
    void AddCallback(TweenRecord& sequence, double at, std::function<void()> callback);
    void AddInterval(TweenRecord& sequence, double seconds);

    Ease defaultEase = Ease::OutQuad;

private:
    struct LoopPos {
        long long loop;
        double u;  ///< Seconds into that loop, [0, duration].
    };

    std::uint32_t Allocate();
    template <class Match>
    int KillWhere(Match match, bool complete);
    using Index = std::vector<std::uint32_t>;
    /// Kills the running roots among `slots`, in creation order.
    int KillListed(const Index* slots, bool complete);
    bool AnyListed(const Index* slots) const;
    void Unindex(const TweenRecord& r);
    bool StepWithinLoop(TweenRecord& r, double p1);
    bool Goto(TweenRecord& r, TweenRecord& root, double target, bool fire);
    bool PlayForward(TweenRecord& r, TweenRecord& root, double p0, double p1, bool inclusive, bool fire);
    bool PlayBackward(TweenRecord& r, TweenRecord& root, double p0, double p1, bool fire);
    bool RenderLoop(TweenRecord& r, TweenRecord& root, long long loop, double from, double to,
                    bool inclusiveStart, bool fire, bool zeroLengthAtEnd = true);
    bool RenderSequence(TweenRecord& s, TweenRecord& root, double from, double to, bool inclusiveStart,
                        bool fire);
    void Rewind(TweenRecord& r, TweenRecord& root);
    LoopPos Locate(TweenRecord& r, double position) const;
    void Release(TweenRecord& r, bool fireKill);
    void MarkKilled(TweenRecord& r);
    void FireKill(TweenRecord& r);
    bool Call(const std::function<void()>& callback, const TweenRecord& root);
    bool IsNested(const TweenRecord& r, const char* operation) const;
    void Collect();

    std::shared_ptr<TweenLink> link_;
    std::deque<TweenRecord> records_;  ///< A deque keeps records in place while callbacks add more.
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t>
        active_;  ///< Root tweens in creation order (plus stale entries until Collect).
    std::vector<std::uint32_t> pendingFree_;           ///< Killed, recycled at the end of the next update.
    std::unordered_map<int, Index> byId_;              ///< Slots whose record has that id.
    std::unordered_map<const void*, Index> byTarget_;  ///< Slots whose record has that target.
    std::uint64_t nextSerial_ = 0;
    bool updating_ = false;
    bool listChanged_ = false;  ///< Something was killed or nested since the last Collect.
};

}  // namespace Engine::Detail
