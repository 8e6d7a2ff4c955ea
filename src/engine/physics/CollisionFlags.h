#pragma once

namespace Engine {

/// Where a CharacterController touched something during its last move (a bit set).
enum class CollisionFlags : unsigned {
    None = 0,
    Sides = 1,  ///< A wall or a slope steeper than the slope limit.
    Above = 2,  ///< A ceiling.
    Below = 4,  ///< Walkable ground.
};

constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) {
    return a = a | b;
}
constexpr bool HasFlag(CollisionFlags set, CollisionFlags flag) {
    return (static_cast<unsigned>(set) & static_cast<unsigned>(flag)) != 0;
}

}  // namespace Engine
