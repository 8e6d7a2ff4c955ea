#pragma once

#include <string>
#include <vector>

#include "engine/core/Result.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {
class World;
class GameObject;
class Joystick;
}  // namespace Engine

namespace Halcyra::Level::Script {

/// Walks the porter to a point the way a player would: a path over the navigation surface,
/// then, frame by frame, the joystick deflection that makes the porter's camera-relative
/// walk head for the next corner of the path. The caller owns the finger: it presses the
/// joystick at `Press()`, moves it with every `Steer()` and lifts it at `Release()`.
class PorterWalk {
public:
    /// Corners of the shortest path over the current world's navigation surface from near
    /// `from` to near `to` (units); fails when either is off the surface or nothing joins them.
    static Engine::Result<std::vector<Engine::Vector3>> NavigationPath(Engine::Vector3 from,
                                                                       Engine::Vector3 to);

    /// Finds the porter, the joystick and the main camera; fails with what is missing.
    static Engine::Result<PorterWalk> Create(Engine::World& world, Engine::Vector3 target);
    /// Plans from the porter's position to the target; fails when the porter or the target
    /// is off the surface or no path joins them.
    Engine::Status Replan();

    /// The screen point (px) where the finger goes down.
    Engine::Vector2 Press() const;
    /// Where the finger should be for this frame (px), given the porter's current position;
    /// the path is planned again when the porter has strayed from it.
    Engine::Vector2 Steer();
    /// True once the porter stands within the arrival radius of the target.
    bool Arrived() const;
    Engine::Vector3 porterPosition() const;
    Engine::Vector3 target() const { return target_; }

    static constexpr float kArrivalRadius = 0.45f;  ///< Horizontal distance that counts as there (units).

private:
    PorterWalk() = default;

    Engine::GameObject* porter_ = nullptr;
    Engine::Joystick* joystick_ = nullptr;
    Engine::Vector3 target_;
    std::vector<Engine::Vector3> corners_;
    std::size_t next_ = 0;
    int framesSincePlan_ = 0;
};

}  // namespace Halcyra::Level::Script
