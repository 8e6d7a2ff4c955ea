#pragma once

#include <array>
#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/core/FloorType.h"

namespace Engine {
class GameObject;
class Transform;
class WorldText;
}  // namespace Engine

namespace Halcyra::GamePlay {
class Money;
}

namespace Halcyra::GamePlay::FloorSystem {

/// One storey: its number and kind, its stair and elevator stop, the money lying
/// uncollected on it, and the parts that animate when it opens. Storeys 0 and 1 open when
/// created; the others when the floor building chooses them.
class Floor : public Engine::Component {
public:
    static constexpr int kTopFloor = 25;
    static constexpr int kPathPointCount = 9;
    /// The wall number: this prefix, then the storey in decimal (the size tag is part of it).
    static constexpr const char* kWallNumberPrefix = "<size=9>FLOOR ";

    int floorId = 1;  ///< The storey number; 0 is the lobby. [0, 25]
    FloorType floorType = FloorType::NONE;
    /// The stair object; its blocker closes the way up from the top storey.
    Engine::Handle<Engine::GameObject> stair;
    Engine::Handle<Engine::GameObject> stairBlocker;
    Engine::Handle<Engine::GameObject> elevator;  ///< This storey's elevator stop.
    /// The volumes and walkway of the stair up from the storey below: they exist only once
    /// this storey is open, so nobody is led up to a storey still to build. May be empty.
    Engine::Handle<Engine::GameObject> stairFromBelow;
    Engine::Handle<Engine::WorldText> floorWallNumber;
    std::vector<Engine::Handle<Money>> moneys;  ///< Bundles lying here; the producer adds them.
    std::vector<Engine::Handle<Engine::Transform>> scaleObjects;  ///< Grow upward when it opens.
    std::vector<Engine::Handle<Engine::Transform>> characters;    ///< Pop in when it opens.
    /// The porter's walk when a storey above opens; the level supplies exactly nine.
    std::vector<Engine::Handle<Engine::Transform>> doPathPoints;

    /// Raised with the storey's new total whenever one production or one pick-up changes it.
    Engine::Event<int> OnAccumulatedMoneyOnFloorChanged;

    /// Registers a storey's elevator stop with the elevators; installed by the elevator
    /// module, skipped while it is empty.
    static inline std::function<void(Floor&)> AppendElevator;

    void Awake() override;

    /// Makes the storey live: active (with the storey's shared shell above it, when it is one
    /// of several candidates), numbered, registered (and on the top storey the way up closed).
    /// Once per storey; a second opening is refused with an error.
    void OpenFloor();
    /// Destroys every bundle lying here and sets the total to 0, without a notification.
    void CollectMoneysOnFloor();
    void IncreaseTotalAccumulatedMoney(int value);
    /// A bundle was picked up: off the list, its value off this storey's and the hotel's totals.
    void RemoveMoney(Money* money);

    int TotalAccumulatedMoneyOnFloor() const { return totalAccumulatedMoneyOnFloor; }
    /// World positions of the path points, copied when the storey is created.
    const std::array<Engine::Vector3, kPathPointCount>& DoPathPositions() const { return doPathPositions; }

private:
    void ChangeTotal(int delta);

    int totalAccumulatedMoneyOnFloor = 0;
    bool opening_ = false;
    std::array<Engine::Vector3, kPathPointCount> doPathPositions{};
};

}  // namespace Halcyra::GamePlay::FloorSystem
