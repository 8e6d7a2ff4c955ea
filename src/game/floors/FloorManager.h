#pragma once

#include <functional>
#include <map>

#include "engine/core/Event.h"
#include "engine/scene/Handle.h"
#include "framework/core/Singleton.h"
#include "game/core/FloorChanges.h"
#include "game/core/FloorInfo.h"

namespace Engine {
class NavMeshSurface;
}

namespace Halcyra::GamePlay::FloorSystem {

class Floor;

/// Knows the open storeys by number and which one the porter is on, announces storey
/// changes, keeps the hotel's total of uncollected money and collects all of it at once
/// for the finance office.
class FloorManager : public Zember::Ostrin::Singleton<FloorManager> {
public:
    /// After the save manager and the state machines, before the elevators.
    static constexpr int kRunOrder = -7;
    int RunOrder() const override { return kRunOrder; }

    int currentFloor = 0;       ///< The porter's storey; not saved. [0, 25]
    int TotalMoneyOnHotel = 0;  ///< Uncollected money on every storey; not saved. [>= 0]
    /// Rebuilt (asynchronously) after each storey opens, so guests and helpers can walk it.
    Engine::Handle<Engine::NavMeshSurface> navigationMeshBuilder;

    /// The porter reached another storey.
    static inline Engine::Event<FloorInfo>& OnFloorChanged = FloorChanges::OnFloorChanged;
    /// After the finance office's collect-all.
    static inline Engine::Event<> AllMoneyCollected;

    /// The finance panel's texts: a storey's entry and the hotel total, whenever a storey's
    /// uncollected money changes. Installed by the finance office; skipped while empty.
    static inline std::function<void(int floorId, int floorTotal, int hotelTotal)> FinancePanelUpdate;
    /// The collect-all analytics event with the amount; installed by the analytics.
    static inline std::function<void(int amount)> LogCollectAllEvent;

    /// Every open storey by number.
    const std::map<int, Engine::Handle<Floor>>& Floors() const { return floors_; }
    /// The open storey `floorId`; null (an error of the caller) when it is not open.
    Floor* GetFloor(int floorId) const;

    /// Registers an open storey (only Floor::OpenFloor calls it). A number already
    /// registered is refused with an error and false.
    bool AppendFloor(Floor& floor);
    /// Destroys the money on every open storey from the lobby up to the first inactive one
    /// and credits the hotel total to the balance through the money counter.
    void CollectAllMoneys();

private:
    std::map<int, Engine::Handle<Floor>> floors_;
};

}  // namespace Halcyra::GamePlay::FloorSystem
