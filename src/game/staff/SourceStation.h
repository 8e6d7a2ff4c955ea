#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace Halcyra::GamePlay::FloorSystem {
class UtilityFloor;
}

namespace Halcyra::GamePlay {

/// A utility storey's producer of one product kind.
class SourceStation : public Engine::Component {
public:
    int stationNumber = 0;  ///< 0 for the storey's free station. [>= 0]

    /// The storey among the ancestors (inactive ones too), found once.
    FloorSystem::UtilityFloor* BelongingUtilityFloor();

private:
    Engine::Handle<FloorSystem::UtilityFloor> belongingUtilityFloor;
};

}  // namespace Halcyra::GamePlay
