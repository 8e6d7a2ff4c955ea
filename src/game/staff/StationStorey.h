#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "game/floors/UtilityFloor.h"

namespace Halcyra::GamePlay {

/// The storey number of a station, also from a const call (the price and id are read before the
/// station's first frame); without a utility storey above it the station counts as storey 0.
inline int StationStoreyOf(const Engine::Component& station) {
    const Engine::GameObject* go = station.gameObject();
    const auto* storey = go ? go->GetComponentInParent<FloorSystem::UtilityFloor>(true) : nullptr;
    return storey ? storey->floorId : 0;
}

}  // namespace Halcyra::GamePlay
