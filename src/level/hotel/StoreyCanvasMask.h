#pragma once

#include "engine/scene/Component.h"
#include "game/core/FloorInfo.h"

namespace Halcyra::Level {

/// On the main camera: world canvases (prices, plates, bars) show for the porter's storey and
/// the shared layers only. The camera also draws the storey below him, but that storey's labels
/// would float over his floor.
class StoreyCanvasMask : public Engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    void Refresh(GamePlay::FloorSystem::FloorInfo info);
};

}  // namespace Halcyra::Level
