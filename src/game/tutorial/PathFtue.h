#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Vector2.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "framework/core/ITweenIdOwner.h"

namespace Engine {
class RectTransform;
class Transform;
}  // namespace Engine

namespace Halcyra::Tutorial {

/// The tutorial's animated hand: it walks a path of points, pressing down at some and
/// lifting at others, and repeats for as long as it is enabled.
///
/// Everything runs on real time, so the hint plays the same at any game time scale,
/// including 0 (a paused game still shows how to steer).
class PathFtue : public Engine::Component, public Zember::Ostrin::ITweenIdOwner {
public:
    /// One stop of the hand.
    struct PathPoint {
        bool shouldFingerPress = false;  ///< Whether the finger is down at this point.
        /// An interface element (its anchored position is used; it should share the hand's
        /// parent) or a scene object (its position through the main camera onto the canvas).
        Engine::Handle<Engine::Transform> target;
        float handSpeed = 600.0f;   ///< Speed of the move to this point (canvas units/s). [> 0]
        Engine::Vector2 targetPos;  ///< The point on the canvas, computed at creation.
    };

    static constexpr float kTapDuration = 0.4f;    ///< Turn into the pressed pose (s).
    static constexpr float kTapWait = 0.3f;        ///< The loop's wait after a press (s).
    static constexpr float kUntapDuration = 0.2f;  ///< Turn back and the wait after it (s).

    std::vector<PathPoint> points;
    Engine::Handle<Engine::RectTransform> handT;  ///< The hand image.
    bool isLooped = false;  ///< Walk back from the last point to the first instead of jumping.
    /// Optional: shown while the finger is down (the pressed pose is a rotation, which a
    /// flat interface does not draw).
    Engine::Handle<Engine::GameObject> pressMarker;
    /// Raised by Tap with useParticle, with the hand's position (the tap feedback effect).
    Engine::Event<Engine::Vector2> OnTapFeedback;
    float xRotation = 30.0f;  ///< Pressed pose (degrees).
    float yRotation = 0.0f;
    float zRotation = 15.0f;
    int fingerMoveID = 0;  ///< Tween id of all the hand's tweens.

    /// The endless hand loop (started when enabled).
    Engine::Routine DoHandMove();
    /// Moves the hand to `targetPos` at `handSpeed` (canvas units/s, constant) and waits for it.
    Engine::Routine MovePosition(Engine::Vector2 targetPos, float handSpeed);
    /// Turns into the pressed pose in `duration` seconds and waits kTapWait.
    Engine::Routine Tap(float duration, bool useParticle);
    /// Turns back to the zero rotation in `duration` seconds and waits as long.
    Engine::Routine Untap(float duration);
    /// True while the loop shows the finger down.
    bool IsFingerPressed() const { return pressed_; }

    void GenerateTweenIds() override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void PlaceAtFirstPoint();
    void SetPressed(bool pressed);

    Engine::RoutineHandle loop_;
    bool pressed_ = false;
};

}  // namespace Halcyra::Tutorial
