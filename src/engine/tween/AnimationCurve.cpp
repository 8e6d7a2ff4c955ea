/*
 * Keeps keys sorted by time, with one key per time, and reads values between them by straight
 * lines. The constructor and Linear insert through AddKey, so Evaluate can rely on that order.
 */
#include "engine/tween/AnimationCurve.h"

#include <algorithm>

namespace Engine {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) {
    for (const Keyframe& k : keys) AddKey(k.time, k.value);
}

AnimationCurve AnimationCurve::Linear(float startTime, float startValue, float endTime, float endValue) {
    // With equal times the second key replaces the first, leaving a flat curve at endValue.
    return AnimationCurve{{startTime, startValue}, {endTime, endValue}};
}

int AnimationCurve::AddKey(float time, float value) {
    auto it = std::lower_bound(keys_.begin(), keys_.end(), time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    if (it != keys_.end() && it->time == time) {
        it->value = value;
    } else {
        it = keys_.insert(it, Keyframe{time, value});
    }
    return static_cast<int>(it - keys_.begin());
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (!(time > keys_.front().time)) return keys_.front().value;  // NaN reads as the start
    if (time >= keys_.back().time) return keys_.back().value;
    // The clamps above leave a time strictly inside the keys, so hi and lo both exist. Keys (0, 0)
    // and (2, 10) at time 0.5 give f = 0.25 and value 2.5.
    const auto hi = std::upper_bound(keys_.begin(), keys_.end(), time,
                                     [](float t, const Keyframe& k) { return t < k.time; });
    const auto lo = hi - 1;
    const float span = hi->time - lo->time;
    const float f = (time - lo->time) / span;  // span > 0: times are unique
    return lo->value + (hi->value - lo->value) * f;
}

}  // namespace Engine
