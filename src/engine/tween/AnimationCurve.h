#pragma once

#include <initializer_list>
#include <vector>

namespace Engine {

/// One key of an AnimationCurve.
struct Keyframe {
    float time = 0.0f;   ///< Position on the curve's time axis (any unit, usually 0 … 1).
    float value = 0.0f;  ///< Value at that time.
};

/// A designer-drawn shape: keys joined by straight lines, flat before the first key and
/// after the last. Used as a tween's ease (the tween's progress runs over the curve's key
/// time range) and anywhere a value must follow a hand-made profile.
class AnimationCurve {
public:
    AnimationCurve() = default;
    /// Keys in any order; they are sorted by time (later duplicates of a time win).
    AnimationCurve(std::initializer_list<Keyframe> keys);

    /// A straight line from (startTime, startValue) to (endTime, endValue).
    static AnimationCurve Linear(float startTime, float startValue, float endTime, float endValue);

    /// Adds a key, replacing one at the same time; returns its index in time order.
    int AddKey(float time, float value);
    void Clear() { keys_.clear(); }

    /// Value at `time`: 0 without keys, the only value with one key, else the straight-line
    /// interpolation between the two keys around `time`, clamped to the end keys.
    float Evaluate(float time) const;

    const std::vector<Keyframe>& keys() const { return keys_; }
    bool empty() const { return keys_.empty(); }
    float startTime() const { return keys_.empty() ? 0.0f : keys_.front().time; }  ///< Time of the first key.
    float endTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }     ///< Time of the last key.

private:
    std::vector<Keyframe> keys_;  ///< Sorted by time, times unique.
};

}  // namespace Engine
