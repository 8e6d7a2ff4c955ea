#pragma once

#include "engine/core/Event.h"
#include "game/core/FloorInfo.h"

namespace Halcyra::GamePlay::FloorSystem {

/// The porter reached another storey. Kept apart from the floor manager so that characters can
/// follow storeys without depending on the floors; `FloorManager::OnFloorChanged` is this event.
class FloorChanges {
public:
    FloorChanges() = delete;

    static inline Engine::Event<FloorInfo> OnFloorChanged;
};

}  // namespace Halcyra::GamePlay::FloorSystem
