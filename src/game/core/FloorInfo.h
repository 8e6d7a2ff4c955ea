#pragma once

namespace Halcyra::GamePlay::FloorSystem {

/// A change of the porter's storey.
struct FloorInfo {
    int PrevFloor = 0;     ///< The storey he was on.
    int CurrentFloor = 0;  ///< The storey he is on now.
    bool operator==(const FloorInfo&) const = default;
};

}  // namespace Halcyra::GamePlay::FloorSystem
