/*
 * Maps each animation parameter to its name as a string literal, so callers may keep the pointer
 * and never free it.
 */
#include "game/core/AnimationType.h"

namespace Halcyra::GamePlay::Agents {

const char* ToString(AnimationType type) {
    switch (type) {
        case AnimationType::Speed:
            return "Speed";
        case AnimationType::HandsEmpty:
            return "HandsEmpty";
        case AnimationType::IsRunning:
            return "IsRunning";
        case AnimationType::Idle:
            return "Idle";
        case AnimationType::Mirror:
            return "Mirror";
        case AnimationType::Lay:
            return "Lay";
        case AnimationType::Sit:
            return "Sit";
        case AnimationType::Sleeping:
            return "Sleeping";
        case AnimationType::Working:
            return "Working";
    }
    // Reached only by a value outside the enumeration, such as 9 cast to it; the result is never
    // null.
    return "?";
}

}  // namespace Halcyra::GamePlay::Agents
