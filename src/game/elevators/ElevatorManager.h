#pragma once

#include <functional>
#include <map>

#include "engine/math/Vector3.h"
#include "engine/scene/Handle.h"
#include "framework/core/Singleton.h"
#include "game/core/GameRunOrders.h"

namespace Engine {
class Camera;
class GameObject;
class ScreenFader;
class Transform;
}  // namespace Engine

namespace Halcyra::GamePlay::FloorSystem {
class Floor;
}

namespace Halcyra::ElevatorSystem {

class Elevator;

/// The stops of the open storeys and the ride between them: the porter and every guest who
/// follows him are carried behind a screen fade to the chosen storey's stop. One cabin-floor
/// object is shared by all stops and moved to whichever stop opens.
class ElevatorManager : public Zember::Ostrin::Singleton<ElevatorManager> {
public:
    int RunOrder() const override { return RunOrders::ElevatorManager; }

    static constexpr float kGatherSpeed = 2.0f;        ///< Guests walking into the cabin (units/s).
    static constexpr float kFollowSpeed = 6.15f;       ///< Guests following again on arrival (units/s).
    static constexpr float kArrivalDoorDelay = 0.25f;  ///< From the move to the target doors (s).
    /// Where gathering guests stand around the cabin floor (world x and z, units).
    static constexpr float kGatherSpreadX = 0.2f, kGatherDepth = 1.0f;
    /// Where arriving guests are put in front of the target cabin floor (world x and z, units).
    static constexpr float kArrivalSpreadX = 0.02f, kArrivalNear = 0.5f, kArrivalFar = 1.5f;

    /// Which half of a storey's stair the storey switch shows or hides.
    enum class StairPart { Lower, Upper };

    Engine::Handle<Engine::GameObject> elevatorFloor;  ///< The shared cabin floor.
    /// Set while a ride is under way and until the porter passes a reset volume; door volumes
    /// do nothing meanwhile.
    bool elevatorUsed = false;
    Engine::Handle<Engine::Camera> mainCam;     ///< Taken when created.
    Engine::Handle<Engine::ScreenFader> fader;  ///< Empty: the scene's first.

    /// Shows or hides a stair half of storey `floor`, at once (`instant`) or with its steps'
    /// animation. Installed by the stairs; skipped while empty.
    static inline std::function<void(int floor, StairPart part, bool shown, bool instant)> ShowStair;

    /// The stops of the open storeys by storey number.
    const std::map<int, Engine::Handle<Elevator>>& Elevators() const { return elevators_; }
    Elevator* GetElevator(int floor) const;

    void Awake() override;
    void OnDestroy() override;

    /// Registers the stop of an opening storey and marks its panel entry as existing.
    void AppendElevator(GamePlay::FloorSystem::Floor& floor);
    /// Carries the porter and his followers to `targetFloor`. Refused (logged) for a storey
    /// without a registered stop and while a ride's fade is still running.
    void MoveToAnotherFloor(int targetFloor);
    /// The cabin floor of `floor`'s stop; null when none is registered.
    Engine::Transform* TargetPosition(int floor) const;
    /// Moves the shared cabin floor to `floor`'s stop.
    void SetElevatorGround(int floor);
    /// The main camera's storeys and the stairs after a ride from `prev` to `target`.
    void ChangeCameraLayer(int target, int prev);
    /// Whether a ride's fade runs.
    bool IsRiding() const { return riding_; }

    /// Switches the on-screen joystick (the porter cannot walk away while it is off).
    static void SetJoystickActive(bool active);

private:
    void Move(int targetFloor, int prevFloor, Engine::Vector3 targetPos);
    Engine::ScreenFader* Fader() const;

    std::map<int, Engine::Handle<Elevator>> elevators_;
    bool riding_ = false;
};

}  // namespace Halcyra::ElevatorSystem
