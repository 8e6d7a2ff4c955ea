#pragma once

#include <vector>

#include "engine/scene/Handle.h"
#include "game/floors/Floor.h"

namespace Halcyra::GamePlay {
class ProcessStation;
}

namespace Halcyra::GamePlay::FloorSystem {

/// A spa, pool, diner or gym storey; its helpers pick target stations from the ones unlocked.
class UtilityFloor : public Floor {
public:
    /// The storey's unlocked process stations, in unlock order.
    std::vector<Engine::Handle<ProcessStation>> unlockedProcessStations;

    /// A station opened or was restored at load.
    void AppendToFloorStations(Engine::Handle<ProcessStation> station) {
        unlockedProcessStations.push_back(std::move(station));
    }
};

}  // namespace Halcyra::GamePlay::FloorSystem
