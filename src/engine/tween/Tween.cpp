/*
 * Implements the handle through which callers configure and steer a tween whose data lives in a
 * store. A handle holds only a shared link, a slot and a generation, and each operation resolves
 * them afresh through Record(). When nothing resolves, setters and commands do nothing and queries
 * answer false, 0 or an empty optional. Setters return the handle itself so that calls chain, even
 * when a change was refused. Ids, target identities, Kill and Complete are passed to the store
 * instead of being handled here.
 */
#include "engine/tween/Tween.h"

#include <cmath>
#include <limits>
#include <utility>

#include "engine/log/Log.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/detail/TweenStore.h"

namespace Engine {

using Detail::TweenRecord;

Tween::Tween(std::shared_ptr<Detail::TweenLink> link, std::uint32_t slot, std::uint32_t generation)
    : link_(std::move(link)), slot_(slot), generation_(generation) {}

Detail::TweenStore* Tween::Store() const {
    // A default-made handle has no link, and a link may hold no store; both end as null here, so
    // callers need one test only.
    return link_ ? link_->store : nullptr;
}

TweenRecord* Tween::Record() const {
    Detail::TweenStore* store = Store();
    return store ? store->Resolve(slot_, generation_) : nullptr;
}

bool Tween::IsValid() const {
    return Record() != nullptr;
}

bool Tween::IsPlaying() const {
    const TweenRecord* r = Record();
    // Looks at the pause flag alone, so a tween still waiting out its delay counts as playing.
    return r && !r->paused;
}

std::optional<int> Tween::id() const {
    const TweenRecord* r = Record();
    if (!r || !r->hasId) return std::nullopt;
    return r->id;
}

float Tween::Duration(bool includeLoops) const {
    const TweenRecord* r = Record();
    if (!r) return 0.0f;
    if (!includeLoops) return static_cast<float>(r->duration);
    // Must come before the multiplication: SetLoops stores -1 for endless, which would turn a 2 s
    // tween into -2 s. The delay is in neither result.
    if (!r->Finite()) return std::numeric_limits<float>::infinity();
    return static_cast<float>(r->duration * r->loops);
}

float Tween::Elapsed() const {
    const TweenRecord* r = Record();
    // The position includes the delay. With a delay of 1, position 0.4 reads as 0 and position 2.5
    // as 1.5.
    return r ? static_cast<float>(std::max(r->position - r->delay, 0.0)) : 0.0f;
}

int Tween::CompletedLoops() const {
    const TweenRecord* r = Record();
    // Store() needs no test of its own, because a record can only have come from a store that
    // exists.
    return r ? Store()->CompletedLoops(*r) : 0;
}

namespace {
// Timing of a nested tween is part of its sequence's layout, fixed when it was added.
bool TimingLocked(const TweenRecord& r, const char* what) {
    // True tells the caller to return before touching the record. A tween without a parent
    // sequence passes silently.
    if (r.parent == Detail::kNoSlot) return false;
    Log::Warning(std::string("Tween ") + what + " ignored: the tween belongs to a sequence");
    return true;
}
}  // namespace

Tween& Tween::SetEase(Ease ease) {
    if (TweenRecord* r = Record()) {
        r->ease = ease;
        // Drops an earlier function or curve, since the overloads taking those leave the built-in
        // ease in place beside them.
        r->customEase = nullptr;
    }
    return *this;
}

Tween& Tween::SetEase(std::function<float(float)> ease) {
    if (TweenRecord* r = Record()) r->customEase = std::move(ease);
    return *this;
}

Tween& Tween::SetEase(const AnimationCurve& curve) {
    if (TweenRecord* r = Record()) {
        // A curve without keys evaluates to 0 everywhere, which would hold the progress at its
        // start, so linear is used instead.
        if (curve.empty()) {
            r->ease = Ease::Linear;
            r->customEase = nullptr;
        } else {
            // The curve is captured by value, so the caller's own may change or go away. Progress
            // is stretched over the key times: for keys from 2 to 6, progress 0.25 reads the curve
            // at 3.
            r->customEase = [curve](float t) {
                return curve.Evaluate(curve.startTime() + (curve.endTime() - curve.startTime()) * t);
            };
        }
    }
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (TweenRecord* r = Record()) {
        if (TimingLocked(*r, "SetLoops")) return *this;
        // Any negative count becomes -1 for endless, and 0 becomes a single loop.
        r->loops = loops < 0 ? -1 : std::max(loops, 1);
        r->loopType = type;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (TweenRecord* r = Record()) {
        if (TimingLocked(*r, "SetDelay")) return *this;
        if (r->begun) {
            Log::Warning("Tween SetDelay ignored: the tween has already started");
            return *this;
        }
        // Negative, infinite and NaN delays all become 0; the finite test comes first because NaN
        // cannot be ordered by max.
        r->delay = std::isfinite(seconds) ? std::max(0.0, static_cast<double>(seconds)) : 0.0;
    }
    return *this;
}

Tween& Tween::SetId(int id) {
    if (TweenRecord* r = Record()) Store()->SetId(*r, id);
    return *this;
}

Tween& Tween::SetTarget(const Object* target) {
    if (TweenRecord* r = Record()) {
        // The cast to void yields the address of the complete object, so the same object gives the
        // same identity whichever base class pointer the caller holds.
        Store()->SetTarget(*r, target ? dynamic_cast<const void*>(target) : nullptr);
        r->targetGuard = Handle<const Object>(target);
        r->hasTargetGuard = target != nullptr;
    }
    return *this;
}

Tween& Tween::SetTarget(const void* identity) {
    if (TweenRecord* r = Record()) {
        Store()->SetTarget(*r, identity);
        // A plain address brings no object to guard, so the guard of an earlier object target has
        // to go with it.
        r->targetGuard.reset();
        r->hasTargetGuard = false;
    }
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    if (TweenRecord* r = Record()) {
        if (TimingLocked(*r, "SetUpdate")) return *this;
        r->unscaled = unscaledTime;
    }
    return *this;
}

Tween& Tween::SetSpeed(float factor) {
    if (TweenRecord* r = Record()) {
        if (TimingLocked(*r, "SetSpeed")) return *this;
        // An infinite factor (1 / a time scale of 0) would turn positions into NaN.
        if (!std::isfinite(factor) || factor < 0.0f) {
            Log::Warning("Tween SetSpeed ignored: the factor must be finite and not negative");
            return *this;
        }
        r->speed = factor;
    }
    return *this;
}

Tween& Tween::Pause() {
    if (TweenRecord* r = Record()) r->paused = true;
    return *this;
}

Tween& Tween::Play() {
    if (TweenRecord* r = Record()) r->paused = false;
    return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
    // As with the other callback setters, a new callback replaces the earlier one, and an empty
    // function removes it.
    if (TweenRecord* r = Record()) r->onStart = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (TweenRecord* r = Record()) r->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> callback) {
    if (TweenRecord* r = Record()) r->onStepComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (TweenRecord* r = Record()) r->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
    if (TweenRecord* r = Record()) r->onKill = std::move(callback);
    return *this;
}

Tween& Tween::OnWaypoint(std::function<void(int)> callback) {
    if (TweenRecord* r = Record()) r->onWaypoint = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    // The record pointer is not used after the store call, which may end the tween.
    if (TweenRecord* r = Record()) Store()->Kill(*r, complete);
}

void Tween::Complete() {
    if (TweenRecord* r = Record()) Store()->Complete(*r);
}

}  // namespace Engine
