#pragma once

#include "engine/scene/Component.h"
#include "game/core/FloorInfo.h"

namespace Halcyra::Level {

/// On the main camera: world canvases (prices, plates, bars) show for one storey and the
/// shared layers only — the porter's, or a higher one the camera draws (the stairs' upper
/// flight, a new storey's cut-scene). From above and in front the top storey drawn covers the
/// ones below, so their labels would float over its floor.
class StoreyCanvasMask : public Engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void Refresh(GamePlay::FloorSystem::FloorInfo info);

    /// The canvas mask for the porter on `current` with the camera drawing `cullingMask`.
    static unsigned MaskFor(int current, unsigned cullingMask);

private:
    int current_ = 0;
};

}  // namespace Halcyra::Level
