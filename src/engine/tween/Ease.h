#pragma once

namespace Engine {

/// Shape of a tween's progress over one loop. Each family comes as In (slow start),
/// Out (slow end) and InOut (both). Back overshoots by the classic 1.70158 (about 10 %),
/// Elastic rings past the ends, Bounce bounces off the end value.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// Number of members of Ease, for tables over all of them.
inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

/// Eased progress for linear progress `t` (clamped to [0, 1]). Exactly 0 at t = 0 and
/// exactly 1 at t = 1 for every ease, so that a finished tween lands on its end value;
/// Back and Elastic leave [0, 1] in between.
float EvaluateEase(Ease ease, float t);

}  // namespace Engine
