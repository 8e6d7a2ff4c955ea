/*
 * Lays tweens, pauses and callbacks out on a sequence's timeline: the handles are resolved to
 * records, a start time is chosen, and the store holding the sequence does the linking. If the
 * sequence or the added tween no longer resolves, the call does nothing and still returns the
 * sequence for chaining.
 */
#include "engine/tween/Sequence.h"

#include <utility>

#include "engine/log/Log.h"
#include "engine/tween/detail/TweenStore.h"

namespace Engine {
namespace {
// Both handles live and in one world; a sequence cannot play tweens of another world.
bool Compatible(const Detail::TweenStore* sequenceStore, const Detail::TweenStore* tweenStore) {
    // A slot number has meaning only inside its own store, so records of two stores must not be
    // linked.
    if (sequenceStore == tweenStore) return true;
    Log::Warning("Sequence ignored a tween of another world");
    return false;
}
}  // namespace

Sequence& Sequence::Append(const Tween& tween) {
    Detail::TweenRecord* s = Record();
    Detail::TweenRecord* t = tween.Record();
    // The present duration is the end of the timeline: with 2 seconds laid out, the new tween
    // starts at 2.
    if (s && t && Compatible(Store(), tween.Store())) Store()->AddToSequence(*s, *t, s->duration, "Append");
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    Detail::TweenRecord* s = Record();
    Detail::TweenRecord* t = tween.Record();
    if (s && t && Compatible(Store(), tween.Store()))
        Store()->AddToSequence(*s, *t, s->lastItemStart, "Join");
    return *this;
}

Sequence& Sequence::Insert(float atTime, const Tween& tween) {
    Detail::TweenRecord* s = Record();
    Detail::TweenRecord* t = tween.Record();
    if (s && t && Compatible(Store(), tween.Store())) Store()->AddToSequence(*s, *t, atTime, "Insert");
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (Detail::TweenRecord* s = Record()) Store()->AddInterval(*s, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    // The callback sits at the present end, so whatever is appended next starts at the same time.
    if (Detail::TweenRecord* s = Record()) Store()->AddCallback(*s, s->duration, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float atTime, std::function<void()> callback) {
    if (Detail::TweenRecord* s = Record()) Store()->AddCallback(*s, atTime, std::move(callback));
    return *this;
}

}  // namespace Engine
