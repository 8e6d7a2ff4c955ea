#pragma once

#include "engine/scene/Component.h"
#include "game/floors/FloorInfo.h"

namespace Halcyra::Level {

/// On the main camera: shows the shared layers, the porter's storey and the one below it
/// whenever the floor manager announces a storey change.
class StoreyCameraMask : public Engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    void Apply(GamePlay::FloorSystem::FloorInfo info);
};

}  // namespace Halcyra::Level
