#include "engine/tween/detail/TweenStore.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/log/Log.h"

namespace Engine::Detail {
namespace {
// Times closer than this count as equal. Frame times are floats summed in doubles, and
// durations are floats: ten frames of 0.1f end a hair before or after 1 s, and the end of a
// tween, a delay, a loop or a sequence entry must not slip to the next frame for it.
constexpr double kTimeEpsilon = 1e-6;
// A frame passing more loops than this (tiny loops, huge step) fires the callbacks of the
// first and last ones only, so that a programming slip cannot hang the frame.
constexpr long long kMaxLoopsPerStep = 1000;

float EaseOf(const TweenRecord& r, float t) {
    return r.customEase ? r.customEase(t) : EvaluateEase(r.ease, t);
}

// A root tween that id and target operations see. One whose end has been reached is
// finishing (its completion callbacks are running) and no longer counts.
bool Running(const TweenRecord& r) {
    return !r.killed && r.parent == kNoSlot && !r.endReached;
}
}  // namespace

TweenStore::TweenStore() : link_(std::make_shared<TweenLink>()) {
    link_->store = this;
}

TweenStore::~TweenStore() {
    // The world is going away: nothing may observe it, so no callback runs.
    link_->store = nullptr;
}

std::uint32_t TweenStore::Allocate() {
    std::uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(records_.size());
        records_.emplace_back();
        records_.back().self = slot;
    }
    TweenRecord& r = records_[slot];
    r.inUse = true;
    r.ease = defaultEase;
    r.serial = ++nextSerial_;
    active_.push_back(slot);
    return slot;
}

std::uint32_t TweenStore::Create(std::unique_ptr<TweenDriver> driver, float duration, const Object* subject) {
    const std::uint32_t slot = Allocate();
    TweenRecord& r = records_[slot];
    r.driver = std::move(driver);
    r.duration = std::isfinite(duration) ? std::max(0.0, static_cast<double>(duration)) : 0.0;
    if (subject) {
        r.subject = Handle<const Object>(subject);
        r.hasSubject = true;
        SetTarget(r, dynamic_cast<const void*>(subject));
    }
    return slot;
}

std::uint32_t TweenStore::CreateSequence() {
    const std::uint32_t slot = Allocate();
    TweenRecord& r = records_[slot];
    r.isSequence = true;
    // A sequence's progress is its timeline itself; easing it would distort every child.
    r.ease = Ease::Linear;
    return slot;
}

TweenRecord* TweenStore::Resolve(std::uint32_t slot, std::uint32_t generation) {
    if (slot >= records_.size()) return nullptr;
    TweenRecord& r = records_[slot];
    return (r.inUse && !r.killed && r.generation == generation) ? &r : nullptr;
}

// ---------------------------------------------------------------- per frame

void TweenStore::Update(float deltaTime, float unscaledDeltaTime) {
    if (updating_) {
        Log::Warning("Tween update called from inside a tween callback; ignored");
        return;
    }
    updating_ = true;
    // Tweens made by callbacks during this walk start with the next update.
    const std::size_t count = active_.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenRecord& r = records_[active_[i]];
        if (r.killed || r.parent != kNoSlot || r.paused) continue;
        if (r.Detached()) {
            Release(r, false);
            continue;
        }
        const double step = static_cast<double>(r.unscaled ? unscaledDeltaTime : deltaTime) * r.speed;
        if (!(step >= 0.0)) continue;
        if (StepWithinLoop(r, r.position + step)) continue;
        if (Goto(r, r, r.position + step, true) && r.endReached) Release(r, true);
    }
    updating_ = false;
    Collect();
}

void TweenStore::Collect() {
    // Records are reset outside the walk and outside callbacks, so no callback ever runs
    // from storage that has been reused. Resetting destroys user callables, whose
    // destructors may kill further tweens; loop until nothing is pending.
    while (listChanged_) {
        listChanged_ = false;
        std::erase_if(active_, [this](std::uint32_t s) {
            const TweenRecord& r = records_[s];
            return r.killed || r.parent != kNoSlot;
        });
        if (pendingFree_.empty()) break;
        std::vector<std::uint32_t> batch;
        batch.swap(pendingFree_);
        for (std::uint32_t slot : batch) {
            TweenRecord& r = records_[slot];
            Unindex(r);
            const std::uint32_t next = r.generation + 1;
            TweenRecord dead = std::exchange(r, TweenRecord{});
            r.generation = next;
            r.self = slot;
            free_.push_back(slot);
        }  // `dead` records are destroyed here, after the slots are consistent again
    }
}

// ---------------------------------------------------------------- playback

