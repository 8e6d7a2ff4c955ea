#pragma once

namespace Halcyra::GamePlay::Agents {

/// Animation parameters of every character; the names are the parameter names of the
/// character animation assets. `Speed` is a float, `HandsEmpty` a bool; `Idle`, `Lay`,
/// `Sit`, `Sleeping` and `Working` are triggers.
enum class AnimationType {
    Speed = 0,
    HandsEmpty = 1,
    IsRunning = 2,
    Idle = 3,
    Mirror = 4,
    Lay = 5,
    Sit = 6,
    Sleeping = 7,
    Working = 8
};

inline constexpr AnimationType kAllAnimationTypes[] = {
    AnimationType::Speed, AnimationType::HandsEmpty, AnimationType::IsRunning,
    AnimationType::Idle,  AnimationType::Mirror,     AnimationType::Lay,
    AnimationType::Sit,   AnimationType::Sleeping,   AnimationType::Working};

const char* ToString(AnimationType type);

}  // namespace Halcyra::GamePlay::Agents
