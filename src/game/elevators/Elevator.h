#pragma once

#include <string>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "framework/core/ITweenIdOwner.h"
#include "game/core/IUnlockable.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Halcyra::GamePlay::FloorSystem {
class Floor;
}
namespace Halcyra::GamePlay::UnlockSystem {
class RewardedUnlockable;
}

namespace Halcyra::ElevatorSystem {

class ElevatorContactCountTrigger;

/// One storey's elevator stop: a cabin with two sliding doors, the volumes in front of it and
/// a camera target. Locked (component disabled, volumes inactive) until a video unlocks it,
/// at the stop's own ad-gated zone or from the panel; the zone keeps the unlock state.
class Elevator : public Engine::Component,
                 public GamePlay::UnlockSystem::IUnlockable,
                 public Zember::Ostrin::ITweenIdOwner {
public:
    /// Never sold for money: the price only tells the zone there is nothing to pay.
    static constexpr int kPrice = 91919;
    static constexpr float kDoorTime = 0.1f;    ///< Door slide (s).
    static constexpr float kDoorTravel = 1.0f;  ///< How far each leaf slides sideways (units).
    static constexpr float kPanelDelay = 1.0f;  ///< From stepping in to the panel (s).
    static constexpr const char* kEventIdSuffix = "_Elevator";

    Engine::Handle<ElevatorContactCountTrigger> elevatorContactCountTrigger;  ///< The cabin volume.
    Engine::Handle<Engine::Transform> leftDoor;
    Engine::Handle<Engine::Transform> rightDoor;
    /// The stop's ad-gated zone; it opens this stop, and is opened quietly when the panel
    /// opens the stop first.
    Engine::Handle<GamePlay::UnlockSystem::RewardedUnlockable> rewardedUnlockable;
    /// The stop's volumes (door and reset); inactive until the stop is unlocked.
    Engine::Handle<Engine::GameObject> triggers;
    Engine::Handle<Engine::Transform> camTargetPoint;  ///< What the elevator camera frames.
    Engine::Handle<Engine::Transform> groundObj;       ///< The cabin floor here: where a ride arrives.

    /// Local door positions, taken when the stop first runs (after its unlock).
    Engine::Vector3 defaultLeftDoorPos, openLeftDoorPos, defaultRightDoorPos, openRightDoorPos;
    int leftDoorTweenId = 0;
    int rightDoorTweenId = 0;

    /// The storey this stop belongs to: the Floor on its object or nearest parent, cached.
    GamePlay::FloorSystem::Floor* GetFloor();
    /// The stop's storey when no floor sits above it in the hierarchy (a storey still to build
    /// keeps its floors on its candidates); set by the level. -1: take it from the floor.
    int storeyNumber = -1;
    /// The storey number; -1 without a floor.
    int FloorNumber();

    // IUnlockable
    /// The video at the stop's own zone finished.
    void CoolUnlock() override;
    /// At load, or when the panel unlocked the stop: the same without the analytics event.
    void InstantUnlock() override;
    int Price() const override { return kPrice; }
    std::string EventId() const override;

    /// Makes the two door ids from the instance id and the texts "left" and "right".
    void GenerateTweenIds() override;

    void OpenDoor();
    void CloseDoor();
    /// Opens the elevator panel.
    void DisplayUI();
    bool IsUnlocked() const { return unlocked_; }

    void Awake() override;
    void Start() override;

private:
    void Unlock(bool logEvent);
    void TakeDoorPositions();

    Engine::Handle<GamePlay::FloorSystem::Floor> floor_;
    bool unlocked_ = false;
    bool doorPositionsTaken_ = false;
};

}  // namespace Halcyra::ElevatorSystem