TweenStore::LoopPos TweenStore::Locate(TweenRecord& r, double position) const {
    const double d = r.duration;
    if (r.Finite() && position >= r.Total()) return {std::max(r.loops - 1, 0), d};
    if (d <= 0.0) return {0, 0.0};
    const double local = std::max(position - r.delay, 0.0);
    // Most calls fall in the loop of the previous call; that check needs no division.
    long long loop;
    const double intoCached = local + kTimeEpsilon - r.cachedLoopStart;
    if (r.cachedDuration == d && intoCached >= 0.0 && intoCached < d) {
        loop = r.cachedLoop;
    } else {
        const double whole = std::floor((local + kTimeEpsilon) / d);
        loop = whole >= 9.0e18 ? static_cast<long long>(9.0e18) : static_cast<long long>(whole);
        r.cachedLoop = loop;
        r.cachedLoopStart = static_cast<double>(loop) * d;
        r.cachedDuration = d;
    }
    const double u = std::clamp(local - static_cast<double>(loop) * d, 0.0, d);
    if (r.Finite() && loop >= r.loops) return {r.loops - 1, d};
    return {loop, u};
}

bool TweenStore::StepWithinLoop(TweenRecord& r, double p1) {
    // The common frame of a running tween: forward, inside the loop it was in, not at its
    // end. Same result as Goto without the loop bookkeeping.
    const double d = r.duration;
    if (r.begun && p1 == r.position) return true;  // time stands still: nothing to write or report
    if (!r.begun || r.rewound || r.isSequence || !r.driver || d <= 0.0 || r.cachedDuration != d) return false;
    if (r.Finite() && p1 > r.Total() - kTimeEpsilon) return false;
    const double local = p1 - r.delay;
    const double into = local + kTimeEpsilon - r.cachedLoopStart;
    if (!(into >= 0.0 && into < d)) return false;
    const double from = std::clamp(r.position - r.delay - r.cachedLoopStart, 0.0, d);
    const double to = std::clamp(local - r.cachedLoopStart, 0.0, d);
    r.position = p1;
    if (RenderLoop(r, r, r.cachedLoop, from, to, false, true)) Call(r.onUpdate, r);
    return true;
}

bool TweenStore::Call(const std::function<void()>& callback, const TweenRecord& root) {
    if (callback) {
        // A copy: the callback may replace itself (or be reset) on its own tween.
        const std::function<void()> call = callback;
        call();
    }
    return !root.killed;
}

bool TweenStore::Goto(TweenRecord& r, TweenRecord& root, double target, bool fire) {
    const double total = r.Total();
    double p1 = std::clamp(target, 0.0, total);
    if (r.Finite() && p1 > total - kTimeEpsilon) p1 = total;
    const double p0 = r.position;
    if (r.begun && p1 == p0 && !r.rewound) return !root.killed;
    const bool wasRewound = std::exchange(r.rewound, false);
    r.position = p1;
    if (r.Detached()) return !root.killed;  // nested and orphaned: stays inert
    bool beganNow = false;
    if (!r.begun) {
        if (p1 + kTimeEpsilon < r.delay) return !root.killed;
        r.begun = true;
        beganNow = true;
        if (r.driver) r.driver->Begin();
        if (fire && !Call(r.onStart, root)) return false;
    }
    const bool forward = beganNow || p1 >= p0;
    if (forward) {
        if (!PlayForward(r, root, p0, p1, beganNow || wasRewound, fire)) return false;
    } else {
        r.endReached = false;
        if (!PlayBackward(r, root, p0, p1, fire)) return false;
    }
    if (fire && !Call(r.onUpdate, root)) return false;
    if (forward && r.Finite() && p1 >= total && !r.endReached) {
        r.endReached = true;
        if (fire && !Call(r.onStepComplete, root)) return false;
        if (fire && !Call(r.onComplete, root)) return false;
    }
    return !root.killed;
}

bool TweenStore::PlayForward(TweenRecord& r, TweenRecord& root, double p0, double p1, bool inclusive,
                             bool fire) {
    const double d = r.duration;
    if (d <= 0.0) {
        // Zero-length loops have nothing to interpolate: show the end, count the loops.
        const long long last = r.Finite() ? std::max(r.loops - 1, 0) : 0;
        if (!RenderLoop(r, root, last, 0.0, 0.0, inclusive, fire)) return false;
        const long long steps = r.Finite() ? std::min<long long>(last, kMaxLoopsPerStep) : 1;
        for (long long i = 0; i < steps; ++i)
            if (fire && !Call(r.onStepComplete, root)) return false;
        return true;
    }
    const LoopPos a = Locate(r, p0);
    const LoopPos b = Locate(r, p1);
    for (long long k = a.loop;; ++k) {
        const bool first = k == a.loop;
        const double from = first ? a.u : 0.0;
        const double to = k == b.loop ? b.u : d;
        // After a restart the loop's start is passed afresh; after a yoyo turn it was
        // already passed at the end of the backward loop.
        const bool inclusiveStart = first ? inclusive : r.loopType != LoopType::Yoyo;
        if (!first && r.loopType != LoopType::Yoyo) Rewind(r, root);
        if (!RenderLoop(r, root, k, from, to, inclusiveStart, fire)) return false;
        if (k >= b.loop) break;
        if (fire && !Call(r.onStepComplete, root)) return false;
        if (b.loop - k > kMaxLoopsPerStep) k = b.loop - 1;
    }
    return true;
}

bool TweenStore::PlayBackward(TweenRecord& r, TweenRecord& root, double p0, double p1, bool fire) {
    const double d = r.duration;
    if (d <= 0.0) return RenderLoop(r, root, 0, 0.0, 0.0, false, fire, /*zeroLengthAtEnd=*/false);
    const LoopPos a = Locate(r, p0);
    const LoopPos b = Locate(r, p1);
    for (long long k = a.loop;; --k) {
        const double from = k == a.loop ? a.u : d;
        const double to = k == b.loop ? b.u : 0.0;
        if (!RenderLoop(r, root, k, from, to, false, fire)) return false;
        if (k <= b.loop) break;
        if (k - b.loop > kMaxLoopsPerStep) k = b.loop + 1;
    }
    return true;
}

bool TweenStore::RenderLoop(TweenRecord& r, TweenRecord& root, long long loop, double from, double to,
                            bool inclusiveStart, bool fire, bool zeroLengthAtEnd) {
    const double d = r.duration;
    const bool reversed = r.loopType == LoopType::Yoyo && (loop % 2) == 1;
    const double ta = reversed ? d - from : from;
    const double tb = reversed ? d - to : to;
    if (r.isSequence) {
        // A reversed loop enters at its end, which the forward loop before it has passed.
        return RenderSequence(r, root, ta, tb, inclusiveStart && !reversed, fire);
    }
    if (r.Detached()) return !root.killed;  // a callback of this step may have freed it
    float linear;
    if (d > 0.0) {
        linear = static_cast<float>(std::clamp(tb / d, 0.0, 1.0));
    } else {
        linear = (zeroLengthAtEnd != reversed) ? 1.0f : 0.0f;
    }
    const float eased = EaseOf(r, linear);
    const double increments = r.loopType == LoopType::Incremental ? static_cast<double>(loop) : 0.0;
    if (!r.driver) return !root.killed;
    r.driver->Apply(eased, increments);
    if (r.driver->HasWaypoints()) {
        const int reached = r.driver->WaypointAt(eased, tb >= ta);
        while (r.lastWaypoint != reached) {
            r.lastWaypoint += reached > r.lastWaypoint ? 1 : -1;
            if (fire && r.onWaypoint) {
                const std::function<void(int)> call = r.onWaypoint;
                call(r.lastWaypoint);
                if (root.killed) return false;
            }
        }
    }
    return !root.killed;
}

bool TweenStore::RenderSequence(TweenRecord& s, TweenRecord& root, double from, double to,
                                bool inclusiveStart, bool fire) {
    // Items are fixed once the sequence has started (adding is refused then), so indexes
    // stay valid while callbacks run.
    if (to >= from) {
        for (std::size_t i = 0; i < s.items.size(); ++i) {
            const SequenceItem& item = s.items[i];
            if (item.slot == kNoSlot) {
                // Frames cover (from, to] (plus the start when entering a loop), shifted by
                // the epsilon so that consecutive frames still share no moment.
                const bool passed = (item.start > from + kTimeEpsilon ||
                                     (inclusiveStart && item.start >= from - kTimeEpsilon)) &&
                                    item.start <= to + kTimeEpsilon;
                if (passed && fire && !Call(item.callback, root)) return false;
                continue;
            }
            if (to + kTimeEpsilon < item.start) continue;
            if (!Goto(records_[item.slot], root, to - item.start, fire)) return false;
        }
    } else {
        for (std::size_t i = s.items.size(); i-- > 0;) {
            const SequenceItem& item = s.items[i];
            if (item.slot == kNoSlot) {
                const bool passed = item.start >= to - kTimeEpsilon && item.start < from - kTimeEpsilon;
                if (passed && fire && !Call(item.callback, root)) return false;
                continue;
            }
            TweenRecord& child = records_[item.slot];
            if (!child.begun) continue;
            const double local = std::max(to - item.start, 0.0);
            if (local < child.position && !Goto(child, root, local, fire)) return false;
        }
    }
    return !root.killed;
}

void TweenStore::Rewind(TweenRecord& r, TweenRecord& root) {
    r.lastWaypoint = -1;
    if (!r.isSequence) return;
    // Latest first, so that the earliest tween of a property writes the start value last.
    for (std::size_t i = r.items.size(); i-- > 0;) {
        const SequenceItem& item = r.items[i];
        if (item.slot == kNoSlot) continue;
        TweenRecord& child = records_[item.slot];
        if (!child.begun) continue;
        Goto(child, root, 0.0, false);
        Rewind(child, root);
        child.endReached = false;
        child.rewound = true;
    }
}

// ---------------------------------------------------------------- kill and complete

void TweenStore::MarkKilled(TweenRecord& r) {
    if (r.killed) return;
    r.killed = true;
    listChanged_ = true;
    pendingFree_.push_back(r.self);
    for (const SequenceItem& item : r.items)
        if (item.slot != kNoSlot) MarkKilled(records_[item.slot]);
}

void TweenStore::FireKill(TweenRecord& r) {
    // Kill callbacks usually refer to the target; one that is gone hears nothing.
    if (r.Detached()) return;
    for (const SequenceItem& item : r.items)
        if (item.slot != kNoSlot) FireKill(records_[item.slot]);
    Call(r.onKill, r);
}

void TweenStore::Release(TweenRecord& r, bool fireKill) {
    if (r.killed) return;
    // Marked first: a kill callback that kills again finds nothing to do.
    MarkKilled(r);
    if (fireKill) FireKill(r);
}

bool TweenStore::IsNested(const TweenRecord& r, const char* operation) const {
    if (r.parent == kNoSlot) return false;
    Log::Warning(std::string("Tween ") + operation + " ignored: the tween belongs to a sequence");
    return true;
}

void TweenStore::Kill(TweenRecord& r, bool complete) {
    if (r.killed || IsNested(r, "Kill")) return;
    if (r.Detached()) {
        Release(r, false);
    } else if (complete) {
        Complete(r);
    } else {
        Release(r, true);
    }
}

void TweenStore::Complete(TweenRecord& r) {
    if (r.killed || IsNested(r, "Complete")) return;
    if (r.Detached()) {
        Release(r, false);
        return;
    }
    if (!r.Finite()) {
        // The loop under way (the first, before the start) becomes the last one.
        const long long current = r.begun ? Locate(r, r.position).loop : 0;
        r.loops = static_cast<int>(std::min<long long>(current + 1, std::numeric_limits<int>::max()));
    }
    if (Goto(r, r, r.Total(), true)) Release(r, true);
}

template <class Match>
int TweenStore::KillWhere(Match match, bool complete) {
    // Matches first, then the kills: callbacks of one kill may add or kill others.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> hits;
    for (std::uint32_t slot : active_) {
        const TweenRecord& r = records_[slot];
        if (Running(r) && match(r)) hits.emplace_back(slot, r.generation);
    }
    int count = 0;
    for (const auto& [slot, generation] : hits) {
        TweenRecord& r = records_[slot];
        if (r.killed || r.generation != generation) continue;
        ++count;
        Kill(r, complete);
    }
    return count;
}

namespace {
void Remove(std::vector<std::uint32_t>& list, std::uint32_t slot) {
    const auto it = std::find(list.begin(), list.end(), slot);
    if (it != list.end()) list.erase(it);
}
template <class Map, class Key>
void RemoveFrom(Map& map, const Key& key, std::uint32_t slot) {
    const auto it = map.find(key);
    if (it == map.end()) return;
    Remove(it->second, slot);
    if (it->second.empty()) map.erase(it);
}
template <class Map, class Key>
const std::vector<std::uint32_t>* Listed(const Map& map, const Key& key) {
    const auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}
}  // namespace

void TweenStore::SetId(TweenRecord& r, int id) {
    if (r.hasId && r.id == id) return;
    if (r.hasId) RemoveFrom(byId_, r.id, r.self);
    r.hasId = true;
    r.id = id;
    byId_[id].push_back(r.self);
}

void TweenStore::SetTarget(TweenRecord& r, const void* target) {
    if (r.target == target) return;
    if (r.target) RemoveFrom(byTarget_, r.target, r.self);
    r.target = target;
    if (target) byTarget_[target].push_back(r.self);
}

void TweenStore::Unindex(const TweenRecord& r) {
    if (r.hasId) RemoveFrom(byId_, r.id, r.self);
    if (r.target) RemoveFrom(byTarget_, r.target, r.self);
}

int TweenStore::KillListed(const Index* slots, bool complete) {
    if (!slots) return 0;
    // Matches first, then the kills: callbacks of one kill may add, kill or re-tag others.
    std::vector<std::pair<std::uint64_t, std::uint32_t>> hits;
    for (std::uint32_t slot : *slots) {
        const TweenRecord& r = records_[slot];
        if (Running(r)) hits.emplace_back(r.serial, slot);
    }
    std::sort(hits.begin(), hits.end());
    int count = 0;
    for (const auto& [serial, slot] : hits) {
        TweenRecord& r = records_[slot];
        if (r.killed || r.serial != serial) continue;
        ++count;
        Kill(r, complete);
    }
    return count;
}

bool TweenStore::AnyListed(const Index* slots) const {
    return slots &&
           std::any_of(slots->begin(), slots->end(), [&](std::uint32_t s) { return Running(records_[s]); });
}

int TweenStore::KillById(int id, bool complete) {
    return KillListed(Listed(byId_, id), complete);
}

int TweenStore::KillByTarget(const void* target, bool complete) {
    if (!target) return 0;
    return KillListed(Listed(byTarget_, target), complete);
}

int TweenStore::KillAll(bool complete) {
    return KillWhere([](const TweenRecord&) { return true; }, complete);
}

bool TweenStore::AnyById(int id) const {
    return AnyListed(Listed(byId_, id));
}

bool TweenStore::AnyByTarget(const void* target) const {
    return target && AnyListed(Listed(byTarget_, target));
}

int TweenStore::RunningCount() const {
    return static_cast<int>(std::count_if(active_.begin(), active_.end(), [&](std::uint32_t s) {
        const TweenRecord& r = records_[s];
        return Running(r);
    }));
}

int TweenStore::CompletedLoops(const TweenRecord& r) const {
    if (!r.begun) return 0;
    if (r.endReached) return std::max(r.loops, 1);
    if (r.duration <= 0.0) return 0;
    const long long loops =
        static_cast<long long>(std::floor(std::max(r.position - r.delay, 0.0) / r.duration));
    return static_cast<int>(std::min<long long>(loops, std::numeric_limits<int>::max()));
}

// ---------------------------------------------------------------- sequences

bool TweenStore::AddToSequence(TweenRecord& sequence, TweenRecord& child, double at, const char* operation) {
    auto refuse = [&](const char* why) {
        Log::Warning(std::string("Sequence ") + operation + " ignored: " + why);
        return false;
    };
    if (!sequence.isSequence) return refuse("not a sequence");
    if (sequence.begun || sequence.position > 0.0) return refuse("the sequence has already started");
    if (sequence.parent != kNoSlot) return refuse("the sequence is itself inside a sequence");
    if (&child == &sequence) return refuse("a sequence cannot hold itself");
    if (child.parent != kNoSlot) return refuse("the tween already belongs to a sequence");
    if (child.begun || child.position > 0.0) return refuse("the tween has already started");
    if (!child.Finite()) return refuse("an endless tween cannot be nested");
    if (!std::isfinite(at) || at < 0.0) at = 0.0;
    child.parent = sequence.self;
    listChanged_ = true;
    const double length = child.Total();
    sequence.items.push_back(SequenceItem{child.self, at, length, {}});
    sequence.lastItemStart = at;
    sequence.duration = std::max(sequence.duration, at + length);
    return true;
}

void TweenStore::AddCallback(TweenRecord& sequence, double at, std::function<void()> callback) {
    if (!sequence.isSequence || sequence.begun || sequence.position > 0.0) {
        Log::Warning("Sequence callback ignored: the sequence has already started");
        return;
    }
    if (!std::isfinite(at) || at < 0.0) at = 0.0;
    sequence.items.push_back(SequenceItem{kNoSlot, at, 0.0, std::move(callback)});
    sequence.lastItemStart = at;
    sequence.duration = std::max(sequence.duration, at);
}

void TweenStore::AddInterval(TweenRecord& sequence, double seconds) {
    if (!sequence.isSequence || sequence.begun || sequence.position > 0.0) {
        Log::Warning("Sequence interval ignored: the sequence has already started");
        return;
    }
    if (!std::isfinite(seconds) || seconds < 0.0) seconds = 0.0;
    sequence.lastItemStart = sequence.duration;
    sequence.duration += seconds;
}

}  // namespace Engine::Detail
